/*
 * Finds which IEC 60063 series a resistance belongs to, its neighbours in a series and how far off
 * they are, in integer arithmetic. A value is reduced to its significant figures at the series'
 * width and looked up in a one-decade table, so one table serves every power of ten; nearest
 * brings the decade back in to find the values on either side. Series enumerators double as bit
 * numbers and as indexes into the names, so masks from seriesMask and seriesForTolerance can be
 * combined directly.
 */
#include "marking/series.h"

#include <algorithm>

namespace quorbel::marking {

namespace {

// The values of IEC 60063, one decade each.
constexpr std::array<int, 3> kE3{10, 22, 47};
// Each table must be ascending: inSeries searches it by halves, and nearest stops at the first
// value not below the one asked. The digits per value must agree with seriesFigures, two up to E24
// and three from E48.
constexpr std::array<int, 6> kE6{10, 15, 22, 33, 47, 68};
constexpr std::array<int, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<int, 48> kE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                                   215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                                   464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> kE96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                                   147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                                   215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                   316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                                   464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                                   681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126, 127, 129,
    130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160, 162, 164, 165, 167,
    169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218,
    221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284,
    287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361, 365, 370,
    374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481,
    487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626,
    634, 642, 649, 657, 665, 673, 681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816,
    825, 835, 845, 856, 866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// 64 bits run out: a difference of 1 GΩ is 10^15 microohms, and the factor 10000 in deviation
// makes it 10^19, above the signed limit of about 9.2 x 10^18.
__extension__ using Wide = __int128;

// The value's significant figures scaled to `figures` digits; none when it
// has more figures than that.
std::optional<int> figuresOf(Ohms value, int figures)
{
    const Significand s = significand(value);
    // Zero has to leave here: multiplied by ten it stays zero, and the padding loop below would
    // not end.
    if (s.digits <= 0) {
        return std::nullopt;
    }
    std::int64_t limit = 1;
    for (int i = 0; i < figures; ++i) {
        limit *= 10;
    }
    std::int64_t digits = s.digits;
    if (digits >= limit) {
        return std::nullopt;
    }
    // Pads with zeros up to the width: 47 at three figures becomes 470 and stops, as 4700 would
    // pass 1000. At two figures 475 has already been turned down above.
    while (digits * 10 < limit) {
        digits *= 10;
    }
    return static_cast<int>(digits);
}

// The power of ten of the value's first figure: 4,7 кОм gives 3.
int magnitude(Ohms value)
{
    const Significand s = significand(value);
    int count = 0;
    for (std::int64_t d = s.digits; d > 0; d /= 10) {
        ++count;
    }
    return s.exponent + count - 1;
}

// The sign of digits x 10^exponent - value.
int compare(int digits, int exponent, Ohms value)
{
    Wide left = digits;
    Wide right = value.micro;
    // value is in microohms, hence the 6. For a negative power the other side is multiplied
    // instead of dividing this one, so nothing is rounded. 47 with exponent 2 gives 47 x 10^8,
    // equal to 4.7 kΩ in microohms.
    for (int p = exponent + 6; p > 0; --p) {
        left *= 10;
    }
    for (int p = exponent + 6; p < 0; ++p) {
        right *= 10;
    }
    return left < right ? -1 : (left > right ? 1 : 0);
}

std::int64_t deviation(Ohms from, Ohms to)
{
    // (to - from) / from in hundredths of a per cent, half away from zero.
    const Wide num = (static_cast<Wide>(to.micro) - from.micro) * 10000;
    const Wide den = from.micro;
    const Wide magnitudeNum = num < 0 ? -num : num;
    // Adding den before dividing by 2 x den rounds the magnitude, and the sign goes back on
    // afterwards, so both directions round alike. From 4.8 kΩ to 4.7 kΩ is 208.33 and gives -208.
    const Wide rounded = (2 * magnitudeNum + den) / (2 * den);
    return static_cast<std::int64_t>(num < 0 ? -rounded : rounded);
}

} // namespace

std::string_view seriesName(Series series)
{
    static constexpr std::array<std::string_view, 7> kNames{"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
    return kNames[static_cast<std::size_t>(series)];
}

std::optional<Series> parseSeriesName(std::string_view text)
{
    // The capital and the small Cyrillic letter both take two bytes, so one length removes either.
    // The rest must match the digits of a name exactly: "E024" is no series.
    if (text.starts_with("Е") || text.starts_with("е")) { // Cyrillic
        text.remove_prefix(std::string_view("Е").size());
    } else if (text.starts_with('E') || text.starts_with('e')) {
        text.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    for (const Series series : kAllSeries) {
        if (seriesName(series).substr(1) == text) {
            return series;
        }
    }
    return std::nullopt;
}

std::span<const int> seriesValues(Series series)
{
    switch (series) {
    case Series::E3: return kE3;
    case Series::E6: return kE6;
    case Series::E12: return kE12;
    case Series::E24: return kE24;
    case Series::E48: return kE48;
    case Series::E96: return kE96;
    case Series::E192: return kE192;
    }
    return {};
}

int seriesFigures(Series series)
{
    // Relies on the enumerators rising from E3 to E192.
    return series >= Series::E48 ? 3 : 2;
}

bool inSeries(Series series, Ohms value)
{
    // 470 Ω gives 47 and is found in E24. For E96 it gives 470, which falls between 464 and 475
    // and is missed, while E192 has it.
    const auto digits = figuresOf(value, seriesFigures(series));
    return digits && std::ranges::binary_search(seriesValues(series), *digits);
}

unsigned seriesMask(Ohms value)
{
    unsigned mask = 0;
    for (const Series series : kAllSeries) {
        if (inSeries(series, value)) {
            mask |= 1U << static_cast<unsigned>(series);
        }
    }
    return mask;
}

Outcome<Nearest> nearest(Series series, Ohms value, std::string_view decimalSeparator)
{
    if (value.micro <= 0) {
        return Outcome<Nearest>::refused("У нулевого сопротивления нет ближайших номиналов ряда.");
    }
    if (inSeries(series, value)) {
        return Outcome<Nearest>::ok(Nearest{true, std::nullopt, std::nullopt});
    }
    const std::span<const int> values = seriesValues(series);
    const int figures = seriesFigures(series);
    // For 4.8 kΩ in E24 the magnitude is 3 and the decade 2, so the table reads as 1.0 to 9.1 kΩ,
    // and the loop below ends with 47 and 51, that is 4.7 and 5.1 kΩ.
    const int decade = magnitude(value) - (figures - 1); // exponent of the decade's values
    // The value lies between two neighbours: within its decade, or the last of
    // the decade below and the first of the next one.
    int belowDigits = values.back();
    int belowDecade = decade - 1;
    int aboveDigits = values.front();
    int aboveDecade = decade + 1;
    // When no value of the table reaches the one asked, above keeps the first of the next decade:
    // 950 Ω in E24 is past 910 Ω and gets 1 kΩ.
    for (const int v : values) {
        if (compare(v, decade, value) < 0) {
            belowDigits = v;
            belowDecade = decade;
        } else {
            aboveDigits = v;
            aboveDecade = decade;
            break;
        }
    }
    const std::optional<Ohms> below = fromDigits(belowDigits, belowDecade);
    const std::optional<Ohms> above = fromDigits(aboveDigits, aboveDecade);
    // One neighbour that fromDigits cannot give refuses the whole answer, so a successful result
    // that is not exact has both sides set.
    if (!below || !above) {
        return Outcome<Nearest>::refused("Ближайшие номиналы ряда ищутся для номиналов от " +
                                         valueLine(milliohms(1), decimalSeparator) + " до " +
                                         valueLine(Ohms::fromMicro(kMaxMicroohms), decimalSeparator) + ".");
    }
    Nearest result;
    result.below = NearValue{*below, deviation(value, *below)};
    result.above = NearValue{*above, deviation(value, *above)};
    return Outcome<Nearest>::ok(result);
}

std::string deviationText(std::int64_t hundredths, std::string_view decimalSeparator)
{
    return decimalText(hundredths, -2, {decimalSeparator, true}) + "%";
}

std::string deviationText(Ohms asked, Ohms near, std::string_view decimalSeparator)
{
    const std::int64_t hundredths = deviation(asked, near);
    if (hundredths != 0 || asked == near || asked.micro <= 0) {
        return deviationText(hundredths, decimalSeparator);
    }
    // |near - asked| / asked x 100 %, shown to the place of its second significant figure.
    const Wide num =
        static_cast<Wide>(near.micro > asked.micro ? near.micro - asked.micro : asked.micro - near.micro) * 100;
    const Wide den = asked.micro;
    int places = 2;
    Wide scale = 100;
    Wide rounded = 0;
    // Reached when two different values round to a deviation of zero and would read as equal. Each
    // round adds a decimal place until two figures show: from 1 MΩ to 1.000023 MΩ is 0.0023 %, so
    // three places give 2, four give 23, and the loop stops.
    while (rounded < 10 && places < 30) {
        ++places;
        scale *= 10;
        rounded = ((2 * num * scale) + den) / (2 * den);
    }
    // Two figures, so below 100 whatever the places.
    const Decimal size{std::to_string(static_cast<std::int64_t>(rounded)), -places};
    return decimalText(size, {decimalSeparator, true}, near < asked) + "%";
}

Outcome<std::vector<std::string>> nearestLines(Series series, Ohms value, std::string_view decimalSeparator)
{
    using Result = Outcome<std::vector<std::string>>;
    const auto found = nearest(series, value, decimalSeparator);
    if (!found) {
        return Result::refused(found.message);
    }
    if (found->exact) {
        return Result::ok({valueLine(value, decimalSeparator) + " " + deviationText(0, decimalSeparator)});
    }
    std::vector<std::string> lines;
    // The text is worked out from the two values, not from the stored deviation, which may have
    // rounded to zero for a very close neighbour.
    for (const NearValue& side : {*found->below, *found->above}) {
        lines.push_back(valueLine(side.value, decimalSeparator) + " " +
                        deviationText(value, side.value, decimalSeparator));
    }
    return Result::ok(std::move(lines));
}

unsigned seriesForTolerance(Tolerance tolerance)
{
    const auto bit = [](Series s) { return 1U << static_cast<unsigned>(s); };
    const int h = tolerance.hundredths;
    // The limits go from wide to tight and the first one reached decides, so a tolerance between
    // two steps takes the tighter one: 3 % calls for E48. From 1 % to below 2 % two series are
    // called for, and E3 is never among the results.
    if (h >= 2000) {
        return bit(Series::E6);
    }
    if (h >= 1000) {
        return bit(Series::E12);
    }
    if (h >= 500) {
        return bit(Series::E24);
    }
    if (h >= 200) {
        return bit(Series::E48);
    }
    if (h >= 100) {
        return bit(Series::E96) | bit(Series::E24);
    }
    return bit(Series::E192);
}

bool isPreferred(Ohms value, Tolerance tolerance)
{
    // One common bit is enough: 470 Ω at 1 % is preferred through E24, although E96 lacks it.
    return (seriesMask(value) & seriesForTolerance(tolerance)) != 0;
}

} // namespace quorbel::marking
