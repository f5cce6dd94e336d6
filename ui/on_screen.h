#pragma once
// Windows kept wholly on a screen: the Qt side of placement/screen_fit.h,
// which measures frames and screens and moves the window.

#include "placement/screen_fit.h"

#include <QRect>

#include <vector>

class QWidget;

namespace quorbel::ui {

[[nodiscard]] placement::Rect toPlacement(const QRect& rect);
// The screens' areas left to windows, panels excluded, in the screens' order.
[[nodiscard]] std::vector<placement::Rect> availableScreens();

// When the window is first shown and framed, moves it just enough to lie
// wholly on the screen it is on, its frame included, at the size it settles
// at: the frame is known only then.
void keepOnScreenWhenShown(QWidget* window);

} // namespace quorbel::ui
