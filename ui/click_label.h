#pragma once
// A label that reports a left click, with its index in a control array. A
// disabled label gets no mouse events, so it ignores clicks.

#include <QLabel>

namespace quorbel::ui {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    ClickLabel(int index, QWidget* parent);

    [[nodiscard]] int index() const { return m_index; }

Q_SIGNALS:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    bool m_pressed = false;
};

} // namespace quorbel::ui
