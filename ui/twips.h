#pragma once
// Layout tables give places and sizes in twips; windows are laid out in pixels
// at 96 dots per inch, 15 twips to the pixel, rounded to the nearest pixel.

#include <QRect>

namespace quorbel::ui {

[[nodiscard]] constexpr int twipsToPixels(int twips)
{
    return (2 * twips + 15) / 30;
}

[[nodiscard]] constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace quorbel::ui
