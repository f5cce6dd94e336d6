// The value-finding window as a user meets it: opened from «Сервис» by its
// own shortcut, the best network for each part count drawn and named for a
// screen reader, the divider's pairs on their tab, the refusals under the
// fields, the keyboard and the copy.
#include "support/tool_window_fixture.h"
#include "tools/combine_window.h"
#include "tools/network_picture.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace quorbel;

namespace {

QStringList names(const std::vector<tools::NetworkPicture*>& pictures)
{
    QStringList list;
    for (const tools::NetworkPicture* picture : pictures) {
        list << picture->accessibleName();
    }
    return list;
}

QStringList names(const std::vector<tools::DividerPicture*>& pictures)
{
    QStringList list;
    for (const tools::DividerPicture* picture : pictures) {
        list << picture->accessibleName();
    }
    return list;
}

} // namespace

class TestCombineWindow : public QObject, private test::ToolWindowFixture {
    Q_OBJECT

    // Null when the shortcut opened nothing.
    tools::CombineWindow* openByShortcut()
    {
        m_form->activateWindow();
        QTest::keyClick(m_form.get(), Qt::Key_J, Qt::ControlModifier);
        return m_tools != nullptr ? m_tools->combine() : nullptr;
    }
    // Typed over what the field holds.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        field->insert(text);
    }

