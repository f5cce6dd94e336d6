#include "ui/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quorbel::ui {

namespace {

// Watches the window's native window, from its first showing until its frame
// is known: each time it is exposed or moved, clamps the frame onto its
// screen, and stops once the frame has a width of its own. Without a window manager no frame ever comes,
// and the watch stays, doing nothing while the window lies on the screen.
class FrameWatch final : public QObject {
public:
    explicit FrameWatch(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle() != nullptr) {
            m_window->windowHandle()->installEventFilter(this);
        } else if (watched != m_window && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            clamp();
        }
        return false;
    }

private:
    void clamp()
    {
        const QWindow* handle = m_window->windowHandle();
        const std::vector<placement::Rect> screens = availableScreens();
        if (handle == nullptr || !handle->isExposed() || screens.empty()) {
            return;
        }
        const QRect frame = handle->frameGeometry();
        const placement::Rect rect = toPlacement(frame);
        const placement::Rect placed = placement::clampOnto(rect, screens[placement::screenOf(rect, screens)]);
        if (placed != rect) {
            m_window->move(placed.x, placed.y);
        }
        if (frame != handle->geometry()) {
            m_window->removeEventFilter(this);
            m_window->windowHandle()->removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget* m_window;
};

} // namespace

placement::Rect toPlacement(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect toQRect(const placement::Rect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

std::vector<placement::Rect> availableScreens()
{
    std::vector<placement::Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(toPlacement(screen->availableGeometry()));
    }
    return screens;
}

void keepOnScreenWhenShown(QWidget* window)
{
    window->installEventFilter(new FrameWatch(window));
}

} // namespace quorbel::ui
