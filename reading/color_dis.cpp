/*
 * Blanks the reading's rows and labels, shows the pick of the sixth band and centres the answer
 * line, all through the view. Centring reads the answer's caption and the label's width back from
 * the view, so both must be set before it runs.
 */
#include "reading/color_dis.h"

#include <cstdint>

namespace quorbel::reading {

int utf8Length(std::string_view text)
{
    int count = 0;
    for (const char c : text) {
        // A UTF-8 continuation byte has the form 10xxxxxx; any other byte begins a character. "Ом"
        // is four bytes and counts as 2.
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

void color_dis::ResetDisplay()
{
    // Each step stands alone: addressing an index a row lacks just fails.
    for (int i = 0; i <= kMaxIndex; ++i) {
        for (int row = 1; row <= kRowCount; ++row) {
            (void)m_view.setSwatchEnabled(row, i, false);
        }
        for (int row = 1; row <= kRowCount; ++row) {
            (void)m_view.setSwatchCaption(row, i, "");
        }
    }
    m_view.setStrikeVisible(StrikeLine::pol1, false);
    m_view.setStrikeVisible(StrikeLine::pol2, false);
    m_view.setLabnomVisible(false);
    m_view.setOtvtCaption("");
    m_view.setWarningCaption("");
    m_view.setCombo1Enabled(!m_combo1Locked);
    for (int row = 1; row <= kRowCount; ++row) {
        m_view.setHeadingBold(row, false);
    }
    m_view.setTksCaption("");
}

void color_dis::ShowTcr(int index)
{
    // An index without a text leaves the earlier one in place.
    if (const auto text = quorbel::reading::tcrText(index)) {
        m_tcrText = *text;
    }
    m_view.setTksCaption(m_tcrText);
    // Cleared before the "X" is set, or the loop would wipe it.
    for (int i = 0; i <= 10; ++i) {
        (void)m_view.setSwatchCaption(5, i, "");
        (void)m_view.setSwatchEnabled(5, i, false);
    }
    m_view.setSlotCaption(6, " ");
    if (const auto back = m_view.swatchBackColor(5, index)) {
        m_view.setSlotBackColor(6, *back);
    }
    (void)m_view.setSwatchCaption(5, index, "X");
}

void color_dis::CenterResult()
{
    // With a client width of 400, a label of 100 and 5 characters: t = 50, s = 150, the label at
    // 125, the answer at 225.
    const std::int32_t t = 10 * utf8Length(m_view.otvtCaption());
    const double labnomWidth = m_view.labnomWidth();
    const double s = labnomWidth + t;
    const auto labnomLeft = static_cast<float>((m_view.clientWidth() - s) / 2);
    m_view.setLabnomLeft(labnomLeft);
    m_view.setOtvtLeft(labnomLeft + static_cast<float>(labnomWidth));
}

} // namespace quorbel::reading
