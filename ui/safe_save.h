#pragma once
// Writing a file whole or not at all, for every file the program writes from
// a whole text: the settings, the reading log's cut, a saved CSV, a PDF of
// labels. The text goes to a temporary file beside the target, renamed over
// it only when every byte is on the disk; on any failure the earlier file
// stays byte for byte and the temporary file is gone. Only a plain file, or
// a new one, is replaced: a symbolic link is followed to a plain file and
// refused when it leads anywhere else, or refused wherever it leads for a
// file that is never written through one; a file whose mode allows no
// writing is refused for root too. The file keeps its permissions.

#include "settings/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

class QString;

namespace quorbel::ui {

// Whether a symbolic link in the file's place is followed to a plain file
// or refused: the user may point a file they chose at another, never a file
// the program keeps for itself.
enum class Links : std::uint8_t { Followed, Refused };

// The plain file a save of `name` may replace: the file itself, or the end
// of its symbolic link; empty with `failure` set when there is none.
[[nodiscard]] QString replaceableTarget(const QString& name, std::optional<settings::SaveFailure>& failure,
                                        Links links = Links::Followed);

// Writes `bytes` as the whole of `name` (a path replaceableTarget accepts);
// the failure when the earlier file was kept.
[[nodiscard]] std::optional<settings::SaveFailure> saveWhole(const QString& name, std::string_view bytes,
                                                             Links links = Links::Followed);

// What a save killed before its rename left beside the file `fileName`: a
// file `name` holding `bytes`.
using LeftoverTest = std::function<bool(std::string_view fileName, std::string_view name, std::string_view bytes)>;
// Removes those beside `file` (or the end of its link): plain files of at
// most `maxBytes` that `isLeftover` takes for the program's own.
void removeSaveLeftovers(const std::filesystem::path& file, std::size_t maxBytes, const LeftoverTest& isLeftover);

} // namespace quorbel::ui
