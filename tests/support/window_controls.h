#pragma once
// Finding the main window's controls by the names the program gives them, and
// using them as a user does, for the widget tests and the click benchmark;
// the order Tab takes through any window's controls.

#include "ui/click_label.h"

#include <QComboBox>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace quorbel::test {

// The control `name` below `root`; a missing control ends the test run, since
// every later step would only fail less clearly.
template <typename T> T* control(const QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

// Swatch `index` of row `row` (color1..color5).
inline ui::ClickLabel* swatchOf(const QObject* root, int row, int index)
{
    return control<ui::ClickLabel>(root, QString("color%1_%2").arg(row).arg(index));
}

// Chooses `count` in Combo1 by typing it into the focused list, as a user
// can; typing a listed count chooses it.
inline void chooseBandCount(const QObject* root, const QString& count)
{
    auto* combo = control<QComboBox>(root, "Combo1");
    combo->setFocus();
    QTest::keyClicks(combo, count);
    QCOMPARE(combo->currentText(), count);
}

// A mouse click on swatch `index` of row `row`, which must be one a user
// could click: enabled and shown.
inline void clickSwatch(const QObject* root, int row, int index)
{
    ui::ClickLabel* swatch = swatchOf(root, row, index);
    QVERIFY2(swatch->isEnabled() && swatch->isVisible(), qPrintable(swatch->objectName()));
    QTest::mouseClick(swatch, Qt::LeftButton);
}

// A swatch by its row and index, and the picks of a reading in their order.
struct SwatchPick {
    int row;
    int index;
};
using Picks = QList<SwatchPick>;

// Chooses `count` as a choice from Combo1's opened list reports it, leaving the
// focus where it is, then clicks each of `picks` with the mouse.
inline void readByMouse(const QObject* root, const QString& count, const Picks& picks)
{
    auto* combo = control<QComboBox>(root, "Combo1");
    combo->setCurrentIndex(combo->findText(count));
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, combo->currentIndex()));
    QCOMPARE(combo->currentText(), count);
    for (const SwatchPick& pick : picks) {
        clickSwatch(root, pick.row, pick.index);
    }
}

// The controls Tab reaches, in order, from `start` round to it.
inline QStringList tabChain(QWidget* window, QWidget* start)
{
    QStringList chain;
    QWidget* widget = start;
    do {
        // A widget that hands its focus to another (an editable box's line) is passed over, as Tab does.
        if (widget->isVisibleTo(window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
            widget->focusProxy() == nullptr) {
            chain << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    return chain;
}

} // namespace quorbel::test

Q_DECLARE_METATYPE(quorbel::test::SwatchPick)
Q_DECLARE_METATYPE(quorbel::test::Picks)
