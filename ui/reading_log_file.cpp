#include "ui/reading_log_file.h"

#include "files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <filesystem>

namespace quorbel::ui {

namespace {

QString notAFile(const QString& path)
{
    return QStringLiteral("Журнал не сохраняется: «%1» — не обычный файл.").arg(QDir::toNativeSeparators(path));
}

QString notWritten(const QString& path, const QString& why)
{
    return QStringLiteral("Журнал не сохраняется: не удалось записать «%1» (%2).")
        .arg(QDir::toNativeSeparators(path), why);
}

// Something other than a regular file stands at the path: a folder, a pipe
// that would block a read, a device.
bool occupied(const QString& path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

} // namespace

ReadingLogFile::ReadingLogFile(QString path, QObject* parent) : QObject(parent), m_path(std::move(path))
{
}

const std::vector<LogEntry>& ReadingLogFile::entries()
{
    if (!m_loaded) {
        load();
    }
    return m_entries;
}

void ReadingLogFile::load()
{
    m_loaded = true;
    // A plain file only, opened without waiting: a pipe or a device in the
    // log's place never freezes the window.
    const FileRead read = readRegularFile(std::filesystem::path(m_path.toStdU16String()), kReadLimit);
    switch (read.outcome) {
    case FileOutcome::Missing: return;
    case FileOutcome::NotAFile: m_error = notAFile(m_path); return;
    case FileOutcome::Unreadable:
        m_error = QStringLiteral("Журнал не прочитан: «%1» (%2).")
                      .arg(QDir::toNativeSeparators(m_path), QString::fromLocal8Bit(std::strerror(read.error)));
        return;
    case FileOutcome::Read: break;
    }
    m_endsMidLine = !read.bytes.empty() && read.bytes.back() != '\n';
    const ParsedLog parsed = parseLog(read.bytes);
    m_entries = parsed.entries;
    m_damaged = parsed.damaged;
    // A file larger than the program ever writes is cut back at the next entry.
    m_fileLines = read.cut ? kLogLimit + kLogSlack + 1 : parsed.lines;
}

void ReadingLogFile::append(const LogEntry& entry)
{
    if (!m_loaded) {
        load();
    }
    m_entries.push_back(entry);
    if (m_entries.size() > kLogLimit) {
        m_entries.erase(m_entries.begin());
    }

    std::string line = logLine(entry);
    if (m_endsMidLine) {
        line.insert(line.begin(), '\n'); // never glue an entry to a damaged last line
    }
    bool written = false;
    if (occupied(m_path)) {
        m_error = notAFile(m_path);
    } else {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile file(m_path);
        const bool appended =
            file.open(QIODevice::WriteOnly | QIODevice::Append) &&
            file.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size()) &&
            file.flush();
        if (!appended) {
            m_error = notWritten(m_path, file.errorString());
        } else {
            written = true;
            m_error.clear();
            m_endsMidLine = false;
            ++m_fileLines;
        }
    }
    if (written && m_fileLines > kLogLimit + kLogSlack) {
        rewrite();
    }
    Q_EMIT changed();
}

void ReadingLogFile::rewrite()
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = notWritten(m_path, file.errorString());
        return;
    }
    for (const LogEntry& entry : m_entries) {
        const std::string line = logLine(entry);
        file.write(line.data(), static_cast<qint64>(line.size()));
    }
    if (!file.commit()) {
        m_error = notWritten(m_path, file.errorString());
        return;
    }
    m_fileLines = m_entries.size();
    m_damaged = 0;
    m_endsMidLine = false;
}

void ReadingLogFile::clear()
{
    m_loaded = true; // what the file held is gone either way
    m_entries.clear();
    if (occupied(m_path)) {
        m_error = notAFile(m_path);
    } else if (QFileInfo::exists(m_path)) {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error.clear();
            m_fileLines = 0;
            m_damaged = 0;
            m_endsMidLine = false;
        } else {
            m_error = notWritten(m_path, file.errorString());
        }
    }
    Q_EMIT changed();
}

QString ReadingLogFile::notice() const
{
    if (!m_error.isEmpty()) {
        return m_error;
    }
    if (m_damaged > 0) {
        return QStringLiteral("В файле журнала пропущены поврежденные строки: %1.").arg(m_damaged);
    }
    return {};
}

} // namespace quorbel::ui
