/*
 * Draws coloured bands on a resistor body and puts the same bands into words. paintBands does the
 * drawing, with its sizes taken from the rectangle it is given; bandPixmap and
 * BandPicture::paintEvent both call it, so a pixmap and a widget share one look. BandPicture holds
 * the bands it was last given, and setBands renews the accessible name along with the repaint so
 * that the two agree.
 */
#include "tools/band_picture.h"

#include "marking/colour_code.h"

#include "reading/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace quorbel::tools {

QColor bandColour(marking::BandColour colour)
{
    if (colour == marking::BandColour::Pink) {
        return {255, 170, 200};
    }
    const reading::Rgb rgb = quorbel::reading::colour(colour).background;
    return {rgb.r, rgb.g, rgb.b};
}

void paintBands(QPainter& painter, const QRectF& area, std::span<const marking::BandColour> bands)
{
    // Pairs with restore() at the end, so the caller's pen, brush, clip and render hints survive.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal h = area.height();
    const qreal w = area.width();
    // Leads across the whole width, the body over them.
    painter.setPen(QPen(QColor(90, 90, 90), std::max(1.0, h / 12)));
    painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    // At 150 by 36 the body is 120 wide and about 30 high, which leaves 15 of lead bare at either
    // end.
    const QRectF body = area.adjusted(w * 0.1, h * 0.08, -w * 0.1, -h * 0.08);
    QPainterPath outline;
    outline.addRoundedRect(body, h * 0.25, h * 0.25);
    painter.setPen(QPen(Qt::black, std::max(1.0, h / 20)));
    painter.setBrush(QColor(reading::kBlankSlot.r, reading::kBlankSlot.g, reading::kBlankSlot.b));
    painter.drawPath(outline);

    const auto count = static_cast<qreal>(bands.size());
    if (count > 0) {
        // Bands evenly along the body; the last stands apart after a gap.
        const qreal pitch = body.width() / (count + 1.5);
        // Four bands on a body 120 wide: the pitch is 120 / 5.5, about 21.8. The last band starts
        // at 3.5 + 0.8 = 4.3 pitches and ends at 4.9, still inside the 5.5.
        const qreal bandWidth = pitch * 0.6;
        painter.setClipPath(outline);
        for (std::size_t i = 0; i < bands.size(); ++i) {
            qreal x = body.left() + pitch * (0.5 + static_cast<qreal>(i));
            // Three bands or fewer stay evenly spaced.
            if (i + 1 == bands.size() && bands.size() > 3) {
                x += pitch * 0.8;
            }
            const QRectF band(x, body.top(), bandWidth, body.height());
            painter.fillRect(band, bandColour(bands[i]));
            painter.setPen(QPen(QColor(0, 0, 0, 90), 0));
            painter.drawLine(band.topLeft(), band.bottomLeft());
            painter.drawLine(band.topRight(), band.bottomRight());
        }
        painter.setClipping(false);
        // The bands have covered the inner half of the outline's stroke, so it is drawn again,
        // without a brush that would fill over them.
        painter.setPen(QPen(Qt::black, std::max(1.0, h / 20)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }
    painter.restore();
}

QPixmap bandPixmap(std::span<const marking::BandColour> bands, QSize size, qreal devicePixelRatio)
{
    // Allocated in device pixels, 300 by 72 for 150 by 36 at ratio 2; with the ratio set before
    // painting, paintBands still works in logical pixels.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintBands(painter, QRectF(QPointF(0, 0), QSizeF(size)), bands);
    return pixmap;
}

QString bandsAccessibleName(std::span<const marking::BandColour> bands)
{
    QStringList parts;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::string_view name = marking::colourName(bands[i]);
        parts << QStringLiteral("полоса %1: %2")
                     .arg(i + 1)
                     .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    return parts.join(QStringLiteral(", "));
}

QString bandNamesText(std::span<const marking::BandColour> bands)
{
    QStringList parts;
    for (const marking::BandColour band : bands) {
        const std::string_view name = marking::colourName(band);
        parts << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return parts.join(QLatin1Char(' '));
}

BandPicture::BandPicture(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(sizeHint());
}

void BandPicture::setBands(std::vector<marking::BandColour> bands)
{
    m_bands = std::move(bands);
    setAccessibleName(m_bands.empty() ? QStringLiteral("полос нет") : bandsAccessibleName(m_bands));
    update();
}

QSize BandPicture::sizeHint() const
{
    return {150, 36};
}

void BandPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (!m_bands.empty()) {
        paintBands(painter, QRectF(rect()), m_bands);
    }
}

} // namespace quorbel::tools
