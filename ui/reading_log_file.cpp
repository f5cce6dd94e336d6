#include "ui/reading_log_file.h"

#include "ui/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorbel::ui {

namespace {

namespace fs = std::filesystem;

// A cut writes at most the limit's lines; a bigger file is none of its leftovers.
constexpr std::size_t kLeftoverBytes = (log::kLogLimit + 1) * (log::kLogLineMax + 1);

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString reasonOf(const settings::SaveFailure& failure)
{
    return QString::fromStdString(settings::saveFailureReason(failure));
}

QString notWritten(const QString& path, const QString& why)
{
    return QStringLiteral("Журнал не сохраняется: не удалось записать «%1»: %2.").arg(shown(path), why);
}

QString notRead(const QString& path, const QString& why)
{
    return QStringLiteral("Журнал не прочитан: «%1»: %2.").arg(shown(path), why);
}

settings::SaveFailure systemFailure(int error)
{
    return {settings::SaveProblem::SystemError, error, {}};
}

// How long the lock is waited for: never for a reading, a moment for the
// user's own change, a while when the log is closed with readings waiting.
constexpr std::chrono::milliseconds kNoWait{0};
constexpr std::chrono::milliseconds kEditPatience{200}; // a cut takes milliseconds
constexpr std::chrono::milliseconds kClosePatience{5000};
// Readings that wait for the file are tried again this often.
constexpr std::chrono::milliseconds kRetry{1000};

// The log's folder, locked for one append or one cut: another copy of the
// program waits its turn, for at most `patience`.
class FolderLock {
public:
    FolderLock(const QString& folder, std::chrono::milliseconds patience)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        constexpr std::chrono::milliseconds kStep{10};
        for (std::chrono::milliseconds waited{0};; waited += kStep) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                m_error = errno; // no locks on this disk: the log goes on without
                return;
            }
            if (waited >= patience) {
                break;
            }
            ::usleep(static_cast<useconds_t>(std::chrono::microseconds(kStep).count()));
        }
        m_error = EWOULDBLOCK;
    }
    ~FolderLock()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;

    // There are three outcomes: held, busy, or neither when the folder could not be opened or
    // locked. Writers give up only on busy(); held() decides whether leftovers may be removed.
    [[nodiscard]] bool held() const { return m_error == 0; }
    [[nodiscard]] bool busy() const { return m_error == EWOULDBLOCK; }

private:
    int m_fd;
    int m_error = 0;
};

// `what`: what did not happen to the file, as the notice begins.
QString busyText(const QString& what, const QString& path)
{
    return QStringLiteral("%1: «%2» занят другой копией программы.").arg(what, shown(path));
}

// Why the log's file was not opened, as a failed save says it.
std::optional<settings::SaveFailure> failureOf(const files::RegularFile& file)
{
    switch (file.problem()) {
    case files::OpenProblem::None: return std::nullopt;
    case files::OpenProblem::Folder: return systemFailure(EISDIR);
    case files::OpenProblem::NotAFile: return settings::SaveFailure{settings::SaveProblem::NotAFile, 0, {}};
    case files::OpenProblem::ReadOnly: return settings::SaveFailure{settings::SaveProblem::ReadOnlyFile, 0, {}};
    case files::OpenProblem::Missing:
    case files::OpenProblem::SystemError: break;
    }
    return systemFailure(file.error());
}

// The log's file opened for one use, and why not as a failed save says it.
struct OpenLog {
    OpenLog(const QString& path, files::FileUse use)
        : file(fs::path(QFile::encodeName(path).toStdString()), use), failure(failureOf(file))
    {
    }

    // Nothing by that name (for a read or an emptying: nothing to do).
    [[nodiscard]] bool missing() const { return file.problem() == files::OpenProblem::Missing; }
    [[nodiscard]] int fd() const { return file.descriptor(); }

    files::RegularFile file;
    std::optional<settings::SaveFailure> failure;
};

// Reads `count` bytes at `offset`; false with errno set when the disk fails.
bool readAt(int fd, std::int64_t offset, std::size_t count, std::string& bytes)
{
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, bytes.data() + done, count - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break; // cut shorter meanwhile
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    // write may take only a part: if 60 of 100 bytes went out, the next round offers the last 40.
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A zero result sets no errno, yet callers read it to word the notice.
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void removeCutLeftovers(const QString& path)
{
    removeSaveLeftovers(
        fs::path(QFile::encodeName(path).toStdString()), kLeftoverBytes,
        [](std::string_view, std::string_view, std::string_view bytes) { return log::isCutLeftover(bytes); });
}

} // namespace

