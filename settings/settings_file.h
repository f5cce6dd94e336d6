#pragma once
// The two settings that outlast a run, the check mode and whether the clock is
// shown, and the rules of the file that stores them: line 1 the mode "0" to
// "3", line 2 "#TRUE#" or "#FALSE#", each line ending in CR LF.
//
// Start-up reads the file once and applies it to the options dialog, the band
// count and the clock; OK in the dialog writes it (the Qt side does the
// write, ui/settings_store.h). Where the file lives is decided once at
// start-up from a few facts about the folders: beside a portable copy of the
// program while its data folder is writable, otherwise in the user's
// configuration folder, with the file shipped in the data folder as the
// default until the user saves. An installed program, shared by every user,
// always keeps them per user, and so does anyone who has a file there already.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::files {
struct FileRead;
} // namespace quorbel::files

namespace quorbel::settings {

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

// What a read of the file (at most kMaxSettingsBytes of it) gives: a missing
// file is a first start, anything but a plain file is unreadable, and a file
// cut at the limit counts only when both lines end within it.
[[nodiscard]] SettingsRead settingsFromFile(const files::FileRead& file);

// Reads the settings file at `file`. Never throws, never waits on a file
// that is not a plain one and never reports: a first start is not an error.
[[nodiscard]] SettingsRead readSettings(const std::filesystem::path& file);

// The file's exact bytes: "2\r\n#TRUE#\r\n" for mode 2 with the clock shown.
[[nodiscard]] std::string formatSettings(int checkMode, bool showClock);

struct SettingsLocation {
    std::filesystem::path settingsFile; // read at start-up, written on OK; empty: nowhere to save
    std::filesystem::path defaultsFile; // read instead while settingsFile is missing; empty: none
    // The file is the user's own, in the configuration folder, which saving
    // creates when it is missing; the data folder is never created.
    bool perUser = false;

    friend bool operator==(const SettingsLocation&, const SettingsLocation&) = default;
};

// What the choice of the settings file rests on, found at start-up.
struct SettingsPlaces {
    std::filesystem::path dataFolder;
    bool installed = false;           // the data folder is the installed one, not beside the program
    bool dataFolderWritable = false;  // permissions and the disk allow a new file there
    std::filesystem::path userFolder; // the user's configuration folder for the program; empty: none
    bool userFileExists = false;      // anything named data.qbx in userFolder
};

// data.qbx in the data folder of a portable copy while that folder is
// writable and the user has no file of their own; otherwise data.qbx in the
// user's folder, with the data folder's data.qbx as the default. Without a
// user folder a portable copy keeps them in its data folder, and an installed
// one has nowhere to save.
[[nodiscard]] SettingsLocation chooseSettingsLocation(const SettingsPlaces& places);

// The user's configuration folder for the program, as the XDG rules have it:
// $XDG_CONFIG_HOME/quorbel when that is an absolute path (a relative one is
// ignored), else <home>/.config/quorbel, the home being $HOME when absolute,
// else the home folder of the user's account. Empty when there is none.
[[nodiscard]] std::filesystem::path userConfigFolder(std::string_view xdgConfigHome, std::string_view home,
                                                     std::string_view accountHome);

// The read at start-up: the settings file, or the defaults while it is missing.
[[nodiscard]] SettingsRead readStartupSettings(const SettingsLocation& location);

struct SettingsWrite {
    bool saved = false;
    // Why the settings could not be saved, in Russian, for the message box;
    // empty when saved.
    std::string failure;
};

enum class SaveProblem : std::uint8_t {
    SystemError,   // the system refused: `error` (0 when it gave no number)
    ReadOnlyFile,  // the file's mode allows no writing
    NotAFile,      // a FIFO, device or socket stands where the file must go
    LinkToNoFile,  // a symbolic link in the file's place leads to no plain file
    Link,          // a symbolic link stands in the place of a file that is never written through one
    FolderNotMade, // `folder` could not be created: `error`
    NoUserFolder,  // there is no home folder to keep the settings in
};

struct SaveFailure {
    SaveProblem problem = SaveProblem::SystemError;
    int error = 0;
    std::string folder; // FolderNotMade: the folder, as UTF-8
};

// Why the system refused to write a file (or, `reading`, to read one), in
// Russian, for any message that names the file; every file the program
// writes words its failures with these reasons.
[[nodiscard]] std::string systemErrorReason(int error, bool reading = false);
// The reason part alone, for messages about other files than the settings.
[[nodiscard]] std::string saveFailureReason(const SaveFailure& failure);
// The message box's text for a failed save of `file` (UTF-8).
[[nodiscard]] std::string saveFailureText(std::string_view file, const SaveFailure& failure);

// Whether `name` is a temporary file's name for `fileName` as a whole-file
// save makes them beside it.
[[nodiscard]] bool hasTemporaryName(std::string_view fileName, std::string_view name);

// Whether the file `name` beside the settings file `fileName`, holding
// `bytes`, is what a save killed before its rename left behind: named after
// the settings file and a temporary suffix, and holding settings or the start
// of them. Nothing else, however named, is taken for one.
[[nodiscard]] bool isSaveLeftover(std::string_view fileName, std::string_view name, std::string_view bytes);

} // namespace quorbel::settings
