// Qt's own texts in Russian: what a message box of the program shows on its buttons.
#include "ui/translations.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxButtonsAreRussian();
    void fileDialogKindsAreRussian();
};

void TestTranslations::messageBoxButtonsAreRussian()
{
    QMessageBox english(QMessageBox::Warning, "Quorbel", "text", QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(english.button(QMessageBox::Cancel)->text(), QString("Cancel"));

    QVERIFY2(quorbel::ui::installQtRussian(*QCoreApplication::instance()),
             "Qt's Russian translation qtbase_ru.qm was not found");
    QMessageBox russian(QMessageBox::Warning, "Quorbel", "text", QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(russian.button(QMessageBox::Cancel)->text(), QString("Отмена"));
}

// The kind of an entry in Qt's own file dialog, which Qt's Russian file lacks.
void TestTranslations::fileDialogKindsAreRussian()
{
    QVERIFY(quorbel::ui::installQtRussian(*QCoreApplication::instance()));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Документы"));
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    QTRY_COMPARE(model.rowCount(root), 1);
    QCOMPARE(model.index(0, 2, root).data().toString(), QString("Папка"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Тип"));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
