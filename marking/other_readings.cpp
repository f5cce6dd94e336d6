#include "marking/other_readings.h"

#include "marking/series.h"

#include <algorithm>

namespace quorbel::marking {

namespace {

// "коричневого", "синего": the name after "вместо".
std::string genitive(BandColour colour)
{
    std::string name(colourName(colour));
    const std::string_view ending = name.ends_with("ий") ? "его" : "ого";
    name.erase(name.size() - std::string_view("ый").size());
    return name + std::string(ending);
}

std::string seriesList(unsigned mask, std::string_view separator)
{
    std::string text;
    for (const Series series : kAllSeries) {
        if ((mask & (1U << static_cast<unsigned>(series))) != 0) {
            if (!text.empty()) {
                text.append(separator);
            }
            text.append(seriesName(series));
        }
    }
    return text;
}

void addSwaps(const BandReading& base, ReadingKind kind, std::vector<OtherReading>& out)
{
    for (std::size_t band = 0; band < base.bands.size(); ++band) {
        for (const auto& [one, other] : kLookAlikes) {
            const BandColour from = base.bands[band];
            if (from != one && from != other) {
                continue;
            }
            std::vector<BandColour> swapped = base.bands;
            swapped[band] = from == one ? other : one;
            if (auto reading = decodeBands(swapped)) {
                out.push_back({*reading.value, kind, static_cast<int>(band) + 1, from, 0, false});
            }
        }
    }
}

} // namespace

Outcome<std::vector<OtherReading>> otherReadings(std::span<const BandColour> bands)
{
    using Result = Outcome<std::vector<OtherReading>>;
    auto entered = decodeBands(bands);
    if (!entered) {
        return Result::refused(entered.message);
    }
    std::vector<OtherReading> found;
    found.push_back({*entered.value, ReadingKind::AsEntered, 0, BandColour::Black, 0, false});
    std::vector<BandColour> reversed(bands.rbegin(), bands.rend());
    auto back = decodeBands(reversed);
    if (back) {
        found.push_back({*back.value, ReadingKind::Reversed, 0, BandColour::Black, 0, false});
    }
    addSwaps(*entered.value, ReadingKind::Swapped, found);
    if (back) {
        addSwaps(*back.value, ReadingKind::ReversedSwapped, found);
    }

    std::vector<OtherReading> unique;
    for (OtherReading& reading : found) {
        const bool seen = std::ranges::any_of(
            unique, [&](const OtherReading& u) { return u.reading.bands == reading.reading.bands; });
        if (!seen) {
            reading.seriesMask = seriesMask(reading.reading.value);
            reading.preferred = isPreferred(reading.reading.value, reading.reading.tolerance);
            unique.push_back(std::move(reading));
        }
    }
    // The entered reading stays first; the preferred ones move ahead of the rest.
    std::stable_partition(unique.begin() + 1, unique.end(), [](const OtherReading& r) { return r.preferred; });
    return Result::ok(std::move(unique));
}

std::string readingKindText(const OtherReading& reading)
{
    if (reading.kind == ReadingKind::AsEntered) {
        return "как введено";
    }
    if (reading.kind == ReadingKind::Reversed) {
        return "с другого конца";
    }
    const auto band = static_cast<std::size_t>(std::max(reading.swappedBand, 1)) - 1;
    std::string text = reading.kind == ReadingKind::ReversedSwapped ? "с другого конца, " : "";
    text += "полоса " + std::to_string(reading.swappedBand) + ": ";
    if (band < reading.reading.bands.size()) {
        text.append(colourName(reading.reading.bands[band]));
    }
    return text + " вместо " + genitive(reading.swappedFrom);
}

std::string otherReadingLine(const OtherReading& reading, std::string_view decimalSeparator)
{
    const BandReading& r = reading.reading;
    std::string line = bandNames(r.bands) + " = " + answerLine(r, decimalSeparator) + "; ";
    line += reading.seriesMask == 0 ? "ни в одном ряду" : "в рядах " + seriesList(reading.seriesMask, " ");
    line += reading.preferred ? "; предпочтительный номинал (" : "; не предпочтительный номинал (";
    line += seriesList(seriesForTolerance(r.tolerance), "/") + " для " + toleranceText(r.tolerance) + "); ";
    line += readingKindText(reading);
    return line;
}

} // namespace quorbel::marking
