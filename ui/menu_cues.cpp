#include "ui/menu_cues.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace quorbel::ui {

MenuCues::MenuCues(QMenuBar* bar) : m_bar(bar)
{
    // The application's style stays the base, whatever it is; this object
    // only answers whether to underline.
    setParent(bar);
    bar->setStyle(this);
    for (QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu()) {
            menu->setStyle(this);
            menu->installEventFilter(this);
            connect(menu, &QMenu::aboutToHide, this, [this] {
                // After the menu has gone: the bar may still be worked by keys.
                QMetaObject::invokeMethod(
                    this, [this] { show(workedByKeys()); }, Qt::QueuedConnection);
            });
        }
    }
    bar->installEventFilter(this);
    if (QWidget* window = bar->window(); window != bar) {
        window->installEventFilter(this);
    }

    // F10 opens the first menu, as in every desktop program.
    auto* f10 = new QAction(bar);
    f10->setObjectName("mnuF10");
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::WindowShortcut);
    bar->window()->addAction(f10);
    connect(f10, &QAction::triggered, this, [this] {
        const QList<QAction*> menus = m_bar->actions();
        if (!menus.isEmpty()) {
            show(true);
            m_bar->setActiveAction(menus.first());
        }
    });
}

int MenuCues::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    if (hint == SH_UnderlineShortcut) {
        return m_shown ? 1 : 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool MenuCues::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        // Alt held, or a menu worked with the keys: the letters that pick.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt || qobject_cast<QMenu*>(watched) != nullptr) {
            show(true);
        }
        break;
    }
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            // Released alone, Alt leaves the bar to the keys, its first menu
            // highlighted; its letters stay underlined until the bar is left.
            QMetaObject::invokeMethod(
                this, [this] { show(workedByKeys()); }, Qt::QueuedConnection);
        }
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        if (watched == m_bar || watched == m_bar->window()) {
            QMetaObject::invokeMethod(
                this, [this] { show(workedByKeys()); }, Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return false;
}

bool MenuCues::workedByKeys() const
{
    return m_bar->hasFocus() || qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

void MenuCues::show(bool shown)
{
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    m_bar->update();
    for (QAction* action : m_bar->actions()) {
        if (QMenu* menu = action->menu(); menu != nullptr && menu->isVisible()) {
            menu->update();
        }
    }
}

} // namespace quorbel::ui
