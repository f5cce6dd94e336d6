/*
 * Converts band colours to a resistance reading and back, reads and writes colour names, and
 * builds the answer texts. Decoding walks the bands from left to right and ends in an exact value
 * in micro-ohms; encoding checks the request first and then splits the value into figures and a
 * power of ten. Both rely on figuresFor for the place of the multiplier, and encoding relies on
 * bandsCarry for the values a band count can hold. Refusals are Russian messages: the overloads
 * that fill a caller's object return them as a string, empty on success, and the others wrap them
 * in an Outcome.
 */
#include "marking/bands.h"

#include "marking/value_text.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorbel::marking {

namespace {

// The result is also the zero-based index of the multiplier band, with the tolerance band right
// after it: 2 and 3 for four bands, 3 and 4 for five or six.
int figuresFor(int bandCount)
{
    return bandCount >= 5 ? 3 : 2;
}

// `number` counts from 1, as the user counts the bands, so callers add one to their index.
std::string band(int number, BandColour colour)
{
    return "Полоса " + std::to_string(number) + " (" + std::string(colourName(colour)) + ")";
}

std::optional<BandColour> multiplierColour(int exponent)
{
    for (const ColourCode& entry : kColourCode) {
        if (entry.exponent == exponent) {
            return entry.colour;
        }
    }
    return std::nullopt;
}

// An n of zero or less gives 1, not a fraction, so callers shift exponents by 6 into micro-ohms
// first: pink's -3 becomes 3. From n = 19 the result no longer fits in 64 bits.
std::int64_t pow10(int n)
{
    std::int64_t value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

// One test is enough for the Russian plural because counts run from 3 to 6: 3 and 4 take one form,
// 5 and 6 the other.
std::string bandCountWords(int count)
{
    return std::to_string(count) + (count <= 4 ? " полосы" : " полос");
}

// The main window's value and the tolerance: "4,7 кОм ±5%".
void appendValueAndTolerance(std::string& out, const BandReading& reading, std::string_view separator)
{
    appendValueText(out, reading.digits, reading.exponent, separator);
    out += ' ';
    appendToleranceText(out, reading.tolerance, separator);
}

constexpr int kLowestExponent = -3; // pink
constexpr int kHighestExponent = 9; // white

// The smallest value a band count carries: its first figure times pink, in micro-ohms.
std::int64_t lowestCarried(int figures)
{
    // Two figures give 10 x 10^3 micro-ohms, which is 0.01 ohm; three give 100 x 10^3, which is
    // 0.1 ohm.
    return pow10(figures - 1) * pow10(kLowestExponent + 6);
}

} // namespace

// Fills `reading` as it goes, so after a refusal it holds a mix of new and earlier values; use it
// only when the returned string is empty.
std::string decodeBands(std::span<const BandColour> bands, BandReading& reading)
{
    const int count = static_cast<int>(bands.size());
    if (count < kMinBands || count > kMaxBands) {
        return "Ожидается от 3 до 6 полос, а задано " + std::to_string(count) + ".";
    }
    const int figures = figuresFor(count);
    reading.bands.assign(bands.begin(), bands.end());
    reading.digits = 0;
    for (int i = 0; i < figures; ++i) {
        const ColourCode& entry = code(bands[static_cast<std::size_t>(i)]);
        if (!entry.digit) {
            return band(i + 1, entry.colour) + " не может быть цифрой: цифры — от черного (0) до белого (9).";
        }
        // Zero is refused in the first place only; later figures may be black.
        if (i == 0 && *entry.digit == 0) {
            return band(1, entry.colour) +
                   " не может быть первой цифрой: первая цифра — от коричневого (1) до белого (9).";
        }
        // Yellow, violet gives 4, then 47. With a red multiplier, exponent 2, the value becomes 47
        // x 10^8 micro-ohms, or 4700 ohms.
        reading.digits = (10 * reading.digits) + *entry.digit;
    }
    // Unlike the figure, tolerance and TCR places, this one refuses no colour, so the exponent is
    // read without a test.
    reading.exponent = *code(bands[static_cast<std::size_t>(figures)]).exponent;
    reading.tolerance = kNoBandTolerance;
    if (count >= 4) {
        const ColourCode& entry = code(bands[static_cast<std::size_t>(figures) + 1]);
        if (!entry.tolerance) {
            return band(figures + 2, entry.colour) + " не может быть полосой допуска: у этого цвета нет допуска.";
        }
        reading.tolerance = *entry.tolerance;
    }
    // The caller may reuse one reading for many lines; without the reset a TCR from an earlier
    // six-band reading would show up in this one.
    reading.tcrPpm.reset();
    if (count == 6) {
        const ColourCode& entry = code(bands[5]);
        if (!entry.tcrPpm) {
            return band(6, entry.colour) + " не может быть полосой ТКС: у этого цвета нет ТКС.";
        }
        reading.tcrPpm = *entry.tcrPpm;
    }
    // pink (10^-3) to white (10^9): 10^3 to 10^15 micro-ohms, and 999 of those is held.
    reading.value = Ohms::fromMicro(reading.digits * pow10(reading.exponent + 6));
    return {};
}

Outcome<BandReading> decodeBands(std::span<const BandColour> bands)
{
    BandReading reading;
    std::string refusal = decodeBands(bands, reading);
    if (!refusal.empty()) {
        return Outcome<BandReading>::refused(std::move(refusal));
    }
    return Outcome<BandReading>::ok(std::move(reading));
}

namespace {

// All four separators are ASCII, and the bytes of a Cyrillic letter in UTF-8 are 0x80 or above, so
// a name is never split inside a letter.
bool separatesNames(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

// Where the name from pos ends. Names are read a line each from lists of
// thousands, so sixteen bytes are passed at a time, where the machine can,
// while none of them is below ';' + 1 (every separator is, no letter of a
// name is).
std::size_t nameEnd(std::string_view text, std::size_t pos)
{
#if defined(__SSE2__)
    const __m128i above = _mm_set1_epi8(';' + 1);
    // Only full blocks of sixteen are loaded, so nothing past the end of `text` is read; the byte
    // loop below takes the rest.
    while (pos + 16 <= text.size()) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        // x >= ';' + 1, unsigned, where max(x, ';' + 1) is x.
        const auto letters = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(x, above), x)));
        if (letters != 0xFFFFU) {
            // Bit k of the mask is set when byte k is above ';', so the run of ones from the
            // bottom is the number of bytes to pass: 3 for "red blue". The byte reached may be a
            // digit or a hyphen rather than a separator, which is why the byte loop still decides
            // where the name ends.
            pos += static_cast<std::size_t>(std::countr_one(letters));
            break;
        }
        pos += 16;
    }
