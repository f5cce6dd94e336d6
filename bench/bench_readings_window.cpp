// Readings through the main window with «Другие прочтения» open, against the
// same readings with no tool window: the time a reading takes in each, and
// the process's memory (VmRSS, VmHWM) at intervals while the window follows
// the readings, then with the window closed again. Figures only: nothing here
// fails for being slow or large.
//
//   bench_readings_window [readings, default 5000]
#include "support/bench_readings.h"
#include "support/window_controls.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdio>

using quorbel::test::clickSwatch;
using quorbel::ui::Form1;

namespace {

// "VmRSS 41234 kB, VmHWM 42000 kB", from /proc/self/status.
QByteArray memory()
{
    using quorbel::test::statusKb;
    return "VmRSS " + QByteArray::number(statusKb("VmRSS")) + " kB, VmHWM " + QByteArray::number(statusKb("VmHWM")) +
           " kB";
}

// Four-band readings whose answers all differ, so that the window's content
// changes at each: digits 1..9 and 0..9, a multiplier of 100, 1 000 or
// 10 000, gold tolerance.
void reading(Form1& form, int n)
{
    form.mnuNew->trigger();
    clickSwatch(&form, 1, 1 + n % 9);
    clickSwatch(&form, 2, (n / 9) % 10);
    clickSwatch(&form, 4, 2 + (n / 90) % 3);
    clickSwatch(&form, 5, 7);
}

// Makes `count` readings; prints the memory every `every` of them when not 0.
// Returns the mean time of a reading in microseconds, or -1 when a reading
// gave no answer (each answer goes to the clipboard).
double readings(Form1& form, int count, int every, const char* what)
{
    QElapsedTimer timer;
    qint64 ns = 0;
    int answers = 0;
    const QMetaObject::Connection counting =
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&answers] { ++answers; });
    for (int n = 0; n < count; ++n) {
        timer.start();
        reading(form, n);
        QCoreApplication::processEvents();
        ns += timer.nsecsElapsed();
        if (every != 0 && (n + 1) % every == 0) {
            std::printf("  %s, after %5d readings: %s\n", what, n + 1, memory().constData());
        }
    }
    QObject::disconnect(counting);
    if (answers < count) {
        std::printf("  %s: %d of %d readings gave an answer\n", what, answers, count);
        return -1;
    }
    return static_cast<double>(ns) / count / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    const int every = std::max(1, count / 10);

    QTemporaryDir settings;
    Form1 form(std::filesystem::path(QUORBEL_DATA_DIR),
               quorbel::settings::SettingsLocation{settings.filePath("data.qbx").toStdU16String(), {}});
    quorbel::tools::ToolWindows* tools = nullptr;
    form.setToolsFactory(
        [&tools](quorbel::ui::ToolHost& host) { return tools = new quorbel::tools::ToolWindows(host); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    quorbel::test::chooseBandCount(&form, "4");

    std::printf("%d readings of four bands each, offscreen\n", count);
    readings(form, 200, 0, "warm-up");
    const double floorUs = readings(form, count, 0, "no tool window");
    std::printf("  no tool window (floor): %.1f us a reading; %s\n", floorUs, memory().constData());

    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    if (tools == nullptr || tools->readings() == nullptr || !tools->readings()->isVisible()) {
        std::printf("Ctrl+R opened no window\n");
        return 1;
    }
    std::printf("  «Другие прочтения» opened: %s\n", memory().constData());
    const double shownUs = readings(form, count, every, "window shown");
    std::printf("  window shown: %.1f us a reading, %.2f times the floor\n", shownUs, shownUs / floorUs);

    tools->readings()->close();
    const double hiddenUs = readings(form, count, every, "window closed");
    std::printf("  window closed: %.1f us a reading, %.2f times the floor\n", hiddenUs, hiddenUs / floorUs);
    return 0;
}
