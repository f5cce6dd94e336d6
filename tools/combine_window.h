#pragma once
// "Подбор номинала": a value that no series has, built from one to four
// resistors of a series in series and in parallel, the best network for each
// part count drawn as a schematic; on a tab of its own the best divider
// pairs for an input and an output voltage, and on a third a regulator's
// feedback pair for its reference and output. Each result carries its worst
// case for the parts' tolerance (and, for a pair, their drift over a
// temperature range). The searches run when asked (Enter or «Подобрать»),
// not at each keystroke: four parts of E192 take a noticeable moment. A
// refusal is the core's message under the field it is about, said once.

#include "marking/divider.h"
#include "marking/network.h"
#include "marking/series.h"
#include "tools/tool_windows.h"

#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace quorbel::tools {

class DividerPicture;
class NetworkPicture;

// The fields and results of the divider's tab and of the feedback pair's,
// which ask the same of a pair.
struct PairTab {
    marking::PairKind kind = marking::PairKind::Divider;
    QLineEdit* source = nullptr;          // the input voltage, or the reference's (the line of `references`)
    QComboBox* references = nullptr;      // the common references; feedback only
    QComboBox* sourceTolerance = nullptr; // the reference's tolerance; feedback only
    QLineEdit* output = nullptr;
    QComboBox* series = nullptr;
    QLineEdit* total = nullptr;
    QComboBox* tolerance = nullptr;
    QComboBox* tcr = nullptr;
    QLineEdit* temperature = nullptr; // in use with a TCR only
    QComboBox* rank = nullptr;
    // The refusals, each under its field: the source, the output (and what
    // the pair cannot give), the total, the temperatures.
    QLabel* sourceError = nullptr;
    QLabel* error = nullptr;
    QLabel* totalError = nullptr;
    QLabel* temperatureError = nullptr;
    QVBoxLayout* results = nullptr;
    std::vector<DividerPicture*> pictures; // the results shown, one picture a line
    QStringList lines;
};

class CombineWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit CombineWindow(ui::ToolHost& host);

    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }
    [[nodiscard]] QLineEdit* targetEdit() const { return m_target; }
    [[nodiscard]] QComboBox* series() const { return m_series; }
    [[nodiscard]] QLineEdit* rangeEdit() const { return m_range; }
    [[nodiscard]] QComboBox* parts() const { return m_parts; }
    [[nodiscard]] QComboBox* tolerance() const { return m_tolerance; }
    // The refusals, each under the field it is about.
    [[nodiscard]] QLabel* networkError() const { return m_networkError; }
    [[nodiscard]] QLabel* rangeError() const { return m_rangeError; }
    [[nodiscard]] const PairTab& divider() const { return m_divider; }
    [[nodiscard]] const PairTab& feedback() const { return m_feedback; }
    [[nodiscard]] QLineEdit* inputEdit() const { return m_divider.source; }
    [[nodiscard]] QLineEdit* outputEdit() const { return m_divider.output; }
    [[nodiscard]] QComboBox* dividerSeries() const { return m_divider.series; }
    [[nodiscard]] QLineEdit* totalEdit() const { return m_divider.total; }
    [[nodiscard]] QLabel* inputError() const { return m_divider.sourceError; }
    [[nodiscard]] QLabel* dividerError() const { return m_divider.error; }
    [[nodiscard]] QLabel* totalError() const { return m_divider.totalError; }
    [[nodiscard]] QPushButton* findButton() const { return m_cmdFind; }
    // The results shown, one picture a line.
    [[nodiscard]] const std::vector<NetworkPicture*>& networkPictures() const { return m_networkPictures; }
    [[nodiscard]] const std::vector<DividerPicture*>& dividerPictures() const { return m_divider.pictures; }
    [[nodiscard]] const std::vector<DividerPicture*>& feedbackPictures() const { return m_feedback.pictures; }
    // The lines «Копировать» copies from the tab shown.
    [[nodiscard]] QString plainText() const;

    // Runs the search of the tab shown.
    void find();

private:
    using PreparedCombiner = std::shared_ptr<marking::Outcome<marking::Combiner>>;
    // A combiner for a series, a range and whether four parts are asked:
    // built on the window's own thread as soon as they are chosen, so that
    // the first search finds its table of pairs ready, and kept for the next
    // target. Empty when its building was overtaken or failed.
    struct Preparation {
        marking::Series series = marking::Series::E24;
        marking::ValueRange range;
        bool pairs = false;
        std::shared_future<PreparedCombiner> combiner;
    };

    // Starts preparing for the networks' fields as they stand, unless that
    // is under way already; nothing for a range that is no range.
    void prepareNetworks();
    void prepare(marking::Series series, marking::ValueRange range, bool pairs);
    [[nodiscard]] bool prepared(marking::Series series, marking::ValueRange range, bool pairs) const;
    void findNetworks();
    void findPairs(PairTab& tab);
    void clearNetworks();
    // Shows why the search did not run under `line`'s field, and says it.
    void refuse(QLabel* line, const std::string& why);
    // Fields, then their results, tab by tab, then the buttons.
    void setTabOrders();

    QTabWidget* m_tabs;
    QLineEdit* m_target;
    QComboBox* m_series;
    QLineEdit* m_range;
    QComboBox* m_parts;
    QComboBox* m_tolerance;
    QLabel* m_networkError;
    QLabel* m_rangeError;
    QVBoxLayout* m_networkResults = nullptr;
    PairTab m_divider;
    PairTab m_feedback;
    QPushButton* m_cmdFind;
    std::vector<NetworkPicture*> m_networkPictures;
    QStringList m_networkLines;
    Preparation m_prepared;
    // Counts the preparations asked for: one overtaken before it starts is
    // not built.
    std::shared_ptr<std::atomic<int>> m_preparations = std::make_shared<std::atomic<int>>(0);
    // One thread, so that a series chosen after another waits for it rather
    // than building beside it; destroyed first, waiting for what it builds.
    QThreadPool m_pool;
};

} // namespace quorbel::tools
