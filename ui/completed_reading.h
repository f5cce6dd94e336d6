#pragma once
// What the main window tells its tool windows about a reading it completed.

#include "reading/palette.h"

#include <QString>

#include <vector>

namespace quorbel::ui {

struct CompletedReading {
    std::vector<marking::BandColour> bands; // left to right, 3 to 6
    QString answer;                         // as copied to the clipboard
    QString answerLine;                     // as the answer line shows it, TCR included
    QString verdict;                        // the series check's verdict; empty when none ran
};

} // namespace quorbel::ui
