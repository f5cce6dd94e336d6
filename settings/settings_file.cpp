#include "settings/settings_file.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorbel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTrueText = "#TRUE#";
constexpr std::string_view kFalseText = "#FALSE#";
constexpr int kTempNameAttempts = 100;

struct Lines {
    int count = 0; // 0, 1 or 2
    std::string_view first;
    std::string_view second;
    bool secondEnded = false; // a line end follows line 2
};

// Splits off the first two lines. CR LF, LF and CR each end a line; a last
// line without a line end still counts.
Lines firstTwoLines(std::string_view bytes)
{
    Lines lines;
    std::size_t pos = 0;
    for (std::string_view* line : {&lines.first, &lines.second}) {
        if (pos >= bytes.size()) {
            break;
        }
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        ++lines.count;
        if (end == std::string_view::npos) {
            *line = bytes.substr(pos);
            break;
        }
        *line = bytes.substr(pos, end - pos);
        const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        pos = end + (crLf ? 2 : 1);
        lines.secondEnded = line == &lines.second;
    }
    return lines;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(word[i])) {
            return false;
        }
    }
    return true;
}

// A decimal number, optionally signed, with a point or comma and an exponent:
// whether it is non-zero, or nothing when the text is no number. Decided on
// the digits alone, so no length or magnitude can overflow.
std::optional<bool> nonZeroNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    bool anyDigit = false;
    bool nonZero = false;
    const auto digits = [&] {
        for (; i < text.size() && isDigit(text[i]); ++i) {
            anyDigit = true;
            nonZero = nonZero || text[i] != '0';
        }
    };
    digits();
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        digits();
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return nonZero;
}

std::optional<bool> booleanFromText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (equalsIgnoringCase(text, kTrueText) || equalsIgnoringCase(text, "true")) {
        return true;
    }
    if (equalsIgnoringCase(text, kFalseText) || equalsIgnoringCase(text, "false")) {
        return false;
    }
    return nonZeroNumber(text);
}

// Line 1 selects a mode only as the exact text the writer produces.
std::optional<int> checkModeFromText(std::string_view text)
{
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '3') {
        return text[0] - '0';
    }
    return std::nullopt;
}

SettingsRead readWithOutcome(ReadOutcome outcome)
{
    SettingsRead read;
    read.outcome = outcome;
    if (outcome == ReadOutcome::Missing) {
        read.settings.checkMode = 0; // what a first start shows
    }
    return read;
}

std::uint64_t randomSeed()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32U) ^ device() ^ ticks;
    } catch (...) {
        return ticks;
    }
}

// A name beside `file` that no file is likely to have: "data.qbx.tmp-" and
// sixteen hexadecimal digits.
fs::path tempPathBeside(const fs::path& file)
{
    static std::mt19937_64 random{randomSeed()};
    constexpr std::string_view kHex = "0123456789abcdef";
    std::uint64_t value = random();
    std::string suffix = ".tmp-";
    for (int digit = 0; digit < 16; ++digit) {
        suffix += kHex[value & 0xFU];
        value >>= 4U;
    }
    fs::path temp = file;
    temp += suffix;
    return temp;
}

std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

struct WriteFault {
    std::error_code code;
    bool readOnlyFile = false;

    [[nodiscard]] bool failed() const { return readOnlyFile || static_cast<bool>(code); }
};

std::error_code lastError()
{
    return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
}

std::string reasonText(const WriteFault& fault)
{
    using std::errc;
    const std::error_code& code = fault.code;
    if (fault.readOnlyFile) {
        return "файл защищён от записи";
    }
    if (code == errc::no_such_file_or_directory || code == errc::not_a_directory) {
        return "папка для него не найдена";
    }
    if (code == errc::permission_denied || code == errc::operation_not_permitted) {
        return "нет прав на запись в его папку";
    }
    if (code == errc::read_only_file_system) {
        return "диск доступен только для чтения";
    }
    if (code == errc::no_space_on_device) {
        return "на диске нет свободного места";
    }
#ifdef EDQUOT
    if (code == std::error_code(EDQUOT, std::generic_category())) {
        return "превышена дисковая квота";
    }
#endif
    if (code == errc::file_too_large) {
        return "превышен допустимый размер файла";
    }
    if (code == errc::is_a_directory) {
        return "на месте файла находится папка";
    }
    if (code == errc::io_error) {
        return "ошибка ввода-вывода";
    }
    return "системная ошибка " + std::to_string(code.value()) + " (" + code.message() + ")";
}

// Writes into the target of a symbolic link rather than replacing the link.
fs::path resolvedTarget(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_symlink(file, error)) {
        return file;
    }
    fs::path resolved = fs::weakly_canonical(file, error);
    return error ? file : resolved;
}

#ifndef _WIN32

// Creates a new empty file beside `file` and opens it for writing; -1 with
// errno set when that fails.
int createTempBeside(const fs::path& file, fs::path& temp)
{
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp = tempPathBeside(file);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Makes the rename itself durable where the file system allows it; the
        // new file is complete either way.
        if (::fsync(fd) != 0) {
            errno = 0;
        }
        ::close(fd);
    }
}

