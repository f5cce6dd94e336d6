#include "ui/keyboard_navigation.h"

#include "reading/palette.h"
#include "ui/click_label.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quorbel::ui {

KeyboardNavigation::KeyboardNavigation(const Form1Controls& controls, QObject* parent)
    : QObject(parent), m_controls(controls), m_clear(controls.client->findChild<QPushButton*>("clear"))
{
    for (const auto& [place, swatch] : m_controls.swatches) {
        const auto id = reading::colourAt(place.first, place.second);
        const int column = id ? reading::colour(*id).column : place.second;
        m_places[swatch] = {place.first, place.second, column};
        m_byColumn[{place.first, column}] = swatch;
        swatch->installEventFilter(this);
        connect(swatch, &ClickLabel::aboutToClick, this, [this] {
            auto* focused = qobject_cast<ClickLabel*>(QApplication::focusWidget());
            m_focusInRows = m_places.contains(focused);
            // The pick disables the row under the focus: Qt would pass the
            // focus along the chain before it is moved where it belongs.
            if (m_focusInRows) {
                m_holding = focused;
                m_holding->setKeepsFocus(true);
            }
        });
        connect(swatch, &ClickLabel::picked, this, [this] {
            if (m_holding != nullptr) {
                m_holding->setKeepsFocus(false);
                m_holding = nullptr;
            }
            updateFocusPolicies();
            // A screen reader reads the answer when it takes the focus, also
            // after a pick with the mouse.
            if (m_keyPick || m_focusInRows || (openRow() == 0 && QAccessible::isActive())) {
                focusAfterPick();
            }
            m_focusInRows = false;
        });
    }
    for (QLabel* heading : m_controls.headings) {
        heading->installEventFilter(this);
    }

    // Tab follows the columns, left to right, also in row 5, whose indices
    // are in an order of their own. The order is only set between widgets
    // that take the focus, so every swatch takes it while the chain is built.
    QWidget* previous = m_controls.combo1;
    for (const auto& [place, swatch] : m_byColumn) {
        swatch->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, swatch);
        previous = swatch;
    }
    if (m_clear != nullptr) {
        QWidget::setTabOrder(previous, m_clear);
        previous = m_clear;
    }
    // The answer, once there is one, comes last.
    m_controls.otvt->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(previous, m_controls.otvt);
    updateFocusPolicies();
    m_controls.combo1->setFocus(Qt::OtherFocusReason);
}

ClickLabel* KeyboardNavigation::at(int row, int column) const
{
    const auto it = m_byColumn.find({row, column});
    return it == m_byColumn.end() ? nullptr : it->second;
}

bool KeyboardNavigation::offered(const ClickLabel* swatch)
{
    return swatch != nullptr && swatch->isEnabled() && !swatch->isHidden();
}

std::vector<ClickLabel*> KeyboardNavigation::offeredInRow(int row) const
{
    std::vector<ClickLabel*> swatches;
    for (int column = 0; column <= reading::kMaxIndex; ++column) {
        if (ClickLabel* swatch = at(row, column); offered(swatch)) {
            swatches.push_back(swatch);
        }
    }
    return swatches;
}

int KeyboardNavigation::openRow() const
{
    for (int row = 1; row <= reading::kRowCount; ++row) {
        if (m_controls.headings.at(static_cast<std::size_t>(row - 1))->font().bold() && !offeredInRow(row).empty()) {
            return row;
        }
    }
    return 0;
}

