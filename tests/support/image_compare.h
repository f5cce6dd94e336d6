#pragma once
// Comparing what was drawn: two images of one size, pixel by pixel.

#include <QImage>
#include <QPoint>

#include <cstdlib>
#include <optional>

namespace quorbel::test {

// The first pixel where `a` and `b` differ by more than a step of
// antialiasing in any channel (antialiased corners may round one step apart;
// a row out of place or out of date differs by far more), or none.
[[nodiscard]] inline std::optional<QPoint> firstDifference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size()) {
        return QPoint(-1, -1);
    }
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8 ||
                std::abs(qBlue(p) - qBlue(q)) > 8) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

} // namespace quorbel::test
