// Arbitrary bytes as a settings file. Whatever the file holds, reading it
// ends, and the state it gives is one the window can show: at most one check
// mode and that one of 0 to 3, a clock flag that is a real Boolean, line 2 as
// read without line ends. The file reader agrees with the reader of bytes,
// also past its size limit, and what the writer makes of a state reads back
// as the same state.
#include "settings/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace quorbel;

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

    if (read.settings.checkMode) {
        const SettingsRead again = parseSettings(formatSettings(*read.settings.checkMode, read.settings.showClock));
        require(again.outcome == ReadOutcome::Ok && again.settings == read.settings,
                "the written settings read back differently");
    }
    return 0;
}
