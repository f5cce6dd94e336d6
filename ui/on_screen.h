#pragma once
// Windows kept wholly on a screen: the Qt side of the placement rule
// (placement/), which measures frames and screens and moves the window.

#include "placement/window_placement.h"

#include <QRect>

#include <vector>

class QWidget;

namespace quorbel::ui {

[[nodiscard]] placement::Rect toPlacement(const QRect& rect);
[[nodiscard]] QRect toQRect(const placement::Rect& rect);
// The screens' areas left to windows, panels excluded, in the screens' order.
[[nodiscard]] std::vector<placement::Rect> availableScreens();

// When the window is first shown and the window manager has framed it, moves
// it just enough to lie wholly on the screen it is on, its frame included. The
// frame is known only then; later moves are the user's and are left alone.
void keepOnScreenWhenShown(QWidget* window);

} // namespace quorbel::ui
