#pragma once
// The reading log window: every completed reading since the log was last
// cleared, newest first, with a note a reading, deleting, copying, CSV
// export, printing labels on a chosen sheet and clearing. A notice line says
// when the log file cannot be read or written. The table is a model over the
// log's entries: only the rows on screen are ever built, and a hidden window
// does nothing at a reading until it is shown.

#include "log/reading_log.h"
#include "tools/tool_windows.h"

#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPageLayout;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableView;

namespace quorbel::tools {

class LogModel;

class LogWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit LogWindow(ui::ToolHost& host);
    // A note being typed is kept, as when the editor loses the focus.
    ~LogWindow() override;
    LogWindow(const LogWindow&) = delete;
    LogWindow& operator=(const LogWindow&) = delete;
    LogWindow(LogWindow&&) = delete;
    LogWindow& operator=(LogWindow&&) = delete;

    // The columns, left to right.
    enum Column { Time, Bands, Answer, Verdict, Note, ColumnCount };

    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] QLabel* notice() const { return m_notice; }
    [[nodiscard]] QComboBox* sheetChoice() const { return m_sheet; }
    [[nodiscard]] QSpinBox* firstLabel() const { return m_first; }

    // The selected rows as tab-separated lines, newest first; every row when
    // none is selected.
    [[nodiscard]] QString copiedText() const;
    // Writes the whole log, newest first; false with the reason in the notice line.
    bool saveCsv(const QString& path);
    // Where «Сохранить CSV…» opens: the folder last saved into while it is
    // still there, else the user's home folder, never the working folder.
    [[nodiscard]] QString csvFolder() const;
    // Labels of the selected readings, or of all when none is selected, on as
    // many pages as they take; a PDF printer's file is written as savePdf
    // does. False with the reason in the notice line.
    bool printLabels(QPrinter& printer);
    // The labels as a PDF file, whole or not at all: an earlier file stays
    // as it was when the new one cannot be written.
    bool savePdf(const QString& path, const QPageLayout& layout, int resolution);
    // Empties the log, without asking.
    void clearLog();
    // Removes the selected readings from the log, without asking.
    void deleteSelected();
    // Opens the note of the current row for editing.
    void editNote();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The table's selection, row heights, keys and the note's editor.
    void setUpTable();
    // The sheet of labels to print on, and the label to begin with.
    [[nodiscard]] QHBoxLayout* labelSheetRow();
    void logChanged();
    // Sets the columns' widths for the texts in sight at the window's width.
    void fitColumns();
    // Indices into the log's entries (oldest first) of the selected rows, newest first.
    [[nodiscard]] std::vector<std::size_t> selectedEntries() const;
    // False when the device could not be painted on.
    bool paintLabels(QPagedPaintDevice& device, int resolution) const;
    bool saved(const QString& path, std::string_view bytes, const QString& what);
    void showNotice(const QString& text);
    void selectionChanged();
    void chooseCsvFile();
    void choosePrinter();
    void askClear();
    void askDelete();

    ui::ToolHost& m_host;
    QLabel* m_notice;
    LogModel* m_model;
    QTableView* m_table;
    QComboBox* m_sheet;
    QSpinBox* m_first;
    QPushButton* m_cmdNote;
    QPushButton* m_cmdDelete;
    QString m_ownNotice;  // what this window last failed to do
    QString m_csvFolder;  // where the CSV was last saved
    bool m_stale = false; // the log changed while the window was hidden
    bool m_columnsFitted = false;
};

} // namespace quorbel::tools
