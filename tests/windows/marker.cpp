// A stand-in for the system information tool: when started, it leaves the
// file "<its own path>.started" and ends.
#include <windows.h>

#include <string>

int main()
{
    char self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return 1;
    }
    const std::string marker = std::string(self, length) + ".started";
    const HANDLE file =
        ::CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    ::CloseHandle(file);
    return 0;
}
