/*
 * Turns the stored check mode and clock flag into bytes and back, picks the file they live in, and
 * words save failures in Russian. chooseSettingsLocation yields the location that
 * readStartupSettings later reads; the bytes pass through settingsFromFile, which rejects
 * truncated input, to parseSettings, which splits off two lines and interprets each.
 * formatSettings is the reverse direction, and isSaveLeftover relies on its exact output to
 * recognise partial saves. The functions keep no state between calls, and the only file access
 * here is the read in readSettings.
 */
#include "settings/settings_file.h"

#include "files/regular_file.h"

#include <array>
#include <cerrno>
#include <system_error>

namespace quorbel::settings {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTrueText = "#TRUE#";
constexpr std::string_view kFalseText = "#FALSE#";

// The views point into the bytes given to firstTwoLines, so they are valid only while those bytes
// are.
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
        // A line counts only if at least one byte is left for it: "0\n" gives one line, while
        // "0\n\n" gives two, the second empty.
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

// Unlike std::isdigit, this ignores the locale and is defined for negative char values, which
// arbitrary file bytes can produce.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only ASCII letters change; bytes of multi-byte characters pass through untouched, whatever the
// locale.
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
    // Works on the shared i, anyDigit and nonZero, so the calls before and after the separator add
    // up: "0,50" is non-zero, "5." and ".5" are numbers, and "." is not.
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
    // The exponent is checked for form only, since it cannot make a zero non-zero or the reverse:
    // "0e5" is false and "1e-999" is true.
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
    // Anything left over makes the whole text no number, as in "1.2.3" or "1 2".
    if (i != text.size()) {
        return std::nullopt;
    }
    return nonZero;
}

std::optional<bool> booleanFromText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Empty or blank text has to leave here, because substr would throw when given npos as its
    // start.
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

// Builds a result for a file whose lines are not used. The defaults of StoredSettings, no mode and
// the clock shown, stand except for Missing, which selects mode 0.
SettingsRead readWithOutcome(ReadOutcome outcome)
{
    SettingsRead read;
    read.outcome = outcome;
    if (outcome == ReadOutcome::Missing) {
        read.settings.checkMode = 0; // what a first start shows
    }
    return read;
}

bool isAbsolute(std::string_view path)
{
    return !path.empty() && fs::path(path).is_absolute();
}

std::string inQuotes(std::string_view text)
{
    std::string out = "«";
    out += text;
    out += "»";
    return out;
}

std::string folderReason(const SaveFailure& failure)
{
    using std::errc;
    // The generic category lets an errno value be compared with the portable std::errc conditions.
    const std::error_code code(failure.error, std::generic_category());
    if (code == errc::permission_denied || code == errc::operation_not_permitted) {
        return "нет прав на создание папки " + inQuotes(failure.folder);
    }
    // These codes mean something else here than in systemErrorReason, which would speak of a
    // folder not found or give a bare number, so they are handled before falling back to it.
    if (code == errc::not_a_directory || code == errc::file_exists) {
        return "на месте папки " + inQuotes(failure.folder) + " находится файл";
    }
    if (code == errc::no_such_file_or_directory) {
        return "не найдена папка, в которой создаётся " + inQuotes(failure.folder);
    }
    return "не удалось создать папку " + inQuotes(failure.folder) + ": " + systemErrorReason(failure.error);
}

// True for an empty text as well, so callers check the length first.
bool hasOnly(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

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
    // Copies the text, so the result does not depend on the lifetime of `bytes`.
    read.clockFlagText = lines.second;
    return read;
}

SettingsRead settingsFromFile(const files::FileRead& file)
{
    switch (file.outcome) {
    case files::FileOutcome::Missing: return readWithOutcome(ReadOutcome::Missing);
    case files::FileOutcome::NotAFile:
    case files::FileOutcome::Unreadable: return readWithOutcome(ReadOutcome::Unreadable);
    case files::FileOutcome::Read: break;
    }
    // The limit is applied again here, so a FileRead holding more bytes than that is treated like
    // one marked as cut.
    const std::string_view bytes = std::string_view(file.bytes).substr(0, kMaxSettingsBytes);
    // Two lines cut short would read as something the file does not say.
    if ((file.cut || file.bytes.size() > kMaxSettingsBytes) && !firstTwoLines(bytes).secondEnded) {
        return readWithOutcome(ReadOutcome::Unreadable);
    }
    return parseSettings(bytes);
}

SettingsRead readSettings(const fs::path& file)
{
    return settingsFromFile(files::readRegularFile(file, kMaxSettingsBytes));
}

std::string formatSettings(int checkMode, bool showClock)
{
    // The mode is written without a range check; it must be 0 to 3, or checkModeFromText will
    // select nothing when the file is read back.
    std::string text = std::to_string(checkMode);
    text += "\r\n";
    text += showClock ? kTrueText : kFalseText;
    text += "\r\n";
    return text;
}

SettingsLocation chooseSettingsLocation(const SettingsPlaces& places)
{
    const fs::path shipped = places.dataFolder / kSettingsFileName;
    if (places.userFolder.empty()) {
        if (places.installed) {
            // With an empty settingsFile, readStartupSettings reports Missing for it and goes on
            // to the shipped defaults.
            return {{}, shipped, false};
        }
        return {shipped, {}, false};
    }
    // Any one of the three is enough, so an existing user file wins even over a writable portable
    // folder.
    if (places.installed || places.userFileExists || !places.dataFolderWritable) {
        return {places.userFolder / kSettingsFileName, shipped, true};
    }
    // The shipped file is both read and overwritten here, so there is no separate default to fall
    // back on.
    return {shipped, {}, false};
}

