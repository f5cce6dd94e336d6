#pragma once
// Colour bands to a value and back, for 3 to 6 bands and any colour of the
// code, not only those the main window's rows offer: a third digit 0, pink
// (x 0,001), orange and yellow tolerances, black and green TCR.
//
// Band order, left to right: digits (two for 3 and 4 bands, three for 5 and
// 6), the multiplier, the tolerance (4 to 6 bands; three bands are ±20 %), the
// TCR (6 bands). A colour its place cannot hold is refused with a message that
// names the band: black, gold, silver or pink as the first digit; gold, silver
// or pink as any digit; a tolerance or TCR band of a colour that has none.

#include "marking/colour_code.h"
#include "marking/ohms.h"
#include "marking/outcome.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::marking {

inline constexpr int kMinBands = 3;
inline constexpr int kMaxBands = 6;

struct BandReading {
    std::vector<BandColour> bands;
    int digits = 0;   // the significant figures as the bands spell them: 47, 475
    int exponent = 0; // the multiplier's power of ten, -3..9
    Ohms value;
    Tolerance tolerance;
    std::optional<int> tcrPpm; // six bands only
};

[[nodiscard]] Outcome<BandReading> decodeBands(std::span<const BandColour> bands);
// The same into a reading of the caller's; the refusal, or empty.
[[nodiscard]] std::string decodeBands(std::span<const BandColour> bands, BandReading& reading);

// "коричневый черный красный золотой" or with commas: 3 to 6 colour names.
// Refused with a message naming the word that is no colour, or the band count.
[[nodiscard]] Outcome<std::vector<BandColour>> parseBandNames(std::string_view text);
// The same into a list of the caller's, which a long run of lines reuses;
// the refusal, or empty when the names were read.
[[nodiscard]] std::string parseBandNames(std::string_view text, std::vector<BandColour>& bands);
// The colour names in band order, separated by one blank.
[[nodiscard]] std::string bandNames(std::span<const BandColour> bands);

// The answer line exactly as the main window shows it, without its trailing
// blank: "1000 Ом ±5%", for six bands followed by a blank and "TKC = 50 ppm/C".
[[nodiscard]] std::string answerLine(const BandReading& reading, std::string_view decimalSeparator);
// The answer line appended to out.
void appendAnswerLine(std::string& out, const BandReading& reading, std::string_view decimalSeparator);
// The clipboard text: the answer line without the TCR.
[[nodiscard]] std::string answerText(const BandReading& reading, std::string_view decimalSeparator);
// The reading as the other texts write it, its value as valueLine does:
// "1 кОм ±5%", for six bands with the TCR after it.
[[nodiscard]] std::string readingLine(const BandReading& reading, std::string_view decimalSeparator);

// The reading's tolerance band is grey, which the standard reads as ±0,01 %.
[[nodiscard]] bool hasGreyTolerance(const BandReading& reading);
// "Примечание: ..." for a grey tolerance band.
[[nodiscard]] std::string greyToleranceNote(std::string_view decimalSeparator = ",");

// What a band count carries: the values with its number of significant figures
// and a multiplier from pink (x 0,001) to white (x 10^9).
[[nodiscard]] bool bandsCarry(int bandCount, Ohms value);

struct EncodeRequest {
    Ohms value;
    int bandCount = 4;                       // 3..6
    std::optional<Tolerance> tolerance;      // none: ±20 % for 3 bands, ±5 % for 4, ±1 % for 5 and 6
    std::optional<int> tcrPpm;               // six bands; none: 50 ppm/K
    std::string_view decimalSeparator = ","; // of the numbers in a refusal
};
// The default band count for a value: 4 when two significant figures carry
// it or it lies below what five bands carry (0,1 Ом), else 5.
[[nodiscard]] int defaultBandCount(Ohms value);
[[nodiscard]] Tolerance defaultTolerance(int bandCount);
inline constexpr int kDefaultTcrPpm = 50;

// The colours in band order. A value the band count cannot carry exactly is
// refused with a message giving the nearest values it can carry; a tolerance
// or TCR without a colour, or a tolerance on three bands other than ±20 %, is
// refused too.
[[nodiscard]] Outcome<std::vector<BandColour>> encodeBands(const EncodeRequest& request);

} // namespace quorbel::marking
