#include "ui/click_label.h"

#include <QMouseEvent>

namespace quorbel::ui {

ClickLabel::ClickLabel(int index, QWidget* parent) : QLabel(parent), m_index(index)
{
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the same label, as with buttons.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) {
        Q_EMIT clicked(m_index);
    }
}

} // namespace quorbel::ui
