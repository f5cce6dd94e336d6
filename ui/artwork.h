#pragma once
// The program's artwork, painted in code so that nothing has to be loaded at
// start-up: the resistor mock-up behind the band slots of the main window, and
// the program icon that every window carries.

#include <QIcon>
#include <QPixmap>

namespace quorbel::ui {

// Logical size of the resistor mock-up.
inline constexpr int kResistorPictureWidth = 227;
inline constexpr int kResistorPictureHeight = 47;

// The resistor lying on a white ground: a light grey body in a black outline,
// a taller cap at each end and a lead from each cap bent down to the bottom
// edge. The body's inside is the rectangle that the band slots cover. Drawn for
// `devicePixelRatio` so that its edges stay sharp on high-density screens.
[[nodiscard]] QPixmap resistorPicture(qreal devicePixelRatio = 1.0);

// A resistor with brown, black, red and gold bands, at the usual icon sizes.
[[nodiscard]] QIcon programIcon();

// The sizes at which programIcon() holds a painted picture.
[[nodiscard]] QList<int> programIconSizes();

// The largest size of the icon that windows carry.
inline constexpr int kWindowIconLargest = 48;

// The icon that the windows carry: programIcon() up to kWindowIconLargest,
// the sizes that title bars, task bars and window switchers take. The window
// system is handed every size of a window's icon when a window is shown, and
// painting and sending the large ones took a sixth of the program's start-up,
// so they are left to what shows the icon enlarged.
[[nodiscard]] QIcon programWindowIcon();

} // namespace quorbel::ui
