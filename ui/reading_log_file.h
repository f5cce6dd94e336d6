#pragma once
// The reading log on disk: one line a completed reading, appended as each
// reading completes, read when first needed, cut back to the last entries
// now and then. A file that cannot be read or written never stops a
// reading: a reading that cannot be appended waits in memory, in order, and
// goes to the file with the next append that can be made (tried again every
// second, and when the log is closed); until then notice() says in one line
// what went wrong and how many readings wait.
//
// Two copies of the program may write one log: each append and each cut
// takes a lock on the log's folder, and a copy that finds the file changed
// since it last looked reads it again before it appends, so the cut works
// from the file as it is. A reading never waits for the lock; the user's
// own changes wait a moment at most, and only closing waits longer. Only a
// plain file is read or appended to, opened without waiting, and only the
// end of a long file is read. A file whose mode allows no writing is never
// written, by root neither.

#include "files/regular_file.h"
#include "log/reading_log.h"
#include "ui/safe_save.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace quorbel::ui {

class ReadingLogFile final : public QObject {
    Q_OBJECT

public:
    ReadingLogFile(QString path, QObject* parent);
    // Writes the readings that still wait, if the lock comes within a while.
    ~ReadingLogFile() override;
    ReadingLogFile(const ReadingLogFile&) = delete;
    ReadingLogFile& operator=(const ReadingLogFile&) = delete;
    ReadingLogFile(ReadingLogFile&&) = delete;
    ReadingLogFile& operator=(ReadingLogFile&&) = delete;

    [[nodiscard]] const QString& path() const { return m_path; }
    // The last kLogLimit entries, oldest first.
    [[nodiscard]] const std::vector<log::LogEntry>& entries();
    void append(const log::LogEntry& entry);
    // Empties the log and its file.
    void clear();
    // Removes the entries at `indices` of entries(), or gives the one at
    // `index` the note `note` (cleaned as cleanNote does). The file is read
    // again under the lock first, so that what another copy appended stays;
    // an entry is found there by its content. Nothing changes, and notice()
    // says why, when the file cannot be written or, for a note, the entry is
    // no longer in it.
    void remove(const std::vector<std::size_t>& indices);
    void setNote(std::size_t index, const std::string& note);
    // One line for the log window; empty while the file reads and writes.
    [[nodiscard]] QString notice() const;

    // Of a longer file only its last this many bytes are read: well above
    // the cut-back size of lines the program writes.
    static constexpr std::size_t kReadLimit = std::size_t{2} << 20U;

Q_SIGNALS:
    void changed();

private:
    void load();
    // `locked`: this copy holds the folder's lock.
    void loadUnder(bool locked);
    // The file's entries, then the readings that wait for it.
    void readFrom(int fd, std::int64_t size);
    // Appends the readings that wait, waiting for the lock at most `patience`;
    // false with m_error set when they still wait.
    bool writeWaiting(std::chrono::milliseconds patience);
    void cut();
    // Writes `entries` as the whole file, by the safe writer, and keeps them.
    std::optional<settings::SaveFailure> rewrite(std::vector<log::LogEntry> entries);
    // `change` applied to the entries as the file holds them, matched by the
    // copies of `targets`; `what` begins the notice when it fails, `gone`
    // (when not empty) says why when a target is no longer in the file.
    void edit(const std::vector<std::size_t>& targets, const QString& what, const QString& gone,
              const std::function<void(std::vector<log::LogEntry>&, const std::vector<std::size_t>&)>& change);

    QString m_path;
    bool m_loaded = false;
    std::vector<log::LogEntry> m_entries; // the file's, then m_pending
    std::vector<log::LogEntry> m_pending;
    QTimer* m_retry;
    std::size_t m_fileLines = 0; // lines in the file, damaged ones included
    std::size_t m_damaged = 0;
    bool m_headUnread = false;  // only the file's end was read
    bool m_endsMidLine = false; // the file's last line has no line end
    std::size_t m_removed = 0;  // damaged lines a cut took out of the file
    bool m_removedHead = false; // and the unread start of the file
    files::FileStatus m_seen;   // what the file was when this object last read or wrote it
    QString m_error;            // why the log is not read or not saved
    QString m_cutError;         // why the file was not cut back, the reading being saved
};

} // namespace quorbel::ui
