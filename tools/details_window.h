#pragma once
// "Подробнее о номинале": the main window's last completed reading in full,
// following each new one: the bands in words, the value, the tolerance as a
// range, the RKM code, the TCR, and for every series E3 to E192 whether the
// value is in it or which values lie nearest; the series the tolerance calls
// for in bold.

#include "tools/tool_windows.h"
#include "ui/completed_reading.h"

#include <optional>

class QPushButton;
class QTextBrowser;

namespace quorbel::ui {

class DetailsWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit DetailsWindow(ToolHost& host);

    [[nodiscard]] QTextBrowser* text() const { return m_text; }
    // What the copy button puts on the clipboard.
    [[nodiscard]] QString plainText() const;

    // The page for a reading, as HTML; one line when there is none yet.
    [[nodiscard]] static QString detailsHtml(const std::optional<CompletedReading>& reading);

private:
    void showReading(const std::optional<CompletedReading>& reading);

    QTextBrowser* m_text;
};

} // namespace quorbel::ui
