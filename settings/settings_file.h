#pragma once
// The two settings that outlast a run, the check mode and whether the clock is
// shown, and the file that stores them: line 1 the mode "0" to "3", line 2
// "#TRUE#" or "#FALSE#", each line ending in CR LF.
//
// Start-up reads the file once and applies it to the options dialog, the band
// count and the clock; OK in the dialog writes it. A write replaces the file
// whole through a temporary file in the same folder, so a failed write leaves
// the stored settings as they were. Where the file lives is decided once at
// start-up: in the program's data folder when that folder is writable,
// otherwise in the user's configuration folder, with the file shipped in the
// data folder as the default until the user saves.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {

inline constexpr std::string_view kSettingsFileName = "data.qbx";

// The reader looks at no more than this many bytes; the first two lines must
// end within them.
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024;

struct StoredSettings {
    // 0 no check, 1 E12, 2 E24, 3 E48 (Option1..Option4); none selects no option.
    std::optional<int> checkMode;
    bool showClock = true;

    friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

enum class ReadOutcome {
    Ok,         // two lines read; line 1 may still select nothing
    Missing,    // no such file: the state of a first start, Option1 and the clock
    Unreadable, // present but not readable as a settings file: no option, the clock
    Short,      // fewer than two lines: no option, the clock
};

struct SettingsRead {
    ReadOutcome outcome = ReadOutcome::Missing;
    StoredSettings settings;
    // Line 2 as read, without its line end; empty unless two lines were read.
    std::string clockFlagText;
};

// Reads settings from the bytes of a file. Line ends may be CR LF, LF or CR;
// anything after the second line is ignored. Line 1 selects a mode only when
// it is exactly "0", "1", "2" or "3". Line 2 is a Boolean: "#TRUE#", "#FALSE#",
// true or false in any case, or a number (zero false, any other true), blanks
// around it allowed; a line 2 that is none of these leaves the clock shown.
// Outcome Ok or Short. Any bytes are safe; the work is linear in their length.
[[nodiscard]] SettingsRead parseSettings(std::string_view bytes);

// Reads the settings file at `file`, at most kMaxSettingsBytes of it. Never
// throws and never reports: a first start is not an error.
[[nodiscard]] SettingsRead readSettings(const std::filesystem::path& file);

// The file's exact bytes: "2\r\n#TRUE#\r\n" for mode 2 with the clock shown.
[[nodiscard]] std::string formatSettings(int checkMode, bool showClock);

struct SettingsWrite {
    bool saved = false;
    // Why the settings could not be saved, in Russian, for the message box;
    // empty when saved.
    std::string failure;
};

// Replaces `file` with the settings. Either the whole new file is in place or
// the old one is untouched, byte for byte; no temporary file is left behind.
// A read-only settings file is not replaced. A symbolic link is followed, so
// the link stays and its target receives the settings. The folder must exist.
[[nodiscard]] SettingsWrite writeSettings(const std::filesystem::path& file, int checkMode, bool showClock);

struct SettingsLocation {
    std::filesystem::path settingsFile; // read at start-up, written on OK
    std::filesystem::path defaultsFile; // read instead while settingsFile is missing; empty: none
};

// Decides where the settings live: data.qbx in `dataFolder` when that folder
// is writable, otherwise data.qbx in `userConfigFolder`, which it creates,
// with the data folder's data.qbx as the default. An empty `userConfigFolder`
// keeps the settings in the data folder.
[[nodiscard]] SettingsLocation chooseSettingsLocation(const std::filesystem::path& dataFolder,
                                                      const std::filesystem::path& userConfigFolder);

// The read at start-up: the settings file, or the defaults while it is missing.
[[nodiscard]] SettingsRead readStartupSettings(const SettingsLocation& location);

// Whether a file can be created in `folder`, found by creating and removing
// one, so it holds for any user, root included, and for read-only disks.
[[nodiscard]] bool isWritableFolder(const std::filesystem::path& folder);

} // namespace quorbel
