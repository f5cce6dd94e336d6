#pragma once
// What the tool windows tell a screen reader beyond what Qt tells it: a new
// answer or refusal said once when it appears, without taking the focus from
// the field or box the user is in, and the current row of a list or table
// read out whenever the list takes the focus.

#include <QString>

class QAbstractItemView;
class QWidget;

namespace quorbel::tools {

// Says `text` once, if `window` is the one the user is in, wherever the
// focus is there, leaving it where it is.
void announce(QWidget* window, const QString& text);

// When `view` takes the focus, its current row is read, as when the arrows
// reach it: Qt tells a screen reader of the row first (the view makes its
// first row current as it takes the focus) and then of the view itself,
// which a screen reader takes as the last word.
void sayCurrentRowOnFocus(QAbstractItemView* view);

} // namespace quorbel::tools