ReadingLogFile::ReadingLogFile(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(kRetry);
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (m_pending.empty()) {
            return;
        }
        const QString before = notice();
        const std::size_t entries = m_entries.size();
        // The window is told only of a change: a log that stays unwritable
        // is tried again every second.
        if (writeWaiting(kNoWait) || notice() != before || m_entries.size() != entries) {
            Q_EMIT changed();
        }
    });
}

ReadingLogFile::~ReadingLogFile()
{
    if (!m_pending.empty()) {
        (void)writeWaiting(kClosePatience);
    }
}

const std::vector<log::LogEntry>& ReadingLogFile::entries()
{
    if (!m_loaded) {
        load();
    }
    return m_entries;
}

void ReadingLogFile::load()
{
    // Read without the lock when another copy holds it: only the clean-up
    // of a killed cut's file needs it.
    const FolderLock lock(QFileInfo(m_path).absolutePath(), kNoWait);
    loadUnder(lock.held());
}

void ReadingLogFile::loadUnder(bool locked)
{
    m_loaded = true;
    if (locked) {
        // No other copy is cutting: a temporary file of the log is a killed cut's.
        removeCutLeftovers(m_path);
    }
    const OpenLog log(m_path, files::FileUse::Read);
    if (log.missing()) {
        return;
    }
    if (log.failure) {
        m_error = log.failure->problem == settings::SaveProblem::SystemError
                      ? notRead(m_path, QString::fromStdString(settings::systemErrorReason(log.failure->error, true)))
                      : notRead(m_path, reasonOf(*log.failure));
        return;
    }
    readFrom(log.fd(), log.file.status().size);
    m_seen = log.file.status();
}

void ReadingLogFile::readFrom(int fd, std::int64_t size)
{
    // The end only, with the byte before it: the newest readings are what is
    // kept, and a huge file is never read whole.
    const bool whole = size <= static_cast<std::int64_t>(kReadLimit);
    const std::int64_t start = whole ? 0 : size - static_cast<std::int64_t>(kReadLimit) - 1;
    std::string bytes;
    if (!readAt(fd, start, static_cast<std::size_t>(size - start), bytes)) {
        m_error = notRead(m_path, QString::fromStdString(settings::systemErrorReason(errno, true)));
        return;
    }
    m_endsMidLine = !bytes.empty() && bytes.back() != '\n';
    const log::ParsedLog parsed = whole ? log::parseLog(bytes) : log::parseLogTail(bytes);
    m_entries = parsed.entries;
    m_entries.insert(m_entries.end(), m_pending.begin(), m_pending.end());
    if (m_entries.size() > log::kLogLimit) {
        m_entries.erase(m_entries.begin(), m_entries.end() - static_cast<std::ptrdiff_t>(log::kLogLimit));
    }
    m_damaged = parsed.damaged;
    m_headUnread = !whole;
    // A file larger than the program ever writes is cut back at the next entry.
    m_fileLines = whole ? parsed.lines : log::kLogLimit + log::kLogSlack + 1;
    m_error.clear();
}

void ReadingLogFile::append(const log::LogEntry& entry)
{
    if (!m_loaded) {
        load();
    }
    // More than the log keeps would be cut from it anyway.
    if (m_pending.size() == log::kLogLimit) {
        m_pending.erase(m_pending.begin());
    }
    m_pending.push_back(entry);
    m_entries.push_back(entry);
    if (m_entries.size() > log::kLogLimit) {
        m_entries.erase(m_entries.begin());
    }
    (void)writeWaiting(kNoWait);
    Q_EMIT changed();
}