fs::path userConfigFolder(std::string_view xdgConfigHome, std::string_view home, std::string_view accountHome)
{
    if (isAbsolute(xdgConfigHome)) {
        return fs::path(xdgConfigHome) / "quorbel";
    }
    // The order matters: the account's home is used only when `home` is empty or relative.
    for (const std::string_view base : {home, accountHome}) {
        if (isAbsolute(base)) {
            return fs::path(base) / ".config" / "quorbel";
        }
    }
    return {};
}

SettingsRead readStartupSettings(const SettingsLocation& location)
{
    SettingsRead read =
        location.settingsFile.empty() ? readWithOutcome(ReadOutcome::Missing) : readSettings(location.settingsFile);
    // Only a missing file falls back to the defaults. One that is Short or Unreadable keeps its
    // own outcome, so the shipped values do not stand in for a damaged user file.
    if (read.outcome == ReadOutcome::Missing && !location.defaultsFile.empty()) {
        return readSettings(location.defaultsFile);
    }
    return read;
}

std::string systemErrorReason(int error, bool reading)
{
    using std::errc;
    const std::error_code code(error, std::generic_category());
    // Zero means that no error number is known; it matches none of the conditions below and would
    // end up as "system error number 0".
    if (error == 0) {
        return reading ? "ошибка чтения" : "ошибка записи";
    }
    if (code == errc::no_such_file_or_directory || code == errc::not_a_directory) {
        return reading ? "файл не найден" : "папка для него не найдена";
    }
    if (code == errc::permission_denied || code == errc::operation_not_permitted) {
        return reading ? "нет прав на чтение файла" : "нет прав на запись в его папку";
    }
    if (code == errc::read_only_file_system) {
        return "диск доступен только для чтения";
    }
    if (code == errc::no_space_on_device) {
        return "на диске нет свободного места";
    }
#ifdef EDQUOT
    // Compared as a raw number because std::errc has no constant for an exceeded quota, and not
    // every platform defines the macro.
    if (error == EDQUOT) {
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
    if (code == errc::filename_too_long) {
        return "слишком длинное имя файла";
    }
    if (code == errc::too_many_symbolic_link_levels) {
        return "ссылки на месте файла ведут по кругу";
    }
    if (code == errc::illegal_byte_sequence) {
        return "имя файла не является правильным текстом UTF-8";
    }
    if (code == errc::too_many_files_open || code == errc::too_many_files_open_in_system) {
        return "открыто слишком много файлов";
    }
    if (code == errc::device_or_resource_busy || code == errc::text_file_busy) {
        return "файл занят";
    }
    if (code == errc::no_such_device_or_address || code == errc::no_such_device) {
        return "на месте файла находится не обычный файл, а устройство или канал";
    }
    // The system's own words are English; the number lets a reader look it up.
    return "системная ошибка номер " + std::to_string(error);
}

std::string saveFailureReason(const SaveFailure& failure)
{
    switch (failure.problem) {
    case SaveProblem::SystemError: return systemErrorReason(failure.error);
    case SaveProblem::ReadOnlyFile: return "файл защищён от записи";
    case SaveProblem::NotAFile: return "на месте файла находится не обычный файл, а устройство или канал";
    case SaveProblem::LinkToNoFile: return "ссылка на месте файла ведёт не к обычному файлу";
    case SaveProblem::Link: return "на месте файла находится символическая ссылка";
    case SaveProblem::FolderNotMade: return folderReason(failure);
    case SaveProblem::NoUserFolder: return "не найдена домашняя папка пользователя";
    }
    // Reached only if `problem` holds a value outside the enumerators; the switch has no default,
    // so compilers can warn when a new enumerator is not handled.
    return systemErrorReason(failure.error);
}

std::string saveFailureText(std::string_view file, const SaveFailure& failure)
{
    return "Не удалось сохранить настройки в файл " + inQuotes(file) + ": " + saveFailureReason(failure) +
           ". Выбранные настройки действуют до закрытия программы.";
}

bool hasTemporaryName(std::string_view fileName, std::string_view name)
{
    // The length test comes before the index that depends on it, and it also rules out the
    // settings file's own name. For "data.qbx.AbCdEf" the byte at 8 is '.', and the suffix
    // "AbCdEf" starts at 9.
    if (fileName.empty() || !name.starts_with(fileName) || name.size() <= fileName.size() ||
        name[fileName.size()] != '.') {
        return false;
    }
    const std::string_view suffix = name.substr(fileName.size() + 1);
    // Qt's temporary names take six letters of either case (never digits);
    // older versions of the program wrote "tmp-" and sixteen hexadecimal
    // digits. A copy someone named so by hand goes too only when it holds
    // nothing but settings.
    const bool qtName = suffix.size() == 6 && hasOnly(suffix, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The length 20 is the four characters of "tmp-" plus sixteen digits; upper-case hexadecimal
    // digits do not match.
    const bool olderName =
        suffix.size() == 20 && suffix.starts_with("tmp-") && hasOnly(suffix.substr(4), "0123456789abcdef");
    return qtName || olderName;
}

bool isSaveLeftover(std::string_view fileName, std::string_view name, std::string_view bytes)
{
    if (!hasTemporaryName(fileName, name)) {
        return false;
    }
    for (int mode = 0; mode <= 3; ++mode) {
        for (const bool clock : {true, false}) {
            // The bytes must be a prefix of one of the eight possible texts, not the other way
            // round. An empty file and "2\r\n#TR" match, while a full text followed by one more
            // byte does not.
            if (formatSettings(mode, clock).starts_with(bytes)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace quorbel::settings
