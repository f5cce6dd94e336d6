#include "files/regular_file.h"

#include <array>
#include <cerrno>
#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <system_error>
#endif

namespace quorbel {

namespace {

FileRead failed(FileOutcome outcome, int error)
{
    FileRead read;
    read.outcome = outcome;
    read.error = error;
    return read;
}

#ifndef _WIN32

FileOutcome outcomeOfError(int error)
{
    // ENOTDIR: a file where a folder of the path should be; ELOOP: a link cycle.
    return error == ENOENT || error == ENOTDIR || error == ELOOP ? FileOutcome::Missing : FileOutcome::Unreadable;
}

#endif

} // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
#ifndef _WIN32
    // The type first, so that a device is never even opened; then again on
    // the open file, since the name may have changed hands in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        return failed(outcomeOfError(error), error);
    }
    if (!S_ISREG(status.st_mode)) {
        return failed(FileOutcome::NotAFile, 0);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return failed(outcomeOfError(error), error);
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return failed(FileOutcome::NotAFile, 0);
    }
    FileRead read;
    read.outcome = FileOutcome::Read;
    // In small pieces: the files are a few bytes to a few kilobytes, and a
    // buffer of the whole limit would be touched for nothing.
    std::array<char, 4096> chunk{};
    while (read.bytes.size() <= maxBytes) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read = failed(FileOutcome::Unreadable, errno);
            break;
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
#else
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    if (status.type() == std::filesystem::file_type::not_found) {
        return failed(FileOutcome::Missing, ENOENT);
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return failed(code ? FileOutcome::Unreadable : FileOutcome::NotAFile, code.value());
    }
    std::FILE* in = _wfopen(path.c_str(), L"rb");
    if (in == nullptr) {
        return failed(FileOutcome::Unreadable, errno);
    }
    FileRead read;
    read.outcome = FileOutcome::Read;
    std::array<char, 4096> chunk{};
    while (read.bytes.size() <= maxBytes) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
        read.bytes.append(chunk.data(), got);
        if (got < chunk.size()) {
            break;
        }
    }
    if (std::ferror(in) != 0) {
        read = failed(FileOutcome::Unreadable, EIO);
    }
    std::fclose(in);
#endif
    if (read.bytes.size() > maxBytes) {
        read.bytes.resize(maxBytes);
        read.cut = true;
    }
    return read;
}

} // namespace quorbel
