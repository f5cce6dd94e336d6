#pragma once
// "Другие прочтения": which end the part is most likely read from, or that
// the colours cannot tell, in bold at the top; a band row of its own (3 to 6
// bands, every colour of the code), filled from the main window's last
// completed reading and following it until the user changes a band here;
// below it the other ways the same resistor could be read (from the other
// end, one colour taken for a similar one), as the marking core orders them.
// Hidden, it only notes that a reading came, and catches up when shown.

#include "marking/band_colour.h"
#include "tools/tool_windows.h"
#include "ui/completed_reading.h"

#include <array>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace quorbel::tools {

class ReadingsWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit ReadingsWindow(ui::ToolHost& host);

    [[nodiscard]] QComboBox* bandCount() const { return m_bandCount; }
    // The colour choice of band k (1..6).
    [[nodiscard]] QComboBox* band(int k) const { return m_bands.at(static_cast<std::size_t>(k - 1)); }
    [[nodiscard]] QTreeWidget* list() const { return m_list; }
    [[nodiscard]] QLabel* error() const { return m_error; }
    // Which end the part is most likely read from, or that the colours cannot tell.
    [[nodiscard]] QLabel* verdict() const { return m_verdict; }
    // Whether the band row still follows the main window.
    [[nodiscard]] bool following() const { return m_following; }
    // The verdict and the list as text, one reading a line, as the copy button
    // copies it when no row is selected.
    [[nodiscard]] QString listText() const;
    // The selected rows as text, one reading a line, in the list's order.
    [[nodiscard]] QString selectedText() const;

    // Sets the band row as if chosen here (it stops following the main window).
    void chooseBands(const std::vector<marking::BandColour>& bands);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The band row: its count, then each band captioned by its place, three a line.
    [[nodiscard]] QGridLayout* bandRow();
    // The list's columns, its wrapping and its keys.
    void setUpList();
    void follow(const ui::CompletedReading& reading);
    void setRow(const std::vector<marking::BandColour>& bands);
    [[nodiscard]] std::vector<marking::BandColour> chosenBands() const;
    void showBandCount(int count);
    void userChanged();
    void refresh();
    // The selected rows, or the verdict and every row when none is selected.
    [[nodiscard]] QString copiedText() const;

    ui::ToolHost& m_host;
    QComboBox* m_bandCount;
    std::array<QComboBox*, 6> m_bands{};
    std::array<QLabel*, 6> m_bandCaptions{};
    QLabel* m_error;
    QLabel* m_verdict;
    QTreeWidget* m_list;
    bool m_following = true;
    bool m_setting = false; // the row is being set by the program, not the user
    // A reading the window followed while hidden, shown when it is shown again.
    bool m_stale = false;
    std::vector<marking::BandColour> m_pending;
};

} // namespace quorbel::tools
