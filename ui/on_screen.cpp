#include "ui/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quorbel::ui {

namespace {

// Watches the window's native window from its first showing until it is
// first exposed: by then the window manager has framed it, and its frame,
// with the title bar, is clamped onto the screen it is on. Later moves are the
// user's and are left alone.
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
        m_window->removeEventFilter(this);
        m_window->windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
};

} // namespace

placement::Rect toPlacement(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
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
