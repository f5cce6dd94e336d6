#pragma once
// The printed labels of the reading log: the common sheets of self-adhesive
// labels, and one label a reading painted on them with every line it has
// (value, band picture, colour names, RKM and SMD codes, the note), the type
// made smaller where a line would not fit, never a line left out; the note
// wrapped into the room below the rest at 6 pt or more, cut with «…» only
// where that room is full (the log keeps it whole). Band
// colours chosen for paper: each band outlined on a light body, gold an ochre,
// violet a purple, silver a hatched mid grey.

#include "log/reading_log.h"

#include <QRectF>
#include <QString>

#include <span>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace quorbel::tools {

// A sheet of labels on A4, in millimetres from the sheet's top left corner.
struct LabelSheet {
    const char* name; // as the window offers it
    int columns;
    int rows;
    double width; // one label
    double height;
    double left; // the first label's corner
    double top;
    double pitchX; // from one label's left edge to the next's
    double pitchY;
};

inline constexpr LabelSheet kLabelSheets[] = {
    {"3 × 8 (70 × 37 мм)", 3, 8, 70, 37, 0, 0.5, 70, 37},
    {"3 × 7 (70 × 42,3 мм)", 3, 7, 70, 42.3, 0, 0.45, 70, 42.3},
    {"2 × 7 (99,1 × 38,1 мм)", 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1},
    {"4 × 10 (48,5 × 25,4 мм)", 4, 10, 48.5, 25.4, 8, 21.5, 48.5, 25.4},
};

// The RKM and SMD codes of a reading's bands; empty when they are no reading.
[[nodiscard]] QString labelCodesLine(const log::LogEntry& entry);

// Paints `entries` on as many sheets as they take, the first label at
// position `first` (0 = top left, row by row) of the first sheet, as on a
// sheet already partly used. False when the device could not be painted on.
bool paintLabelSheets(QPagedPaintDevice& device, int resolution, const LabelSheet& sheet, int first,
                      std::span<const log::LogEntry> entries);

// One label in `cell` (device pixels).
void paintLabel(QPainter& painter, const QRectF& cell, const log::LogEntry& entry);

// The bands as printed: a light body, each band in its print colour and outlined.
void paintPrintBands(QPainter& painter, const QRectF& area, std::span<const marking::BandColour> bands);

} // namespace quorbel::tools
