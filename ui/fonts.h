#pragma once
// Fonts of the windows. The layout names classic Windows families; where the
// system lacks one, the nearest family with Cyrillic glyphs stands in, at the
// same size and weight.

#include <QFont>
#include <QString>

namespace quorbel::ui {

// `family` as the layout names it ("MS Sans Serif", "Garamond", ...), size in
// points at 96 dots per inch, set as a pixel size so that the text keeps its
// place in a layout measured in pixels on any display.
[[nodiscard]] QFont layoutFont(const QString& family, double points, bool bold = false);

} // namespace quorbel::ui
