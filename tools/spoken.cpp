#include "tools/spoken.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

namespace quorbel::tools {

namespace {

// A line no one sees that a screen reader reads out whenever it is shown: a
// notification. (A change of a control's name or description is read only
// for the control with the focus, and through this Qt only as the control
// itself, not its new words.) A window of its own, never mapped: inside a
// tool window it would be read with that window's title and every loose
// line of text in it.
class NotificationLine final : public QWidget {
public:
    NotificationLine() { setObjectName(QStringLiteral("announcement")); }

    void say(const QString& text)
    {
        setAccessibleName(text);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
};

QAccessibleInterface* notificationFactory(const QString& /*className*/, QObject* object)
{
    if (auto* line = dynamic_cast<NotificationLine*>(object)) {
        return new QAccessibleWidget(line, QAccessible::Notification);
    }
    return nullptr;
}

// A tool window's notification line, found among its children and gone with it.
class Announcer final : public QObject {
public:
    explicit Announcer(QWidget* window) : QObject(window) {}

    static Announcer* of(QWidget* window)
    {
        for (QObject* child : window->children()) {
            if (auto* announcer = dynamic_cast<Announcer*>(child)) {
                return announcer;
            }
        }
        return new Announcer(window);
    }

    void say(const QString& text) { m_line.say(text); }

private:
    NotificationLine m_line;
};

class CurrentRowOnFocus final : public QObject {
public:
    explicit CurrentRowOnFocus(QAbstractItemView* view) : QObject(view), m_view(view)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            // After Qt has told of the view itself, which would otherwise be
            // the last word.
            QMetaObject::invokeMethod(
                this, [this] { sayCurrent(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void sayCurrent() const
    {
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid() || !m_view->hasFocus()) {
            return;
        }
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(m_view);
        QAccessibleTableInterface* table = view != nullptr ? view->tableInterface() : nullptr;
        QAccessibleInterface* cell = table != nullptr ? table->cellAt(current.row(), current.column()) : nullptr;
        if (cell == nullptr) {
            return;
        }
        QAccessibleEvent focus(m_view, QAccessible::Focus);
        focus.setChild(view->indexOfChild(cell));
        QAccessible::updateAccessibility(&focus);
    }

    QAbstractItemView* m_view;
};

} // namespace

void announce(QWidget* window, const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty() || !window->isActiveWindow()) {
        return;
    }
    static const bool installed = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    (void)installed;
    Announcer::of(window)->say(text);
}

void sayCurrentRowOnFocus(QAbstractItemView* view)
{
    new CurrentRowOnFocus(view);
}

} // namespace quorbel::tools