bool ReadingLogFile::writeWaiting(std::chrono::milliseconds patience)
{
    const auto stillWaiting = [this](const QString& why) {
        m_error = why;
        m_retry->start();
        return false;
    };
    const QString folder = QFileInfo(m_path).absolutePath();
    QDir().mkpath(folder);
    const FolderLock lock(folder, patience);
    if (lock.busy()) {
        return stillWaiting(busyText(QStringLiteral("Журнал не сохраняется"), m_path));
    }
    const OpenLog log(m_path, files::FileUse::Append);
    if (log.failure) {
        return stillWaiting(notWritten(m_path, reasonOf(*log.failure)));
    }
    if (log.file.status() != m_seen) {
        // Another copy wrote, or a first look: the file as it is on disk,
        // the waiting readings after it.
        readFrom(log.fd(), log.file.status().size);
    }
    std::string lines = m_endsMidLine ? "\n" : ""; // never glue an entry to a damaged last line
    for (const log::LogEntry& entry : m_pending) {
        lines += logLine(entry);
    }
    if (!writeAll(log.fd(), lines)) {
        const int error = errno;
        // No torn line stays behind for the next reading to join.
        (void)::ftruncate(log.fd(), static_cast<off_t>(log.file.status().size));
        return stillWaiting(notWritten(m_path, reasonOf(systemFailure(error))));
    }
    m_retry->stop();
    m_error.clear();
    m_endsMidLine = false;
    m_fileLines += m_pending.size();
    m_pending.clear();
    if (const std::optional<files::FileStatus> after = files::statusOf(log.fd())) {
        m_seen = *after;
    }
    if (m_fileLines > log::kLogLimit + log::kLogSlack) {
        cut();
    }
    return true;
}

void ReadingLogFile::cut()
{
    // The reading is already in the file, so a failure has its own text. m_fileLines then stays
    // over the bound, and the next successful append tries the cut again.
    if (const auto failure = rewrite(m_entries)) {
        m_cutError = QStringLiteral("Прочтение записано, но журнал не сокращён: не удалось перезаписать «%1»: %2.")
                         .arg(shown(m_path), reasonOf(*failure));
        return;
    }
    m_cutError.clear();
}

std::optional<settings::SaveFailure> ReadingLogFile::rewrite(std::vector<log::LogEntry> entries)
{
    std::string bytes;
    for (const log::LogEntry& entry : entries) {
        bytes += logLine(entry);
    }
    if (auto failure = saveWhole(m_path, bytes)) {
        return failure;
    }
    // The entries written hold the readings that waited.
    m_pending.clear();
    m_retry->stop();
    m_entries = std::move(entries);
    m_removed += m_damaged;
    m_removedHead = m_removedHead || m_headUnread;
    m_fileLines = m_entries.size();
    m_damaged = 0;
    m_headUnread = false;
    m_endsMidLine = false;
    if (const OpenLog written(m_path, files::FileUse::Read); !written.failure) {
        m_seen = written.file.status();
    }
    return std::nullopt;
}

void ReadingLogFile::edit(
    const std::vector<std::size_t>& targets, const QString& what, const QString& gone,
    const std::function<void(std::vector<log::LogEntry>&, const std::vector<std::size_t>&)>& change)
{
    (void)entries();
    // Each target as its content and how many equal entries follow it: the
    // same entry in a file another copy has appended to or cut meanwhile.
    struct Target {
        log::LogEntry entry;
        std::size_t later = 0;
    };
    std::vector<Target> wanted;
    for (const std::size_t index : targets) {
        if (index >= m_entries.size()) {
            continue;
        }
        const auto later =
            std::count(m_entries.begin() + static_cast<std::ptrdiff_t>(index) + 1, m_entries.end(), m_entries[index]);
        wanted.push_back({m_entries[index], static_cast<std::size_t>(later)});
    }
    if (wanted.empty()) {
        return;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    const FolderLock lock(folder, kEditPatience);
    if (lock.busy()) {
        m_error = busyText(what, m_path);
        Q_EMIT changed();
        return;
    }
    {
        const OpenLog log(m_path, files::FileUse::Read);
        if (log.failure && !log.missing()) {
            m_error =
                QStringLiteral("%1: не удалось прочитать «%2»: %3.").arg(what, shown(m_path), reasonOf(*log.failure));
            Q_EMIT changed();
            return;
        }
        if (!log.missing() && log.file.status() != m_seen) {
            readFrom(log.fd(), log.file.status().size);
            m_seen = log.file.status();
        }
    }
    std::vector<std::size_t> found;
    for (const Target& target : wanted) {
        std::size_t later = 0;
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            if (m_entries[i] == target.entry && later++ == target.later) {
                found.push_back(i);
                break;
            }
        }
    }
    if (found.size() < wanted.size() && !gone.isEmpty()) {
        m_error = QStringLiteral("%1: %2").arg(what, gone);
        Q_EMIT changed();
        return;
    }
    std::vector<log::LogEntry> edited = m_entries;
    change(edited, found);
    if (const auto failure = rewrite(std::move(edited))) {
        m_error = QStringLiteral("%1: не удалось перезаписать «%2»: %3.").arg(what, shown(m_path), reasonOf(*failure));
    } else {
        m_error.clear();
        m_cutError.clear();
    }
    Q_EMIT changed();
}

