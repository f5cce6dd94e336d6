#include "ui/modules.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace quorbel::ui {

namespace {

using Entry = int (*)(int, char**);

// The folder of the running program, with a trailing slash.
std::string programFolder()
{
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    const std::string self = length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length)) : std::string();
    return self.substr(0, self.rfind('/') + 1);
}

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

} // namespace

int runModule(const char* library, const char* entry, int argc, char* argv[])
{
    // Beside the program in the build tree or a portable copy; installed, in
    // the library folder. Never a search path: the libraries are the program's own.
    const std::string folder = programFolder();
    std::string path = folder + library;
    if (!exists(path)) {
        path = folder + QUORBEL_INSTALLED_LIBRARY_DIR "/" + library;
    }
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto run = handle == nullptr ? nullptr : reinterpret_cast<Entry>(dlsym(handle, entry));
    if (run == nullptr) {
        std::fprintf(stderr, "Не загружена часть программы %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    return run(argc, argv);
}

} // namespace quorbel::ui
