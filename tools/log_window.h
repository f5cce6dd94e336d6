#pragma once
// The reading log window: every completed reading since the log was last
// cleared, newest first, with copying, CSV export, printing a page of labels
// and clearing. A notice line says when the log file cannot be read or written.

#include "log/reading_log.h"
#include "tools/tool_windows.h"

#include <optional>

class QLabel;
class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace quorbel::ui {

class LogWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit LogWindow(ToolHost& host);

    [[nodiscard]] QTableWidget* table() const { return m_table; }
    [[nodiscard]] QLabel* notice() const { return m_notice; }

    // The selected rows as tab-separated lines, newest first.
    [[nodiscard]] QString selectedText() const;
    // Writes the whole log, oldest first; false with the reason in the notice line.
    bool saveCsv(const QString& path);
    // Labels of the selected readings, or of all when none is selected, on as
    // many pages as they take; a PDF printer's file is written as savePdf
    // does. False with the reason in the notice line.
    bool printLabels(QPrinter& printer);
    // The labels as a PDF file, whole or not at all: an earlier file stays
    // as it was when the new one cannot be written.
    bool savePdf(const QString& path, const QPageLayout& layout, int resolution);
    // Empties the log, without asking.
    void clearLog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void logChanged();
    void setRow(int row, const LogEntry& entry);
    // False when the device could not be painted on.
    bool paintLabels(QPagedPaintDevice& device, int resolution) const;
    bool saved(const QString& path, std::string_view bytes, const QString& what);
    void showNotice(const QString& text);
    void chooseCsvFile();
    void choosePrinter();
    void askClear();

    ToolHost& m_host;
    QLabel* m_notice;
    QTableWidget* m_table;
    QPushButton* m_cmdCopy;
    QString m_ownNotice;             // what this window last failed to do
    std::optional<LogEntry> m_shown; // the newest entry the table shows
    bool m_stale = false;            // the log changed while the window was hidden
};

} // namespace quorbel::ui
