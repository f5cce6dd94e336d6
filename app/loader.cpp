#include "app/loader.h"

#include "app/library_digest.h"
#include "app/recorded_digests.h"
#include "files/regular_file.h"

#include <QFile>
#include <QLibrary>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace quorbel::app {

namespace {

namespace fs = std::filesystem;

// Far above what the program's libraries weigh, far below what would be
// worth mapping by mistake.
constexpr std::int64_t kLargestLibrary = std::int64_t{256} * 1024 * 1024;

QString shown(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// The digest the build recorded for `fileName`; empty for a name it did not build.
QByteArray recordedDigest(const char* fileName)
{
    const auto* found = std::ranges::find(kRecordedDigests, std::string_view(fileName), &RecordedDigest::fileName);
    return found == std::end(kRecordedDigests) ? QByteArray()
                                               : QByteArray(found->digest.data(), qsizetype(found->digest.size()));
}

// Opens `path` by the checked opening of outside files (a FIFO in its
// place would block, a folder is no library) and checks what was opened;
// -1 with the reason when it is not a whole library or not the one whose
// digest is `digest`, and `missing` when there is no such file.
int openChecked(const fs::path& path, const QByteArray& digest, QString& failure, bool& missing)
{
    const QString name = shown(path);
    files::RegularFile file(path, files::FileUse::Read);
    if (file.problem() == files::OpenProblem::Folder || file.problem() == files::OpenProblem::NotAFile) {
        failure = QStringLiteral("Часть программы %1 — не обычный файл; она не загружена.").arg(name);
        return -1;
    }
    if (!file.isOpen()) {
        missing = file.error() == ENOENT;
        failure = missing ? QStringLiteral("Не найдена часть программы %1.").arg(name)
                  : file.error() == EACCES
                      ? QStringLiteral("Часть программы %1 недоступна: нет прав на чтение.").arg(name)
                      : QStringLiteral("Часть программы %1 не открывается.").arg(name);
        return -1;
    }
    const std::int64_t size = file.status().size;
    if (const auto found =
            size <= kLargestLibrary ? libraryDigest(file.descriptor(), static_cast<off_t>(size)) : std::nullopt;
        !found) {
        failure = QStringLiteral("Часть программы %1 повреждена или не закончена; она не загружена.").arg(name);
    } else if (*found != digest) {
        // Checked whole before any of its code runs: damage inside the file
        // would otherwise kill the program at the first call into it.
        failure = QStringLiteral("Часть программы %1 повреждена или не от этой сборки программы; она не загружена.")
                      .arg(name);
    }
    // The descriptor stays open for the load, closed otherwise with the file.
    return failure.isEmpty() ? file.release() : -1;
}

} // namespace

Loaded loadFrom(const fs::path& programFolder, const char* fileName)
{
    return loadFrom(programFolder, fileName, recordedDigest(fileName));
}

Loaded loadFrom(const fs::path& programFolder, const char* fileName, const QByteArray& digest)
{
    if (programFolder.empty() || !programFolder.is_absolute()) {
        return {nullptr, QStringLiteral("Папка программы не найдена (её путь слишком длинный или система его не "
                                        "сообщает), поэтому часть программы %1 не загружена.")
                             .arg(QString::fromUtf8(fileName))};
    }
    // Beside the program in the build tree or a portable copy; installed, in
    // the library folder. Never by a bare name: the search path could offer
    // a library that is not the program's.
    fs::path path = programFolder / fileName;
    struct stat info {};
    const bool beside = ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
    const fs::path installed = (programFolder / QUORBEL_INSTALLED_LIBRARY_DIR).lexically_normal();
    if (!beside) {
        path = installed / fileName;
    }
    Loaded loaded;
    bool missing = false;
    const int fd = openChecked(path, digest, loaded.failure, missing);
    if (fd < 0) {
        if (!beside && missing) {
            loaded.failure = QStringLiteral("Не найдена часть программы %1: её нет ни в папке программы %2, ни в "
                                            "папке её библиотек %3.")
                                 .arg(QString::fromUtf8(fileName), shown(programFolder), shown(installed));
        }
        return loaded;
    }
    // Loaded through the descriptor just checked: the file cannot be swapped
    // between the check and the load, and the path is plain ASCII whatever
    // bytes the folder's name holds. The descriptor stays open with the
    // library, so its number, and the name Qt keeps for it, stay its own.
    QLibrary library(QStringLiteral("/proc/self/fd/%1").arg(fd));
    // Every symbol bound at load: one missing shows here, not as a crash at the
    // first call that needs it.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QString name = shown(path);
    if (!library.load()) {
        ::close(fd);
        loaded.failure = QStringLiteral("Часть программы %1 не загружена: она повреждена или собрана для другой "
                                        "версии Qt или системы.")
                             .arg(name);
        return loaded;
    }
    using Instance = QObject* (*)();
    const auto instance = reinterpret_cast<Instance>(library.resolve("qt_plugin_instance"));
    loaded.instance = instance == nullptr ? nullptr : instance();
    if (loaded.instance == nullptr) {
        loaded.failure = QStringLiteral("Файл %1 — не часть этой программы.").arg(name);
    }
    return loaded;
}

} // namespace quorbel::app
