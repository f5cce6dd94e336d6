#pragma once
// One reading of a resistor, from the band-count choice to the answer: the
// main window's reading state and its event handlers. Where a reading stands
// is what the view shows (which swatches are enabled, the band count) plus
// tcrMode; each handler acts on that alone. The last pick computes the answer
// (otvet), puts it on the clipboard and runs the selected series check.

#include "reading/color_dis.h"
#include "reading/series_checks.h"
#include "reading/view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorbel::reading {

class Reading {
public:
    Reading(View& view, color_dis& display, SeriesChecks& checks);

    // The user's locale decimal separator, used in the number of the answer.
    void setDecimalSeparator(std::string separator) { m_decimalSeparator = std::move(separator); }

    // A new reading with the band count Combo1 shows; also `clear` and mnuNew.
    void Combo1_Click();
    // A click on swatch `index` of row `row` (1..5): the handler of that row.
    void colorClick(int row, int index);
    void color1_Click(int index);
    void color2_Click(int index);
    void color3_Click(int index);
    void color4_Click(int index);
    void color5_Click(int index);
    // The answer: nominal with unit and tolerance on screen and clipboard.
    void otvet();

    [[nodiscard]] std::uint8_t digit2() const { return m_digit2; }
    [[nodiscard]] std::int8_t exponent() const { return m_exponent; }
    [[nodiscard]] std::int16_t tcrMode() const { return m_tcrMode; }
    [[nodiscard]] const std::string& toleranceText() const { return m_toleranceText; }
    [[nodiscard]] const std::string& resultText() const { return m_resultText; }

    // How many answers have been given: a click that raises it completed a reading.
    [[nodiscard]] std::uint32_t answerCount() const { return m_answerCount; }
    // The colours of the last answer's bands, left to right; empty before the first.
    [[nodiscard]] std::vector<marking::BandColour> answerBands() const;

private:
    void paintSlot(int slot, int row, int index);
    void setRowEnabled(int row, bool enabled);
    void markPick(int row, int index);
    void toleranceLayout();
    void checkStep();
    [[nodiscard]] int bandCount() const; // 3..6, 0 when Combo1 shows none

    View& m_view;
    color_dis& m_display;
    SeriesChecks& m_checks;
    std::string m_decimalSeparator = ",";

    std::string m_digitsText;
    std::uint8_t m_digit1 = 0;
    std::uint8_t m_digit2 = 0;
    std::uint8_t m_digit3 = 0;
    std::int8_t m_exponent = 0;
    std::string m_unitText;
    std::string m_resultText;
    std::string m_toleranceText;
    std::uint8_t m_tolIndex = 0;
    std::uint8_t m_tcrIndex = 0;
    std::int16_t m_tcrMode = 0; // -1: the next row-5 pick is the sixth band
    std::uint32_t m_answerCount = 0;
    int m_answerBandCount = 0;
};

} // namespace quorbel::reading
