// Shows the help or the About window, the main window or a window of the
// "Сервис" menu after a few readings, for a screenshot, with the program icon, prints the window's
// client geometry as WxH+X+Y once it is on screen, and ends after the given
// number of seconds.
//   show_windows help|about|main|details|readings|marking|combine|log [seconds]
#include "marking/colour_code.h"
#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "sysinfo/sys_info.h"
#include "tools/combine_window.h"
#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Nothing is looked for or started from a screenshot.
class NoTool final : public quorbel::sysinfo::Locator, public quorbel::sysinfo::Programs {
public:
    std::optional<std::string> locate() override { return std::nullopt; }
    bool start(const std::string&) override { return false; }
};

// A few readings entered with the mouse, then the tool window `which`.
QWidget* showTool(const QString& which, quorbel::test::WindowFixture& fixture)
{
    using quorbel::test::readByMouse;
    QApplication::setFont(quorbel::ui::layoutFont("MS Sans Serif", 8.25));
    quorbel::ui::Form1& form = fixture.openWindow(fixture.folderPath());
    quorbel::tools::ToolWindows* built = nullptr;
    form.setToolsFactory(
        [&built](quorbel::ui::ToolHost& host) { return built = new quorbel::tools::ToolWindows(host); });
    form.setLogFile(fixture.filePath("readings.log"));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return nullptr;
    }
    readByMouse(&form, "4", {{1, 4}, {2, 7}, {4, 2}, {5, 7}});
    readByMouse(&form, "6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
    readByMouse(&form, "4", {{1, 1}, {2, 0}, {4, 3}, {5, 7}});
    if (which == QLatin1String("main")) {
        readByMouse(&form, "6", {{1, 2}, {2, 2}, {3, 7}, {4, 1}, {5, 0}, {5, 8}});
        return &form;
    }
    (void)form.tools();
    quorbel::tools::ToolWindows& tools = *built;
    if (which == QLatin1String("details")) {
        tools.showDetails();
        return tools.details();
    }
    if (which == QLatin1String("readings")) {
        tools.showReadings();
        using enum quorbel::marking::BandColour;
        tools.readings()->chooseBands({Brown, Black, Black, Red, Brown});
        return tools.readings();
    }
    if (which == QLatin1String("marking")) {
        tools.showMarking();
        tools.marking()->valueEdit()->setText("4k7");
        tools.marking()->smdEdit()->setText("10R");
        return tools.marking();
    }
    if (which == QLatin1String("combine")) {
        tools.showCombine();
        quorbel::tools::CombineWindow* window = tools.combine();
        window->series()->setCurrentIndex(window->series()->findText("E12"));
        window->parts()->setCurrentIndex(window->parts()->findText("4"));
        window->targetEdit()->setText("3,14159k");
        window->find();
        window->resize(480, 900);
        return window;
    }
    form.setLogNote(1, "плата БП, R12");
    tools.showLog();
    tools.log()->table()->selectRow(0);
    return tools.log();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(quorbel::ui::programIcon());
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about");
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    NoTool noTool;
    quorbel::test::WindowFixture fixture;
    // The windows remember their places there, not in the user's data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(fixture.folderPath()));
    QWidget* window = nullptr;
    if (which == QLatin1String("help")) {
        window = new quorbel::ui::frmHelp(nullptr);
    } else if (which == QLatin1String("about")) {
        window = new quorbel::ui::frmAbout(nullptr, &noTool, &noTool);
    } else {
        window = showTool(which, fixture);
    }
    if (window == nullptr) {
        return 1;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        return 1;
    }
    const QRect geometry = window->geometry();
    std::printf("%dx%d+%d+%d\n", geometry.width(), geometry.height(), geometry.x(), geometry.y());
    std::fflush(stdout);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return QApplication::exec();
}
