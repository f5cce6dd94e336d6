/*
 * Locates shipped files by testing for a folder beside the program and otherwise composing the
 * install path, which is not checked.
 */
#include "files/data_folder.h"

#include <system_error>

namespace quorbel::files {

namespace {

std::filesystem::path besideTheProgram(const std::filesystem::path& programFolder, std::string_view name)
{
    return programFolder / name;
}

} // namespace

std::filesystem::path shippedFolder(const std::filesystem::path& programFolder, std::string_view name)
{
    std::filesystem::path beside = besideTheProgram(programFolder, name);
    std::error_code error;
    // The error_code form does not throw; a folder that cannot be examined counts as absent.
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return (programFolder / ".." / "share" / "quorbel" / name).lexically_normal();
}

std::filesystem::path dataFolder(const std::filesystem::path& programFolder)
{
    return shippedFolder(programFolder, "data");
}

bool isInstalled(const std::filesystem::path& programFolder)
{
    // Equal paths mean the folder beside the program was found. With neither folder present this
    // still returns true.
    return dataFolder(programFolder) != besideTheProgram(programFolder, "data");
}

std::filesystem::path runningProgramFolder()
{
#ifdef __linux__
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.is_absolute()) {
        return program.parent_path();
    }
#endif
    return {};
}

} // namespace quorbel::files
