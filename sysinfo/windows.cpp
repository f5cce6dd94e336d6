// Windows: the registry over advapi32, and the tool started by its path with
// a normal window that takes the focus.
#include "sysinfo/sys_info.h"

#include <windows.h>

namespace quorbel::sysinfo {

namespace {

// RegKey is an integer as wide as a pointer, so a handle passes through it and back unchanged.
HKEY toHkey(RegKey key)
{
    return reinterpret_cast<HKEY>(key);
}

class WindowsRegistry final : public Registry {
public:
    long openKey(std::uint32_t root, const std::string& path, std::uint32_t access, RegKey& key) override
    {
        // Predefined keys are 32-bit values, sign-extended into a handle.
        const HKEY rootKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
        // Starts as null so that key has a defined value, zero, when the open fails.
        HKEY opened = nullptr;
        const LONG result = ::RegOpenKeyExA(rootKey, path.c_str(), 0, access, &opened);
        key = reinterpret_cast<RegKey>(opened);
        return result;
    }

    long queryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                    std::uint32_t& size) override
    {
        DWORD valueType = 0;
        // DWORD is a different type from std::uint32_t, so the call works on locals that are
        // copied back. They are copied on failure too: when the buffer is too small, size then
        // tells how much the value needs.
        DWORD valueSize = size;
        const LONG result = ::RegQueryValueExA(toHkey(key), name.c_str(), nullptr, &valueType, data, &valueSize);
        type = valueType;
        size = valueSize;
        return result;
    }

    long closeKey(RegKey key) override { return ::RegCloseKey(toHkey(key)); }
};

class WindowsFiles final : public Files {
public:
    [[nodiscard]] bool fileExists(const std::string& path) const override
    {
        // A path that does not exist gives INVALID_FILE_ATTRIBUTES, which is no set of flags and
        // so is ruled out before the folder bit is tested.
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
};

class WindowsLocator final : public Locator {
public:
    [[nodiscard]] std::optional<std::string> locate() override { return m_inner.locate(); }

private:
    WindowsRegistry m_registry;
    WindowsFiles m_files;
    // Holds references to the two members above, so it is declared last: it is built after them
    // and destroyed before them.
    RegistryLocator m_inner{m_registry, m_files};
};

class WindowsPrograms final : public Programs {
public:
    bool start(const std::string& path) override
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // Without this flag Windows ignores wShowWindow.
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        // The program is named by its path alone; the command line only repeats
        // it, quoted, as its argument zero.
        std::string commandLine = "\"" + path + "\"";
        // On success this receives two handles that the caller owns. Closing them does not end the
        // started program; it only gives up the means to track it. On failure there is nothing to
        // close.
        PROCESS_INFORMATION process{};
        if (::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process) == 0) {
            return false;
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

std::unique_ptr<Locator> makeNativeLocator()
{
    return std::make_unique<WindowsLocator>();
}

std::unique_ptr<Programs> makeNativePrograms()
{
    return std::make_unique<WindowsPrograms>();
}

std::unique_ptr<Registry> makeWindowsRegistry()
{
    return std::make_unique<WindowsRegistry>();
}

} // namespace quorbel::sysinfo
