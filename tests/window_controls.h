#pragma once
// Finding the main window's controls by the names the program gives them, for
// the widget tests.

#include "ui/click_label.h"

#include <QObject>
#include <QString>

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

} // namespace quorbel::test
