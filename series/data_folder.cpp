/*
 * Picks the folder beside the program if it exists, and otherwise builds the installed path.
 */
#include "series/data_folder.h"

#include <system_error>

namespace quorbel {

std::filesystem::path shippedFolder(const std::filesystem::path& programFolder, std::string_view name)
{
    std::filesystem::path beside = programFolder / name;
    // With an error_code a failed lookup returns false instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    return (programFolder / ".." / "share" / "quorbel" / name).lexically_normal();
}

std::filesystem::path dataFolder(const std::filesystem::path& programFolder)
{
    return shippedFolder(programFolder, "data");
}

} // namespace quorbel
