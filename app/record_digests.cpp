// Run by the build once the program's libraries are linked: writes the
// header the loader checks them against (app/library_digest.h). Usage:
// quorbel_record_digests HEADER NAME FILE [NAME FILE...]. The header is
// rewritten only when a digest changed, so that the program is not rebuilt
// for nothing.
#include "app/library_digest.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 4 || argc % 2 != 0) {
        std::fputs("usage: quorbel_record_digests HEADER NAME FILE [NAME FILE...]\n", stderr);
        return 2;
    }
    QByteArray text = "// Written by the build (app/record_digests.cpp): the digest of each of the\n"
                      "// program's libraries as it was linked.\n"
                      "#pragma once\n\n#include \"app/library_digest.h\"\n\nnamespace quorbel::app {\n\n"
                      "inline constexpr RecordedDigest kRecordedDigests[] = {\n";
    for (int i = 2; i + 1 < argc; i += 2) {
        const int fd = ::open(argv[i + 1], O_RDONLY | O_CLOEXEC);
        struct stat info {};
        const auto digest =
            fd >= 0 && ::fstat(fd, &info) == 0 ? quorbel::app::libraryDigest(fd, info.st_size) : std::nullopt;
        if (fd >= 0) {
            ::close(fd);
        }
        if (!digest) {
            std::fprintf(stderr, "quorbel_record_digests: %s is no whole library\n", argv[i + 1]);
            return 1;
        }
        text += "    {\"" + QByteArray(argv[i]) + "\", \"" + *digest + "\"},\n";
    }
    text += "};\n\n} // namespace quorbel::app\n";

    QFile header(QFile::decodeName(argv[1]));
    if (header.open(QIODevice::ReadOnly) && header.readAll() == text) {
        return 0;
    }
    header.close();
    if (!header.open(QIODevice::WriteOnly | QIODevice::Truncate) || header.write(text) != text.size() ||
        !header.flush()) {
        std::fprintf(stderr, "quorbel_record_digests: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
