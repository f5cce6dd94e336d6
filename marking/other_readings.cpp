/*
 * Works out what a sequence of colour bands could mean, read from either end or with one colour
 * mistaken, and words the result in Russian. readingsOf decodes both ends, adds the one-band
 * swaps, drops repeated sequences, marks series and doubts, then settles a verdict and sorts the
 * list by it. The text functions rely on that order: verdictLine takes the first entries as the
 * likely or the undecided readings, and readingsLines puts it above one otherReadingLine per
 * entry.
 */
#include "marking/other_readings.h"

#include "marking/series.h"
#include "marking/value_text.h"

#include <algorithm>
#include <tuple>

namespace quorbel::marking {

namespace {

// "коричневого", "синего": the name after "вместо".
std::string genitive(BandColour colour)
{
    std::string name(colourName(colour));
    const std::string_view ending = name.ends_with("ий") ? "его" : "ого";
    // The endings "ый", "ий" and "ой" each take four bytes in UTF-8, so one length cuts them all:
    // "золотой" becomes "золот" and then "золотого". A name shorter than that would wrap the
    // position and make erase throw.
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

// base must not be an element of out: push_back may move the elements while base is still being
// read.
void addSwaps(const BandReading& base, ReadingKind kind, std::vector<OtherReading>& out)
{
    for (std::size_t band = 0; band < base.bands.size(); ++band) {
        // A colour can stand in several pairs and gives a candidate for each: brown is tried as
        // red and as black. One band changes at a time, so two mistakes in one sequence are not
        // looked for.
        for (const auto& [one, other] : kLookAlikes) {
            const BandColour from = base.bands[band];
            if (from != one && from != other) {
                continue;
            }
            std::vector<BandColour> swapped = base.bands;
            swapped[band] = from == one ? other : one;
            // A swap that breaks the code is dropped without a message. The series mask, preferred
            // flag and doubts stay at zero here; readingsOf fills them once duplicates are gone.
            if (auto reading = decodeBands(swapped)) {
                out.push_back({*reading.value, kind, static_cast<int>(band) + 1, from, 0, false, 0});
            }
        }
    }
}

} // namespace

namespace {

unsigned doubtsOf(const BandReading& reading)
{
    unsigned doubts = 0;
    if (!isPreferred(reading.value, reading.tolerance)) {
        doubts |= static_cast<unsigned>(Doubt::NotInSeries);
    }
    if (reading.value > kLargestColourCoded) {
        doubts |= static_cast<unsigned>(Doubt::AboveRange);
    }
    if (reading.bands.size() == static_cast<std::size_t>(kMaxBands) && reading.bands.back() == BandColour::White) {
        doubts |= static_cast<unsigned>(Doubt::WhiteTcr);
    }
    return doubts;
}

// Each step clears the lowest set bit: 0b101 goes to 0b100 and then to 0, giving 2. Series masks
// are counted with it too, to choose between singular and plural.
int doubtCount(unsigned doubts)
{
    int count = 0;
    for (; doubts != 0; doubts &= doubts - 1) {
        ++count;
    }
    return count;
}

// Above what banded parts are made in: a doubt no other doubt weighs up.
int outsideRange(const OtherReading& reading)
{
    return (reading.doubts & static_cast<unsigned>(Doubt::AboveRange)) != 0 ? 1 : 0;
}

bool fromOtherEnd(ReadingKind kind)
{
    return kind == ReadingKind::Reversed || kind == ReadingKind::ReversedSwapped;
}

bool isSwap(ReadingKind kind)
{
    return kind == ReadingKind::Swapped || kind == ReadingKind::ReversedSwapped;
}

// "Полоса 1 (золотой) не может быть цифрой": the refusal without its explanation.
std::string shortRefusal(const std::string& message)
{
    const std::size_t colon = message.find(':');
    return colon == std::string::npos ? message : message.substr(0, colon);
}

std::string lowerFirst(std::string text)
{
    // Works on UTF-8 bytes, where changing a single char would not give a small Cyrillic letter. A
    // message with another first word keeps its capital.
    if (text.starts_with("Полоса")) {
        text.replace(0, std::string_view("П").size(), "п");
    }
    return text;
}

} // namespace

Outcome<Readings> readingsOf(std::span<const BandColour> bands)
{
    using Result = Outcome<Readings>;
    const auto entered = decodeBands(bands);
    const std::vector<BandColour> reversed(bands.rbegin(), bands.rend());
    const auto back = decodeBands(reversed);
    if (!entered && !back) {
        return Result::refused(entered.message);
    }
    // The order of insertion matters twice: the first of two equal sequences is the one kept, and
    // stable_sort leaves ties in this order. Both ends go in before the swaps, so a swap that
    // happens to give the reversed sequence is listed as the reversed reading.
    std::vector<OtherReading> found;
    if (entered) {
        found.push_back({*entered.value, ReadingKind::AsEntered, 0, BandColour::Black, 0, false, 0});
    }
    if (back) {
        found.push_back({*back.value, ReadingKind::Reversed, 0, BandColour::Black, 0, false, 0});
    }
    if (entered) {
        addSwaps(*entered.value, ReadingKind::Swapped, found);
    }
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
            reading.doubts = doubtsOf(reading.reading);
            unique.push_back(std::move(reading));
        }
    }