WriteFault replaceFile(const fs::path& target, std::string_view bytes)
{
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        if (errno == EACCES || errno == EPERM) {
            return {{}, true};
        }
        return {lastError()};
    }

    fs::path temp;
    int fd = createTempBeside(target, temp);
    if (fd < 0) {
        return {lastError()};
    }
    const auto fail = [&](std::error_code code) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        return WriteFault{code};
    };
    if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        errno = 0; // the new file keeps the default mode
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return fail(count < 0 ? lastError() : std::make_error_code(std::errc::io_error));
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(fd) != 0) {
        return fail(lastError());
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return fail(lastError());
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail(lastError());
    }
    syncFolder(target.parent_path());
    return {};
}

#else

WriteFault replaceFile(const fs::path& target, std::string_view bytes)
{
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return {{}, true};
    }

    const fs::path temp = tempPathBeside(target);
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
        return {lastError()};
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
    if (!out) {
        const std::error_code code = lastError();
        fs::remove(temp, error);
        return {code};
    }
    fs::rename(temp, target, error);
    if (error) {
        const std::error_code code = error;
        fs::remove(temp, error);
        return {code};
    }
    return {};
}

#endif

} // namespace

SettingsRead parseSettings(std::string_view bytes)
{
    SettingsRead read;
    const Lines lines = firstTwoLines(bytes);
    if (lines.count < 2) {
        read.outcome = ReadOutcome::Short;
        return read;
    }
    read.outcome = ReadOutcome::Ok;
    read.settings.checkMode = checkModeFromText(lines.first);
    read.settings.showClock = booleanFromText(lines.second).value_or(true);
    read.clockFlagText = lines.second;
    return read;
}

SettingsRead readSettings(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return readWithOutcome(ReadOutcome::Missing);
    }
    // Anything but a plain file (a folder, a device, a pipe) is no settings file.
    if (status.type() != fs::file_type::regular) {
        return readWithOutcome(ReadOutcome::Unreadable);
    }
    // C stdio rather than a stream: the read runs at every start, and streams
    // would bring in the locale machinery for one small file.
#ifdef _WIN32
    std::FILE* in = _wfopen(file.c_str(), L"rb");
#else
    std::FILE* in = std::fopen(file.c_str(), "rb");
#endif
    if (in == nullptr) {
        return readWithOutcome(ReadOutcome::Unreadable);
    }
    // In small pieces: the file is a few bytes, and a buffer of the whole
    // limit would be touched at every start for nothing.
    std::string bytes;
    std::array<char, 512> chunk{};
    while (bytes.size() <= kMaxSettingsBytes) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
        bytes.append(chunk.data(), got);
        if (got < chunk.size()) {
            break;
        }
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        return readWithOutcome(ReadOutcome::Unreadable);
    }
    if (bytes.size() > kMaxSettingsBytes) {
        bytes.resize(kMaxSettingsBytes);
        // Two lines cut short would read as something the file does not say.
        if (!firstTwoLines(bytes).secondEnded) {
            return readWithOutcome(ReadOutcome::Unreadable);
        }
    }
    return parseSettings(bytes);
}

std::string formatSettings(int checkMode, bool showClock)
{
    std::string text = std::to_string(checkMode);
    text += "\r\n";
    text += showClock ? kTrueText : kFalseText;
    text += "\r\n";
    return text;
}

SettingsWrite writeSettings(const fs::path& file, int checkMode, bool showClock)
{
    const WriteFault fault = replaceFile(resolvedTarget(file), formatSettings(checkMode, showClock));
    if (!fault.failed()) {
        return {true, {}};
    }
    return {false, "Не удалось сохранить настройки в файл «" + utf8(file) + "»: " + reasonText(fault) +
                       ". Выбранные настройки действуют до закрытия программы."};
}

bool isWritableFolder(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return false;
    }
    const fs::path probeBase = folder / kSettingsFileName;
#ifndef _WIN32
    fs::path probe;
    const int fd = createTempBeside(probeBase, probe);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
#else
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        const fs::path probe = tempPathBeside(probeBase);
        if (fs::exists(probe, error)) {
            continue;
        }
        std::ofstream out(probe, std::ios::binary);
        if (!out) {
            return false;
        }
        out.close();
        fs::remove(probe, error);
        return true;
    }
    return false;
#endif
}

SettingsLocation chooseSettingsLocation(const fs::path& dataFolder, const fs::path& userConfigFolder)
{
    const fs::path shipped = dataFolder / kSettingsFileName;
    if (userConfigFolder.empty() || isWritableFolder(dataFolder)) {
        return {shipped, {}};
    }
    // A folder that cannot be made shows itself when OK fails to save.
    std::error_code error;
    fs::create_directories(userConfigFolder, error);
    return {userConfigFolder / kSettingsFileName, shipped};
}

SettingsRead readStartupSettings(const SettingsLocation& location)
{
    SettingsRead read = readSettings(location.settingsFile);
    if (read.outcome == ReadOutcome::Missing && !location.defaultsFile.empty()) {
        return readSettings(location.defaultsFile);
    }
    return read;
}

} // namespace quorbel