private Q_SLOTS:
    void init() { open({}); }
    void cleanup() { m_form.reset(); }

    // Ctrl+J opens it, built once; no standard key and no other command of
    // the main window has that shortcut.
    void itsShortcutIsItsOwn()
    {
        const QKeySequence shortcut(Qt::CTRL | Qt::Key_J);
        const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
        for (int i = 0; i < keys.keyCount(); ++i) {
            const auto key = static_cast<QKeySequence::StandardKey>(keys.value(i));
            QVERIFY2(!QKeySequence::keyBindings(key).contains(shortcut), keys.key(i));
        }
        int owners = 0;
        for (const QAction* action : m_form->findChildren<QAction*>()) {
            owners += action->shortcuts().contains(shortcut) ? 1 : 0;
        }
        QCOMPARE(owners, 1);

        QVERIFY(m_tools == nullptr || m_tools->combine() == nullptr);
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString("Подбор номинала"));
        window->close();
        QCOMPARE(openByShortcut(), window);
    }

    // 4,81 кОм from E24: 4,7 кОм alone, then 4,7 кОм + 110 Ом exactly, and
    // no third line after an exact one; each with its range at the series'
    // ±5 %.
    void networksForATarget()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        type(window->targetEdit(), "4k81");
        QTest::keyClick(window->targetEdit(), Qt::Key_Return);
        QVERIFY(window->isVisible()); // Enter searches, it does not close
        const QStringList lines{
            "1 резистор: 4,7 кОм = 4,7 кОм -2,29%; при допуске ±5%: 4,465 кОм … 4,935 кОм",
            "2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … 5,0505 кОм"};
        QCOMPARE(names(window->networkPictures()), lines);
        QVERIFY(window->networkError()->isHidden());
        // The drawing is of the network named: two parts in series.
        const marking::Network& two = *window->networkPictures().at(1)->network();
        QCOMPARE(two.join, marking::Join::Series);
        QCOMPARE(two.members.size(), std::size_t(2));
        QCOMPARE(two.partCount(), 2);

        QGuiApplication::clipboard()->clear();
        QVERIFY(window->copyButton()->isEnabled());
        QTest::mouseClick(window->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join('\n'));

        // Four parts of E12 for 3,14159 кОм: one line per count, each
        // drawing the network of that many parts.
        window->series()->setCurrentIndex(window->series()->findText("E12"));
        window->parts()->setCurrentIndex(window->parts()->findText("4"));
        type(window->targetEdit(), "3,14159k");
        QTest::mouseClick(window->findButton(), Qt::LeftButton);
        QCOMPARE(window->networkPictures().size(), std::size_t(4));
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(window->networkPictures()[i]->network()->partCount(), int(i) + 1);
            QVERIFY(window->networkPictures()[i]->accessibleName().startsWith(QString::number(i + 1) + " резист"));
            QVERIFY(window->networkPictures()[i]->accessibleName().contains("; при допуске ±10%: "));
        }
    }

    // The combiner is prepared on a thread of the window's own as the series
    // and the part count are chosen; a search right after a change of mind
    // waits for the one chosen last and answers as the core does.
    void aSearchRightAfterAChoiceUsesIt()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        const auto networks = [](marking::Series series, marking::ValueRange range) {
            auto made = marking::Combiner::fromSeries(series, range);
            const auto found = marking::nearestUpTo(*made.value, marking::Ohms::fromMicro(3'141'592'650), 4);
            QStringList lines;
            for (const marking::Combination& c : *found) {
                lines << QString::fromStdString(
                    marking::networkText(c.network, [](marking::Ohms v) { return marking::valueLine(v, ","); }));
            }
            return lines;
        };
        const auto shown = [&] {
            QStringList lines;
            for (const tools::NetworkPicture* picture : window->networkPictures()) {
                lines << QString::fromStdString(marking::networkText(
                    *picture->network(), [](marking::Ohms v) { return marking::valueLine(v, ","); }));
            }
            return lines;
        };
        window->parts()->setCurrentIndex(window->parts()->findText("4"));
        window->series()->setCurrentIndex(window->series()->findText("E96"));
        window->series()->setCurrentIndex(window->series()->findText("E12"));
        type(window->targetEdit(), "3,14159265k");
        QTest::keyClick(window->targetEdit(), Qt::Key_Return);
        const QStringList e12 = networks(marking::Series::E12, marking::kDefaultPartRange);
        QCOMPARE(e12.size(), 4);
        QCOMPARE(shown(), e12);
        // A range typed and searched at once, without leaving the field.
        type(window->rangeEdit(), "10..100k");
        QTest::mouseClick(window->findButton(), Qt::LeftButton);
        const QStringList narrow = networks(
            marking::Series::E12, {marking::Ohms::fromMicro(10'000'000), marking::Ohms::fromMicro(100'000'000'000)});
        QVERIFY(narrow != e12);
        QCOMPARE(shown(), narrow);
    }

    // The tolerance box names the series' own and follows the series; a
    // tolerance chosen holds whatever the series.
    void networksAtATolerance()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        QComboBox* tolerance = window->tolerance();
        QCOMPARE(tolerance->currentText(), QString("как у ряда, ±5%"));
        window->series()->setCurrentIndex(window->series()->findText("E192"));
        QCOMPARE(tolerance->currentText(), QString("как у ряда, ±0,5%"));
        type(window->targetEdit(), "86,6k");
        QTest::keyClick(window->targetEdit(), Qt::Key_Return);
        QCOMPARE(names(window->networkPictures()),
                 QStringList{"1 резистор: 86,6 кОм = 86,6 кОм 0%; при допуске ±0,5%: 86,167 кОм … 87,033 кОм"});
        tolerance->setCurrentIndex(tolerance->findText("±2%"));
        window->series()->setCurrentIndex(window->series()->findText("E24"));
        type(window->targetEdit(), "4k81");
        QTest::keyClick(window->targetEdit(), Qt::Key_Return);
        QCOMPARE(names(window->networkPictures()).value(1),
                 QString("2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±2%: 4,7138 кОм … 4,9062 кОм"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("fields"); // target, range, parts or source, output, total[, temperature]
        QTest::addColumn<QString>("under");      // the refusal's line, right under its field
        QTest::addColumn<QString>("quoted");     // what it names of the input; empty: it quotes nothing
        QTest::addColumn<QString>("kind");       // the words that say what kind of refusal it is
        QTest::addColumn<QString>("message");    // the whole text, in one row of each message
        QTest::newRow("no value") << 0 << QStringList{"4,7x", "1..10M", "3"} << "networkError"
                                  << "«4,7x»"
                                  << "не прочитан"
                                  << "Номинал «4,7x» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, "
                                     "ГОм) или буква R, K, M, G, T, которая может стоять и вместо запятой, например "
                                     "4,7к, 4k7, 4700, 4,7 кОм, 0R47, 1G0.";
        QTest::newRow("out of reach") << 0 << QStringList{"30M", "1..10M", "2"} << "networkError"
                                      << "30 МОм"
                                      << "не собрать из 2 резисторов"
                                      << "Значение 30 МОм не собрать из 2 резисторов от 1 Ом до 10 МОм: достижимы "
                                         "0,5 Ом … 20 МОм.";
        QTest::newRow("a range the wrong way round")
            << 0 << QStringList{"4k7", "10M..1", "3"} << "rangeError"
            << "«10M..1»"
            << "начало больше конца"
            << "В диапазоне «10M..1» начало больше конца: сначала меньшее значение, затем большее.";
        QTest::newRow("nothing typed") << 0 << QStringList{"", "1..10M", "3"} << "networkError"
                                       << ""
                                       << "Введите номинал"
                                       << "Введите номинал, например 4k81 или 86,6 кОм.";
        QTest::newRow("the output above the input")
            << 1 << QStringList{"3,3", "5", "1k..1M"} << "dividerError"
            << "5 В"
            << "не меньше входного"
            << "Выходное напряжение 5 В не меньше входного 3,3 В: делитель из двух резисторов даёт на выходе меньше, "
               "чем на входе.";
        QTest::newRow("no input voltage") << 1 << QStringList{"", "5", "1k..1M"} << "inputError"
                                          << ""
                                          << "Введите входное и выходное напряжение"
                                          << "Введите входное и выходное напряжение, например 12 и 3,3.";
        QTest::newRow("an output that is no voltage")
            << 1 << QStringList{"12", "3,3 A", "1k..1M"} << "dividerError"
            << "«3,3 A»"
            << "не понято"
            << "Напряжение «3,3 A» не понято: после числа ожидается «В» или «мВ».";
        // The range's message, which the row above its own field pins.
        QTest::newRow("a total the wrong way round") << 1 << QStringList{"12", "3,3", "1M..1k"} << "totalError"
                                                     << "«1M..1k»"
                                                     << "начало больше конца"
                                                     << "";
        QTest::newRow("feedback, the output below the reference")
            << 2 << QStringList{"2,5", "1,8", "1k..1M"} << "feedbackError"
            << "1,8 В"
            << "не больше опорного"
            << "Выходное напряжение 1,8 В не больше опорного 2,5 В: делитель обратной связи даёт на выходе Uоп × (1 "
               "+ R1/R2), больше опорного.";
        QTest::newRow("feedback, no reference") << 2 << QStringList{"", "3,3", "1k..1M"} << "referenceError"
                                                << ""
                                                << "Введите опорное и выходное напряжение"
                                                << "Введите опорное и выходное напряжение, например 0,8 и 3,3.";
        QTest::newRow("feedback, a temperature range the wrong way round")
            << 2 << QStringList{"0,8", "3,3", "1k..1M", "85..-40"} << "feedbackTemperatureError"
            << "«85..-40»"
            << "диапазоне температур"
            << "В диапазоне температур «85..-40» начало больше конца: сначала меньшая температура, затем большая.";
    }
    // A refusal is the core's message in dark red under the field it is
    // about, the one line shown, reached by Tab right after that field; no
    // result is left from before.
    void refusals()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, fields);
        QFETCH(QString, under);
        QFETCH(QString, quoted);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        // A result first, which the refusal clears.
        type(window->targetEdit(), "4k81");
        type(window->inputEdit(), "12");
        type(window->outputEdit(), "3,3");
        type(window->feedback().source, "0,8");
        type(window->feedback().output, "3,3");
        for (const int page : {0, 1, 2}) {
            window->tabs()->setCurrentIndex(page);
            QTest::mouseClick(window->findButton(), Qt::LeftButton);
        }
        QVERIFY(!window->networkPictures().empty());
        QVERIFY(!window->dividerPictures().empty());
        QVERIFY(!window->feedbackPictures().empty());
        window->tabs()->setCurrentIndex(tab);
        const tools::PairTab& pair = tab == 1 ? window->divider() : window->feedback();
        if (tab == 0) {
            type(window->targetEdit(), fields[0]);
            type(window->rangeEdit(), fields[1]);
            window->parts()->setCurrentIndex(window->parts()->findText(fields[2]));
        } else {
            type(pair.source, fields[0]);
            type(pair.output, fields[1]);
            type(pair.total, fields[2]);
            if (fields.size() > 3) {
                pair.tcr->setCurrentIndex(pair.tcr->findText("±100 ppm/K"));
                type(pair.temperature, fields[3]);
            }
        }
        QTest::keyClick(tab == 0 ? window->targetEdit() : pair.output, Qt::Key_Return);
        QStringList shown;
        QList<QLabel*> lines{window->networkError(), window->rangeError()};
        for (const tools::PairTab* each : {&window->divider(), &window->feedback()}) {
            lines << each->sourceError << each->error << each->totalError << each->temperatureError;
        }
        for (QLabel* line : lines) {
            if (line->isVisible()) {
                shown << line->objectName();
            }
        }
        QCOMPARE(shown, QStringList{under});
        auto* error = window->findChild<QLabel*>(under);
        const QString said = error->text();
        // What was refused: the input it names and the kind of refusal.
        QVERIFY2(quoted.isEmpty() ? !said.contains(QChar(0xAB)) : said.contains(quoted), qPrintable(said));
        QVERIFY2(said.contains(kind), qPrintable(said));
        if (!message.isEmpty()) {
            QCOMPARE(said, message);
        }
        QCOMPARE(error->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QVERIFY(tab == 0 ? window->networkPictures().empty() : pair.pictures.empty());
        QVERIFY(!window->copyButton()->isEnabled());
        // Right after the field above it in the Tab order, and said whole.
        const QStringList chain = test::tabChain(window, tab == 0 ? window->targetEdit() : pair.output);
        const QHash<QString, QString> field{{"networkError", "target"},
                                            {"rangeError", "range"},
                                            {"inputError", "input"},
                                            {"dividerError", "output"},
                                            {"totalError", "total"},
                                            {"referenceError", "referenceTolerance"},
                                            {"feedbackError", "feedbackOutput"},
                                            {"feedbackTemperatureError", "feedbackTemperature"}};
        QCOMPARE(chain.value(chain.indexOf(field.value(under)) + 1), under);
        // Under it on the screen.
        const auto* above = window->findChild<QWidget*>(field.value(under));
        QVERIFY(error->mapToGlobal(QPoint(0, 0)).y() >= above->mapToGlobal(QPoint(0, above->height())).y());
        QCOMPARE(error->accessibleName(), said);
    }

    void dividerPairs()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        window->tabs()->setCurrentIndex(1);
        type(window->inputEdit(), "12");
        type(window->outputEdit(), "3,3 В");
        QTest::keyClick(window->outputEdit(), Qt::Key_Return);
        const QStringList shown = names(window->dividerPictures());
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown.value(0), QString("R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при "
                                         "допуске ±5%: 3,0651 В … 3,5438 В (-7,12% … +7,39%)"));
        QCOMPARE(shown.value(1), QString("R1 = 180 кОм, R2 = 68 кОм: Uвых = 3,2903 В -0,29%, ток 48,387 мкА; при "
                                         "допуске ±5%: 3,0568 В … 3,5347 В (-7,37% … +7,11%)"));
        QTest::mouseClick(window->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), shown.join('\n'));

        // With drift: the temperature range is taken only with a TCR, and
        // the pairs ranked by their worst case.
        const tools::PairTab& divider = window->divider();
        QVERIFY(!divider.temperature->isEnabled());
        divider.tcr->setCurrentIndex(divider.tcr->findText("±100 ppm/K"));
        QVERIFY(divider.temperature->isEnabled());
        QCOMPARE(divider.temperature->text(), QString("-40..85"));
        divider.rank->setCurrentIndex(divider.rank->findText("по худшему отклонению"));
        window->outputEdit()->setFocus(); // Enter on the copy button the click focused would copy
        QTest::keyClick(window->outputEdit(), Qt::Key_Return);
        QCOMPARE(names(window->dividerPictures()).value(0),
                 QString("R1 = 180 кОм, R2 = 68 кОм: Uвых = 3,2903 В -0,29%, ток 48,387 мкА; при допуске ±5% и ТКС "
                         "±100 ppm/K от -40 до 85 °C: 3,0273 В … 3,5672 В (-8,26% … +8,1%)"));
    }

    // The third tab: a reference chosen from the common ones or typed, the
    // pairs drawn from the output to the feedback pin.
    void feedbackPairs()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        window->tabs()->setCurrentIndex(2);
        const tools::PairTab& feedback = window->feedback();
        QStringList references;
        for (int i = 0; i < feedback.references->count(); ++i) {
            references << feedback.references->itemText(i);
        }
        QCOMPARE(references, (QStringList{"0,6 В", "0,8 В", "1,0 В", "1,2 В", "1,25 В", "2,5 В"}));
        QCOMPARE(feedback.source->text(), QString());
        // Chosen from the list by the keyboard.
        feedback.references->setFocus();
        QTest::keyClick(feedback.references, Qt::Key_Down);
        QTest::keyClick(feedback.references, Qt::Key_Down);
        QCOMPARE(feedback.source->text(), QString("0,8 В"));
        type(feedback.output, "3,3");
        QTest::keyClick(feedback.output, Qt::Key_Return);
        const QStringList shown = names(window->feedbackPictures());
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown.value(0), QString("R1 = 750 кОм, R2 = 240 кОм: Uвых = 3,3 В 0%, ток 3,3333 мкА; при допуске "
                                         "±5%: 3,0619 В … 3,5632 В (-7,22% … +7,97%)"));
        QTest::mouseClick(window->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), shown.join('\n'));
        // Typed, with the reference's tolerance and E96 at 1 %.
        type(feedback.source, "1,25");
        type(feedback.output, "5");
        feedback.sourceTolerance->setCurrentIndex(feedback.sourceTolerance->findText("±1,5%"));
        feedback.series->setCurrentIndex(feedback.series->findText("E96"));
        QCOMPARE(feedback.tolerance->currentText(), QString("как у ряда, ±1%"));
        type(feedback.total, "10k..100k");
        QTest::keyClick(feedback.output, Qt::Key_Return);
        QCOMPARE(names(window->feedbackPictures()).value(0),
                 QString("R1 = 10,2 кОм, R2 = 3,4 кОм: Uвых = 5 В 0%, ток 367,65 мкА; при допуске резисторов ±1% и "
                         "опорного ±1,5%: 4,8519 В … 5,1519 В (-2,96% … +3,04%)"));
        // The divider's tab keeps its own results.
        window->tabs()->setCurrentIndex(1);
        QVERIFY(window->dividerPictures().empty());
        QVERIFY(!window->copyButton()->isEnabled());
    }

    // Tab reaches every field, then each result, then the buttons as they
    // stand, «Копировать» first as in every tool window; Esc closes.
    void keyboard()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        type(window->targetEdit(), "3,14159k");
        window->parts()->setCurrentIndex(window->parts()->findText("4"));
        QTest::keyClick(window->targetEdit(), Qt::Key_Return);
        QCOMPARE(window->networkPictures().size(), std::size_t(4));
        const QStringList chain = test::tabChain(window, window->targetEdit());
        QCOMPARE(chain, (QStringList{"target", "series", "range", "parts", "tolerance", "network1", "network2",
                                     "network3", "network4", "cmdCopy", "cmdFind", "cmdClose", "qt_tabwidget_tabbar"}));
        // Tab itself moves through them, the pictures taking focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->tolerance()->setFocus();
        QTest::keyClick(window->tolerance(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->networkPictures().front());

        window->tabs()->setCurrentIndex(1);
        type(window->inputEdit(), "12");
        type(window->outputEdit(), "3,3");
        QTest::keyClick(window->outputEdit(), Qt::Key_Return);
        QCOMPARE(test::tabChain(window, window->inputEdit()),
                 (QStringList{"input", "output", "dividerSeries", "total", "dividerTolerance", "dividerTcr",
                              "dividerRank", "divider1", "divider2", "divider3", "divider4", "divider5", "cmdCopy",
                              "cmdFind", "cmdClose", "qt_tabwidget_tabbar"}));

        // The temperature only with a TCR; the reference's box and its tolerance first.
        window->tabs()->setCurrentIndex(2);
        const tools::PairTab& feedback = window->feedback();
        feedback.tcr->setCurrentIndex(feedback.tcr->findText("±50 ppm/K"));
        type(feedback.source, "0,8");
        type(feedback.output, "3,3");
        QTest::keyClick(feedback.output, Qt::Key_Return);
        QCOMPARE(test::tabChain(window, feedback.references),
                 (QStringList{"reference", "referenceTolerance", "feedbackOutput", "feedbackSeries", "feedbackTotal",
                              "feedbackTolerance", "feedbackTcr", "feedbackTemperature", "feedbackRank", "feedback1",
                              "feedback2", "feedback3", "feedback4", "feedback5", "cmdCopy", "cmdFind", "cmdClose",
                              "qt_tabwidget_tabbar"}));
        // Tab itself goes from the reference to its tolerance, and from the last field to the first pair.
        feedback.references->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), feedback.sourceTolerance);
        feedback.rank->setFocus();
        QTest::keyClick(feedback.rank, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->feedbackPictures().front());
        // Each field is named for a screen reader by its caption.
        QStringList captions;
        for (const QWidget* field : std::initializer_list<const QWidget*>{
                 feedback.references, feedback.sourceTolerance, feedback.output, feedback.series, feedback.total,
                 feedback.tolerance, feedback.tcr, feedback.temperature, feedback.rank}) {
            captions << field->accessibleName();
        }
        QCOMPARE(captions, (QStringList{"Опорное напряжение", "его допуск", "Выходное напряжение", "Ряд",
                                        "Сумма R1 + R2", "Допуск", "ТКС", "Температура, °C", "Порядок пар"}));
        // Heard once, by its name: no tooltip that would say it again.
        for (const tools::DividerPicture* picture : window->feedbackPictures()) {
            QVERIFY(picture->toolTip().isEmpty());
            QVERIFY(picture->accessibleName().startsWith("R1 = "));
        }
        QTest::keyClick(window->inputEdit(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // The window as drawn, for a person to look at: written where
    // QUORBEL_SCREENSHOT names, and checked here only to hold bands' colours.
    void drawing()
    {
        tools::CombineWindow* window = openByShortcut();
        QVERIFY(window != nullptr);
        window->series()->setCurrentIndex(window->series()->findText("E12"));
        window->parts()->setCurrentIndex(window->parts()->findText("4"));
        type(window->targetEdit(), "3,14159k");
        QTest::keyClick(window->targetEdit(), Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage picture = window->networkPictures().at(3)->grab().toImage();
        // Orange of 3,3 кОм's bands is among the pixels drawn.
        bool orange = false;
        for (int y = 0; y < picture.height() && !orange; ++y) {
            for (int x = 0; x < picture.width() && !orange; ++x) {
                const QColor c = picture.pixelColor(x, y);
                orange = c.red() > 200 && c.green() > 90 && c.green() < 180 && c.blue() < 60;
            }
        }
        QVERIFY(orange);
        if (const QByteArray path = qgetenv("QUORBEL_SCREENSHOT"); !path.isEmpty()) {
            // Tall enough for all four networks.
            window->resize(480, 900);
            QApplication::processEvents();
            QVERIFY(window->grab().save(QString::fromLocal8Bit(path)));
            // The divider's tab beside it: "combine-window.png" and "combine-window-divider.png".
            window->tabs()->setCurrentIndex(1);
            type(window->inputEdit(), "12");
            type(window->outputEdit(), "3,3");
            QTest::keyClick(window->outputEdit(), Qt::Key_Return);
            window->resize(480, 620);
            QApplication::processEvents();
            QVERIFY(window->grab().save(QString::fromLocal8Bit(path).replace(".png", "-divider.png")));
            // And the feedback pair's: "combine-window-feedback.png".
            window->tabs()->setCurrentIndex(2);
            const tools::PairTab& feedback = window->feedback();
            type(feedback.source, "0,8");
            type(feedback.output, "3,3");
            feedback.series->setCurrentIndex(feedback.series->findText("E96"));
            feedback.tcr->setCurrentIndex(feedback.tcr->findText("±100 ppm/K"));
            QTest::keyClick(feedback.output, Qt::Key_Return);
            QApplication::processEvents();
            QVERIFY(window->grab().save(QString::fromLocal8Bit(path).replace(".png", "-feedback.png")));
        }
    }
};

int main(int argc, char* argv[])
{
    return test::runToolWindowTest<TestCombineWindow>(argc, argv);
}

#include "test_combine_window.moc"
