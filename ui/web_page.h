#pragma once
// The program's web page: an address set at build time, or by default the
// page that ships with the program (beside it, or installed). Opened with the desktop's handler; a
// failed open is silent.

#include <QUrl>

namespace quorbel::ui {

[[nodiscard]] QUrl webPageUrl();
// What a link to the page shows: "страница программы" for the shipped page,
// whose address is a path on this machine; an address set at build time as it is.
[[nodiscard]] QString webPageCaption(const QUrl& url);
void openWebPage();

} // namespace quorbel::ui
