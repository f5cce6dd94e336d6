#pragma once
// Small pictures of a resistor's bands for the tool windows and the printed
// labels: a light grey body with the bands in the main window's colours,
// painted at any size and any device pixel ratio, so that they stay crisp on
// high-density screens and on paper.

#include "marking/band_colour.h"
#include "reading/palette.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <span>
#include <vector>

class QPainter;

namespace quorbel::tools {

// The main window's colour of a band; pink, which its rows lack, a light pink.
[[nodiscard]] QColor bandColour(marking::BandColour colour);

// Paints a body filling `area` with one band a colour, left to right; the
// last band (tolerance or TCR) set apart as on a real part.
void paintBands(QPainter& painter, const QRectF& area, std::span<const marking::BandColour> bands);

// The picture as a pixmap of `size` logical pixels at `devicePixelRatio`.
[[nodiscard]] QPixmap bandPixmap(std::span<const marking::BandColour> bands, QSize size, qreal devicePixelRatio);

// "полоса 1: коричневый, полоса 2: черный, ..."; for screen readers.
[[nodiscard]] QString bandsAccessibleName(std::span<const marking::BandColour> bands);
// "коричневый черный красный золотой"
[[nodiscard]] QString bandNamesText(std::span<const marking::BandColour> bands);

// A band picture as a control: takes no focus, but says its bands to a screen reader.
class BandPicture final : public QWidget {
    Q_OBJECT

public:
    explicit BandPicture(QWidget* parent);

    void setBands(std::vector<marking::BandColour> bands);
    [[nodiscard]] const std::vector<marking::BandColour>& bands() const { return m_bands; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<marking::BandColour> m_bands;
};

} // namespace quorbel::tools
