#pragma once
// Display procedures shared by the reading flow and the main window (which
// clears the reading when options are confirmed): blanking the rows and
// result labels before a reading, applying the sixth (temperature
// coefficient) band, and centring the answer line. Holds the TCR text last
// chosen, which outlives readings.

#include "reading/view.h"

#include <string>

namespace quorbel::reading {

class color_dis {
public:
    explicit color_dis(View& view) : m_view(view) {}

    // Every swatch disabled and uncaptioned, strike lines and answer hidden,
    // warning and TCR labels emptied, no heading bold, Combo1 enabled unless
    // locked. Band
    // slots and row 5's layout stay as they are.
    void ResetDisplay();
    // The sixth band: TCR text, slot col6, marker, and row 5 closed.
    void ShowTcr(int index);
    // Places labnom and otvt so that the answer line is centred, estimating
    // the answer at 10 pixels a character.
    void CenterResult();

    // While the E48 check is the confirmed mode the band count stays at "5":
    // a reset leaves Combo1 disabled instead of enabling it.
    void setCombo1Locked(bool locked) { m_combo1Locked = locked; }

private:
    View& m_view;
    std::string m_tcrText;
    bool m_combo1Locked = false;
};

// Characters, not bytes, of a UTF-8 text.
[[nodiscard]] int utf8Length(std::string_view text);

} // namespace quorbel::reading