    Readings result;
    // A sequence that reads the same from both ends leaves one end in the list.
    const bool bothEnds =
        entered && back && bands.size() > 1 && unique.size() > 1 && unique[1].kind == ReadingKind::Reversed;
    // The verdict needs unique still unsorted: with both ends present, unique[0] is the sequence
    // as entered and unique[1] the reversed one. The default, Likely, stands when only the entered
    // end decodes or both ends give the same sequence.
    if (!entered) {
        result.verdict = Verdict::TurnedRound;
        result.otherEndRefused = entered.message;
    } else if (!back) {
        result.otherEndRefused = back.message;
    } else if (bothEnds) {
        const bool enteredSure = unique[0].doubts == 0;
        const bool backSure = unique[1].doubts == 0;
        // Range is weighed before the other doubts. If the bands as entered are off series and
        // have a white TCR, but the reversed reading's one doubt is its range, the entered end
        // still wins, two doubts against one.
        if (outsideRange(unique[0]) != outsideRange(unique[1])) {
            if (outsideRange(unique[0]) != 0) {
                result.verdict = Verdict::TurnedRound;
            }
        } else if (enteredSure == backSure) {
            result.verdict = Verdict::CannotTell;
        } else if (backSure) {
            result.verdict = Verdict::TurnedRound;
        }
    }
    const bool chosenBack = result.verdict == Verdict::TurnedRound;
    // Sort key: the ends first when undecided, the likely end first otherwise.
    const auto rank = [&](const OtherReading& r) {
        // The tuples compare from left to right, smaller first. With the entered end likely, a
        // reversed reading within the range with one doubt gets (2, 0, 1, 0, 0) and comes after a
        // doubt-free swap of the entered end, (2, 0, 0, 1, 0).
        int lead = 2;
        if (result.verdict == Verdict::CannotTell) {
            lead = isSwap(r.kind) ? 2 : (r.kind == ReadingKind::AsEntered ? 0 : 1);
        } else if (!isSwap(r.kind) && fromOtherEnd(r.kind) == chosenBack) {
            lead = 0;
        }
        const int otherSwap = isSwap(r.kind) && fromOtherEnd(r.kind) != chosenBack ? 1 : 0;
        return std::tuple{lead, outsideRange(r), doubtCount(r.doubts), isSwap(r.kind) ? 1 : 0, otherSwap};
    };
    std::ranges::stable_sort(unique, [&](const OtherReading& a, const OtherReading& b) { return rank(a) < rank(b); });
    result.list = std::move(unique);
    return Result::ok(std::move(result));
}

Outcome<std::vector<OtherReading>> otherReadings(std::span<const BandColour> bands)
{
    auto readings = readingsOf(bands);
    if (!readings) {
        return Outcome<std::vector<OtherReading>>::refused(readings.message);
    }
    // Outcome's own operator-> gives const access, which would turn the move into a copy; going
    // through value lets the list move.
    return Outcome<std::vector<OtherReading>>::ok(std::move(readings.value->list));
}

namespace {

std::string calledFor(const BandReading& r, std::string_view separator)
{
    const unsigned called = seriesForTolerance(r.tolerance);
    const bool one = doubtCount(called) == 1;
    return std::string(one ? "ряда " : "рядов ") + seriesList(called, " и ") + " для " +
           toleranceText(r.tolerance, separator);
}

} // namespace

std::string doubtText(const OtherReading& reading, std::string_view decimalSeparator)
{
    const BandReading& r = reading.reading;
    std::string text;
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if ((reading.doubts & static_cast<unsigned>(Doubt::NotInSeries)) != 0) {
        add("номинал не из " + calledFor(r, decimalSeparator));
    }
    if ((reading.doubts & static_cast<unsigned>(Doubt::AboveRange)) != 0) {
        add("больше 1 ГОм, таких резисторов с полосами не делают");
    }
    if ((reading.doubts & static_cast<unsigned>(Doubt::WhiteTcr)) != 0) {
        add("у белой полосы ТКС по IEC 60062 нет");
    }
    return text.empty() ? text : "маловероятно: " + text;
}

