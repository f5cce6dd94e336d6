#include "marking/bands.h"

#include "marking/value_text.h"

#include <algorithm>

namespace quorbel::marking {

namespace {

int figuresFor(int bandCount)
{
    return bandCount >= 5 ? 3 : 2;
}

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

std::int64_t pow10(int n)
{
    std::int64_t value = 1;
    for (int i = 0; i < n; ++i) {
        value *= 10;
    }
    return value;
}

std::string bandCountWords(int count)
{
    return std::to_string(count) + (count <= 4 ? " полосы" : " полос");
}

constexpr int kLowestExponent = -3; // pink
constexpr int kHighestExponent = 9; // white

// The smallest value a band count carries: its first figure times pink, in micro-ohms.
std::int64_t lowestCarried(int figures)
{
    return pow10(figures - 1) * pow10(kLowestExponent + 6);
}

} // namespace

Outcome<BandReading> decodeBands(std::span<const BandColour> bands)
{
    const int count = static_cast<int>(bands.size());
    if (count < kMinBands || count > kMaxBands) {
        return Outcome<BandReading>::refused("Ожидается от 3 до 6 полос, а задано " + std::to_string(count) + ".");
    }
    const int figures = figuresFor(count);
    BandReading reading;
    reading.bands.assign(bands.begin(), bands.end());
    for (int i = 0; i < figures; ++i) {
        const ColourCode& entry = code(bands[static_cast<std::size_t>(i)]);
        if (!entry.digit) {
            return Outcome<BandReading>::refused(band(i + 1, entry.colour) +
                                                 " не может быть цифрой: цифры — от черного (0) до белого (9).");
        }
        if (i == 0 && *entry.digit == 0) {
            return Outcome<BandReading>::refused(
                band(1, entry.colour) +
                " не может быть первой цифрой: первая цифра — от коричневого (1) до белого (9).");
        }
        reading.digits = (10 * reading.digits) + *entry.digit;
    }
    reading.exponent = *code(bands[static_cast<std::size_t>(figures)]).exponent;
    reading.tolerance = kNoBandTolerance;
    if (count >= 4) {
        const ColourCode& entry = code(bands[static_cast<std::size_t>(figures) + 1]);
        if (!entry.tolerance) {
            return Outcome<BandReading>::refused(band(figures + 2, entry.colour) +
                                                 " не может быть полосой допуска: у этого цвета нет допуска.");
        }
        reading.tolerance = *entry.tolerance;
    }
    if (count == 6) {
        const ColourCode& entry = code(bands[5]);
        if (!entry.tcrPpm) {
            return Outcome<BandReading>::refused(band(6, entry.colour) +
                                                 " не может быть полосой ТКС: у этого цвета нет ТКС.");
        }
        reading.tcrPpm = *entry.tcrPpm;
    }
    reading.value = *fromDigits(reading.digits, reading.exponent);
    return Outcome<BandReading>::ok(std::move(reading));
}

Outcome<std::vector<BandColour>> parseBandNames(std::string_view text)
{
    std::vector<BandColour> bands;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t,;", pos);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(" \t,;", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = text.substr(start, end - start);
        const std::optional<BandColour> colour = parseColourName(word);
        if (!colour) {
            return Outcome<std::vector<BandColour>>::refused(
                quotedText(word) + " — не цвет полосы: ожидаются названия цветов по-русски или по-английски, "
                                   "например коричневый, черный, красный, золотой.");
        }
        if (bands.size() == static_cast<std::size_t>(kMaxBands)) {
            return Outcome<std::vector<BandColour>>::refused("Задано больше 6 цветов: ожидается от 3 до 6 полос.");
        }
        bands.push_back(*colour);
        pos = end;
    }
    if (bands.size() < static_cast<std::size_t>(kMinBands)) {
        return Outcome<std::vector<BandColour>>::refused("Задано цветов: " + std::to_string(bands.size()) +
                                                         "; ожидается от 3 до 6 полос.");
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

namespace {

std::string withTcr(std::string line, const BandReading& reading)
{
    if (reading.tcrPpm) {
        line += " " + tcrText(*reading.tcrPpm);
    }
    return line;
}

} // namespace

std::string answerText(const BandReading& reading, std::string_view decimalSeparator)
{
    const ValueText value = valueText(reading.value, decimalSeparator);
    return value.number + " " + std::string(value.unit) + " " + toleranceText(reading.tolerance, decimalSeparator);
}

std::string answerLine(const BandReading& reading, std::string_view decimalSeparator)
{
    return withTcr(answerText(reading, decimalSeparator), reading);
}

std::string readingLine(const BandReading& reading, std::string_view decimalSeparator)
{
    return withTcr(
        valueLine(reading.value, decimalSeparator) + " " + toleranceText(reading.tolerance, decimalSeparator), reading);
}

bool hasGreyTolerance(const BandReading& reading)
{
    const std::size_t count = reading.bands.size();
    return count >= 4 &&
           reading.bands[static_cast<std::size_t>(figuresFor(static_cast<int>(count))) + 1] == BandColour::Grey;
}

std::string greyToleranceNote(std::string_view decimalSeparator)
{
    return "Примечание: серая полоса допуска означает " + toleranceText(Tolerance{5}, decimalSeparator) +
           ", как в главном окне; по IEC 60062:2016 серый допуск — " +
           toleranceText(kGreyToleranceIec, decimalSeparator) + ".";
}

bool bandsCarry(int bandCount, Ohms value)
{
    const Significand s = significand(value);
    if (s.digits <= 0) {
        return false;
    }
    const int figures = figuresFor(bandCount);
    std::int64_t digits = s.digits;
    int exponent = s.exponent;
    if (digits >= pow10(figures)) {
        return false;
    }
    while (digits < pow10(figures - 1)) {
        digits *= 10;
        --exponent;
    }
    return exponent >= kLowestExponent && exponent <= kHighestExponent;
}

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
    if (request.value.micro <= 0) {
        return Result::refused("0 Ом полосами номинала не передается: перемычку маркируют одной черной полосой.");
    }
    if (!bandsCarry(count, request.value)) {
        // The nearest values with this many figures and a multiplier from pink to white.
        const std::int64_t lowest = lowestCarried(figures);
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
    while (digits < pow10(figures - 1)) {
        digits *= 10;
        --exponent;
    }
    std::vector<BandColour> bands;
    for (int i = figures - 1; i >= 0; --i) {
        bands.push_back(static_cast<BandColour>(digits / pow10(i) % 10));
    }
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
