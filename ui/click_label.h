#pragma once
// A label that reports a left click, with its row and its index in a control
// array. A disabled label gets no mouse events, so it ignores clicks; the
// second press of a double-click is no click. With the keyboard
// focus it shows a focus mark that leaves its background colour in view.

#include <QColor>
#include <QLabel>

#include <optional>

namespace quorbel::ui {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    ClickLabel(int row, int index, QWidget* parent);

    [[nodiscard]] int index() const { return m_index; }

    // A swatch's own colours: its background, and its caption's colour
    // (none: the label's ordinary text colour). Painted directly, without a
    // palette of its own for each of the sixty swatches.
    void setSwatchColours(const QColor& back, std::optional<QColor> ink);
    [[nodiscard]] QColor backColor() const { return m_back; }

    // A click as the mouse gives it, for the keyboard and screen readers; a
    // disabled or hidden label ignores it, as it ignores the mouse.
    void click();

    // While set, the label keeps the keyboard focus when it is disabled or
    // hidden, instead of Qt passing it on to the next control: a pick passes
    // it on once, where it belongs, after the pick is handled.
    void setKeepsFocus(bool keeps) { m_keepsFocus = keeps; }

Q_SIGNALS:
    // One click sends three signals in this order, whatever the order in
    // which their receivers were connected:
    // before `clicked`, while the window still shows the state before the pick;
    void aboutToClick(int index);
    // the pick itself, which the window's handler takes;
    void clicked(int index);
    // after every receiver of `clicked` has returned, so the window shows the
    // pick handled: for those who follow the window (keyboard, screen reader).
    void picked(int row, int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    int m_row;
    int m_index;
    bool m_pressed = false;
    bool m_keepsFocus = false;
    QColor m_back;
    std::optional<QColor> m_ink;
};

// The focus mark: a one-pixel frame two pixels inside the edge, alternately
// black and white, so that it shows on every swatch colour.
[[nodiscard]] QRect focusMarkFrame(const QRect& rect);

} // namespace quorbel::ui
