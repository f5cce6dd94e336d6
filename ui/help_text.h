#pragma once
// The fixed text of the help window: how the colour marking is read and how
// the program is used. Lines end in CR LF.

#include <QString>

namespace quorbel::ui {

[[nodiscard]] QString helpText();

} // namespace quorbel::ui