#endif
    while (pos < text.size() && !separatesNames(text[pos])) {
        ++pos;
    }
    return pos;
}

} // namespace

// The list is cleared first but keeps the names read before a refusal, so it is valid only when
// the returned string is empty.
std::string parseBandNames(std::string_view text, std::vector<BandColour>& bands)
{
    bands.clear();
    std::size_t pos = 0;
    for (;;) {
        // Skips whole runs, so a comma with a blank is one gap, and separators at either end of
        // the text do no harm.
        while (pos < text.size() && separatesNames(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            break;
        }
        const std::size_t end = nameEnd(text, pos);
        const std::string_view word = text.substr(pos, end - pos);
        const std::optional<BandColour> colour = parseColourName(word);
        if (!colour) {
            return quotedText(word) + " — не цвет полосы: ожидаются названия цветов по-русски или по-английски, "
                                      "например коричневый, черный, красный, золотой.";
        }
        // Tested after the word is known to be a colour, so a seventh word that is none gets the
        // message naming it. The list never grows past six.
        if (bands.size() == static_cast<std::size_t>(kMaxBands)) {
            return "Задано больше 6 цветов: ожидается от 3 до 6 полос.";
        }
        bands.push_back(*colour);
        pos = end;
    }
    // Empty text, or text of separators alone, ends up here with a count of 0.
    if (bands.size() < static_cast<std::size_t>(kMinBands)) {
        return "Задано цветов: " + std::to_string(bands.size()) + "; ожидается от 3 до 6 полос.";
    }
    return {};
}

Outcome<std::vector<BandColour>> parseBandNames(std::string_view text)
{
    std::vector<BandColour> bands;
    std::string refusal = parseBandNames(text, bands);
    if (!refusal.empty()) {
        return Outcome<std::vector<BandColour>>::refused(std::move(refusal));
    }
    return Outcome<std::vector<BandColour>>::ok(std::move(bands));
}

std::string bandNames(std::span<const BandColour> bands)
{
    std::string text;
    for (const BandColour colour : bands) {
        if (!text.empty()) {
            text += ' ';
        }
        text.append(colourName(colour));
    }
    return text;
}

std::string answerText(const BandReading& reading, std::string_view decimalSeparator)
{
    std::string text;
    appendValueAndTolerance(text, reading, decimalSeparator);
    return text;
}

std::string answerLine(const BandReading& reading, std::string_view decimalSeparator)
{
    std::string line;
    appendAnswerLine(line, reading, decimalSeparator);
    return line;
}

namespace {

// Brings its own leading blank and adds nothing without a TCR, so lines for fewer than six bands
// end with the tolerance.
void appendTcr(std::string& out, const BandReading& reading)
{
    if (reading.tcrPpm) {
        out += ' ';
        out += tcrText(*reading.tcrPpm);
    }
}

} // namespace

void appendAnswerLine(std::string& out, const BandReading& reading, std::string_view decimalSeparator)
{
    appendValueAndTolerance(out, reading, decimalSeparator);
    appendTcr(out, reading);
}

// The value text comes from `reading.value`, whereas the answer line is built from `digits` and
// `exponent` as the bands spell them.
std::string readingLine(const BandReading& reading, std::string_view decimalSeparator)
{
    std::string line = valueLine(reading.value, decimalSeparator) + " ";
    appendToleranceText(line, reading.tolerance, decimalSeparator);
    appendTcr(line, reading);
    return line;
}

bool hasGreyTolerance(const BandReading& reading)
{
    const std::size_t count = reading.bands.size();
    // Three bands have no tolerance band, and the count test must come first: index 3 would lie
    // past their end.
    return count >= 4 &&
           reading.bands[static_cast<std::size_t>(figuresFor(static_cast<int>(count))) + 1] == BandColour::Grey;
}

std::string greyToleranceNote(std::string_view decimalSeparator)
{
    // A Tolerance counts hundredths of a per cent, so 5 stands for ±0.05 %.
    return "Примечание: серая полоса допуска означает " + toleranceText(Tolerance{5}, decimalSeparator) +
           ", как в главном окне; по IEC 60062:2016 серый допуск — " +
           toleranceText(kGreyToleranceIec, decimalSeparator) + ".";
}

bool bandsCarry(int bandCount, Ohms value)
{
    const Significand s = significand(value);
    // Besides refusing zero and negative values, this keeps the loop below finite: zero times ten
    // would never reach the wanted number of figures.
    if (s.digits <= 0) {
        return false;
    }
    const int figures = figuresFor(bandCount);
    std::int64_t digits = s.digits;
    int exponent = s.exponent;
    if (digits >= pow10(figures)) {
        return false;
    }
    // Pads the figures without changing the value: 1 x 10^3 at two figures becomes 10 x 10^2. The
    // exponent is then the multiplier band's own, and only now can it be compared with the limits:
    // 1 x 10^-3 becomes 10 x 10^-4 and is refused.
    while (digits < pow10(figures - 1)) {
        digits *= 10;
        --exponent;
    }
    return exponent >= kLowestExponent && exponent <= kHighestExponent;
}

// A result of 4 does not promise that four bands carry the value: 0.0123 ohm gets 4, and
// encodeBands then refuses it, offering 0.012 and 0.013. Zero and negative values get 5.
int defaultBandCount(Ohms value)
{
    // Below what five bands reach only four come near the value.
    const bool belowFive = value.micro > 0 && value.micro < lowestCarried(figuresFor(5));
    return bandsCarry(4, value) || belowFive ? 4 : 5;
}

Tolerance defaultTolerance(int bandCount)
{
    if (bandCount <= 3) {
        return kNoBandTolerance;
    }
    return bandCount == 4 ? Tolerance{500} : Tolerance{100};
}

// The checks run in the order count, tolerance, TCR, value, and the first that fails gives the
// message. No colour is chosen for the value until bandsCarry has accepted it.
Outcome<std::vector<BandColour>> encodeBands(const EncodeRequest& request)
{
    using Result = Outcome<std::vector<BandColour>>;
    const int count = request.bandCount;
    if (count < kMinBands || count > kMaxBands) {
        return Result::refused("Число полос " + std::to_string(count) + " не подходит: ожидается от 3 до 6.");
    }
    const Tolerance tolerance = request.tolerance.value_or(defaultTolerance(count));
    const std::string_view sep = request.decimalSeparator;
    std::optional<BandColour> toleranceBand;
    if (count == 3) {
        // Three bands accept an explicit tolerance only if it equals the one they imply; any other
        // is refused rather than dropped.
        if (tolerance != kNoBandTolerance) {
            return Result::refused("У 3 полос нет полосы допуска, их допуск всегда ±20%: для допуска " +
                                   toleranceText(tolerance, sep) + " нужно не меньше 4 полос.");
        }
    } else {
        toleranceBand = toleranceColour(tolerance);
        if (!toleranceBand) {
            std::string colours;
            for (const int h : {1000, 500, 200, 100, 50, 25, 10, 5}) {
                colours += toleranceText(Tolerance{h}, sep) + ", ";
            }
            // Removes the ", " after the last entry, since the sentence goes on with "или".
            colours.resize(colours.size() - 2);
            return Result::refused("Допуск " + toleranceText(tolerance, sep) +
                                   " не передается цветом: полоса допуска передает " + colours + " или " +
                                   toleranceText(Tolerance{2}, sep) + " (±20% — у 3 полос, без полосы допуска).");
        }
    }
    std::optional<BandColour> tcrBand;
    if (request.tcrPpm && count != 6) {
        return Result::refused("ТКС передает только шестая полоса: для ТКС нужно 6 полос.");
    }
    if (count == 6) {
        const int ppm = request.tcrPpm.value_or(kDefaultTcrPpm);
        tcrBand = tcrColour(ppm);
        if (!tcrBand) {
            return Result::refused("ТКС " + std::to_string(ppm) +
                                   " ppm/K не передается цветом: ожидается 250, 100, 50, 25, 20, 15, 10, 5 или 1.");
        }
    }

    const int figures = figuresFor(count);
    // Must come before bandsCarry, which also says no to zero; the branch below would then offer
    // the lowest carried value as the nearest.
    if (request.value.micro <= 0) {
        return Result::refused("0 Ом полосами номинала не передается: перемычку маркируют одной черной полосой.");
    }
    if (!bandsCarry(count, request.value)) {
        // The nearest values with this many figures and a multiplier from pink to white.
        const std::int64_t lowest = lowestCarried(figures);
        // At three figures this is 999 x 10^15 micro-ohms, which still fits in 64 bits.
        const std::int64_t highest = (pow10(figures) - 1) * pow10(kHighestExponent + 6);
        const std::int64_t v = request.value.micro;
        std::vector<Ohms> near;
        if (v < lowest) {
            near.push_back(Ohms::fromMicro(lowest));
        } else if (v > highest) {
            near.push_back(Ohms::fromMicro(highest));
        } else {
            int magnitude = 0;
            for (std::int64_t d = v; d >= 10; d /= 10) {
                ++magnitude;
            }
            // The step is one unit of the last figure. For 4.75 kOhm on four bands, 4 750 000 000
            // micro-ohms, the magnitude is 9 and the step 10^8; integer division rounds down to
            // 4.7 kOhm, and one step more gives 4.8 kOhm.
            const std::int64_t step = pow10(magnitude - figures + 1);
            const std::int64_t lower = v / step * step;
            near.push_back(Ohms::fromMicro(lower));
            near.push_back(Ohms::fromMicro(lower + step));
        }
        std::string list;
        for (const Ohms& n : near) {
            list += (list.empty() ? "" : " и ") + valueLine(n, sep);
        }
        return Result::refused(bandCountWords(count) + " не передают " + valueLine(request.value, sep) + " точно: " +
                               (near.size() == 1 ? "ближайший номинал, который они передают, — "
                                                 : "ближайшие номиналы, которые они передают, — ") +
                               list + ".");
    }

    const Significand s = significand(request.value);
    std::int64_t digits = s.digits;
    int exponent = s.exponent;
    // The same padding as in bandsCarry, whose yes ensures that it ends with exactly `figures`
    // digits and an exponent from -3 to 9.
    while (digits < pow10(figures - 1)) {
        digits *= 10;
        --exponent;
    }
    std::vector<BandColour> bands;
    for (int i = figures - 1; i >= 0; --i) {
        // Takes the figures from the left: 475 gives 4, 7, 5. The cast needs Black to White to
        // keep the numbers 0 to 9 in BandColour.
        bands.push_back(static_cast<BandColour>(digits / pow10(i) % 10));
    }
    // Dereferenced without a test because bandsCarry has confined the exponent to the range from
    // pink to white. 4.7 kOhm on four bands is 47 x 10^2, so this band is red.
    bands.push_back(*multiplierColour(exponent));
    if (toleranceBand) {
        bands.push_back(*toleranceBand);
    }
    if (tcrBand) {
        bands.push_back(*tcrBand);
    }
    return Result::ok(std::move(bands));
}

} // namespace quorbel::marking
