#include "tools/tool_placement.h"

#include "placement/window_placement.h"
#include "tools/places_store.h"
#include "ui/on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace quorbel::ui {

namespace {

// Keeps a window's frame position and size in windows.ini, under the
// window's object name, a moment after the user stops moving or sizing it,
// and at once when it is hidden or deleted.
class WindowMemory final : public QObject {
public:
    explicit WindowMemory(QWidget* window) : QObject(window), m_window(window)
    {
        m_save.setSingleShot(true);
        m_save.setInterval(300);
        connect(&m_save, &QTimer::timeout, this, [this] { save(); });
        window->installEventFilter(this);
    }
    ~WindowMemory() override
    {
        if (m_save.isActive()) {
            save();
        }
    }
    WindowMemory(const WindowMemory&) = delete;
    WindowMemory& operator=(const WindowMemory&) = delete;
    WindowMemory(WindowMemory&&) = delete;
    WindowMemory& operator=(WindowMemory&&) = delete;

    // Where the window was last left: its frame's top-left corner and its size.
    [[nodiscard]] std::optional<QRect> stored() const { return storedPlace(m_window->objectName()); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->isVisible()) {
                m_save.start();
            }
            break;
        case QEvent::Hide: save(); break;
        default: break;
        }
        return false;
    }

private:
    void save()
    {
        m_save.stop();
        // A maximised or minimised window keeps the place it had before.
        if ((m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0) {
            return;
        }
        storePlace(m_window->objectName(), QRect(m_window->pos(), m_window->size()));
    }

    QWidget* m_window;
    QTimer m_save;
};

// The room the frame takes around a window: its own once framed, else the
// main window's, which the same window manager framed alike.
QMargins frameMargins(const QWidget* window, const QWidget* main)
{
    for (const QWidget* w : {window, main}) {
        const QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        if (frame != inner) {
            return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom()};
        }
    }
    return {};
}

// The frames of the program's other open windows, menus and tips left out.
std::vector<placement::Rect> otherWindows(const QWidget* window, const QWidget* main)
{
    std::vector<placement::Rect> frames;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != window && other != main && other->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            frames.push_back(toPlacement(other->frameGeometry()));
        }
    }
    return frames;
}

void place(QWidget* window, QWidget* main, const std::optional<QRect>& stored)
{
    const std::vector<placement::Rect> screens = availableScreens();
    if (screens.empty()) {
        return;
    }
    const QMargins margins = frameMargins(window, main);
    const std::vector<placement::Rect> others = otherWindows(window, main);
    const placement::Rect mainFrame = toPlacement(main->frameGeometry());
    placement::Rect frame;
    if (stored) {
        const placement::Rect left = toPlacement(QRect(stored->topLeft(), stored->size().grownBy(margins)));
        frame = placement::fitOnto(left, screens[placement::screenOf(left, screens)]);
        if (placement::coverOf(frame, {}, others).others > 0) {
            frame = placement::placeBeside(screens[placement::screenOf(mainFrame, screens)], mainFrame, others,
                                           {frame.width, frame.height});
        }
    } else {
        // The size it would show at: its own, or what its layout asks for.
        if (!window->testAttribute(Qt::WA_Resized)) {
            window->adjustSize();
        }
        const QSize size = window->size().grownBy(margins);
        frame = placement::placeBeside(screens[placement::screenOf(mainFrame, screens)], mainFrame, others,
                                       {size.width(), size.height()});
    }
    window->resize(QSize(frame.width, frame.height).shrunkBy(margins));
    window->move(frame.x, frame.y);
}

} // namespace

void showToolWindow(QWidget* window, QWidget* main)
{
    if (!window->isVisible()) {
        const QObjectList& children = window->children();
        const bool shownBefore = std::any_of(children.begin(), children.end(), [](const QObject* child) {
            return dynamic_cast<const WindowMemory*>(child) != nullptr;
        });
        if (!shownBefore) {
            // Its first showing: from the file, and watched from now on.
            QObject::connect(main, &QObject::destroyed, window, [window] { delete window; });
            keepOnScreenWhenShown(window);
            const auto* memory = new WindowMemory(window);
            place(window, main, memory->stored());
        } else {
            place(window, main, QRect(window->pos(), window->size()));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quorbel::ui
