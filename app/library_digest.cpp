/*
 * Validates an ELF shared object through an open descriptor, then hashes it. The ELF header is
 * checked first, since it gives the place and number of the program headers; those in turn give
 * the file ranges, which must fit the size passed in before any segment is read. The digest takes
 * the adjusted header, the program header table and the PT_LOAD contents in table order, so
 * changing that order changes every digest. Any failed check or read yields nullopt.
 */
#include "app/library_digest.h"

#include <QCryptographicHash>

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quorbel::app {

namespace {

#if UINTPTR_MAX > 0xffffffffU
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char kElfClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kElfClass = ELFCLASS32;
#endif

// Far more than a linker writes (about ten); a damaged count is not read on.
constexpr std::size_t kMostProgramHeaders = 64;

bool readAt(int fd, void* into, std::size_t size, off_t offset)
{
    // A short read counts as failure, just as -1 does. pread leaves the descriptor's own file
    // position alone.
    return ::pread(fd, into, size, offset) == static_cast<ssize_t>(size);
}

} // namespace

std::optional<QByteArray> libraryDigest(int fd, off_t size)
{
    ElfHeader header{};
    if (size < static_cast<off_t>(sizeof header) || !readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kElfClass ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
        header.e_phnum > kMostProgramHeaders) {
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(size);
    const std::uint64_t headersEnd =
        static_cast<std::uint64_t>(header.e_phoff) + std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    // The first test also covers a wrapped sum: an e_phoff near the 64-bit limit could make
    // headersEnd small.
    if (header.e_phoff > fileSize || headersEnd > fileSize) {
        return std::nullopt;
    }
    std::vector<ProgramHeader> parts(header.e_phnum);
    if (!readAt(fd, parts.data(), parts.size() * sizeof(ProgramHeader), static_cast<off_t>(header.e_phoff))) {
        return std::nullopt;
    }
    std::uint64_t loaded = 0;
    for (const ProgramHeader& part : parts) {
        const bool mapped = part.p_type == PT_LOAD || part.p_type == PT_DYNAMIC;
        // Subtracting avoids overflow in offset plus size: with a 1000-byte file, offset 900 and
        // size 200, 200 > 100 refuses it.
        if (mapped && (part.p_offset > fileSize || part.p_filesz > fileSize - part.p_offset)) {
            return std::nullopt;
        }
        // PT_DYNAMIC is left out of the sum because its bytes normally lie inside a PT_LOAD
        // segment and would count twice.
        loaded += part.p_type == PT_LOAD ? part.p_filesz : 0;
    }
    // Segments share no bytes of the file; more than the file holds is no layout a linker writes.
    if (loaded > fileSize) {
        return std::nullopt;
    }

    // What stripping rewrites in the header: where the section table is.
    ElfHeader kept = header;
    kept.e_shoff = 0;
    kept.e_shentsize = 0;
    kept.e_shnum = 0;
    kept.e_shstrndx = 0;
    const auto* keptBytes = reinterpret_cast<const char*>(&kept);

    QCryptographicHash digest(QCryptographicHash::Blake2b_256);
    digest.addData(QByteArrayView(keptBytes, sizeof kept));
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(parts.data()),
                                  static_cast<qsizetype>(parts.size() * sizeof(ProgramHeader))));
    std::array<char, 65536> chunk{};
    for (const ProgramHeader& part : parts) {
        if (part.p_type != PT_LOAD) {
            continue;
        }
        for (std::uint64_t done = 0; done < part.p_filesz;) {
            const std::uint64_t offset = part.p_offset + done;
            // A segment of 70000 bytes is read as 65536, then 4464.
            const std::size_t count =
                static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), part.p_filesz - done));
            if (!readAt(fd, chunk.data(), count, static_cast<off_t>(offset))) {
                return std::nullopt;
            }
            // The segment that starts the file holds the header: as kept above.
            for (std::uint64_t at = offset; at < sizeof kept && at < offset + count; ++at) {
                // Indexed by file offset, so a segment starting at offset 16 gets keptBytes[16] in
                // chunk[0]. Without this the raw section table fields would enter the digest
                // through the segment.
                chunk[at - offset] = keptBytes[at];
            }
            digest.addData(QByteArrayView(chunk.data(), static_cast<qsizetype>(count)));
            done += count;
        }
    }
    return digest.result().toHex();
}

} // namespace quorbel::app
