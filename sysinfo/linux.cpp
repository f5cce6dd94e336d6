// Linux: no registry, so the tool is a known system information program on
// PATH, started detached (in its own session, reparented to init) by its path.
#include "sysinfo/sys_info.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ; // NOLINT(readability-redundant-declaration): not every C library declares it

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

// Double fork, so that the tool never stays our child (no zombie) and lives on
// in its own session. A close-on-exec pipe carries the errno of a failed exec
// back; end of file on it means the exec succeeded.
class DetachedPrograms final : public Programs {
public:
    bool start(const std::string& path) override
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return false;
        }
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            ::setsid();
            const pid_t tool = ::fork();
            if (tool == 0) {
                ::execve(path.c_str(), argv, environ);
                const int error = errno;
                (void)!::write(pipeFds[1], &error, sizeof error);
                ::_exit(127);
            }
            ::_exit(tool < 0 ? 1 : 0);
        }
        ::close(pipeFds[1]);
        if (child < 0) {
            ::close(pipeFds[0]);
            return false;
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int error = 0;
        ssize_t got = 0;
        do {
            got = ::read(pipeFds[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        ::close(pipeFds[0]);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    }
};

} // namespace

std::unique_ptr<Locator> makeNativeLocator()
{
    return std::make_unique<PathLocator>();
}

std::unique_ptr<Programs> makeNativePrograms()
{
    return std::make_unique<DetachedPrograms>();
}

} // namespace quorbel::sysinfo
