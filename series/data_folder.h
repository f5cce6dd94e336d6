#pragma once
// Where the data files that ship with the program lie: the folder "data" in
// the program's own folder. This is the one place that knows it; the series
// checks and the settings file are handed the folder it gives. The Qt side
// passes QCoreApplication::applicationDirPath().

#include <filesystem>

namespace quorbel {

[[nodiscard]] std::filesystem::path dataFolder(const std::filesystem::path& programFolder);

} // namespace quorbel
