#include "ui/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quorbel::ui {

namespace {

// Watches the window's native window from its first showing until the
// window manager has framed it and the window has kept its frame for a
// moment: its frame, with the title bar, is then clamped onto the screen it
// is on, at its final size. A window manager may tell the frame only after
// the first exposure, and a window's contents may make it grow once shown;
// both are put right. Later moves are the user's and are left alone.
class FrameWatch final : public QObject {
public:
    explicit FrameWatch(QWidget* window) : QObject(window), m_window(window)
    {
        m_quiet.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, [this] { finish(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle() != nullptr) {
            m_window->windowHandle()->installEventFilter(this);
        } else if (watched != m_window && (event->type() == QEvent::Expose || event->type() == QEvent::Move ||
                                           event->type() == QEvent::Resize)) {
            clamp();
        }
        return false;
    }

private:
    // How long the frame must stay put once known, and how long a window
    // that no window manager frames is watched at all.
    static constexpr int kSettledMs = 300;
    static constexpr int kUnframedMs = 2000;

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
            m_framed = true;
            m_quiet.start(kSettledMs);
        } else if (!m_framed && !m_quiet.isActive()) {
            m_quiet.start(kUnframedMs);
        }
    }

    void finish()
    {
        m_window->removeEventFilter(this);
        if (m_window->windowHandle() != nullptr) {
            m_window->windowHandle()->removeEventFilter(this);
        }
        deleteLater();
    }

    QWidget* m_window;
    QTimer m_quiet;
    bool m_framed = false;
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
