#include "tools/tool_windows.h"

#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace quorbel::ui {

namespace {

// Beside the main window, not over it, where the screen has room: the user
// compares the two.
void placeBeside(QWidget* window, const QWidget* main)
{
    const QScreen* screen = main->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QRect frame = main->frameGeometry();
    const QSize size = window->frameGeometry().size();
    for (const QPoint corner : {QPoint(frame.right() + 8, frame.top()), QPoint(frame.left(), frame.bottom() + 8),
                                QPoint(frame.left() - 8 - size.width(), frame.top())}) {
        if (room.contains(QRect(corner, size))) {
            window->move(corner);
            return;
        }
    }
    // No room beside it: against the screen's right edge, covering as little
    // of the main window as the screen allows.
    window->move(std::max(room.left(), room.right() + 1 - size.width()),
                 std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
}

template <typename W> void showBuilt(QPointer<W>& window, ToolHost& host)
{
    if (window == nullptr) {
        window = new W(host);
        placeBeside(window, host.mainWindow());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

ToolWindow::ToolWindow(ToolHost& host, const QString& title, const char* name)
    : QDialog(host.mainWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setWindowIcon(QApplication::windowIcon());
    setModal(false);
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
}

QLabel* messageLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    label->setPalette(palette);
    label->hide();
    return label;
}

void showMessage(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

ToolWindows::ToolWindows(ToolHost& host) : m_host(host)
{
}

Tools* makeToolWindows(ToolHost& host)
{
    return new ToolWindows(host);
}

DetailsWindow* ToolWindows::details() const
{
    return m_details;
}

ReadingsWindow* ToolWindows::readings() const
{
    return m_readings;
}

MarkingWindow* ToolWindows::marking() const
{
    return m_marking;
}

LogWindow* ToolWindows::log() const
{
    return m_log;
}

void ToolWindows::showDetails()
{
    showBuilt(m_details, m_host);
}

void ToolWindows::showReadings()
{
    showBuilt(m_readings, m_host);
}

void ToolWindows::showMarking()
{
    showBuilt(m_marking, m_host);
}

void ToolWindows::showLog()
{
    showBuilt(m_log, m_host);
}

} // namespace quorbel::ui
