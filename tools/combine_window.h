#pragma once
// "Подбор номинала": a value that no series has, built from one to four
// resistors of a series in series and in parallel, the best network for each
// part count drawn as a schematic; and on a tab of its own the best divider
// pairs for an input and an output voltage. The searches run when asked
// (Enter or «Подобрать»), not at each keystroke: four parts of E192 take a
// noticeable moment. A refusal is the core's message under the fields.

#include "marking/network.h"
#include "marking/series.h"
#include "tools/tool_windows.h"

#include <QStringList>

#include <string>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace quorbel::ui {

class DividerPicture;
class NetworkPicture;

class CombineWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit CombineWindow(ToolHost& host);

    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }
    [[nodiscard]] QLineEdit* targetEdit() const { return m_target; }
    [[nodiscard]] QComboBox* series() const { return m_series; }
    [[nodiscard]] QLineEdit* rangeEdit() const { return m_range; }
    [[nodiscard]] QComboBox* parts() const { return m_parts; }
    // The refusals, each under the field it is about.
    [[nodiscard]] QLabel* networkError() const { return m_networkError; }
    [[nodiscard]] QLabel* rangeError() const { return m_rangeError; }
    [[nodiscard]] QLabel* inputError() const { return m_inputError; }
    [[nodiscard]] QLineEdit* inputEdit() const { return m_input; }
    [[nodiscard]] QLineEdit* outputEdit() const { return m_output; }
    [[nodiscard]] QComboBox* dividerSeries() const { return m_dividerSeries; }
    [[nodiscard]] QLineEdit* totalEdit() const { return m_total; }
    [[nodiscard]] QLabel* dividerError() const { return m_dividerError; }
    [[nodiscard]] QLabel* totalError() const { return m_totalError; }
    [[nodiscard]] QPushButton* findButton() const { return m_cmdFind; }
    [[nodiscard]] QPushButton* copyButton() const { return m_cmdCopy; }
    // The results shown, one picture a line.
    [[nodiscard]] const std::vector<NetworkPicture*>& networkPictures() const { return m_networkPictures; }
    [[nodiscard]] const std::vector<DividerPicture*>& dividerPictures() const { return m_dividerPictures; }
    // The lines «Копировать» copies from the tab shown.
    [[nodiscard]] QString plainText() const;

    // Runs the search of the tab shown.
    void find();

private:
    void findNetworks();
    void findDividers();
    void clearNetworks();
    void clearDividers();
    // Shows why the search did not run under `line`'s field, and says it.
    void refuse(QLabel* line, const std::string& why);
    // Fields, then their results, tab by tab, then the buttons.
    void setTabOrders();

    QTabWidget* m_tabs;
    QLineEdit* m_target;
    QComboBox* m_series;
    QLineEdit* m_range;
    QComboBox* m_parts;
    QLabel* m_networkError;
    QLabel* m_rangeError;
    QVBoxLayout* m_networkResults;
    QLineEdit* m_input;
    QLabel* m_inputError;
    QLineEdit* m_output;
    QComboBox* m_dividerSeries;
    QLineEdit* m_total;
    QLabel* m_dividerError;
    QLabel* m_totalError;
    QVBoxLayout* m_dividerResults;
    QPushButton* m_cmdFind;
    QPushButton* m_cmdCopy;
    QPushButton* m_cmdClose = nullptr;
    std::vector<NetworkPicture*> m_networkPictures;
    std::vector<DividerPicture*> m_dividerPictures;
    QStringList m_networkLines;
    QStringList m_dividerLines;
    // Kept for the next target of the same series and range: a four-part
    // search reuses its table of pairs.
    std::optional<marking::Combiner> m_combiner;
    marking::Series m_combinerSeries = marking::Series::E24;
    marking::ValueRange m_combinerRange;
};

} // namespace quorbel::ui
