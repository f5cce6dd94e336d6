#pragma once
// windows.ini on disk, where the «Сервис» windows keep their places
// (placement/places_file.h), per user beside the reading log. It is read as
// a plain file only, found by its type without waiting, so that a FIFO or a
// device there never freezes the program; it is written whole or not at
// all, never through a symbolic link and never over a file whose mode allows
// no writing. A file that cannot be read or written is ignored: the windows
// then open beside the main window.

#include <QRect>
#include <QString>

#include <optional>

namespace quorbel::tools {

// Where the window named `window` was left, its frame's corner and its size,
// bounded by the screens there are now.
[[nodiscard]] std::optional<QRect> storedPlace(const QString& window);

// Keeps `place` as where `window` was left.
void storePlace(const QString& window, const QRect& place);

} // namespace quorbel::tools
