#pragma once
// "Номинал → маркировка": a value typed in as the user writes it, turned into
// its colour bands for a band count, tolerance and TCR, with the RKM and SMD
// codes; and an SMD code typed in, with every reading it has. A refusal is the
// core's message under the field, never a dialog. The bands can be handed to
// the main window, entered there as if clicked.

#include "marking/band_colour.h"
#include "tools/fact_list.h"
#include "tools/tool_windows.h"

#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace quorbel::tools {

class BandPicture;

class MarkingWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit MarkingWindow(ui::ToolHost& host);

    [[nodiscard]] QLineEdit* valueEdit() const { return m_value; }
    [[nodiscard]] QComboBox* bandCount() const { return m_bandCount; }
    [[nodiscard]] QComboBox* tolerance() const { return m_tolerance; }
    [[nodiscard]] QComboBox* tcr() const { return m_tcr; }
    [[nodiscard]] QLabel* valueError() const { return m_valueError; }
    [[nodiscard]] BandPicture* picture() const { return m_picture; }
    [[nodiscard]] QLabel* colourNames() const { return m_names; }
    [[nodiscard]] QLabel* rkm() const { return m_rkm; }
    [[nodiscard]] QLabel* smd3() const { return m_smd3; }
    [[nodiscard]] QLabel* smd4() const { return m_smd4; }
    [[nodiscard]] QLabel* eia96() const { return m_eia96; }
    [[nodiscard]] QPushButton* showInMain() const { return m_cmdShow; }
    [[nodiscard]] QLabel* showError() const { return m_showError; }
    [[nodiscard]] QLineEdit* smdEdit() const { return m_smd; }
    [[nodiscard]] FactList* smdReadings() const { return m_smdReadings; }
    // The facts of the value typed: its range and the series.
    [[nodiscard]] FactList* valueFacts() const { return m_facts; }
    // Every result shown, as «Копировать» puts it on the clipboard without a selection.
    [[nodiscard]] QString plainText() const;
    [[nodiscard]] QLabel* smdError() const { return m_smdError; }

private:
    // The window's parts, top to bottom, made in this order.
    void setUpFields();
    [[nodiscard]] QFormLayout* captionedField(const QString& caption, QLineEdit* field);
    [[nodiscard]] QScrollArea* resultsArea();
    [[nodiscard]] QFormLayout* settingsForm();
    [[nodiscard]] QWidget* smdResultsArea();
    // The controls in the order Tab reaches them.
    [[nodiscard]] QList<QWidget*> tabChain() const;
    void connectFields();

    void encode();
    void decodeSmd();
    void clearResults();

    ui::ToolHost& m_host;
    QLineEdit* m_value;
    QLabel* m_valueError;
    QComboBox* m_bandCount;
    QComboBox* m_tolerance;
    QComboBox* m_tcr;
    BandPicture* m_picture;
    QLabel* m_names;
    QLabel* m_rkm;
    QLabel* m_smd3;
    QLabel* m_smd4;
    QLabel* m_eia96;
    QPushButton* m_cmdShow;
    QLabel* m_showError;
    QLineEdit* m_smd;
    FactList* m_smdReadings;
    QLabel* m_smdError;
    FactList* m_facts;
    std::vector<marking::BandColour> m_bands;
};

} // namespace quorbel::tools
