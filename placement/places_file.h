#pragma once
// The file the «Сервис» windows keep their places in, windows.ini beside the
// reading log: a group a window, named after it, with the top-left corner of
// its frame and its size, in the INI form earlier versions wrote:
//
//   [DetailsWindow]
//   pos=@Point(40 30)
//   size=@Size(500 380)
//
// The file is outside input. Any bytes are read safely and what cannot be
// used is ignored; a stored place is bounded by the screens it is read for,
// so that no number in the file reaches a window as it stands. The Qt side
// reads and writes the file (tools/places_store.h); the windows are placed
// with placement/window_placement.h.

#include "placement/screen_fit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::placement {

// A longer file is none the program wrote: nothing of it is used.
inline constexpr std::size_t kPlacesFileMax = std::size_t{64} * 1024;

// Where `window` was left, from the text of the file: its corner and size,
// the size at most the largest of `screens` and the corner no further from
// them than that size, so that a window placed there meets a screen. None
// when the file holds no usable place for it or there are no screens.
[[nodiscard]] std::optional<Rect> storedPlace(std::string_view text, std::string_view window,
                                              const std::vector<Rect>& screens);

// The file's text with `window` left at `place`: the other windows' groups
// and every key line that could be read kept, in their order, the rest of
// `text` dropped.
[[nodiscard]] std::string withPlace(std::string_view text, std::string_view window, const Rect& place);

} // namespace quorbel::placement
