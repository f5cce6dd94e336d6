#include "tools/tool_placement.h"

#include "placement/window_placement.h"
#include "tools/places_store.h"
#include "ui/on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace quorbel::tools {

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

    // The place it was put back at, where the user left it in an earlier
    // run, while it stands there still.
    void restoredAt(const QRect& place) { m_restored = place; }
    [[nodiscard]] bool atRestoredPlace() const
    {
        // A few pixels either way: the window manager may have put its frame right.
        constexpr int kSlack = 8;
        const QRect now(m_window->pos(), m_window->size());
        return m_restored && (now.topLeft() - m_restored->topLeft()).manhattanLength() <= kSlack &&
               std::abs(now.width() - m_restored->width()) <= kSlack &&
               std::abs(now.height() - m_restored->height()) <= kSlack;
    }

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
    std::optional<QRect> m_restored;
};

WindowMemory* memoryOf(const QWidget* window)
{
    for (QObject* child : window->children()) {
        if (auto* memory = dynamic_cast<WindowMemory*>(child)) {
            return memory;
        }
    }
    return nullptr;
}

bool isToolWindow(const QWidget* window)
{
    return window->inherits("quorbel::tools::ToolWindow");
}

std::optional<QMargins> marginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    if (frame == inner) {
        return std::nullopt;
    }
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The room the frame takes around a window: its own once framed; else
// another tool window's, which the window manager framed alike (a window
// that can be resized may have a handle at its foot that the main window,
// of a fixed size, lacks); else the main window's.
QMargins frameMargins(const QWidget* window, const QWidget* main)
{
    if (const auto own = marginsOf(window)) {
        return *own;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && isToolWindow(other)) {
            if (const auto margins = marginsOf(other)) {
                return *margins;
            }
        }
    }
    return marginsOf(main).value_or(QMargins());
}

// The frames of the program's other open windows, menus and tips left out;
// with `keptPlaces` false, those of tool windows still where the user left
// them in an earlier run left out too.
std::vector<placement::Rect> otherWindows(const QWidget* window, const QWidget* main, bool keptPlaces = true)
{
    std::vector<placement::Rect> frames;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other == window || other == main || !other->isVisible() || (type != Qt::Window && type != Qt::Dialog)) {
            continue;
        }
        const WindowMemory* memory = memoryOf(other);
        if (!keptPlaces && memory != nullptr && memory->atRestoredPlace()) {
            continue;
        }
        frames.push_back(ui::toPlacement(other->frameGeometry()));
    }
    return frames;
}

// The size the window will have on the screen: its layout, laid out now,
// may make it larger than it was asked to be.
QSize finalSize(QWidget* window, QSize wanted)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout()) {
        layout->activate();
    }
    return wanted.expandedTo(window->minimumSize());
}

// `restored`: the place is one the user left the window at in an earlier
// run. Such places stand together as the user left them, one over another
// or not; a place another window has taken since is given up for one beside
// the main window.
void place(QWidget* window, QWidget* main, const std::optional<QRect>& stored, bool restored)
{
    const std::vector<placement::Rect> screens = ui::availableScreens();
    if (screens.empty()) {
        return;
    }
    const QMargins margins = frameMargins(window, main);
    const std::vector<placement::Rect> others = otherWindows(window, main);
    const placement::Rect mainFrame = ui::toPlacement(main->frameGeometry());
    placement::Rect frame;
    bool kept = false;
    if (stored) {
        const QSize size = finalSize(window, stored->size()).grownBy(margins);
        const placement::Rect left = ui::toPlacement(QRect(stored->topLeft(), size));
        frame = placement::fitOnto(left, screens[placement::screenOf(left, screens)]);
        kept = placement::coverOf(frame, {}, restored ? otherWindows(window, main, false) : others).others == 0;
        if (!kept) {
            frame = placement::placeBeside(screens[placement::screenOf(mainFrame, screens)], mainFrame, others,
                                           {frame.width, frame.height});
        }
    } else {
        // The size it would show at: its own, or what its layout asks for.
        if (!window->testAttribute(Qt::WA_Resized)) {
            window->adjustSize();
        }
        const QSize size = finalSize(window, window->size()).grownBy(margins);
        frame = placement::placeBeside(screens[placement::screenOf(mainFrame, screens)], mainFrame, others,
                                       {size.width(), size.height()});
    }
    window->resize(QSize(frame.width, frame.height).shrunkBy(margins));
    window->move(frame.x, frame.y);
    if (WindowMemory* memory = memoryOf(window); memory != nullptr && restored && kept) {
        memory->restoredAt(QRect(window->pos(), window->size()));
    }
}

} // namespace

void showToolWindow(QWidget* window, QWidget* main)
{
    if (!window->isVisible()) {
        if (const WindowMemory* memory = memoryOf(window); memory == nullptr) {
            // Its first showing: from the file, and watched from now on.
            QObject::connect(main, &QObject::destroyed, window, [window] { delete window; });
            ui::keepOnScreenWhenShown(window);
            const auto* made = new WindowMemory(window);
            place(window, main, made->stored(), true);
        } else {
            place(window, main, QRect(window->pos(), window->size()), memory->atRestoredPlace());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quorbel::tools
