#include "series/data_folder.h"

namespace quorbel {

std::filesystem::path dataFolder(const std::filesystem::path& programFolder)
{
    return programFolder / "data";
}

} // namespace quorbel