void ReadingLogFile::remove(const std::vector<std::size_t>& indices)
{
    // An entry another copy removed meanwhile is as good as removed.
    edit(indices, QStringLiteral("Записи не удалены"), {},
         [](std::vector<log::LogEntry>& entries, std::vector<std::size_t> found) {
             std::ranges::sort(found, std::greater<>());
             // std::unique, not the ranges one, which clang-tidy's compiler
             // cannot read in this standard library.
             found.erase(std::unique(found.begin(), found.end()), found.end());
             for (const std::size_t i : found) {
                 entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
             }
         });
}

void ReadingLogFile::setNote(std::size_t index, const std::string& note)
{
    const std::string clean = log::cleanNote(note);
    if (index < entries().size() && m_entries[index].note == clean) {
        return;
    }
    edit({index}, QStringLiteral("Заметка не сохранена"),
         QStringLiteral("этого прочтения больше нет в файле журнала «%1» (его удалила другая копия программы или "
                        "журнал сокращён).")
             .arg(shown(m_path)),
         [&clean](std::vector<log::LogEntry>& entries, const std::vector<std::size_t>& found) {
             for (const std::size_t i : found) {
                 entries[i].note = clean;
             }
         });
}

void ReadingLogFile::clear()
{
    m_loaded = true; // what the file held is gone either way
    m_entries.clear();
    m_pending.clear(); // the readings that waited too
    m_retry->stop();
    const FolderLock lock(QFileInfo(m_path).absolutePath(), kEditPatience);
    if (lock.busy()) {
        m_error = busyText(QStringLiteral("Файл журнала не очищен"), m_path);
        Q_EMIT changed();
        return;
    }
    const OpenLog log(m_path, files::FileUse::Write);
    const auto notCleared = [this](const settings::SaveFailure& failure) {
        return QStringLiteral("Файл журнала не очищен: не удалось записать «%1»: %2.")
            .arg(shown(m_path), reasonOf(failure));
    };
    if (log.failure && !log.missing()) {
        m_error = notCleared(*log.failure);
    } else if (!log.missing() && ::ftruncate(log.fd(), 0) != 0) {
        m_error = notCleared(systemFailure(errno));
    } else {
        m_error.clear();
        m_cutError.clear();
        m_fileLines = 0;
        m_damaged = 0;
        m_removed = 0;
        m_headUnread = false;
        m_removedHead = false;
        m_endsMidLine = false;
        m_seen = log.missing() ? files::FileStatus{} : files::statusOf(log.fd()).value_or(files::FileStatus{});
    }
    Q_EMIT changed();
}

QString ReadingLogFile::notice() const
{
    const QString waitingText =
        m_pending.empty() ? QString()
                          : QStringLiteral("Прочтений, ещё не записанных в файл: %1; они будут дописаны, как только "
                                           "это станет возможно.")
                                .arg(m_pending.size());
    if (!m_error.isEmpty()) {
        return waitingText.isEmpty() ? m_error : m_error + QLatin1Char(' ') + waitingText;
    }
    QStringList parts;
    if (!waitingText.isEmpty()) {
        parts << waitingText;
    }
    if (!m_cutError.isEmpty()) {
        parts << m_cutError;
    }
    if (m_damaged > 0) {
        parts << QStringLiteral("В файле журнала пропущены поврежденные строки: %1.").arg(m_damaged);
    }
    if (m_headUnread) {
        parts << QStringLiteral("Файл журнала больше %1 МБ: прочитан только его конец.").arg(kReadLimit >> 20U);
    }
    if (m_removed > 0 || m_removedHead) {
        QString what = m_removed > 0 ? QStringLiteral("поврежденные строки (%1)").arg(m_removed) : QString();
        if (m_removedHead) {
            what += (what.isEmpty() ? QString() : QStringLiteral(" и ")) + QStringLiteral("непрочитанное начало файла");
        }
        parts << QStringLiteral("При сокращении журнала из файла удалены %1.").arg(what);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace quorbel::ui
