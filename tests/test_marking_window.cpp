// «Номинал → маркировка» as a user meets it: a typed value turned into its
// bands and codes, an SMD code read, the refusals under the fields, the
// bands shown in the main window, the facts of a value, the window's size.
#include "support/tool_window_fixture.h"
#include "tools/band_picture.h"
#include "ui/click_label.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>

using namespace quorbel;

using quorbel::test::Picks;

class TestMarkingWindow : public QObject, private test::ToolWindowFixture {
    Q_OBJECT

    // Every label of a window shows all its lines: as tall as its wrapped
    // text needs, no wider than the window, and where it sits in a scroll
    // area, inside that area's widget.
    static void verifyEveryLineShown(QWidget* window)
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || label->text().isEmpty()) {
                continue;
            }
            const QString what = label->objectName() + " «" + label->text() + "»";
            if (label->wordWrap()) {
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(what));
            } else {
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(what));
            }
            const QRect inWindow(label->mapTo(window, QPoint(0, 0)), label->size());
            QVERIFY2(inWindow.right() < window->width(), qPrintable(what));
        }
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { finish(); }

    void valueToMarking_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("bandCount");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("rkm");
        QTest::addColumn<QString>("smd3");
        QTest::addColumn<QString>("smd4");
        QTest::addColumn<QString>("eia96"); // empty: none
        QTest::newRow("4k7, bands from the value") << "4k7"
                                                   << "по номиналу"
                                                   << "желтый фиолетовый красный золотой"
                                                   << "4K7J"
                                                   << "472"
                                                   << "4701"
                                                   << "";
        QTest::newRow("4,7 кОм on 5 bands") << "4,7 кОм"
                                            << "5"
                                            << "желтый фиолетовый черный коричневый коричневый"
                                            << "4K70F"
                                            << "472"
                                            << "4701"
                                            << "";
        QTest::newRow("0R47 on 3 bands") << "0R47"
                                         << "3"
                                         << "желтый фиолетовый серебряный"
                                         << "R47M"
                                         << "R47"
                                         << "R470"
                                         << "";
        QTest::newRow("E96 value") << "10k"
                                   << "5"
                                   << "коричневый черный черный красный коричневый"
                                   << "10K0F"
                                   << "103"
                                   << "1002"
                                   << "01C";
    }
    void valueToMarking()
    {
        QFETCH(QString, value);
        QFETCH(QString, bandCount);
        QFETCH(QString, names);
        QFETCH(QString, rkm);
        QFETCH(QString, smd3);
        QFETCH(QString, smd4);
        QFETCH(QString, eia96);
        tools::MarkingWindow* window = marking();
        window->bandCount()->setCurrentText(bandCount);
        type(window->valueEdit(), value);
        QVERIFY2(!window->valueError()->isVisible(), qPrintable(window->valueError()->text()));
        QCOMPARE(window->colourNames()->text(), names);
        QCOMPARE(window->rkm()->text(), rkm);
        QCOMPARE(window->smd3()->text(), smd3);
        QCOMPARE(window->smd4()->text(), smd4);
        // Where EIA-96 has no code, the core's reason.
        QVERIFY2(window->eia96()->text() == eia96 || (eia96.isEmpty() && window->eia96()->text().contains("EIA-96")),
                 qPrintable(window->eia96()->text()));
        QCOMPARE(tools::bandNamesText(window->picture()->bands()), names);
        QVERIFY(window->picture()->accessibleName().startsWith("полоса 1: " + names.section(' ', 0, 0)));
    }

    // A refusal is the core's message under the field it answers, the one
    // message line shown, right after that field in the Tab order; a row
    // names what was refused: the text it quotes from the input and the
    // words that say its kind; one row of each message pins its whole text.
    static void verifyRefusedUnder(tools::MarkingWindow* window, QWidget* field, QLabel* line, const QString& quoted,
                                   const QString& kind, const QString& message)
    {
        QStringList shown;
        for (const QLabel* each : {window->valueError(), window->showError(), window->smdError()}) {
            if (each->isVisible()) {
                shown << each->objectName();
            }
        }
        QCOMPARE(shown, QStringList{line->objectName()});
        const QString said = line->text();
        QVERIFY2(said.contains(quoted), qPrintable(said));
        QVERIFY2(said.contains(kind), qPrintable(said));
        if (!message.isEmpty()) {
            QCOMPARE(said, message);
        }
        const QStringList chain = test::tabChain(window, field);
        QCOMPARE(chain.value(1), line->objectName());
        QVERIFY(line->mapToGlobal(QPoint(0, 0)).y() >= field->mapToGlobal(QPoint(0, field->height())).y());
        QCOMPARE(line->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QVERIFY(QApplication::activeModalWidget() == nullptr); // never a dialog: typing goes on
    }

    void encoderRefusals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("bandCount");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("quoted");  // what the message names of the input
        QTest::addColumn<QString>("kind");    // the words that say what kind of refusal it is
        QTest::addColumn<QString>("message"); // the whole text
        QTest::newRow("not a value") << "4x7"
                                     << "по номиналу"
                                     << "обычный для числа полос"
                                     << "«4x7»"
                                     << "не прочитан"
                                     << "Номинал «4x7» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, "
                                        "ГОм) или буква R, K, M, G, T, которая может стоять и вместо запятой, "
                                        "например 4,7к, 4k7, 4700, 4,7 кОм, 0R47, 1G0.";
        QTest::newRow("three figures on four bands")
            << "4k75"
            << "4"
            << "обычный для числа полос"
            << "4,75 кОм"
            << "не передают"
            << "4 полосы не передают 4,75 кОм точно: ближайшие номиналы, которые они передают, — 4,7 кОм и 4,8 кОм.";
        QTest::newRow("5 % on three bands")
            << "4k7"
            << "3"
            << "±5%"
            << "±5%"
            << "нет полосы допуска"
            << "У 3 полос нет полосы допуска, их допуск всегда ±20%: для допуска ±5% нужно не меньше 4 полос.";
        QTest::newRow("below the least value") << "0,0001"
                                               << "4"
                                               << "обычный для числа полос"
                                               << "«0,0001»"
                                               << "меньше 0,001 Ом"
                                               << "Номинал «0,0001» не подходит: он меньше 0,001 Ом, а номиналы — от "
                                                  "0,001 Ом до 1 ТОм (и 0 Ом у перемычки).";
        QTest::newRow("below pink") << "0,005"
                                    << "4"
                                    << "обычный для числа полос"
                                    << "0,005 Ом"
                                    << "не передают"
                                    << "4 полосы не передают 0,005 Ом точно: ближайший номинал, который они "
                                       "передают, — 0,01 Ом.";
    }
    void encoderRefusals()
    {
        QFETCH(QString, value);
        QFETCH(QString, bandCount);
        QFETCH(QString, tolerance);
        QFETCH(QString, quoted);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        tools::MarkingWindow* window = marking();
        window->bandCount()->setCurrentText(bandCount);
        window->tolerance()->setCurrentText(tolerance);
        type(window->valueEdit(), value);
        // Under the field, never a dialog: typing goes on.
        QVERIFY(window->valueError()->isVisible());
        verifyRefusedUnder(window, window->valueEdit(), window->valueError(), quoted, kind, message);
        QVERIFY(window->picture()->bands().empty());
        QVERIFY(!window->showInMain()->isEnabled());
        // Cleared, the field shows no message.
        window->valueEdit()->clear();
        QVERIFY(!window->valueError()->isVisible());
    }

    void smdCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("readings");
        QTest::newRow("three digits") << "472" << QStringList{"4,7 кОм (3 цифры)"};
        QTest::newRow("EIA-96") << "01C" << QStringList{"10 кОм (EIA-96)"};
        QTest::newRow("two readings") << "10R"
                                      << QStringList{"Код читается по-разному:", "10 Ом (3 цифры)", "1,24 Ом (EIA-96)"};
    }
    void smdCodes()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, readings);
        tools::MarkingWindow* window = marking();
        type(window->smdEdit(), code);
        QVERIFY2(!window->smdError()->isVisible(), qPrintable(window->smdError()->text()));
        QCOMPARE(window->smdReadings()->text().split('\n'), readings);
    }
    void smdRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("EIA-96 number out of the series")
            << "97A"
            << "«97A»"
            << "вне ряда"
            << "Код «97A» не подходит: номер EIA-96 97 вне ряда, ожидается от 01 до 96.";
        QTest::newRow("no code") << "4x"
                                 << "«4x»"
                                 << "не прочитан"
                                 << "Код «4x» не прочитан: ожидается код SMD из 3 цифр (472, 4R7), из 4 цифр (4702, "
                                    "10R0), EIA-96 — две цифры и буква (01C) — или 0, 00, 000, 0000 для перемычки.";
    }
    void smdRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, quoted);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        tools::MarkingWindow* window = marking();
        type(window->smdEdit(), code);
        QVERIFY(window->smdError()->isVisible());
        verifyRefusedUnder(window, window->smdEdit(), window->smdError(), quoted, kind, message);
        QVERIFY(window->smdReadings()->text().isEmpty());
    }

    void showInTheMainWindow()
    {
        tools::MarkingWindow* window = marking();
        type(window->valueEdit(), "2,27k");
        window->bandCount()->setCurrentText("6");
        window->tcr()->setCurrentText("15 ppm/K");
        QVERIFY(window->showInMain()->isEnabled());
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY2(!window->showError()->isVisible(), qPrintable(window->showError()->text()));
        // Entered as if clicked: the answer, its clipboard text, the slots painted.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("2,27 кОм ±1%"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "otvt")->text(), QString("2,27 кОм ±1% TKC = 15 ppm/C"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "col6")->palette().color(QPalette::Window), QColor(255, 128, 0));
        QVERIFY(m_form->lastReading().has_value());

        // 10 кОм ±1 % on five bands: a third digit of black.
        window->valueEdit()->clear();
        window->bandCount()->setCurrentText("5");
        type(window->valueEdit(), "10k");
        QCOMPARE(tools::bandNamesText(window->picture()->bands()),
                 QString("коричневый черный черный красный коричневый"));
        QVERIFY(window->showInMain()->isEnabled());
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY2(!window->showError()->isVisible(), qPrintable(window->showError()->text()));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("10 кОм ±1%"));
        QCOMPARE(test::swatchOf(m_form.get(), 3, 0)->text(), QString("X"));
        QCOMPARE(test::control<QLabel>(m_form.get(), "col3")->palette().color(QPalette::Window), QColor(0, 0, 0));

        // 47 mOhm needs pink, which the main window lacks.
        window->valueEdit()->clear();
        window->bandCount()->setCurrentText("4");
        type(window->valueEdit(), "0,047");
        QCOMPARE(tools::bandNamesText(window->picture()->bands()), QString("желтый фиолетовый розовый золотой"));
        QVERIFY(!window->showInMain()->isEnabled());
        QVERIFY(window->showError()->isVisible());
        QCOMPARE(window->showError()->text(),
                 QString("Эти полосы главное окно не покажет: в строке 3-й полосы нет розового."));
    }

    void showInTheMainWindowUnderTheE48Lock()
    {
        startWithCheck("3"); // E48 locks the band count at five
        tools::MarkingWindow* window = marking();
        type(window->valueEdit(), "4k7"); // four bands, which the lock forbids
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY(window->showError()->text().contains("E48"));
        QCOMPARE(test::control<QComboBox>(m_form.get(), "Combo1")->currentText(), QString("5"));
        window->valueEdit()->clear();
        type(window->valueEdit(), "4k75"); // five bands
        QTest::mouseClick(window->showInMain(), Qt::LeftButton);
        QVERIFY2(!window->showError()->isVisible(), qPrintable(window->showError()->text()));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("4,75 кОм ±1%"));
    }

    // While one types, the marking window keeps its size; the two readings of
    // «10R» and a refusal are shown whole, with no hand on the window's edge.
    void markingKeepsItsSizeAndShowsEveryLine()
    {
        tools::DetailsWindow* details = this->details();
        tools::MarkingWindow* window = marking();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize size = window->size();
        const QStringList values{"4k7", "4,8 кОм", "4m7", "1,23456789 кОм", "0,047", "0"};
        for (const QString& value : values) {
            window->valueEdit()->clear();
            // A keystroke at a time, each changing the results.
            for (const QChar c : value) {
                type(window->valueEdit(), c);
                QCOMPARE(window->size(), size);
            }
            QCOMPARE(window->size(), size);
            verifyEveryLineShown(window);
        }
        QTest::keyClicks(window->smdEdit(), "10R");
        QCOMPARE(window->size(), size);
        verifyEveryLineShown(window);
        // The second reading is in sight, above the buttons.
        const QList<QLabel*> readings = window->smdReadings()->labels();
        QCOMPARE(readings.size(), 3);
        const QRect second(readings[2]->mapTo(window, QPoint(0, 0)), readings[2]->size());
        QVERIFY2(second.bottom() < test::control<QPushButton>(window, "cmdClose")->mapTo(window, QPoint(0, 0)).y(),
                 "the second reading of 10R is hidden");
        window->smdEdit()->clear();
        QTest::keyClicks(window->smdEdit(), "97A");
        QCOMPARE(window->size(), size);
        verifyEveryLineShown(window);

        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        QVERIFY(QTest::qWaitForWindowExposed(details));
        const QSize detailsSize = details->size();
        read("6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
        QCOMPARE(details->size(), detailsSize);
        verifyEveryLineShown(details);
    }

    // The value's results take the height the window has: at the size the
    // window opens at on 1366 × 768 at 150 % (910 × 512 in Qt's units), with
    // no SMD code typed, nothing stands empty under its field; a code's
    // readings take their room from the results, not from the window.
    void markingResultsTakeTheFreeHeight()
    {
        tools::MarkingWindow* window = marking();
        window->resize(500, 448);
        type(window->valueEdit(), "4k7");
        QCoreApplication::processEvents();
        auto* scroll = test::control<QScrollArea>(window, "resultsScroll");
        const int below = test::control<QPushButton>(window, "cmdClose")->mapTo(window, QPoint(0, 0)).y() -
                          (window->smdEdit()->mapTo(window, QPoint(0, 0)).y() + window->smdEdit()->height());
        QVERIFY2(below < 2 * window->fontMetrics().lineSpacing(), qPrintable(QString("%1 px empty").arg(below)));
        const int free = scroll->height();
        QTest::keyClicks(window->smdEdit(), "10R");
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), QSize(500, 448));
        QVERIFY(scroll->height() < free);
    }

    // The typed value gets the facts a reading gets: its range, and for each
    // series whether it is in it, else its nearest values below and above.
    // E96 is worked out here from its rule: round(100 × 10^(i/96)).
    void factsOfATypedValue()
    {
        tools::MarkingWindow* window = marking();
        type(window->valueEdit(), "4,8 кОм");
        const QStringList facts = window->valueFacts()->text().split('\n');
        QVERIFY2(facts.contains("Допуск ±5%: от 4,56 кОм до 5,04 кОм"), qPrintable(facts.join('\n')));
        int below = 0;
        int above = 0;
        for (int i = 0; i < 96; ++i) {
            const int e96 = qRound(100 * std::pow(10.0, i / 96.0));
            if (e96 <= 480) {
                below = e96;
            } else if (above == 0) {
                above = e96;
            }
        }
        QVERIFY(below != 480); // not in E96
        const auto percent = [](int near) {
            const double deviation = (near - 480) * 100.0 / 480;
            return QString("%1%2%")
                .arg(deviation > 0 ? "+" : "")
                .arg(QString::number(deviation, 'f', 2).replace('.', ','));
        };
        const auto kohm = [](int figures) {
            return QString::number(figures / 100.0, 'f', 2).replace('.', ',') + " кОм";
        };
        const QString e96 = QString("Ряд E96: не входит; ближайшие: ниже %1 (%2), выше %3 (%4)")
                                .arg(kohm(below), percent(below), kohm(above), percent(above));
        QVERIFY2(facts.contains(e96), qPrintable(e96 + "\nnot in:\n" + facts.join('\n')));
        // One series line for each of E3..E192, the tolerance's series in bold.
        QStringList series;
        for (const QLabel* line : window->valueFacts()->labels()) {
            if (line->text().startsWith("Ряд ")) {
                series << line->text().section(':', 0, 0).section(' ', 1, 1);
                QCOMPARE(line->font().bold(), line->text().startsWith("Ряд E24 (для допуска ±5%)"));
            }
        }
        QCOMPARE(series, (QStringList{"E3", "E6", "E12", "E24", "E48", "E96", "E192"}));

        // A value the main window's rows cannot show gets them all the same.
        window->valueEdit()->clear();
        type(window->valueEdit(), "0,047");
        QVERIFY(!window->showInMain()->isEnabled());
        QVERIFY2(window->valueFacts()->text().contains("Ряд E12: входит"), qPrintable(window->valueFacts()->text()));

        // The same lines as the details window gives a reading of that value.
        window->valueEdit()->clear();
        type(window->valueEdit(), "4k7");
        read("4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
        const QString details = this->details()->plainText();
        for (const QString& line : window->valueFacts()->text().split('\n')) {
            QVERIFY2(details.split('\n').contains(line), qPrintable(line + "\nnot in:\n" + details));
        }
    }
};

int main(int argc, char* argv[])
{
    return test::runToolWindowTest<TestMarkingWindow>(argc, argv);
}
#include "test_marking_window.moc"
