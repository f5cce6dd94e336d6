/*
 * Turns swatch clicks into band picks and, after the last pick, into the answer text. Combo1_Click
 * opens row 1; each row handler stores its pick, paints a slot and enables the row that follows,
 * so the order of picks rests on which swatches are enabled, not on a step counter. The handlers
 * read the band count from the view instead of keeping a copy. Three bands finish in color4_Click,
 * four and five on the first row-5 pick, six on the second, which m_tcrMode tells apart. otvet
 * works from the stored picks, so they must be set before it runs.
 */
#include "reading/reading.h"

#include "reading/answer.h"

#include <algorithm>

namespace quorbel::reading {

namespace {

constexpr std::string_view kUnknownBand = "?";
constexpr std::string_view kPainted = " ";
constexpr std::string_view kMarker = "X";
constexpr std::string_view kUntouched = " ";

} // namespace

Reading::Reading(View& view, color_dis& display, SeriesChecks& checks)
    : m_view(view), m_display(display), m_checks(checks)
{
}

// The layout's slotsInUse doubles as the number of bands: text "5" gives 5. A text without a
// layout gives 0.
int Reading::bandCount() const
{
    const BandLayout* layout = bandLayout(m_view.combo1Text());
    return layout == nullptr ? 0 : layout->slotsInUse;
}

void Reading::paintSlot(int slot, int row, int index)
{
    if (slot == 0) {
        return; // the band count has no such band
    }
    // Without a swatch colour the slot keeps the one it has.
    if (const auto back = m_view.swatchBackColor(row, index)) {
        m_view.setSlotBackColor(slot, *back);
    }
    // The blank replaces the "?" from Combo1_Click, which marks the band as still unknown.
    m_view.setSlotCaption(slot, kPainted);
}

void Reading::setRowEnabled(int row, bool enabled)
{
    // Rows count from 1 and kRows from 0. The index is not checked, so row must be 1..5.
    const RowInfo& info = kRows[static_cast<std::size_t>(row - 1)];
    for (int i = info.firstIndex; i <= info.lastIndex; ++i) {
        (void)m_view.setSwatchEnabled(row, i, enabled);
    }
}

// Clears the whole row before marking, so a second pick in the same row moves the marker instead
// of adding one.
void Reading::markPick(int row, int index)
{
    const RowInfo& info = kRows[static_cast<std::size_t>(row - 1)];
    for (int i = info.firstIndex; i <= info.lastIndex; ++i) {
        (void)m_view.setSwatchCaption(row, i, kUntouched);
    }
    (void)m_view.setSwatchCaption(row, index, kMarker);
}

// Reverses the switch that color5_Click makes for the sixth band; a change to one has to be
// matched in the other.
void Reading::toleranceLayout()
{
    for (const int i : kTcrOnlyIndices) {
        (void)m_view.setSwatchVisible(5, i, false);
    }
    for (const int i : kToleranceOnlyIndices) {
        (void)m_view.setSwatchVisible(5, i, true);
    }
    m_view.setHeadingCaption(5, kRows[4].heading);
}

void Reading::Combo1_Click()
{
    m_display.ResetDisplay();
    // A six-band reading may be dropped before its last pick; without this reset the next row-5
    // click would be taken for a sixth band.
    m_tcrMode = 0;
    toleranceLayout();

    // Without a band count there is nothing to read: the display is reset and
    // no row opens, so no handler ever meets an empty count.
    const BandLayout* layout = bandLayout(m_view.combo1Text());
    if (layout == nullptr) {
        return;
    }

    m_view.setHeadingBold(1, true);
    setRowEnabled(1, true);
    // Three bands never open row 5, so the tolerance that otvet prints has to be set here.
    if (layout->presetTolerance) {
        m_toleranceText = kThreeBandTolerance;
    }
    // For "4", slots 1 to 4 turn white and 5 and 6 take the blank colour.
    for (int slot = 1; slot <= 6; ++slot) {
        m_view.setSlotBackColor(slot, slot <= layout->slotsInUse ? kWhite : kBlankSlot);
    }
    for (int slot = 1; slot <= 6; ++slot) {
        m_view.setSlotCaption(slot, slot <= layout->slotsInUse ? kUnknownBand : kPainted);
    }
    m_view.setStrikeVisible(StrikeLine::pol1, layout->strikeRow3);
    m_view.setStrikeVisible(StrikeLine::pol2, layout->strikeRow5);
}

void Reading::colorClick(int row, int index)
{
    switch (row) {
    case 1: color1_Click(index); break;
    case 2: color2_Click(index); break;
    case 3: color3_Click(index); break;
    case 4: color4_Click(index); break;
    case 5: color5_Click(index); break;
    default: break;
    }
}

void Reading::color1_Click(int index)
{
    // Row 1 begins at index 1, so a leading digit 0 is refused. In the digit rows the index is the
    // digit itself.
    if (!rowHasIndex(1, index)) {
        return;
    }
    m_view.beep();
    m_digit1 = static_cast<std::uint8_t>(index);
    m_view.setHeadingBold(1, false);
    m_view.setHeadingBold(2, true);
    paintSlot(1, 1, index);
    markPick(1, index);
    // Row 1 stays enabled, so the first digit can still be changed until color2_Click closes the
    // row.
    setRowEnabled(2, true);
}

void Reading::color2_Click(int index)
{
    if (!rowHasIndex(2, index)) {
        return;
    }
    m_view.beep();
    m_digit2 = static_cast<std::uint8_t>(index);
    paintSlot(2, 2, index);
    markPick(2, index);
    const std::string count = m_view.combo1Text();
    // Five and six bands have a third digit; the other counts go straight to the multiplier in row
    // 4.
    if (count == "6" || count == "5") {
        setRowEnabled(3, true);
        m_view.setHeadingBold(2, false);
        m_view.setHeadingBold(3, true);
    } else {
        setRowEnabled(4, true);
        m_view.setHeadingBold(2, false);
        m_view.setHeadingBold(4, true);
    }
    setRowEnabled(1, false);
}

void Reading::color3_Click(int index)
{
    if (!rowHasIndex(3, index)) {
        return;
    }
    m_view.beep();
    m_digit3 = static_cast<std::uint8_t>(index);
    m_view.setHeadingBold(3, false);
    m_view.setHeadingBold(4, true);
    paintSlot(3, 3, index);
    markPick(3, index);
    setRowEnabled(4, true);
    // Row 3 itself stays open for a correction until the multiplier is picked.
    setRowEnabled(2, false);
}

void Reading::color4_Click(int index)
{
    // The lookup is also the index check: an index without a power of ten changes nothing.
    const auto exponent = exponentOf(index);
    if (!exponent) {
        return;
    }
    m_view.beep();
    m_exponent = *exponent;
    const std::string count = m_view.combo1Text();
    if (count == "4" || count == "3") {
        paintSlot(slotForPick(count, Pick::Multiplier), 4, index);
        // The pass where i equals index blanks the picked swatch too, so the marker is written
        // again after each blanking. With three bands the row is also locked, as this pick ends
        // the reading.
        for (int i = 0; i <= 11; ++i) {
            (void)m_view.setSwatchCaption(4, i, kUntouched);
            (void)m_view.setSwatchCaption(4, index, kMarker);
            if (count == "3") {
                (void)m_view.setSwatchEnabled(4, i, false);
            }
        }
    } else {
        paintSlot(slotForPick(count, Pick::Multiplier), 4, index);
        markPick(4, index);
        m_view.setHeadingBold(3, false);
        m_view.setHeadingBold(4, false);
        m_view.setHeadingBold(5, true);
    }
    // Three bands have no tolerance pick to wait for, so the answer and the series check follow at
    // once.
    if (bandCount() == 3) {
        otvet();
        checkStep();
    } else {
        setRowEnabled(5, true);
        m_view.setHeadingBold(4, false);
        m_view.setHeadingBold(5, true);
    }
    // The digits are final once the multiplier is chosen. Index 0 is handled inside the loop,
    // which itself starts at 1.
    for (int i = 1; i <= 9; ++i) {
        (void)m_view.setSwatchEnabled(2, i, false);
        (void)m_view.setSwatchEnabled(3, i, false);
        (void)m_view.setSwatchEnabled(2, 0, false);
        (void)m_view.setSwatchEnabled(3, 0, false);
    }
}

void Reading::color5_Click(int index)
{
    if (!rowHasIndex(5, index)) {
        return;
    }
    m_view.beep();
    // Stored on both row-5 picks; with six bands the second pick overwrites the first, whose index
    // survives in m_tolIndex.
    m_tcrIndex = static_cast<std::uint8_t>(index);
    // This is the sixth band. otvet appends the tks caption as it stands at that moment, so
    // ShowTcr has to run first.
    if (m_tcrMode == -1) {
        m_display.ShowTcr(m_tcrIndex);
        otvet();
        return;
    }
    m_tolIndex = static_cast<std::uint8_t>(index);
    const std::string count = m_view.combo1Text();
    paintSlot(slotForPick(count, Pick::Tolerance), 5, index);
    if (count == "6") {
        for (const int i : kTcrOnlyIndices) {
            (void)m_view.setSwatchVisible(5, i, true);
        }
        for (const int i : kToleranceOnlyIndices) {
            (void)m_view.setSwatchVisible(5, i, false);
        }
        m_view.setHeadingCaption(5, kRow5TcrHeading);
        // Sends the next row-5 click into the branch at the top of this method.
        m_tcrMode = -1;
    }
    markPick(5, m_tcrIndex);
    // The qualified name is needed: inside the class, plain toleranceText finds the member getter,
    // which takes no index.
    if (const auto text = quorbel::reading::toleranceText(m_tolIndex)) {
        m_toleranceText = *text;
    }
    const int bands = bandCount();
    // Six bands still lack their last pick, so the answer waits. The series check below needs only
    // the digits and therefore runs now for every count.
    if (bands < 6) {
        otvet();
    }
    checkStep();
    for (int i = 0; i <= 11; ++i) {
        (void)m_view.setSwatchEnabled(4, i, false);
        // Row 5 ends at index 10, one short of row 4, and stays enabled for the sixth band.
        if (i <= 10 && bands < 6) {
            (void)m_view.setSwatchEnabled(5, i, false);
        }
    }
}

void Reading::otvet()
{
    m_view.setHeadingBold(4, false);
    m_view.setHeadingBold(5, false);

    const std::string count = m_view.combo1Text();
    const bool threeDigits = count == "5" || count == "6";
    m_digitsText = std::to_string(m_digit1) + std::to_string(m_digit2);
    int digits = 10 * m_digit1 + m_digit2;
    // m_digit3 may hold a digit from an earlier reading, so it counts only with five or six bands.
    // Digits 4, 7 give 47; a third digit 0 makes it 470.
    if (threeDigits) {
        m_digitsText += std::to_string(m_digit3);
        digits = 10 * digits + m_digit3;
    }

    const NominalText nominal = nominalText(digits, m_exponent, m_decimalSeparator);
    m_unitText = nominal.unit;
    m_view.setLabnomVisible(true);
    m_resultText = nominal.number + " " + m_unitText + " " + answerTolerance(m_toleranceText, m_decimalSeparator);
    m_view.setOtvtCaption(m_resultText);
    // Copied before the tks caption is appended, so the clipboard holds only nominal, unit and
    // tolerance.
    m_view.setClipboardText(m_resultText);
    m_view.setOtvtCaption(m_view.otvtCaption() + " " + m_view.tksCaption());
    // Centring comes after the caption has its full text.
    m_display.CenterResult();
    // Kept so that answerBands does not depend on what Combo1 shows later.
    m_answerBandCount = bandCount();
    ++m_answerCount;
}

std::vector<marking::BandColour> Reading::answerBands() const
{
    if (m_answerBandCount == 0) {
        return {};
    }
    // A digit's colour is the one that carries it.
    std::vector<marking::BandColour> bands{static_cast<marking::BandColour>(m_digit1),
                                           static_cast<marking::BandColour>(m_digit2)};
    if (m_answerBandCount >= 5) {
        bands.push_back(static_cast<marking::BandColour>(m_digit3));
    }
    // Only the power of ten was stored, so the swatch index is found again by searching for it.
    for (int index = 0; index <= kMaxIndex; ++index) {
        if (exponentOf(index) == m_exponent) {
            bands.push_back(*colourAt(4, index));
            break;
        }
    }
    if (m_answerBandCount >= 4) {
        // Row 5 has its own colour order, so the index goes through the table: 0 is brown, 7 is
        // gold.
        bands.push_back(kRow5Colours[m_tolIndex]);
    }
    if (m_answerBandCount == 6) {
        bands.push_back(kRow5Colours[m_tcrIndex]);
    }
    return bands;
}

void Reading::checkStep()
{
    // Option 1 means no check and overrules the others.
    if (m_view.optionValue(1)) {
        return;
    }
    if (m_view.optionValue(2)) {
        m_checks.CheckE12(m_digit1, m_digit2);
    }
    if (m_view.optionValue(3)) {
        m_checks.CheckE24(m_digit1, m_digit2);
    }
    if (m_view.optionValue(4)) {
        // A two-digit reading has no third digit to check; one left over
        // from an earlier reading would give a verdict on the wrong value.
        if (bandCount() < 5) {
            m_checks.E48NeedsThreeDigits();
        } else {
            m_checks.CheckE48(m_digit1, m_digit2, m_digit3);
        }
    }
}

} // namespace quorbel::reading
