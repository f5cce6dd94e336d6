#pragma once
// Where the files that ship with the program lie. Beside the program, in its
// own folder, when that folder has them (the build tree, a portable copy);
// otherwise where an install puts them, share/quorbel below the program's
// parent folder (bin/quorbel beside share/quorbel). This is the one place
// that knows it: the series checks and the settings file are handed the data
// folder it gives, the web-page command the web folder. The Qt side passes
// QCoreApplication::applicationDirPath().

#include <filesystem>
#include <string_view>

namespace quorbel {

// `<programFolder>/<name>` when that folder exists, else
// `<programFolder>/../share/quorbel/<name>`, whether that exists or not.
[[nodiscard]] std::filesystem::path shippedFolder(const std::filesystem::path& programFolder, std::string_view name);

// The data files: the settings file shipped as the default, and the series files.
[[nodiscard]] std::filesystem::path dataFolder(const std::filesystem::path& programFolder);

} // namespace quorbel
