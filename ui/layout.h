#pragma once
// Where the main window's controls stand, in twips as the layout gives them;
// toPixels() is the one place they become pixels (15 twips a pixel at 96 dpi).

#include <QPoint>
#include <QRect>

#include <cmath>

namespace quorbel::ui {

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

[[nodiscard]] constexpr int twipsToPixels(int twips)
{
    // Twips that fall between two pixels go to the nearer one.
    return (twips + 7) / 15;
}

[[nodiscard]] inline QRect toPixels(const Twips& t)
{
    return {twipsToPixels(t.left), twipsToPixels(t.top), twipsToPixels(t.width), twipsToPixels(t.height)};
}

namespace layout {

inline constexpr Twips kClient{0, 0, 8430, 6105};
inline constexpr QPoint kClientOnScreenTwips{4305, 3600};

inline constexpr Twips kLabel1{1080, 360, 6495, 255};
inline constexpr Twips kLine1{1080, 645, 7560 - 1080, 15};
inline constexpr Twips kImage1{2520, 840, 3405, 705};
inline constexpr Twips kLabel2{1800, 1725, 3735, 255};
inline constexpr Twips kCombo1{5760, 1680, 735, 315};
inline constexpr Twips kShape1{240, 2040, 7935, 2535};
inline constexpr Twips kPol1{360, 3360, 8040 - 360, 15};
inline constexpr Twips kPol2{360, 4320, 8040 - 360, 15};
inline constexpr Twips kClear{3600, 4680, 1575, 255};
inline constexpr Twips kLabnom{1680, 5040, 2655, 375};
inline constexpr Twips kOtvt{4320, 5040, 6255, 375};
inline constexpr Twips kWarning{240, 5520, 7695, 495};
inline constexpr Twips kTks{240, 6480, 375, 375};
inline constexpr Twips kTimer{7080, 0, 1335, 255};

// Band slot k (1..6) over the resistor body.
[[nodiscard]] constexpr Twips slot(int k)
{
    return {3380 + 255 * (k - 1), 1005, 195, 375};
}
// Heading of row r (1..5); lab4 is a little wider.
[[nodiscard]] constexpr Twips heading(int r)
{
    return {360, 2280 + 480 * (r - 1), r == 4 ? 3255 : 3135, 255};
}
// Swatch in column c (0..11) of row r (1..5).
[[nodiscard]] constexpr Twips swatch(int r, int c)
{
    return {3720 + 360 * c, 2280 + 480 * (r - 1), 255, 255};
}

} // namespace layout
} // namespace quorbel::ui
