#include "ui/click_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorbel::ui {

ClickLabel::ClickLabel(int row, int index, QWidget* parent) : QLabel(parent), m_row(row), m_index(index)
{
}

void ClickLabel::click()
{
    if (!isEnabled() || isHidden()) {
        return;
    }
    Q_EMIT aboutToClick(m_index);
    Q_EMIT clicked(m_index);
    Q_EMIT picked(m_row, m_index);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt would take it for a press, so a double-click would pick twice: in
    // row 5 of a six-band reading the second press would land on the TCR
    // swatch that the tolerance pick has just put under the pointer.
    m_pressed = false;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the same label, as with buttons.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) {
        this->click();
    }
}

bool ClickLabel::focusNextPrevChild(bool next)
{
    // Qt asks this when the focused label is disabled or hidden.
    if (m_keepsFocus) {
        return true;
    }
    return QLabel::focusNextPrevChild(next);
}

QRect focusMarkFrame(const QRect& rect)
{
    return rect.adjusted(2, 2, -2, -2);
}

void ClickLabel::setSwatchColours(const QColor& back, std::optional<QColor> ink)
{
    m_back = back;
    m_ink = ink;
    update();
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    if (!m_back.isValid()) {
        QLabel::paintEvent(event);
    } else {
        QPainter painter(this);
        painter.fillRect(rect(), m_back);
        // A disabled swatch greys its caption, as labels do.
        const QColor ink = !isEnabled() ? palette().color(QPalette::Disabled, QPalette::WindowText)
                                        : m_ink.value_or(palette().color(QPalette::WindowText));
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
    }
    if (!hasFocus()) {
        return;
    }
    // Pixel by pixel rather than with a dashed pen, so that the pattern does
    // not depend on the paint engine.
    QPainter painter(this);
    const QRect frame = focusMarkFrame(rect());
    const auto dot = [&painter](int x, int y) {
        painter.fillRect(x, y, 1, 1, (x + y) % 2 == 0 ? Qt::black : Qt::white);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        dot(x, frame.top());
        dot(x, frame.bottom());
    }
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        dot(frame.left(), y);
        dot(frame.right(), y);
    }
}

} // namespace quorbel::ui
