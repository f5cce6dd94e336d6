/*
 * Opens a path as a regular file through the C runtime's descriptors and reads from it. The
 * constructor looks at the name first, opens it, then checks the open descriptor again. Only when
 * both checks pass are the descriptor and its status stored; otherwise the problem is recorded.
 * The destructor closes a stored descriptor.
 */
#include "files/regular_file.h"

#include <cerrno>
#include <climits>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace quorbel::files {

namespace {

OpenProblem refusal(const struct _stat64& status, bool writing)
{
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
        return OpenProblem::Folder;
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        return OpenProblem::NotAFile;
    }
    if (writing && (status.st_mode & _S_IWRITE) == 0) {
        return OpenProblem::ReadOnly;
    }
    return OpenProblem::None;
}

FileStatus statusFrom(const struct _stat64& status)
{
    // Seconds are widened to 64 bits before scaling to nanoseconds: 5 becomes 5'000'000'000.
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtime) * 1'000'000'000};
}

} // namespace

RegularFile::RegularFile(const std::filesystem::path& path, FileUse use)
{
    const bool writing = use != FileUse::Read;
    // The type first: a device or a pipe by that name is never opened.
    std::error_code code;
    const std::filesystem::file_status found = std::filesystem::status(path, code);
    // Tested before the error code, which may also be set for a missing name; Append goes on,
    // since its open creates the file.
    if (found.type() == std::filesystem::file_type::not_found) {
        if (use != FileUse::Append) {
            m_problem = OpenProblem::Missing;
            m_error = ENOENT;
            return;
        }
    } else if (code) {
        m_problem = OpenProblem::SystemError;
        m_error = code.value();
        return;
    } else if (found.type() == std::filesystem::file_type::directory) {
        m_problem = OpenProblem::Folder;
        return;
    } else if (found.type() != std::filesystem::file_type::regular) {
        m_problem = OpenProblem::NotAFile;
        return;
    }
    const int flags = use == FileUse::Read     ? _O_RDONLY
                      : use == FileUse::Append ? _O_RDWR | _O_APPEND | _O_CREAT
                                               : _O_WRONLY;
    // Binary mode keeps line ends and Ctrl-Z bytes as they are; the permission bits matter only
    // when Append creates the file.
    const int descriptor = _wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        m_error = errno;
        m_problem = m_error == ENOENT ? OpenProblem::Missing : OpenProblem::SystemError;
        return;
    }
    struct _stat64 status {};
    if (_fstat64(descriptor, &status) != 0) {
        m_problem = OpenProblem::SystemError;
        m_error = errno;
    } else {
        m_problem = refusal(status, writing);
    }
    // The member is assigned only after this check, so a refused descriptor must be closed here.
    if (m_problem != OpenProblem::None) {
        _close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_status = statusFrom(status);
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0) {
        _close(m_descriptor);
    }
}

std::ptrdiff_t RegularFile::read(char* buffer, std::size_t size)
{
    // The result is an int, so a 3 GiB request is cut to 2'147'483'647 bytes; a short count is not
    // the end, 0 is.
    const int got = _read(m_descriptor, buffer, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
    if (got < 0) {
        m_error = errno;
    }
    return got;
}

std::optional<FileStatus> statusOf(int descriptor)
{
    struct _stat64 status {};
    if (_fstat64(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return statusFrom(status);
}

} // namespace quorbel::files
