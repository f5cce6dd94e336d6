// Shows the help or the About window for a screenshot, with the program icon,
// prints the window's client geometry as WxH+X+Y once it is on screen, and
// ends after the given number of seconds.
//   show_windows help|about [seconds]
#include "sysinfo/sys_info.h"
#include "ui/artwork.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"

#include <QApplication>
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(quorbel::ui::programIcon());
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("about");
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    NoTool noTool;
    QWidget* window = which == QLatin1String("help") ? static_cast<QWidget*>(new quorbel::ui::frmHelp(nullptr))
                                                     : new quorbel::ui::frmAbout(nullptr, &noTool, &noTool);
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
