// What the four tool windows of the "Сервис" menu that follow the readings
// (details, other readings, value to marking, log) add to a reading, each
// alone and all four open, beside the floor of the same reading with none
// open, measured in the same run; beside it the least that showing their
// new text can cost: the same texts laid out and drawn with nothing around
// them. Then the memory over a long run of readings with all of them open.
// Figures only: nothing here fails for being slow.
#include "support/bench_readings.h"
#include "tools/details_window.h"
#include "tools/fact_list.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

using quorbel::test::medianMs;
using quorbel::test::timed;

namespace {

// A text as a tool window shows it: laid out, wrapped in `width` when there is
// one, and drawn.
struct Shown {
    QString text;
    QFont font;
    int width = 0;
};

// What the windows show for a reading: the details' lines, the other
// readings' verdict and cells, the log's new row.
std::vector<Shown> newTexts(const quorbel::tools::ToolWindows& tools)
{
    std::vector<Shown> texts;
    for (const QLabel* line : tools.details()->facts()->labels()) {
        texts.push_back({line->text(), line->font(), line->width()});
    }
    const QLabel* verdict = tools.readings()->verdict();
    texts.push_back({verdict->text(), verdict->font(), verdict->width()});
    const QTreeWidget* list = tools.readings()->list();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        for (int column = 1; column < list->columnCount(); ++column) {
            texts.push_back({list->topLevelItem(row)->text(column), list->topLevelItem(row)->font(column),
                             list->columnWidth(column)});
        }
    }
    const QTableView* log = tools.log()->table();
    for (int column = 0; column < log->model()->columnCount(); ++column) {
        texts.push_back({log->model()->index(0, column).data().toString(), log->font(), 0});
    }
    return texts;
}

// The time to lay out and draw `texts` and nothing else: the least that
// showing them can cost, whatever the widgets around them.
qint64 drawnAlone(const std::vector<Shown>& texts, QImage& image)
{
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&image);
    int y = 0;
    for (const Shown& shown : texts) {
        QTextLayout layout(shown.text, shown.font);
        QTextOption option;
        option.setWrapMode(shown.width > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            if (shown.width > 0) {
                line.setLineWidth(shown.width);
            }
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(0, y));
        y = (y + static_cast<int>(height)) % (image.height() - 50);
    }
    painter.end();
    return timer.nsecsElapsed();
}

} // namespace

class BenchToolWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void allFourOpen()
    {
        // A full log, so that each reading drops its oldest entry.
        quorbel::test::FullLogWindow window(QUORBEL_DATA_DIR, {"yellow,violet,red,gold"});
        QVERIFY(window.written());
        quorbel::ui::Form1& form = window.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // Every window built once, then closed: a closed window does nothing.
        const QList<QAction*> menu{form.mnuDetails, form.mnuReadings, form.mnuMarking, form.mnuLog};
        for (QAction* action : menu) {
            action->trigger();
        }
        quorbel::tools::ToolWindows* tools = window.tools();
        QVERIFY(tools != nullptr);
        const QList<QWidget*> windows{tools->details(), tools->readings(), tools->marking(), tools->log()};
        for (QWidget* shown : windows) {
            QVERIFY(shown != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            shown->close();
        }

        // The machine's pace drifts: each case is measured in short turns,
        // the floor among them, and the median taken over all turns.
        struct Case {
            const char* name;
            QList<QAction*> open;
            std::vector<qint64> ns;
        };
        std::vector<Case> cases{
            {"no tool window (floor)", {}, {}},  {"details", {menu[0]}, {}}, {"other readings", {menu[1]}, {}},
            {"value to marking", {menu[2]}, {}}, {"log", {menu[3]}, {}},     {"all four", menu, {}}};
        constexpr int kTurns = 8;
        constexpr int kPerTurn = 15;
        int reading = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            for (Case& c : cases) {
                for (QAction* action : c.open) {
                    action->trigger();
                }
                for (QWidget* shown : windows) {
                    if (shown->isVisible()) {
                        QVERIFY(QTest::qWaitForWindowExposed(shown));
                    }
                }
                window.read(reading++); // a first reading after the showing, not counted
                QTest::qWait(10);
                for (int i = 0; i < kPerTurn; ++i) {
                    c.ns.push_back(timed([&] { window.read(reading++); }));
                }
                for (QWidget* shown : windows) {
                    shown->close();
                }
            }
        }

        for (QAction* action : menu) {
            action->trigger();
        }
        // The text floor: what the four windows show for a reading, laid out and drawn alone.
        std::vector<qint64> textNs;
        QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        for (int i = 0; i < kTurns * kPerTurn; ++i) {
            window.read(reading++);
            QCoreApplication::processEvents();
            textNs.push_back(drawnAlone(newTexts(*tools), image));
        }

        constexpr int kLong = 2000;
        const long before = quorbel::test::statusKb("VmRSS");
        for (int i = 0; i < kLong; ++i) {
            window.read(i);
            QCoreApplication::processEvents();
        }
        const long after = quorbel::test::statusKb("VmRSS");
        for (QWidget* shown : windows) {
            QVERIFY(shown->isVisible());
        }

        const double floor = medianMs(cases.front().ns);
        qInfo("a reading through the window (3 bands; median of %d in %d turns), with open:", kTurns * kPerTurn,
              kTurns);
        for (const Case& c : cases) {
            const double ms = medianMs(c.ns);
            qInfo("  %-24s %6.2f ms  %+6.2f ms  %5.2f × the floor", c.name, ms, ms - floor, ms / floor);
        }
        const double text = medianMs(textNs);
        qInfo("  the text the four show for a reading, laid out and drawn alone: %.2f ms; all four add %.2f × that",
              text, (medianMs(cases.back().ns) - floor) / text);
        qInfo("memory with all four open: %ld kB before %d readings, %ld kB after (%+ld kB)", before, kLong, after,
              after - before);
    }
};

QTEST_MAIN(BenchToolWindows)
#include "bench_tool_windows.moc"
