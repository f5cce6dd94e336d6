#pragma once
// The settings file on the Qt side: where it lives for this user, the save
// through QSaveFile, and the clean-up after a save that a kill cut short.
// The rules (the file's bytes, the choice of place, the Russian reasons) are
// the core's, settings/settings_file.h; this adapter finds the facts and
// does the file work.
//
// A save replaces the file whole or not at all: the old file stays byte for
// byte on any failure, and no temporary file is left. It replaces only a
// plain file: a symbolic link is followed to a plain file, which receives the
// settings, and refused when it leads anywhere else (a device, a FIFO, a
// folder, nowhere); a file whose mode allows no writing is refused for root
// too. The file keeps its permissions.

#include "settings/settings_file.h"

#include <filesystem>

class QString;

namespace quorbel::ui {

// The running program's folder, by its real bytes where the system names them.
[[nodiscard]] std::filesystem::path programFolder();

// Where the settings of the program in `programFolder` live for this user.
[[nodiscard]] settings::SettingsLocation locateSettings(const std::filesystem::path& programFolder);

// Removes what a save killed before its rename left beside the settings file.
void removeSaveLeftovers(const settings::SettingsLocation& location);

// Saves the settings where `location` says, creating the user's folder (mode
// 0700) when it is missing.
[[nodiscard]] settings::SettingsWrite writeSettings(const settings::SettingsLocation& location, int checkMode,
                                                    bool showClock);

// A path for Qt, and whether Qt names it exactly: a name that is not valid
// UTF-8 does not survive a QString.
[[nodiscard]] QString toQString(const std::filesystem::path& path);
[[nodiscard]] bool qtNamesExactly(const std::filesystem::path& path);

} // namespace quorbel::ui
