#include "tools/label_sheet.h"

#include "marking/bands.h"
#include "marking/rkm.h"
#include "marking/smd.h"
#include "tools/band_picture.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace quorbel::tools {

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Colours a person names right on a printed page: no metallic ink, so gold
// is a dark ochre and silver a mid grey with a hatch, violet a purple apart
// from pink.
QColor printColour(marking::BandColour colour)
{
    using marking::BandColour;
    // Indexed by the enumerator's value, so the order must follow BandColour. A colour added there
    // without an entry here would be zero and print black.
    constexpr std::array<QRgb, marking::kBandColourCount> kPrint{
        qRgb(0, 0, 0),       // black
        qRgb(120, 66, 18),   // brown
        qRgb(215, 0, 0),     // red
        qRgb(255, 128, 0),   // orange
        qRgb(255, 225, 0),   // yellow
        qRgb(0, 150, 40),    // green
        qRgb(0, 80, 210),    // blue
        qRgb(112, 40, 160),  // violet
        qRgb(128, 128, 128), // grey
        qRgb(255, 255, 255), // white
        qRgb(165, 165, 165), // silver
        qRgb(176, 128, 20),  // gold
        qRgb(255, 150, 190), // pink
    };
    return QColor(kPrint[static_cast<std::size_t>(colour)]);
}

// The largest pixel size up to `most` at which `text` fits `width` on the painter's device.
int fittingSize(const QPainter& painter, QFont font, const QString& text, qreal width, int most)
{
    // Scales by the ratio of widths, then measures again, as type does not scale exactly: from 40,
    // a text 500 wide in a width of 300 goes to 24. Taking at least 1 off each time makes the loop
    // end; at size 1 it stops even if the text is still too wide.
    int size = std::max(1, most);
    font.setPixelSize(size);
    qreal advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    while (size > 1 && advance > width) {
        size = std::max(1, std::min(size - 1, static_cast<int>(size * width / advance)));
        font.setPixelSize(size);
        advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    }
    return size;
}

// The colour names in two halves, for a label too narrow for them on one line.
QStringList namesInTwo(const QString& names)
{
    QStringList words = names.split(QLatin1Char(' '));
    // Rounded up, so the first line gets the odd word: five names split into three and two.
    const auto half = (words.size() + 1) / 2;
    return {words.mid(0, half).join(QLatin1Char(' ')), words.mid(half).join(QLatin1Char(' '))};
}

} // namespace

QString labelCodesLine(const log::LogEntry& entry)
{
    const auto reading = marking::decodeBands(entry.bands);
    if (!reading) {
        return {};
    }
    QString line = QStringLiteral("RKM: ") +
                   fromStd(marking::rkmText(reading->value, entry.bands.size() >= 5 ? 3 : 2, reading->tolerance));
    QStringList smd;
    for (const marking::SmdCode& code : marking::smdCodes(reading->value)) {
        smd << fromStd(code.code);
    }
    if (!smd.isEmpty()) {
        line += QStringLiteral("   SMD: ") + smd.join(QStringLiteral(", "));
    }
    return line;
}

