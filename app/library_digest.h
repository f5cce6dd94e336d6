#pragma once
// The digest that vouches for a library of the program: BLAKE2b-256 of every
// byte of it that the system's loader reads (its ELF header, its program
// headers and each loadable segment), the header's fields that place the
// section table left out. Stripping a library, as `cmake --install --strip`
// and a Debian package's build do, rewrites only what the loader never
// reads, so the digest stays; damage in any byte it covers changes it. The
// build records the digest of each library as it was linked
// (record_digests.cpp); the loader compares it before anything of the
// library is mapped (app/loader.h).

#include <QByteArray>

#include <optional>
#include <string_view>

#include <sys/types.h>

namespace quorbel::app {

// A library's file name and the digest the build recorded for it, in hex.
struct RecordedDigest {
    std::string_view fileName;
    std::string_view digest;
};

// The digest of the library open at `fd`, `size` bytes long, in lower-case
// hex; none when it is no library of this machine's kind or its headers
// name parts that lie beyond its end, which the system would map past the
// file and the first touch of them kill the program.
[[nodiscard]] std::optional<QByteArray> libraryDigest(int fd, off_t size);

} // namespace quorbel::app
