/*
 * Answers requests for resistor networks near a target value and for resistor pairs that turn one
 * voltage into another, and reads the settings that shape both. The apply functions turn option
 * text into Settings, a prepare function then checks the settings together and fills the shared
 * limits, and after that each value is parsed, searched for and written as a human line and a
 * table row. The settings must therefore be complete before the prepare call, and the prepare call
 * must succeed before the first value. Failures travel back as message text, with an empty string
 * for success.
 */
#include "cli/network_commands.h"

#include "cli/commands.h"
#include "files/regular_file.h"
#include "marking/command_line_rules.h"
#include "marking/divider.h"
#include "marking/network.h"
#include "marking/value_text.h"

#include <QFile>

namespace quorbel::cli {

using namespace quorbel::marking;

namespace {

// Space and tab are the only separators between words; any other character stays part of its word.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool hasDigit(std::string_view text)
{
    return text.find_first_of("0123456789") != std::string_view::npos;
}

// "12 3,3", "12:3,3", "12 В 3,3 В": the input and the output voltage. A word
// without a digit is the unit of the number before it.
std::vector<std::string_view> voltageTexts(std::string_view text)
{
    // The parts are views into the caller's text, so that text must outlive them.
    std::vector<std::string_view> parts;
    // Only the first colon splits, and blanks around it stay in the parts. A second colon is left
    // inside the second part for the voltage parser to deal with.
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        parts = {text.substr(0, colon), text.substr(colon + 1)};
        return parts;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end])) {
            ++end;
        }
        if (end > at) {
            const std::string_view word = text.substr(at, end - at);
            // A leading word without a digit has no number before it to join, so it becomes a part
            // of its own.
            if (!parts.empty() && !hasDigit(word)) {
                const std::string_view& last = parts.back();
                // Stretches the last part from its own start to the end of this word, keeping the
                // blanks between. In "12 V 3,3 V" the first unit gives offset 0 to 4, "12 V", and
                // the second gives offset 5 to 10, "3,3 V".
                parts.back() = text.substr(static_cast<std::size_t>(last.data() - text.data()),
                                           end - static_cast<std::size_t>(last.data() - text.data()));
            } else {
                parts.push_back(word);
            }
        }
        at = end;
    }
    return parts;
}

// Six significant figures, as a plain decimal: a table has no exponents.
std::string plainMilliamps(double milliamps)
{
    return doubleText(milliamps, 6);
}

// Both ends belong to the range: from 100 to 1000 ohms, a part of exactly 100 or 1000 is kept.
bool within(Ohms value, ValueRange range)
{
    return value >= range.low && value <= range.high;
}

} // namespace

// Joins neighbours from left to right, so "12" "3,3" "5" becomes "12 3,3" and "5". The leftover is
// passed on unchanged and refused later by pairs(), which wants two voltages. An argument that
// already holds two voltages, or "-", is never joined.
std::vector<Argument> pairedVoltages(std::span<const Argument> values)
{
    std::vector<Argument> paired;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Argument& value = values[i];
        const bool single = value.text != "-" && voltageTexts(value.text).size() == 1;
        const bool nextSingle =
            i + 1 < values.size() && values[i + 1].text != "-" && voltageTexts(values[i + 1].text).size() == 1;
        if (single && nextSingle) {
            // The joined value keeps the first argument's number.
            paired.push_back(Argument{value.text + " " + values[i + 1].text, value.number});
            ++i;
        } else {
            paired.push_back(value);
        }
    }
    return paired;
}

std::string prepareCombine(Settings& settings)
{
    Outcome<Combiner> made = Outcome<Combiner>::refused({});
    if (settings.stock) {
        // A copy, so that narrowing by the range leaves the stock in the settings whole.
        std::vector<Ohms> values = *settings.stock;
        if (settings.range) {
            std::erase_if(values, [&](Ohms v) { return !within(v, *settings.range); });
            if (values.empty()) {
                return "В запасе нет номиналов от " + valueLine(settings.range->low, settings.separator) + " до " +
                       valueLine(settings.range->high, settings.separator) + ".";
            }
        }
        made = Combiner::fromStock(std::move(values));
    } else {
        made = Combiner::fromSeries(settings.series, settings.range.value_or(kDefaultPartRange), settings.separator);
    }
    if (!made) {
        return made.message;
    }
    // Starts from default limits and sets the tolerance alone, so a temperature coefficient or
    // temperature range in the settings has no effect on networks. An explicit tolerance wins,
    // then the stock's default, then that of the series.
    settings.limits = PartLimits{};
    settings.limits.tolerance =
        settings.tolerance.value_or(settings.stock ? kStockTolerance : seriesTolerance(settings.series));
    if (const auto factors = checkedLimitFactors(settings.limits, settings.separator); !factors) {
        return factors.message;
    }
    // The count is known only once the combiner is built, after the range has narrowed the values.
    // One or two parts are not limited here, which is why the refusal suggests --parts 2.
    if (settings.parts >= 3 && made->values().size() > kMaxPairedValues) {
        return "Номиналов слишком много для цепи из " + std::to_string(settings.parts) +
               " резисторов: " + std::to_string(made->values().size()) + ", а можно не больше " +
               std::to_string(kMaxPairedValues) + ". Сузьте диапазон (--range) или задайте --parts 2.";
    }
    // Moves the combiner out of the outcome, so anything read from it, such as the count above,
    // has to come before this.
    settings.combiner = std::make_shared<Combiner>(std::move(*made.value));
    return {};
}

