// Arbitrary bytes as a settings file. Whatever the file holds, reading it
// ends, and the state it gives is one the window can show: at most one check
// mode and that one of 0 to 3, a clock flag that is a real Boolean, line 2 as
// read without line ends. The file reader agrees with the reader of bytes,
// also past its size limit, and what the writer makes of a state reads back
// as the same state. The same bytes, split at NULs, serve as the folders and
// names the location rule and the clean-up of a killed save are given.
#include "settings/settings_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace quorbel::settings;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "settings reader: %s\n", what);
        std::abort();
    }
}

void requireConsistent(const SettingsRead& read)
{
    require(!read.settings.checkMode || (*read.settings.checkMode >= 0 && *read.settings.checkMode <= 3),
            "a check mode outside 0 to 3");
    unsigned char clockByte = 0;
    static_assert(sizeof(read.settings.showClock) == 1);
    std::memcpy(&clockByte, &read.settings.showClock, 1);
    require(clockByte == 0 || clockByte == 1, "a clock flag that is neither true nor false");
    require(read.clockFlagText.find_first_of("\r\n") == std::string::npos, "a line end in line 2");
    if (read.outcome != ReadOutcome::Ok) {
        require(read.clockFlagText.empty(), "line 2 text without two lines");
        require(read.settings.showClock, "the clock hidden without two lines");
    }
}

// One file per process, rewritten for every input.
const std::filesystem::path& scratchFile()
{
    static const std::filesystem::path file = [] {
        std::string name = (std::filesystem::temp_directory_path() / "quorbel-fuzz-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        require(fd >= 0, "no scratch file");
        ::close(fd);
        std::atexit([] { std::filesystem::remove(scratchFile()); });
        return std::filesystem::path(name);
    }();
    return file;
}

SettingsRead readAsFile(std::string_view bytes)
{
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        require(static_cast<bool>(out), "cannot write the scratch file");
    }
    return readSettings(scratchFile());
}

// The rule of where the settings live, on arbitrary folder names.
void checkLocationRule(std::string_view bytes)
{
    std::array<std::string_view, 3> parts{};
    for (std::string_view& part : parts) {
        const std::size_t end = bytes.find('\0');
        part = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    const auto absolute = [](std::string_view path) { return !path.empty() && path.front() == '/'; };
    const std::filesystem::path user = userConfigFolder(parts[0], parts[1], parts[2]);
    require(user.empty() == !(absolute(parts[0]) || absolute(parts[1]) || absolute(parts[2])),
            "no user folder although a home is given, or one without");
    require(user.empty() || (user.is_absolute() && user.filename() == "quorbel"), "a user folder that is not absolute");

    const std::filesystem::path data = std::filesystem::path("/data") / parts[1];
    for (unsigned facts = 0; facts < 16; ++facts) {
        const SettingsPlaces places{data, (facts & 1U) != 0, (facts & 2U) != 0,
                                    (facts & 4U) != 0 ? user : std::filesystem::path(), (facts & 8U) != 0};
        const SettingsLocation location = chooseSettingsLocation(places);
        const std::filesystem::path shipped = data / kSettingsFileName;
        require(!places.installed || location.settingsFile != shipped, "an installed program saves into its defaults");
        require(location.perUser ==
                    (!places.userFolder.empty() && location.settingsFile == places.userFolder / kSettingsFileName),
                "per user but not in the user's folder");
        require(!places.userFileExists || places.userFolder.empty() || location.perUser,
                "the user's own file passed over");
        require(location.defaultsFile.empty() || location.defaultsFile == shipped,
                "defaults other than the shipped file");
    }

    const std::string_view name = parts[0];
    if (isSaveLeftover(kSettingsFileName, name, parts[1])) {
        require(name.size() > kSettingsFileName.size() + 1 && name.starts_with("data.qbx.") && parts[1].size() <= 12,
                "a file taken for a leftover that no save makes");
    }
    require(!isSaveLeftover(kSettingsFileName, kSettingsFileName, parts[1]), "the settings file taken for a leftover");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const SettingsRead read = parseSettings(bytes);
    require(read.outcome == ReadOutcome::Ok || read.outcome == ReadOutcome::Short, "an outcome of a file");
    requireConsistent(read);
    require(read.clockFlagText.size() <= size && bytes.find(read.clockFlagText) != std::string_view::npos,
            "line 2 text that is not in the file");
    if (read.settings.checkMode) {
        require(size >= 2 && bytes[0] == static_cast<char>('0' + *read.settings.checkMode) &&
                    (bytes[1] == '\r' || bytes[1] == '\n'),
                "a check mode that line 1 does not spell");
    }

    if (size > 0 && bytes[0] == '\x7f') {
        // Past the size limit: the reader keeps to the limit's first bytes and
        // takes them only when both lines end within them.
        std::string big(bytes.substr(1));
        big.resize(kMaxSettingsBytes + 1 + (size % 7), 'x');
        const SettingsRead fromFile = readAsFile(big);
        requireConsistent(fromFile);
        const std::string_view kept = std::string_view(big).substr(0, kMaxSettingsBytes);
        const SettingsRead fromKept = parseSettings(kept);
        std::size_t lineEnd = kept.find_first_of("\r\n");
        if (lineEnd != std::string_view::npos && kept.substr(lineEnd, 2) == "\r\n") {
            ++lineEnd; // CR LF is one line end
        }
        const bool twoLinesEnd =
            lineEnd != std::string_view::npos && kept.find_first_of("\r\n", lineEnd + 1) != std::string_view::npos;
        if (twoLinesEnd) {
            require(fromFile.settings == fromKept.settings && fromFile.clockFlagText == fromKept.clockFlagText,
                    "the file reader disagrees within the limit");
        } else {
            require(fromFile.outcome == ReadOutcome::Unreadable && !fromFile.settings.checkMode,
                    "a file cut at the limit taken as settings");
        }
    } else {
        const SettingsRead fromFile = readAsFile(bytes);
        require(fromFile.outcome == read.outcome && fromFile.settings == read.settings &&
                    fromFile.clockFlagText == read.clockFlagText,
                "the file reader disagrees with the reader of bytes");
    }

    checkLocationRule(bytes);

    if (read.settings.checkMode) {
        const SettingsRead again = parseSettings(formatSettings(*read.settings.checkMode, read.settings.showClock));
        require(again.outcome == ReadOutcome::Ok && again.settings == read.settings,
                "the written settings read back differently");
    }
    return 0;
}
