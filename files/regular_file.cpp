#include "files/regular_file.h"

#include <array>
#include <cerrno>

namespace quorbel::files {

namespace {

FileRead failed(FileOutcome outcome, int error)
{
    FileRead read;
    read.outcome = outcome;
    read.error = error;
    return read;
}

} // namespace

int RegularFile::release()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    RegularFile file(path, FileUse::Read);
    switch (file.problem()) {
    case OpenProblem::None: break;
    case OpenProblem::Missing: return failed(FileOutcome::Missing, file.error());
    case OpenProblem::Folder:
    case OpenProblem::NotAFile: return failed(FileOutcome::NotAFile, 0);
    case OpenProblem::ReadOnly:
    case OpenProblem::SystemError:
        // ELOOP: a cycle of links, which leads nowhere.
        return failed(file.error() == ELOOP ? FileOutcome::Missing : FileOutcome::Unreadable, file.error());
    }
    FileRead read;
    read.outcome = FileOutcome::Read;
    // In small pieces: the files are a few bytes to a few kilobytes, and a
    // buffer of the whole limit would be touched for nothing.
    std::array<char, 4096> chunk{};
    while (read.bytes.size() <= maxBytes) {
        const std::ptrdiff_t got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            return failed(FileOutcome::Unreadable, file.error());
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    if (read.bytes.size() > maxBytes) {
        read.bytes.resize(maxBytes);
        read.cut = true;
    }
    return read;
}

} // namespace quorbel::files
