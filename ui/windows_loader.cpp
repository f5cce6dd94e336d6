/*
 * Finds the windows library from the program's own location, resolves its entry function and hands
 * over the command line; the entry's result becomes the caller's.
 */
#include "ui/windows_loader.h"

#include "ui/windows_main.h"

#include <QLibrary>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace quorbel::ui {

namespace {

using Entry = int (*)(int, char**);

std::filesystem::path programFolder(const char* argv0)
{
    std::error_code error;
    // The link names the running file however it was started. The fallback resolves argv[0]
    // against the current directory, so a bare name found through PATH would give that directory
    // instead.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
    }
    return self.parent_path();
}

} // namespace

int runWindows(int argc, char* argv[])
{
    const std::filesystem::path folder = programFolder(argc > 0 ? argv[0] : nullptr);
    // Beside the program in the build tree or a portable copy; installed, in
    // the library folder that bin/ leads to.
    std::filesystem::path library = folder / QUORBEL_WINDOWS_LIBRARY;
    std::error_code error;
    if (!std::filesystem::exists(library, error)) {
        library = folder / QUORBEL_INSTALLED_LIBRARY_DIR / QUORBEL_WINDOWS_LIBRARY;
    }
    QLibrary windows(QString::fromStdU16String(library.u16string()));
    // resolve() loads the library first, so null means either a failed load or a missing entry.
    const auto entry = reinterpret_cast<Entry>(windows.resolve(QUORBEL_WINDOWS_ENTRY));
    if (entry == nullptr) {
        std::fprintf(stderr, "Окна программы не загружены: %s\n", windows.errorString().toLocal8Bit().constData());
        return 1;
    }
    return entry(argc, argv);
}

} // namespace quorbel::ui
