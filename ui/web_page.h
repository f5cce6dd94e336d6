#pragma once
// The program's web page: an address set at build time, or by default the
// page that ships with the program (beside it, or installed). Opened with the desktop's handler; a
// failed open is silent.

#include <QUrl>

namespace quorbel::ui {

[[nodiscard]] QUrl webPageUrl();
void openWebPage();

} // namespace quorbel::ui