// Needs prepareCombine to have set the combiner, which is dereferenced unchecked. The settings are
// const but the combiner behind the shared pointer is not, so its tables can still grow from value
// to value.
std::string combine(const Input& input, const Settings& settings, Answers& answers)
{
    const auto target = parseValue(input.text, settings.separator);
    if (!target) {
        return target.message;
    }
    const auto found = nearestUpTo(*settings.combiner, *target, settings.parts, settings.separator);
    if (!found) {
        return found.message;
    }
    const auto plain = [](Ohms v) { return plainOhms(v); };
    for (const Combination& combination : *found) {
        const NetworkRange range = worstCase(combination.network, settings.limits);
        answers.line(combinationLine(combination, range, settings.limits, settings.separator));
        answers.row({std::to_string(combination.parts), networkText(combination.network, plain),
                     plainOhms(combination.rounded), plainDeviation(combination.deviation),
                     combination.exact ? "yes" : "no", plainOhms(range.low.rounded), plainOhms(range.high.rounded)});
    }
    return {};
}

std::string preparePairs(Settings& settings)
{
    // The total always holds a range, by default if not by request, so only the totalGiven flag
    // shows a real conflict with the current.
    if (settings.totalGiven && settings.current) {
        return "Параметры --total и --current вместе не задаются: пара ограничивается либо суммой R1 + R2, либо "
               "током.";
    }
    if (settings.temperature && !settings.tcrPpm) {
        return "Параметр --temperature задаётся вместе с --tcr: уход с температурой считается по ТКС резисторов.";
    }
    if (settings.tcrPpm && !settings.temperature) {
        return "Параметр --tcr задаётся вместе с --temperature: уход считается в диапазоне температур, например "
               "--temperature -40..85.";
    }
    // With neither temperature option given, the coefficient is 0 and the temperature range its
    // default; the checks above rule out having just one of them.
    settings.limits.tolerance = settings.tolerance.value_or(seriesTolerance(settings.series));
    settings.limits.tcrPpm = settings.tcrPpm.value_or(0);
    settings.limits.temperature = settings.temperature.value_or(TemperatureRange{});
    const auto factors = checkedLimitFactors(settings.limits, settings.separator);
    return factors ? std::string() : factors.message;
}

namespace {

// The pairs for one value of --divider or --feedback: two voltages, the
// source's first.
std::string pairs(const Input& input, const Settings& settings, Answers& answers, PairKind kind)
{
    const std::vector<std::string_view> texts = voltageTexts(input.text);
    if (texts.size() != 2) {
        const std::string& point = settings.separator;
        return kind == PairKind::Divider
                   ? "Делитель " + quotedText(input.text) +
                         " не понят: ожидаются два напряжения, входное и выходное, через пробел или двоеточие, "
                         "например 12 3" +
                         point + "3 или 12:3" + point + "3."
                   : "Пара обратной связи " + quotedText(input.text) +
                         " не понята: ожидаются два напряжения, опорное и выходное, через пробел или двоеточие, "
                         "например 0" +
                         point + "8 3" + point + "3 или 0" + point + "8:3" + point + "3.";
    }
    // The first voltage is the input for a divider and the reference for feedback; the order of
    // the texts decides, not their size.
    const auto source = parseVoltage(texts[0], settings.separator);
    if (!source) {
        return source.message;
    }
    const auto out = parseVoltage(texts[1], settings.separator);
    if (!out) {
        return out.message;
    }
    PairRequest request;
    request.kind = kind;
    request.sourceMicrovolts = *source;
    request.outputMicrovolts = *out;
    request.series = settings.series;
    request.total = settings.total;
    request.current = settings.current;
    request.limits = settings.limits;
    // The reference tolerance belongs to the source voltage and is kept apart from the limits,
    // which describe the resistors.
    request.sourceTolerance = settings.referenceTolerance.value_or(Tolerance{});
    request.rank = settings.rank;
    const auto found = bestPairs(request, settings.separator);
    if (!found) {
        return found.message;
    }
    int rank = 0;
    for (const DividerPair& pair : *found) {
        answers.line(pairLine(pair, request, settings.separator));
        // Rows are numbered from 1 in the order the search returned them. Voltages are held in
        // microvolts, and the exponent -6 writes them in volts: 3300000 stands for 3.3.
        answers.row({std::to_string(++rank), plainOhms(pair.upper), plainOhms(pair.lower),
                     decimalText(pair.outputMicrovolts, -6), plainDeviation(pair.deviation),
                     decimalText(pair.lowMicrovolts, -6), decimalText(pair.highMicrovolts, -6),
                     plainMilliamps(pair.currentMilliamps)});
    }
    return {};
}

} // namespace

