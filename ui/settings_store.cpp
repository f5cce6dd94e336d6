#include "ui/settings_store.h"

#include "files/data_folder.h"
#include "ui/safe_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace quorbel::ui {

namespace {

namespace fs = std::filesystem;

// A leftover holds at most one settings file's bytes.
constexpr std::size_t kLeftoverBytes = 64;

fs::path fromQString(const QString& path)
{
#ifdef Q_OS_WIN
    return {path.toStdU16String()};
#else
    return {QFile::encodeName(path).toStdString()};
#endif
}

std::string shownName(const fs::path& path)
{
    return toQString(path).toStdString();
}

#ifndef Q_OS_WIN
// The home folder of the user's account, for when HOME is not set.
std::string accountHome()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}
#endif

fs::path userFolder()
{
#ifdef Q_OS_WIN
    return fromQString(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
#else
    // QStandardPaths takes "/" for a missing HOME and keeps a relative
    // XDG_CONFIG_HOME; the core's rule does neither. The user database is
    // asked only when HOME does not do, as it costs a look-up at every start.
    const QByteArray home = qgetenv("HOME");
    return settings::userConfigFolder(qgetenv("XDG_CONFIG_HOME").toStdString(), home.toStdString(),
                                      home.startsWith('/') ? std::string() : accountHome());
#endif
}

// Anything by that name, a link that leads nowhere included; what cannot be
// looked at counts as there, so that it is not quietly passed over.
bool entryExists(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

settings::SettingsWrite failed(const fs::path& file, const settings::SaveFailure& failure)
{
    return {false, settings::saveFailureText(shownName(file), failure)};
}

settings::SaveFailure failureOf(settings::SaveProblem problem, int error = 0, std::string folder = {})
{
    return {problem, error, std::move(folder)};
}

// Creates the folder and the missing folders above it, each for the user alone.
std::optional<settings::SaveFailure> makeFolder(const fs::path& folder)
{
    std::vector<fs::path> missing;
    fs::path existing = folder;
    std::error_code error;
    while (fs::status(existing, error).type() == fs::file_type::not_found) {
        missing.push_back(existing);
        if (existing.parent_path() == existing) {
            break;
        }
        existing = existing.parent_path();
    }
    if (!missing.empty() && !fs::is_directory(existing, error) && existing != missing.back()) {
        return failureOf(settings::SaveProblem::FolderNotMade, ENOTDIR, shownName(existing));
    }
    constexpr QFile::Permissions kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        errno = 0;
        if (!QDir().mkdir(toQString(*it), kUserOnly)) {
            const int code = errno;
            if (fs::is_directory(*it, error)) {
                continue; // made meanwhile by another start of the program
            }
            return failureOf(settings::SaveProblem::FolderNotMade, code, shownName(*it));
        }
    }
    return std::nullopt;
}

} // namespace

QString toQString(const fs::path& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdU16String(path.u16string());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

bool qtNamesExactly(const fs::path& path)
{
#ifdef Q_OS_WIN
    (void)path;
    return true;
#else
    return QFile::encodeName(toQString(path)) == QByteArray::fromStdString(path.native());
#endif
}

fs::path programFolder()
{
    fs::path real = files::runningProgramFolder();
    return real.empty() ? fromQString(QCoreApplication::applicationDirPath()) : real;
}

settings::SettingsLocation locateSettings(const fs::path& programFolder)
{
    settings::SettingsPlaces places;
    places.dataFolder = files::dataFolder(programFolder);
    places.installed = files::isInstalled(programFolder);
    // By permissions and the disk alone, so a full disk is not taken for a
    // read-only folder; a folder Qt cannot name could not be saved into.
    const QFileInfo folder(toQString(places.dataFolder));
    places.dataFolderWritable = qtNamesExactly(places.dataFolder) && folder.isDir() && folder.isWritable();
    places.userFolder = userFolder();
    places.userFileExists = !places.userFolder.empty() && entryExists(places.userFolder / settings::kSettingsFileName);
    return settings::chooseSettingsLocation(places);
}

void removeSaveLeftovers(const settings::SettingsLocation& location)
{
    removeSaveLeftovers(location.settingsFile, kLeftoverBytes, settings::isSaveLeftover);
}

settings::SettingsWrite writeSettings(const settings::SettingsLocation& location, int checkMode, bool showClock)
{
    const fs::path& file = location.settingsFile;
    if (file.empty()) {
        return failed(file, failureOf(settings::SaveProblem::NoUserFolder));
    }
    if (!qtNamesExactly(file)) {
        return failed(file, failureOf(settings::SaveProblem::SystemError, EILSEQ));
    }
    std::optional<settings::SaveFailure> failure;
    const QString target = replaceableTarget(toQString(file), failure);
    if (failure) {
        return failed(file, *failure);
    }
    if (location.perUser) {
        failure = makeFolder(file.parent_path());
        if (failure) {
            return failed(file, *failure);
        }
    }

    failure = saveWhole(target, settings::formatSettings(checkMode, showClock));
    if (failure) {
        return failed(file, *failure);
    }
    return {true, {}};
}

} // namespace quorbel::ui
