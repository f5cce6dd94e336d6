/*
 * Finds the system information tool and starts it, or shows one message when either step fails.
 * StartSysInfo takes a path from a Locator and hands it to Programs; RegistryLocator gets that
 * path through GetKeyValue, while findOnPath searches a list of folders. An exception from a
 * lookup is not handled on the way but ends in StartSysInfo, where it counts as a failure.
 */
#include "sysinfo/sys_info.h"

#include <array>

namespace quorbel::sysinfo {

namespace {

// Unsigned, least significant byte first, as the registry stores a DWORD.
std::string dwordText(const std::uint8_t* data, std::uint32_t size)
{
    // The bytes 2C 01 00 00 give 300; bytes missing from a short value count as zero.
    std::uint32_t number = 0;
    for (std::uint32_t i = 0; i < size && i < 4; ++i) {
        number |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    return std::to_string(number);
}

} // namespace

bool GetKeyValue(Registry& registry, std::uint32_t root, std::string_view keyPath, std::string_view valueName,
                 std::string& valueText)
{
    RegKey key = 0;
    if (registry.openKey(root, std::string(keyPath), kKeyRead, key) != kErrorSuccess) {
        valueText.clear();
        return false;
    }
    std::array<std::uint8_t, kValueBufferSize> buffer{};
    std::uint32_t size = kValueBufferSize;
    std::uint32_t type = 0;
    // On return size is the value's own size. Checking it against the buffer keeps the string
    // built below from reading past the end.
    if (registry.queryValue(key, std::string(valueName), type, buffer.data(), size) != kErrorSuccess ||
        size > kValueBufferSize) {
        valueText.clear();
        registry.closeKey(key);
        return false;
    }
    // Must come before text.back(), which needs at least one character. The key is closed by hand
    // because the throw skips the close at the end.
    if (size == 0) {
        registry.closeKey(key);
        throw ValueError("registry value of zero bytes");
    }
    std::string text(reinterpret_cast<const char*>(buffer.data()), size);
    // A registry string may be stored with or without its final zero, so at most one is removed.
    if (text.back() == '\0') {
        text.pop_back();
    }
    if (type == kRegSz) {
        valueText = text;
    } else if (type == kRegDword) {
        // Reads the buffer and not text, which may have lost a zero top byte.
        valueText = dwordText(buffer.data(), size);
    }
    registry.closeKey(key);
    return true;
}

std::optional<std::string> RegistryLocator::locate()
{
    // One text serves both reads: a failed read empties it.
    std::string valueText;
    // This value is taken as the full path as it stands, whereas the second one names a folder and
    // the file in it is checked.
    if (GetKeyValue(m_registry, kHkeyLocalMachine, kMsinfoKey, kMsinfoValue, valueText)) {
        return valueText;
    }
    if (!GetKeyValue(m_registry, kHkeyLocalMachine, kToolsLocationKey, kToolsLocationValue, valueText)) {
        return std::nullopt;
    }
    std::string path = valueText + std::string(kMsinfoProgram);
    if (!m_files.fileExists(path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> findOnPath(std::string_view pathVariable, std::span<const std::string_view> names,
                                      const Files& files)
{
    for (std::string_view name : names) {
        std::size_t begin = 0;
        // The bound is inclusive, yet the loop ends: for "/a:/b", of length 5, begin goes 0, 3, 6.
        while (begin <= pathVariable.size()) {
            std::size_t end = pathVariable.find(':', begin);
            if (end == std::string_view::npos) {
                end = pathVariable.size();
            }
            std::string_view folder = pathVariable.substr(begin, end - begin);
            // Moves on before the skip below, which would otherwise repeat the same entry forever.
            begin = end + 1;
            if (folder.empty() || folder.front() != '/') {
                continue;
            }
            std::string path(folder);
            if (path.back() != '/') {
                path += '/';
            }
            path += name;
            if (files.fileExists(path)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

void StartSysInfo(Locator& locator, Programs& programs, Messages& messages)
{
    bool started = false;
    try {
        const std::optional<std::string> path = locator.locate();
        // An empty path, as left by a value that is neither string nor DWORD, counts as not found.
        started = path && !path->empty() && programs.start(*path);
    } catch (const std::exception&) {
        started = false;
    }
    if (!started) {
        messages.showMessage(kUnavailableMessage);
    }
}

} // namespace quorbel::sysinfo