void KeyboardNavigation::updateFocusPolicies()
{
    // Tab reaches the open row only; arrows may still go to other enabled rows.
    const int open = openRow();
    for (const auto& [swatch, place] : m_places) {
        const Qt::FocusPolicy policy = place.row == open && offered(swatch) ? Qt::TabFocus : Qt::NoFocus;
        if (swatch->focusPolicy() != policy) {
            swatch->setFocusPolicy(policy);
        }
    }
    QLabel* answer = m_controls.otvt;
    const bool answered = !answer->text().isEmpty();
    answer->setFocusPolicy(answered ? Qt::TabFocus : Qt::NoFocus);
    if (!answered && answer->hasFocus()) {
        // The answer has been cleared under the focus by a new reading.
        if (open != 0) {
            offeredInRow(open).front()->setFocus(Qt::OtherFocusReason);
        } else {
            m_controls.combo1->setFocus(Qt::OtherFocusReason);
        }
    }
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::FontChange: updateFocusPolicies(); break;
    case QEvent::KeyPress:
        if (auto* swatch = qobject_cast<ClickLabel*>(watched); swatch != nullptr && m_places.contains(swatch)) {
            return keyPress(swatch, static_cast<QKeyEvent*>(event));
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool KeyboardNavigation::keyPress(ClickLabel* swatch, const QKeyEvent* event)
{
    // A disabled swatch drops its keys itself; a hidden one must not act either.
    if (!offered(swatch)) {
        return false;
    }
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const int key = event->key();
    switch (key) {
    case Qt::Key_Left: moveAlongRow(swatch, -1); return true;
    case Qt::Key_Right: moveAlongRow(swatch, 1); return true;
    case Qt::Key_Up: moveAcrossRows(swatch, -1); return true;
    case Qt::Key_Down: moveAcrossRows(swatch, 1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key must not run on through the rows the picks open.
        if (!event->isAutoRepeat()) {
            pick(swatch);
        }
        return true;
    default: break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (!event->isAutoRepeat()) {
            pickByDigit(swatch, key - Qt::Key_0);
        }
        return true;
    }
    return false;
}

void KeyboardNavigation::moveAlongRow(ClickLabel* swatch, int step)
{
    const std::vector<ClickLabel*> row = offeredInRow(m_places.at(swatch).row);
    const auto it = std::find(row.begin(), row.end(), swatch);
    if (it == row.end()) {
        return;
    }
    const auto position = (it - row.begin()) + step;
    if (position >= 0 && position < static_cast<std::ptrdiff_t>(row.size())) {
        row.at(static_cast<std::size_t>(position))->setFocus(Qt::OtherFocusReason);
    }
}

void KeyboardNavigation::moveAcrossRows(ClickLabel* swatch, int step)
{
    const Place& place = m_places.at(swatch);
    for (int row = place.row + step; row >= 1 && row <= reading::kRowCount; row += step) {
        if (ClickLabel* target = at(row, place.column); offered(target)) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void KeyboardNavigation::pickByDigit(ClickLabel* swatch, int digit)
{
    // In any row that Enter picks in, the open one or one behind it; row 5
    // has no digits.
    const int row = m_places.at(swatch).row;
    if (row > 4) {
        return;
    }
    int index = digit;
    if (row == 4) {
        // In the multiplier row a digit is the number of zeros.
        for (int i = 0; i <= reading::kMaxIndex; ++i) {
            if (reading::exponentOf(i) == digit) {
                index = i;
            }
        }
    }
    const auto it = m_controls.swatches.find({row, index});
    if (it != m_controls.swatches.end() && offered(it->second)) {
        pick(it->second);
    }
}

void KeyboardNavigation::pick(ClickLabel* swatch)
{
    m_keyPick = true;
    swatch->click();
    m_keyPick = false;
}

void KeyboardNavigation::focusOpenRow()
{
    if (const int open = openRow(); open != 0) {
        offeredInRow(open).front()->setFocus(Qt::OtherFocusReason);
    }
}

void KeyboardNavigation::focusAfterPick()
{
    if (const int open = openRow(); open != 0) {
        // A screen reader reads a control when the focus comes to it, not when
        // it stays: after a six-band tolerance pick of brown, the swatch that
        // holds the focus is also the first TCR swatch, so the next one takes it.
        const std::vector<ClickLabel*> offered = offeredInRow(open);
        const bool stays = offered.front()->hasFocus() && offered.size() > 1;
        offered.at(stays ? 1 : 0)->setFocus(Qt::OtherFocusReason);
    } else if (m_controls.otvt->focusPolicy() != Qt::NoFocus) {
        // The reading is complete: the answer is read where it takes the focus.
        m_controls.otvt->setFocus(Qt::OtherFocusReason);
    } else if (m_clear != nullptr) {
        m_clear->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace quorbel::ui
