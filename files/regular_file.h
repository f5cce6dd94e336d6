#pragma once
// Reading a file that comes from outside the program: the settings, the
// series files, the shipped defaults. Only a plain file is read, found by its
// type before it is opened and again once it is open, and the open never
// waits: a FIFO, a device or a folder in a file's place (or at the end of a
// symbolic link) is refused at once instead of freezing the window. A link
// to a plain file is followed. The file is opened, read up to a limit and
// closed within the call.

#include <cstddef>
#include <filesystem>
#include <string>

namespace quorbel {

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

// Reads at most `maxBytes` bytes of the plain file at `path`.
[[nodiscard]] FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace quorbel