void paintPrintBands(QPainter& painter, const QRectF& area, std::span<const marking::BandColour> bands)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal h = area.height();
    const qreal w = area.width();
    const qreal line = std::max(1.0, h / 24);
    painter.setPen(QPen(QColor(90, 90, 90), std::max(1.0, h / 12)));
    painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    const QRectF body = area.adjusted(w * 0.08, h * 0.05, -w * 0.08, -h * 0.05);
    QPainterPath outline;
    outline.addRoundedRect(body, h * 0.25, h * 0.25);
    painter.setPen(QPen(Qt::black, line));
    painter.setBrush(QColor(196, 218, 240)); // a pale blue body: apart from gold, silver and white
    painter.drawPath(outline);
    const auto count = static_cast<qreal>(bands.size());
    // Besides one pitch a band, 1.5 more cover the margins and the gap before the last band. For
    // five bands on a body 650 wide the pitch is 100: the bands, 70 wide each, start at 45, 145,
    // 245, 345 and 525, leaving 55 at the right.
    const qreal pitch = body.width() / (count + 1.5);
    const qreal bandWidth = pitch * 0.7;
    painter.setClipPath(outline);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        qreal x = body.left() + pitch * (0.45 + static_cast<qreal>(i));
        // From four bands on the last one stands apart, which shows the end to read from; three
        // bands keep an even pitch.
        if (i + 1 == bands.size() && bands.size() > 3) {
            x += pitch * 0.8;
        }
        // Reaches past the body at top and bottom, so that the clip cuts off the band's own
        // horizontal edges and only its sides show.
        const QRectF band(x, body.top() - line, bandWidth, body.height() + 2 * line);
        painter.setPen(QPen(Qt::black, line));
        painter.setBrush(printColour(bands[i]));
        painter.drawRect(band);
        if (bands[i] == marking::BandColour::Silver) {
            // The pattern brush paints only its lines, so the grey fill from the first drawing
            // shows between them.
            painter.setBrush(QBrush(QColor(90, 90, 90), Qt::BDiagPattern));
            painter.drawRect(band);
        }
    }
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, line));
    painter.setBrush(Qt::NoBrush);
    // Drawn again because the bands have covered the inner half of the outline; the clip is off by
    // now, or it would cut the outer half.
    painter.drawPath(outline);
    painter.restore();
}

namespace {

// Type no smaller than this is read without a magnifier on a label.
constexpr qreal kLeastNotePoints = 6;

// `text` broken into lines of `width` on `device`, at any character where a
// word is longer than the line.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, qreal width, QPaintDevice* device)
        : m_layout(text, font, device), m_width(width)
    {
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        m_layout.endLayout();
        m_height = y;
    }

    [[nodiscard]] qreal height() const { return m_height; }

    // Drawn from `topLeft`, as many lines as `room` holds; when the text takes
    // more, the last line held ends with «…».
    void draw(QPainter& painter, const QPointF& topLeft, qreal room) const
    {
        int lines = 0;
        while (lines < m_layout.lineCount() &&
               m_layout.lineAt(lines).position().y() + m_layout.lineAt(lines).height() <= room + 0.01) {
            ++lines;
        }
        if (lines == m_layout.lineCount()) {
            m_layout.draw(&painter, topLeft);
            return;
        }
        for (int i = 0; i + 1 < lines; ++i) {
            m_layout.lineAt(i).draw(&painter, topLeft);
        }
        if (lines == 0) {
            return;
        }
        const QTextLine last = m_layout.lineAt(lines - 1);
        const QFontMetricsF metrics(m_layout.font(), painter.device());
        const QString rest = m_layout.text().mid(last.textStart());
        painter.setFont(m_layout.font());
        painter.drawText(topLeft + QPointF(0, last.position().y() + last.ascent()),
                         metrics.elidedText(rest, Qt::ElideRight, m_width));
    }

private:
    QTextLayout m_layout;
    qreal m_width;
    qreal m_height = 0;
};

} // namespace

