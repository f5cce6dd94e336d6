#include "ui/safe_save.h"

#include "files/regular_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quorbel::ui {

namespace {

settings::SaveFailure failureOf(settings::SaveProblem problem, int error = 0)
{
    return {problem, error, {}};
}

// Why this user may not write the file `name`, whose mode allows writing:
// EROFS for a disk mounted read-only, which is no fault of the file's;
// 0 when it may.
int notWritable(const QString& name)
{
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(name).constData(), W_OK) != 0) {
        return errno == EROFS ? EROFS : EACCES;
    }
    return 0;
#else
    return QFileInfo(name).isWritable() ? 0 : EACCES;
#endif
}

} // namespace

QString replaceableTarget(const QString& name, std::optional<settings::SaveFailure>& failure, Links links)
{
    const QFileInfo info(name);
    QString target = name;
    if (info.isSymLink() && links == Links::Refused) {
        failure = failureOf(settings::SaveProblem::Link);
        return {};
    }
    if (info.isSymLink()) {
        target = info.canonicalFilePath(); // empty for a link that leads nowhere
        if (target.isEmpty() || !QFileInfo(target).isFile()) {
            failure = failureOf(settings::SaveProblem::LinkToNoFile);
            return {};
        }
    } else if (info.exists() && info.isDir()) {
        failure = failureOf(settings::SaveProblem::SystemError, EISDIR);
        return {};
    } else if (info.exists() && !info.isFile()) {
        failure = failureOf(settings::SaveProblem::NotAFile);
        return {};
    }
    const QFileInfo existing(target);
    if (existing.exists()) {
        // Root may write anything; the mode bits still say the file is not to be changed.
        constexpr QFile::Permissions kAnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!(existing.permissions() & kAnyWrite)) {
            failure = failureOf(settings::SaveProblem::ReadOnlyFile);
            return {};
        }
        if (const int error = notWritable(target); error != 0) {
            failure = failureOf(
                error == EROFS ? settings::SaveProblem::SystemError : settings::SaveProblem::ReadOnlyFile, error);
            return {};
        }
    }
    return target;
}

std::optional<settings::SaveFailure> saveWhole(const QString& name, std::string_view bytes, Links links)
{
    std::optional<settings::SaveFailure> failure;
    const QString target = replaceableTarget(name, failure, links);
    if (failure) {
        return failure;
    }
    // The reason is read from errno right after the call that failed, as Qt
    // itself does.
    QSaveFile save(target);
    errno = 0;
    // Unbuffered, and the count checked: Qt 6.4 commits even when the write
    // that its own buffer makes at commit fails, leaving a cut file in place.
    // Not committed, the new file is discarded and the old one stays.
    if (!save.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failureOf(settings::SaveProblem::SystemError, errno);
    }
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (save.write(bytes.data(), size) != size) {
        return failureOf(settings::SaveProblem::SystemError, errno);
    }
    errno = 0;
    if (!save.commit()) {
        return failureOf(settings::SaveProblem::SystemError, errno);
    }
    return std::nullopt;
}

void removeSaveLeftovers(const std::filesystem::path& file, std::size_t maxBytes, const LeftoverTest& isLeftover)
{
    namespace fs = std::filesystem;
    if (file.empty()) {
        return;
    }
    std::error_code error;
    fs::path real = file;
    if (fs::is_symlink(real, error)) {
        fs::path target = fs::canonical(real, error);
        if (error) {
            return;
        }
        real = target;
    }
    const std::string fileName = real.filename().string();
    fs::directory_iterator it(real.parent_path(), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& entry = it->path();
        const std::string name = entry.filename().string();
        if (!settings::hasTemporaryName(fileName, name) || it->symlink_status(error).type() != fs::file_type::regular) {
            error.clear();
            continue;
        }
        const files::FileRead read = files::readRegularFile(entry, maxBytes);
        if (read.outcome == files::FileOutcome::Read && !read.cut && isLeftover(fileName, name, read.bytes)) {
            std::error_code ignored;
            fs::remove(entry, ignored);
        }
    }
}

} // namespace quorbel::ui
