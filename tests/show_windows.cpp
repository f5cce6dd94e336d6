// Shows the help or the About window for a screenshot, with a stand-in icon,
// prints the window's client geometry as WxH+X+Y once it is on screen, and
// ends after the given number of seconds.
//   show_windows help|about [seconds]
#include "sysinfo/sys_info.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// A resistor body with four bands, as a stand-in for the program's icon.
QIcon standInIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(2, 32, 12, 32);
    painter.drawLine(52, 32, 62, 32);
    painter.setBrush(QColor(219, 219, 219));
    painter.drawRoundedRect(QRectF(12, 20, 40, 24), 6, 6);
    const QColor bands[] = {QColor(255, 255, 0), QColor(255, 0, 255), QColor(255, 0, 0), QColor(212, 175, 55)};
    int x = 18;
    for (const QColor& band : bands) {
        painter.fillRect(QRect(x, 21, 4, 22), band);
        x += 8;
    }
    return QIcon(pixmap);
}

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
    QApplication::setWindowIcon(standInIcon());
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
