#include "ui/artwork.h"

#include "reading/palette.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace quorbel::ui {

namespace {

QColor qColour(reading::Rgb rgb)
{
    return {rgb.r, rgb.g, rgb.b};
}

// The mock-up is drawn in whole logical pixels only, so that every edge lands
// on device pixels at any integer ratio and no edge is blurred.
constexpr QRect kBodyInside{56, 11, 116, 25}; // x 56..171, y 11..35: the band slots' area
constexpr QRect kCapInside{41, 7, 14, 33};    // left cap, x 41..54, y 7..39; outlined at 40 and 55
constexpr int kLeadRow = 23;                  // the lead's middle row, level with the body's middle
constexpr int kLeadColumn = 13;               // the left lead's middle column as it runs down

// The picture is symmetric about the body's middle, which lies between
// columns 113 and 114.
QRect mirrored(const QRect& r)
{
    return {kResistorPictureWidth + 1 - r.x() - r.width(), r.y(), r.width(), r.height()};
}

// A filled rectangle in a one-pixel black outline lying just outside it,
// with the outline's corner pixels moved inwards when `rounded`.
void outlinedBox(QPainter& p, const QRect& inside, const QColor& fill, bool rounded)
{
    const QRect outer = inside.adjusted(-1, -1, 1, 1);
    p.fillRect(outer, Qt::black);
    p.fillRect(inside, fill);
    if (rounded) {
        for (const QPoint corner : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
            p.fillRect(QRect(corner, QSize(1, 1)), Qt::white);
        }
        for (const QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
            p.fillRect(QRect(corner, QSize(1, 1)), Qt::black);
        }
    }
}

// One lead, three pixels thick: a silver core between black edges, running
// from the cap outwards along kLeadRow and bending down to the bottom edge.
void leftLead(QPainter& p, const QColor& core)
{
    const int capOutline = kCapInside.left() - 1;
    const int bottom = kResistorPictureHeight - 1;
    p.fillRect(QRect(QPoint(kLeadColumn - 1, kLeadRow - 1), QPoint(capOutline - 1, kLeadRow + 1)), Qt::black);
    p.fillRect(QRect(QPoint(kLeadColumn - 1, kLeadRow - 1), QPoint(kLeadColumn + 1, bottom)), Qt::black);
    p.fillRect(QRect(QPoint(kLeadColumn, kLeadRow), QPoint(capOutline - 1, kLeadRow)), core);
    p.fillRect(QRect(QPoint(kLeadColumn, kLeadRow), QPoint(kLeadColumn, bottom)), core);
}

void paintResistor(QPainter& p)
{
    const QColor body = qColour(reading::kBlankSlot);
    const QColor leadCore = qColour(reading::colour(marking::BandColour::Silver).background);

    leftLead(p, leadCore);
    p.save();
    // Mirror about the body's middle for the right-hand lead.
    p.translate(kResistorPictureWidth + 1, 0);
    p.scale(-1, 1);
    leftLead(p, leadCore);
    p.restore();

    outlinedBox(p, kCapInside, body, true);
    outlinedBox(p, mirrored(kCapInside), body, true);
    // The body last: its outline is the inner side of each cap's outline.
    outlinedBox(p, kBodyInside, body, false);
}

// The icon is designed on a 32-unit square.
constexpr qreal kIconGrid = 32.0;

// The body: a middle part between two taller rounded caps, traced clockwise.
QPainterPath iconBodyPath()
{
    QPainterPath path;
    path.moveTo(6, 6);
    path.lineTo(8, 6);
    path.arcTo(QRectF(6, 6, 4, 4), 90, -90); // left cap's shoulder down to the middle
    path.lineTo(22, 8);
    path.arcTo(QRectF(22, 6, 4, 4), 180, -90); // right cap's shoulder
    path.lineTo(26, 6);
    path.arcTo(QRectF(23, 6, 6, 6), 90, -90);
    path.lineTo(29, 23);
    path.arcTo(QRectF(23, 20, 6, 6), 0, -90);
    path.lineTo(24, 26);
    path.arcTo(QRectF(22, 22, 4, 4), 270, -90);
    path.lineTo(10, 24);
    path.arcTo(QRectF(6, 22, 4, 4), 0, -90);
    path.lineTo(6, 26);
    path.arcTo(QRectF(3, 20, 6, 6), 270, -90);
    path.lineTo(3, 9);
    path.arcTo(QRectF(3, 6, 6, 6), 180, -90);
    path.closeSubpath();
    return path;
}

struct IconBand {
    qreal left;
    QColor colour;
};

void paintIcon(QPainter& p, int size)
{
    const qreal scale = size / kIconGrid;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(scale, scale);

    const QColor leadFill(160, 160, 160);
    const QColor leadEdge(90, 90, 90);
    const QColor bodyFill(233, 208, 160);
    const QColor bodyEdge(110, 78, 40);
    const IconBand bands[] = {
        {6, qColour(reading::colour(marking::BandColour::Brown).background)},
        {11, qColour(reading::colour(marking::BandColour::Black).background)},
        {15, qColour(reading::colour(marking::BandColour::Red).background)},
        {24, QColor(212, 165, 40)}, // gold as metal: the pale swatch colour would vanish on the body
    };
    // Edges are whole device pixels, at least one, so that small sizes stay sharp.
    const auto devicePixels = [scale](qreal units) { return std::max<qreal>(1.0, std::round(units * scale)) / scale; };
    const qreal leadEdgeWidth = devicePixels(0.5);
    const qreal outlineWidth = devicePixels(1.0);

    p.fillRect(QRectF(0, 14, kIconGrid, 4), leadFill);
    p.fillRect(QRectF(0, 14, kIconGrid, leadEdgeWidth), leadEdge);
    p.fillRect(QRectF(0, 18 - leadEdgeWidth, kIconGrid, leadEdgeWidth), leadEdge);

    const QPainterPath body = iconBodyPath();
    p.fillPath(body, bodyFill);
    p.save();
    p.setClipPath(body);
    for (const IconBand& band : bands) {
        const qreal left = std::round(band.left * scale) / scale;
        p.fillRect(QRectF(left, 0, devicePixels(2.0), kIconGrid), band.colour);
    }
    p.fillRect(QRectF(0, 10, kIconGrid, 2), QColor(255, 255, 255, 80)); // a gloss along the top
    // The outline lies inside the body's edge, so that straight edges stay on the pixel grid.
    p.strokePath(body, QPen(bodyEdge, 2 * outlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.restore();
}

} // namespace

QPixmap resistorPicture(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap picture(static_cast<int>(std::lround(kResistorPictureWidth * ratio)),
                    static_cast<int>(std::lround(kResistorPictureHeight * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    paintResistor(p);
    return picture;
}

QList<int> programIconSizes()
{
    return {16, 24, 32, 48, 64, 128, 256};
}

namespace {

QIcon iconUpTo(int largest)
{
    QIcon icon;
    for (const int size : programIconSizes()) {
        if (size > largest) {
            continue;
        }
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paintIcon(p, size);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon programIcon()
{
    return iconUpTo(programIconSizes().back());
}

QIcon programWindowIcon()
{
    return iconUpTo(kWindowIconLargest);
}

} // namespace quorbel::ui
