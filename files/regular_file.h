#pragma once
// Opening a file that comes from outside the program: the settings, the
// series files, the shipped defaults, the reading log, the program's own
// libraries. This is the one checked opening of them all. Only a plain file
// is opened, found by its type before the open and again on the open
// descriptor, since the name may change hands in between, and the open
// never waits: a FIFO, a device or a folder in a file's place (or at the
// end of a symbolic link) is refused at once instead of freezing the
// window, and a device is never even opened. A link to a plain file is
// followed. No program the user starts from this one inherits the file.
//
// The system calls are in one file for each system (regular_file_posix.cpp,
// regular_file_windows.cpp); the rest is standard C++.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quorbel::files {

// What the file is opened for.
enum class FileUse : std::uint8_t {
    Read,   // reading only
    Append, // reading, and writing at its end; created when missing
    Write,  // writing from its start, as for emptying it; never created
};

// Why a file was not opened.
enum class OpenProblem : std::uint8_t {
    None,
    Missing,  // nothing by that name, or a file where a folder of the path should be
    Folder,   // a folder in the file's place
    NotAFile, // a FIFO, a device or a socket
    // For writing: the mode allows no writing, which binds root too, or this
    // user may not write it.
    ReadOnly,
    SystemError, // error() says why: no permission, an input/output error
};

// What a plain file is, to see whether it has changed since it was last seen.
struct FileStatus {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;    // -1: no file seen
    std::int64_t modified = 0; // nanoseconds since 1970

    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

// A plain file at `path`, open for `use` while the object lives, or why not.
class RegularFile {
public:
    RegularFile(const std::filesystem::path& path, FileUse use);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&&) = delete;
    RegularFile& operator=(RegularFile&&) = delete;

    [[nodiscard]] bool isOpen() const { return m_descriptor >= 0; }
    [[nodiscard]] OpenProblem problem() const { return m_problem; }
    // The system's error number behind a Missing or SystemError problem
    // (EROFS for a disk mounted read-only), and after a failed read.
    [[nodiscard]] int error() const { return m_error; }
    // The system's descriptor of the open file, -1 when it is not open.
    [[nodiscard]] int descriptor() const { return m_descriptor; }
    // The file as it was opened.
    [[nodiscard]] const FileStatus& status() const { return m_status; }

    // Reads at most `size` bytes from the file's position into `buffer`:
    // how many, 0 at its end, -1 with error() set when the disk fails.
    [[nodiscard]] std::ptrdiff_t read(char* buffer, std::size_t size);
    // The descriptor, now the caller's to close: for a file that must stay
    // open longer than the object.
    [[nodiscard]] int release();

private:
    int m_descriptor = -1;
    OpenProblem m_problem = OpenProblem::None;
    int m_error = 0;
    FileStatus m_status;
};

// The open file's status now; none when the system does not say.
[[nodiscard]] std::optional<FileStatus> statusOf(int descriptor);

enum class FileOutcome {
    Read,       // `bytes` holds the file's start
    Missing,    // nothing by that name, or a link that leads nowhere
    NotAFile,   // a folder, FIFO, device or socket
    Unreadable, // there, but not to be read: no permission, an input/output error
};

struct FileRead {
    FileOutcome outcome = FileOutcome::Missing;
    std::string bytes;
    // The file holds more than the limit; `bytes` has the limit's worth.
    bool cut = false;
    // The system's error number when the outcome says why; 0 otherwise.
    int error = 0;
};

// Reads at most `maxBytes` bytes of the plain file at `path`, opened and
// closed within the call.
[[nodiscard]] FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace quorbel::files
