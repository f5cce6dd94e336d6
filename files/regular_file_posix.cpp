#include "files/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorbel::files {

namespace {

// What `status` makes of a file opened for writing or not.
OpenProblem refusal(const struct stat& status, bool writing)
{
    if (S_ISDIR(status.st_mode)) {
        return OpenProblem::Folder;
    }
    if (!S_ISREG(status.st_mode)) {
        return OpenProblem::NotAFile;
    }
    if (writing && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return OpenProblem::ReadOnly;
    }
    return OpenProblem::None;
}

FileStatus statusFrom(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            (static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000) + status.st_mtim.tv_nsec};
}

OpenProblem problemOfError(int error)
{
    return error == ENOENT || error == ENOTDIR ? OpenProblem::Missing : OpenProblem::SystemError;
}

} // namespace

RegularFile::RegularFile(const std::filesystem::path& path, FileUse use)
{
    const bool writing = use != FileUse::Read;
    const auto fail = [this](OpenProblem problem, int error) {
        m_problem = problem;
        m_error = error;
    };
    // The type first, so that a device is never even opened; then again on
    // the open file, since the name may have changed hands in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (const OpenProblem problem = refusal(status, writing); problem != OpenProblem::None) {
            fail(problem, 0);
            return;
        }
        if (writing && ::access(path.c_str(), W_OK) != 0) {
            // A disk mounted read-only is said as such, not as the file's fault.
            const int error = errno;
            fail(error == EROFS ? OpenProblem::SystemError : OpenProblem::ReadOnly, error);
            return;
        }
    } else if (errno != ENOENT || use != FileUse::Append) {
        const int error = errno;
        fail(problemOfError(error), error);
        return;
    }
    const int flags = use == FileUse::Read ? O_RDONLY : use == FileUse::Append ? O_RDWR | O_APPEND | O_CREAT : O_WRONLY;
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int error = errno;
        // ENXIO: a FIFO no one reads, put there since the look.
        fail(error == ENXIO ? OpenProblem::NotAFile : problemOfError(error), error == ENXIO ? 0 : error);
        return;
    }
    if (::fstat(descriptor, &status) != 0) {
        fail(OpenProblem::SystemError, errno);
    } else if (const OpenProblem problem = refusal(status, writing); problem != OpenProblem::None) {
        fail(problem, 0);
    }
    if (m_problem != OpenProblem::None) {
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_status = statusFrom(status);
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

std::ptrdiff_t RegularFile::read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(m_descriptor, buffer, size);
        if (got >= 0) {
            return got;
        }
        if (errno != EINTR) {
            m_error = errno;
            return -1;
        }
    }
}

std::optional<FileStatus> statusOf(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return statusFrom(status);
}

} // namespace quorbel::files
