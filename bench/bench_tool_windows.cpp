// What the four tool windows of the "Сервис" menu that follow the readings
// (details, other readings, value to marking, log) add to a reading when they
// are all open and shown, beside the floor of the same reading with no tool
// window built, measured in the same run; and the memory over a long run of
// readings with all of them open. Figures only: nothing here fails for being
// slow.
#include "support/bench_readings.h"
#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

using quorbel::test::medianMs;
using quorbel::test::timed;

namespace {

// The resident memory of this process in kB, or -1 where it cannot be read.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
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
        constexpr int kReadings = 80;
        const auto readings = [&] { return window.readings(kReadings); };
        const auto reading = [&](int i) { window.read(i); };

        const double floor = readings();
        form.mnuDetails->trigger();
        form.mnuReadings->trigger();
        form.mnuMarking->trigger();
        form.mnuLog->trigger();
        quorbel::ui::ToolWindows* tools = window.tools();
        QVERIFY(tools != nullptr);
        const QList<QWidget*> windows{tools->details(), tools->readings(), tools->marking(), tools->log()};
        for (QWidget* window : windows) {
            QVERIFY(window != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        const double open = readings();

        constexpr int kLong = 2000;
        const long before = residentKb();
        for (int i = 0; i < kLong; ++i) {
            reading(i);
            QCoreApplication::processEvents();
        }
        const long after = residentKb();
        for (QWidget* window : windows) {
            QVERIFY(window->isVisible());
        }

        qInfo("a reading (median of %d, 3 bands through the window): %.2f ms with no tool window (floor), %.2f ms "
              "with details, other readings, value to marking and log open: %.2f × the floor",
              kReadings, floor, open, open / floor);
        qInfo("memory with all four open: %ld kB before %d readings, %ld kB after (%+ld kB)", before, kLong, after,
              after - before);
    }
};

QTEST_MAIN(BenchToolWindows)
#include "bench_tool_windows.moc"