std::string divider(const Input& input, const Settings& settings, Answers& answers)
{
    return pairs(input, settings, answers, PairKind::Divider);
}

std::string feedback(const Input& input, const Settings& settings, Answers& answers)
{
    return pairs(input, settings, answers, PairKind::Feedback);
}

std::string applyParts(std::string_view text, Settings& settings)
{
    // Exactly one character is accepted, so "03" or "3 " is refused and the earlier count stays.
    // The digit's value is its distance from '0': '3' gives 3.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '4') {
        settings.parts = text[0] - '0';
        return {};
    }
    return "Число резисторов " + quotedText(text) + " не подходит: цепь собирается из 1, 2, 3 или 4 резисторов.";
}

// Parses with the separator in the settings, so that must be set before this runs, as for the
// other options that read decimals.
std::string applyRange(std::string_view text, Settings& settings)
{
    return kept(settings.range, parseValueRange(text, settings.separator));
}

// The total is not optional, so it is written only on success; a refused text leaves the default
// range and the flag as they were.
std::string applyTotal(std::string_view text, Settings& settings)
{
    const auto range = parseValueRange(text, settings.separator);
    if (range) {
        settings.total = *range;
        settings.totalGiven = true;
    }
    return range.message;
}

std::string applyCurrent(std::string_view text, Settings& settings)
{
    return kept(settings.current, parseCurrentRange(text, settings.separator));
}

// Unlike its neighbours, this parser is not given the decimal separator.
std::string applyTemperature(std::string_view text, Settings& settings)
{
    return kept(settings.temperature, parseTemperatureRange(text));
}

std::string applyRank(std::string_view text, Settings& settings)
{
    // The match is exact, capitals included.
    if (text == "nominal" || text == "worst") {
        settings.rank = text == "worst" ? PairRank::WorstCase : PairRank::Nominal;
        return {};
    }
    return "Порядок " + quotedText(text) +
           " не известен: ожидается nominal (по отклонению номинала) или worst (по худшему отклонению).";
}

std::string applyReferenceTolerance(std::string_view text, Settings& settings)
{
    return kept(settings.referenceTolerance, parseToleranceOption(text, settings.separator));
}

std::string applyStock(std::string_view text, Settings& settings)
{
    // The view need not end in a zero byte, so its length is passed along. Going through Qt's file
    // name decoding and UTF-16 keeps names outside ASCII intact.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    const std::filesystem::path path(QFile::decodeName(bytes).toStdU16String());
    const files::FileRead read = files::readRegularFile(path, kMaxStockBytes);
    const std::string name = quotedText(text);
    // Every outcome but Read returns here, so the code below can rely on having the bytes. A new
    // outcome needs its own case, or it would fall through as if the file had been read.
    switch (read.outcome) {
    case files::FileOutcome::Read: break;
    case files::FileOutcome::Missing: return "Файл запаса " + name + " не найден.";
    case files::FileOutcome::NotAFile:
        return "Запас " + name +
               " — не обычный файл (папка, канал или устройство): нужен текстовый файл, по "
               "номиналу в строке.";
    case files::FileOutcome::Unreadable: return "Файл запаса " + name + " не читается: нет доступа или ошибка чтения.";
    }
    // A cut file is refused rather than used in part, since its last value could be broken off in
    // the middle. The message states the size in words, so it must change together with
    // kMaxStockBytes.
    if (read.cut) {
        return "Файл запаса " + name + " больше 1 МБ: столько номиналов в запасе не бывает.";
    }
    auto stock = parseStock(read.bytes, settings.separator);
    if (!stock) {
        return "Файл запаса " + name + ". " + stock.message;
    }
    settings.stock = std::move(*stock.value);
    return {};
}

} // namespace quorbel::cli
