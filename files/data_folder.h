#pragma once
// Where the files that ship with the program lie. Beside the program, in its
// own folder, when that folder has them (the build tree, a portable copy);
// otherwise where an install puts them, share/quorbel below the program's
// parent folder (bin/quorbel beside share/quorbel). This is the one place
// that knows it: the series checks and the settings are handed the data
// folder it gives, the web-page command the web folder.

#include <filesystem>
#include <string_view>

namespace quorbel::files {

// `<programFolder>/<name>` when that folder exists, else
// `<programFolder>/../share/quorbel/<name>`, whether that exists or not.
[[nodiscard]] std::filesystem::path shippedFolder(const std::filesystem::path& programFolder, std::string_view name);

// The data files: the settings file shipped as the default, and the series files.
[[nodiscard]] std::filesystem::path dataFolder(const std::filesystem::path& programFolder);

// Whether the data folder is the installed one under share/quorbel rather
// than a copy beside the program. An installed program is shared by every
// user, so its data.qbx is only the default for each.
[[nodiscard]] bool isInstalled(const std::filesystem::path& programFolder);

// The folder of the running program as the system names it, byte for byte
// (a name that is not valid UTF-8 included); empty where the system does not
// say, and the caller then asks its toolkit.
[[nodiscard]] std::filesystem::path runningProgramFolder();

} // namespace quorbel::files
