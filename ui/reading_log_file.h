#pragma once
// The reading log on disk: one line a completed reading, appended as each
// reading completes, read once when first needed, cut back to the last
// entries now and then. A file that cannot be read or written never stops a
// reading: the entries of this session stay in memory and notice() says in
// one line what went wrong.

#include "log/reading_log.h"

#include <QObject>
#include <QString>

#include <vector>

namespace quorbel::ui {

class ReadingLogFile final : public QObject {
    Q_OBJECT

public:
    ReadingLogFile(QString path, QObject* parent);

    [[nodiscard]] const QString& path() const { return m_path; }
    // The last kLogLimit entries, oldest first.
    [[nodiscard]] const std::vector<LogEntry>& entries();
    void append(const LogEntry& entry);
    // Empties the log and its file.
    void clear();
    // One line for the log window; empty while the file reads and writes.
    [[nodiscard]] QString notice() const;

    // The longest file read: well above the cut-back size of lines the
    // program writes; of a longer one only this much is read.
    static constexpr std::size_t kReadLimit = std::size_t{2} << 20U;

Q_SIGNALS:
    void changed();

private:
    void load();
    void rewrite();

    QString m_path;
    bool m_loaded = false;
    std::vector<LogEntry> m_entries;
    std::size_t m_fileLines = 0; // lines in the file, damaged ones included
    std::size_t m_damaged = 0;
    bool m_endsMidLine = false; // the file's last line has no line end
    QString m_error;
};

} // namespace quorbel::ui
