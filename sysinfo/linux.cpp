// Linux: no registry, so the tool is a known system information program on
// PATH; the window starts it by the path found here.
#include "sysinfo/sys_info.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace quorbel::sysinfo {

namespace {

class ExecutableFiles final : public Files {
public:
    [[nodiscard]] bool fileExists(const std::string& path) const override
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    }
};

class PathLocator final : public Locator {
public:
    [[nodiscard]] std::optional<std::string> locate() override
    {
        const char* path = std::getenv("PATH");
        return findOnPath(path != nullptr ? path : "", kLinuxTools, m_files);
    }

private:
    ExecutableFiles m_files;
};

} // namespace

std::unique_ptr<Locator> makeNativeLocator()
{
    return std::make_unique<PathLocator>();
}

} // namespace quorbel::sysinfo