void paintLabel(QPainter& painter, const QRectF& cell, const log::LogEntry& entry)
{
    const qreal pad = std::min(cell.width(), cell.height()) * 0.07;
    const QRectF inner = cell.adjusted(pad, pad, -pad, -pad);
    const QString value = fromStd(entry.answer);
    const QString names = bandNamesText(entry.bands);
    const QString codes = labelCodesLine(entry);
    const QString note = fromStd(entry.note);
    QFont font = painter.font();
    font.setBold(false);

    // Heights in units of one line of small type: the value 1.5, the picture 2.
    const auto headUnits = [&](int nameLines) { return 3.5 + nameLines + (codes.isEmpty() ? 0 : 1); };
    const auto layout = [&](int nameLines) {
        return inner.height() / (headUnits(nameLines) + (note.isEmpty() ? 0 : 1));
    };
    // Small type no larger than 9 pt, the value no larger than 14 pt.
    const qreal perPoint = painter.device()->logicalDpiY() / 72.0;
    const auto smallType = [&](qreal lineUnit) { return static_cast<int>(std::min(lineUnit * 0.8, 9 * perPoint)); };
    qreal unit = layout(1);
    QStringList nameLines{names};
    const int wanted = smallType(unit);
    if (fittingSize(painter, font, names, inner.width(), wanted) < wanted * 0.7) {
        nameLines = namesInTwo(names);
        unit = layout(2);
    }
    const double head = headUnits(static_cast<int>(nameLines.size()));

    // The note takes the room below the rest, wrapped, at 6 pt or more: the
    // rest shrinks as much as the note needs, down to where its own small
    // type would be smaller than the note's; the note is cut only then.
    std::optional<WrappedText> wrapped;
    qreal noteRoom = 0;
    if (!note.isEmpty()) {
        const int least = static_cast<int>(std::ceil(kLeastNotePoints * perPoint));
        const auto sized = [&](int pixels) {
            QFont f = font;
            f.setPixelSize(pixels);
            return f;
        };
        const auto wrap = [&](int pixels) { return WrappedText(note, sized(pixels), inner.width(), painter.device()); };
        const qreal needed = wrap(least).height();
        const qreal leastUnit = std::min(unit, least / 0.8);
        unit = std::clamp((inner.height() - needed) / head, leastUnit, unit);
        noteRoom = inner.height() - unit * head;
        // The largest size up to the small type's that the room holds.
        int low = least;
        int high = std::max(least, smallType(unit));
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (wrap(mid).height() <= noteRoom) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        wrapped.emplace(note, sized(low), inner.width(), painter.device());
    }
    const int small = smallType(unit);

    qreal y = inner.top();
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(
        fittingSize(painter, bold, value, inner.width(), static_cast<int>(std::min(unit * 1.5 * 0.8, 14 * perPoint))));
    painter.setPen(Qt::black);
    painter.setFont(bold);
    painter.drawText(QRectF(inner.left(), y, inner.width(), unit * 1.5), Qt::AlignLeft | Qt::AlignVCenter, value);
    y += unit * 1.5;
    paintPrintBands(painter, QRectF(inner.left(), y + unit * 0.15, std::min(inner.width(), unit * 9), unit * 1.7),
                    entry.bands);
    y += unit * 2;
    QStringList rest = nameLines;
    if (!codes.isEmpty()) {
        rest << codes;
    }
    // The colour names in one size, whether on one line or two.
    int namesSize = small;
    for (const QString& text : nameLines) {
        namesSize = std::min(namesSize, fittingSize(painter, font, text, inner.width(), small));
    }
    for (const QString& text : rest) {
        QFont f = font;
        f.setPixelSize(nameLines.contains(text) ? namesSize : fittingSize(painter, font, text, inner.width(), small));
        painter.setFont(f);
        painter.drawText(QRectF(inner.left(), y, inner.width(), unit), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += unit;
    }
    if (wrapped) {
        // In the middle of its room, as the lines above stand in theirs.
        const qreal shown = std::min(wrapped->height(), noteRoom);
        wrapped->draw(painter, QPointF(inner.left(), y + (noteRoom - shown) / 2), noteRoom);
    }
}

bool paintLabelSheets(QPagedPaintDevice& device, int resolution, const LabelSheet& sheet, int first,
                      std::span<const log::LogEntry> entries)
{
    QPainter painter(&device);
    if (!painter.isActive()) {
        return false;
    }
    // The sheet's millimetres from the paper's corner; the painter starts at the printable area's.
    const QPageLayout layout = device.pageLayout();
    const QPointF origin = layout.paintRectPixels(resolution).topLeft() - layout.fullRectPixels(resolution).topLeft();
    const qreal perMm = resolution / 25.4;
    painter.translate(-origin);
    const int perSheet = sheet.columns * sheet.rows;
    int position = std::clamp(first, 0, perSheet - 1);
    for (std::size_t i = 0; i < entries.size(); ++i, ++position) {
        if (position == perSheet) {
            device.newPage();
            position = 0;
        }
        const int column = position % sheet.columns;
        const int row = position / sheet.columns;
        const QRectF cell((sheet.left + sheet.pitchX * column) * perMm, (sheet.top + sheet.pitchY * row) * perMm,
                          sheet.width * perMm, sheet.height * perMm);
        painter.setPen(QPen(QColor(190, 190, 190), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
        paintLabel(painter, cell, entries[i]);
    }
    return true;
}

} // namespace quorbel::tools
