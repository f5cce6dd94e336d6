// The tool windows' wrapped, selectable lines: drawn and sized as a QLabel
// draws and sizes the same text, and selectable once they have the focus.
#include "support/image_compare.h"
#include "tools/fact_list.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

using quorbel::tools::FactLabel;

class TestFactLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnAsAQLabelDrawsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("bold");
        const QString series = QStringLiteral("Ряд E96: не входит; ближайшие 4,75 кОм (−1,04 %) и 4,87 кОм (+1,46 %)");
        QTest::newRow("one line") << QStringLiteral("Код RKM: 4K7J") << 300 << false;
        QTest::newRow("wrapped") << series << 180 << false;
        QTest::newRow("wrapped, bold") << series << 140 << true;
        QTest::newRow("a word longer than the width") << QStringLiteral("коричневыйоранжевыйфиолетовый") << 60 << false;
        QTest::newRow("empty") << QString() << 200 << false;
    }
    void drawnAsAQLabelDrawsIt()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, bold);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* fact = new FactLabel(&window);
        auto* label = new QLabel(&window);
        auto* edit = new QLineEdit(&window); // takes the focus: the line is drawn unfocused
        layout->addWidget(edit);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        for (QLabel* each : {static_cast<QLabel*>(fact), label}) {
            QFont font = each->font();
            font.setBold(bold);
            each->setFont(font);
            each->setText(text);
            layout->addWidget(each);
        }
        window.show();
        edit->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(fact->heightForWidth(width), label->heightForWidth(width));
        // Asked again at another width and back: the same answers.
        QCOMPARE(fact->heightForWidth(width * 2), label->heightForWidth(width * 2));
        QCOMPARE(fact->heightForWidth(width), label->heightForWidth(width));

        // At its height, and taller than its text, centred as QLabel centres it.
        for (const int extra : {0, 5, 6}) {
            const QSize size(width, std::max(1, label->heightForWidth(width)) + extra);
            fact->resize(size);
            label->resize(size);
            const QImage drawn = fact->grab().toImage();
            const QImage expected = label->grab().toImage();
            QCOMPARE(drawn.size(), expected.size());
            QCOMPARE(quorbel::test::firstDifference(drawn, expected), std::nullopt);
        }

        // A new text is laid out anew.
        fact->setText(text + QStringLiteral(" и еще"));
        label->setText(text + QStringLiteral(" и еще"));
        QCOMPARE(fact->heightForWidth(width), label->heightForWidth(width));
    }

    // Text is selected by the mouse once the line has the focus; Tab to
    // another control drops the selection, another window taking the focus
    // keeps it.
    void selectableWithTheFocus()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* fact = new FactLabel(&window);
        fact->setText(QStringLiteral("Допуск ±5%: от 4,465 кОм до 4,935 кОм"));
        auto* edit = new QLineEdit(&window);
        layout->addWidget(fact);
        layout->addWidget(edit);
        layout->addStretch();
        window.resize(600, 100); // the text on one line
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(fact->focusPolicy(), Qt::StrongFocus);

        QCOMPARE(fact->height(), fact->heightForWidth(fact->width()));
        QCOMPARE(fact->height(), fact->fontMetrics().height());
        const int y = fact->height() / 2;
        QTest::mousePress(fact, Qt::LeftButton, {}, QPoint(1, y));
        QTest::mouseMove(fact, QPoint(fact->width() - 2, y));
        QTest::mouseRelease(fact, Qt::LeftButton, {}, QPoint(fact->width() - 2, y));
        QCOMPARE(QApplication::focusWidget(), fact);
        QVERIFY2(fact->selectedText().startsWith(QStringLiteral("Допуск")), qPrintable(fact->selectedText()));

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(fact->hasSelectedText());
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(fact->hasSelectedText());

        QTest::keyClick(fact, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(!fact->hasSelectedText());
        QCOMPARE(fact->focusPolicy(), Qt::StrongFocus); // still reached by Tab
    }
};

QTEST_MAIN(TestFactLabel)
#include "test_fact_label.moc"
