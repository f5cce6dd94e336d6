#pragma once
// "Подробнее о номинале": the main window's last completed reading in full,
// following each new one: the bands in words, the value, the tolerance as a
// range, the RKM code, the TCR, and for every series E3 to E192 whether the
// value is in it or which values lie nearest; the series that parts of its
// tolerance are made in named and in bold. Each fact is a line the Tab key
// reaches, the value first; a hidden window rebuilds only when shown again.

#include "tools/fact_list.h"
#include "tools/tool_windows.h"
#include "ui/completed_reading.h"

#include <optional>

class QPushButton;
class QScrollArea;

namespace quorbel::tools {

class DetailsWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit DetailsWindow(ui::ToolHost& host);

    [[nodiscard]] FactList* facts() const { return m_facts; }
    // Every line, as the copy button puts it on the clipboard without a selection.
    [[nodiscard]] QString plainText() const;

    // The lines for a reading; one when there is none yet.
    [[nodiscard]] static QList<FactLine> detailsLines(const std::optional<ui::CompletedReading>& reading);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showReading();

    ui::ToolHost& m_host;
    QScrollArea* m_scroll;
    FactList* m_facts;
    bool m_stale = true;
};

} // namespace quorbel::tools
