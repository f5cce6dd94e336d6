#pragma once
// Whether the main window's rows can take a sequence of bands, and the clicks
// that enter it: the tool windows hand a reading back to the main window as if
// the user had clicked it. The rows lack some colours of the code (no black
// as a third digit, no orange or yellow tolerance, no green TCR...), so not
// every sequence can be entered.

#include "reading/palette.h"

#include <optional>
#include <string>
#include <vector>

namespace quorbel::reading {

struct RowPick {
    int row;   // 1..5
    int index; // the swatch's index in that row
    friend bool operator==(const RowPick&, const RowPick&) = default;
};

// The band count as Combo1 lists it and the picks in the order the rows open;
// none when the count is not 3..6 or a band's colour is missing from its row.
struct MainWindowReading {
    std::string count;
    std::vector<RowPick> picks;
};
[[nodiscard]] std::optional<MainWindowReading> mainWindowPicks(const std::vector<marking::BandColour>& bands);

// Why mainWindowPicks refuses, in the words of the window's rows: "в строке
// 3-й полосы нет черного" names the first band whose colour its row lacks;
// empty when the bands can be entered.
[[nodiscard]] std::string missingPickText(const std::vector<marking::BandColour>& bands);

} // namespace quorbel::reading
