#pragma once
// The "System Info..." button of the About window: find the system
// information tool, start it, or tell the user that it is unavailable.
//
// Where the tool is differs by system. On Windows two registry values name it
// (RegistryLocator); on Linux a known program is looked for on PATH
// (findOnPath). The rest is the same everywhere: start it by its path, and on
// any failure show one message. Every platform facility comes in through a
// small interface, so the whole flow runs in tests against fakes.

#include "sysinfo/registry.h"

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorbel::sysinfo {

inline constexpr std::string_view kUnavailableMessage = "System Information Is Unavailable At This Time";

inline constexpr std::string_view kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view kMsinfoValue = "PATH";
inline constexpr std::string_view kToolsLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view kToolsLocationValue = "MSINFO";
inline constexpr std::string_view kMsinfoProgram = "\\MSINFO32.EXE";

inline constexpr std::size_t kValueBufferSize = 1024;

// System information programs of Linux desktops, most preferred first.
inline constexpr std::string_view kLinuxTools[] = {"hardinfo2", "hardinfo", "kinfocenter"};

// A value that the lookup cannot take as text (one of zero bytes).
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Files {
public:
    virtual ~Files() = default;

    // Whether a program file is there to be started: on Windows any file that
    // is not a folder, on Linux a regular file that we may execute.
    [[nodiscard]] virtual bool fileExists(const std::string& path) const = 0;
};

class Programs {
public:
    virtual ~Programs() = default;

    // Starts the program at `path` with a normal window that takes the focus,
    // by its path and without a shell; it is not tracked afterwards. False when
    // it could not be started.
    virtual bool start(const std::string& path) = 0;
};

class Messages {
public:
    virtual ~Messages() = default;

    // A message box with one OK button, titled with the program's name.
    virtual void showMessage(std::string_view text) = 0;
};

// Where the system information tool is on this system.
class Locator {
public:
    virtual ~Locator() = default;

    // The tool's full path, or nothing when it is not there. May throw; any
    // exception counts as "not there".
    [[nodiscard]] virtual std::optional<std::string> locate() = 0;
};

// Reads the value `valueName` of the key `keyPath` below `root`. True when it
// was read; then a REG_SZ value has become `valueText`, a REG_DWORD its
// decimal number, and a value of another type has left `valueText` as it was.
// False, with `valueText` emptied, when the key or value is missing or the
// value does not fit the buffer. Throws ValueError for a value of zero bytes.
// The key is closed on every path.
bool GetKeyValue(Registry& registry, std::uint32_t root, std::string_view keyPath, std::string_view valueName,
                 std::string& valueText);

// The tool as the two registry values of Windows name it: the full path under
// the first key, or else a folder under the second that holds MSINFO32.EXE.
class RegistryLocator final : public Locator {
public:
    RegistryLocator(Registry& registry, const Files& files) : m_registry(registry), m_files(files) {}
    [[nodiscard]] std::optional<std::string> locate() override;

private:
    Registry& m_registry;
    const Files& m_files;
};

// The first of `names` found in a folder of `pathVariable` (a colon-separated
// list). Names are tried in their order, each through the whole list. Empty
// and relative entries are skipped, so nothing is ever taken from the current
// folder.
[[nodiscard]] std::optional<std::string> findOnPath(std::string_view pathVariable,
                                                    std::span<const std::string_view> names, const Files& files);

// Finds and starts the tool; on any failure shows kUnavailableMessage.
void StartSysInfo(Locator& locator, Programs& programs, Messages& messages);

// This system's way to find the tool. The window starts it through Qt.
[[nodiscard]] std::unique_ptr<Locator> makeNativeLocator();

#ifdef _WIN32
// Windows' own starter and registry, for the test program run under Wine.
[[nodiscard]] std::unique_ptr<Programs> makeNativePrograms();
[[nodiscard]] std::unique_ptr<Registry> makeWindowsRegistry();
#endif

} // namespace quorbel::sysinfo
