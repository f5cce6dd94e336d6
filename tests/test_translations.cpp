// Qt's own texts in Russian: what a message box of the program shows on its buttons.
#include "ui/translations.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxButtonsAreRussian();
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

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