std::string verdictLine(const Readings& readings, std::string_view decimalSeparator)
{
    const auto answer = [&](const OtherReading& r) { return readingLine(r.reading, decimalSeparator); };
    if (readings.verdict == Verdict::CannotTell) {
        // CannotTell from readingsOf means both ends are present and sorted to the front; at
        // throws for a list with fewer than two entries.
        const OtherReading& one = readings.list.at(0);
        const OtherReading& two = readings.list.at(1);
        // One reading speaks for both: this verdict is given when both are free of doubts or both
        // have some.
        const std::string why = one.doubts == 0 ? "оба номинала из рядов своего допуска" : "оба прочтения маловероятны";
        // Three bands have no tolerance band, so no wider gap before it.
        const std::string_view gap = one.reading.bands.size() > 3 ? ", перед полосой допуска промежуток шире" : "";
        return "По цветам не различить: " + answer(one) + " как введено или " + answer(two) + " с другого конца (" +
               why + "). Посмотрите на сам резистор: первая полоса ближе к краю" + std::string(gap) +
               "; надежнее всего измерить.";
    }
    const OtherReading& likely = readings.list.front();
    std::string why = readings.verdict == Verdict::TurnedRound ? "с другого конца" : "как введено";
    if (likely.doubts == 0) {
        why += ", номинал из " + calledFor(likely.reading, decimalSeparator);
    } else {
        why += ", хотя " + doubtText(likely, decimalSeparator);
    }
    const std::string_view otherEnd = readings.verdict == Verdict::TurnedRound ? "как введено" : "с другого конца";
    if (!readings.otherEndRefused.empty()) {
        why += "; " + std::string(otherEnd) + " не читается: " + lowerFirst(shortRefusal(readings.otherEndRefused));
    } else {
        const auto other = std::ranges::find_if(readings.list, [&](const OtherReading& r) {
            return !isSwap(r.kind) && fromOtherEnd(r.kind) != fromOtherEnd(likely.kind);
        });
        // readingsOf drops the reversed reading only when it equals the entered one, so an other
        // end that is neither listed nor refused means a sequence alike from both sides.
        if (other == readings.list.end()) {
            why += "; с обоих концов читается одинаково";
        } else {
            // With a result of readingsOf the text after the dash is not empty: an end loses by
            // lying above the range or by having doubts where the likely end has none.
            why += "; " + std::string(otherEnd) + " " + answer(*other) + " — " + doubtText(*other, decimalSeparator);
        }
    }
    return "Скорее всего: " + bandNames(likely.reading.bands) + " = " + answer(likely) + " (" + why + ")";
}

std::vector<std::string> readingsLines(const Readings& readings, std::string_view decimalSeparator)
{
    std::vector<std::string> lines{verdictLine(readings, decimalSeparator)};
    bool grey = false;
    for (const OtherReading& reading : readings.list) {
        lines.push_back(otherReadingLine(reading, decimalSeparator));
        grey = grey || hasGreyTolerance(reading.reading);
    }
    if (grey) {
        lines.push_back(greyToleranceNote(decimalSeparator));
    }
    return lines;
}

std::string readingKindText(const OtherReading& reading)
{
    if (reading.kind == ReadingKind::AsEntered) {
        return "как введено";
    }
    if (reading.kind == ReadingKind::Reversed) {
        return "с другого конца";
    }
    // max keeps a swappedBand of 0 from becoming a huge index, and the size test below leaves the
    // colour out rather than read past the bands. For ReversedSwapped the count starts at the far
    // end: band 1 of four is the fourth as entered.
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
    std::string line = bandNames(r.bands) + " = " + readingLine(r, decimalSeparator) + "; ";
    const bool oneSeries = doubtCount(reading.seriesMask) == 1;
    line += reading.seriesMask == 0 ? "ни в одном ряду"
                                    : (oneSeries ? "в ряду " : "в рядах ") + seriesList(reading.seriesMask, ", ");
    line += reading.preferred ? "; предпочтительный номинал (" : "; не предпочтительный номинал (";
    // These are the series the tolerance calls for, not those the value is in: 470 Ω at 2 % is in
    // E24 yet not preferred, as E48 is called for.
    line += seriesList(seriesForTolerance(r.tolerance), "/") + " для " + toleranceText(r.tolerance, decimalSeparator) +
            "); ";
    line += readingKindText(reading);
    const std::string doubt = doubtText(reading, decimalSeparator);
    if (!doubt.empty()) {
        line += "; " + doubt;
    }
    return line;
}

} // namespace quorbel::marking
