/*
 * Compares the significant digits of a reading with a series file and shows the verdict in the
 * view. Each digit check builds a float on the scale of its file and hands it to check together
 * with the file name and line count. check reads the file, has scanSeries search it and turns the
 * outcome into a text and a colour. The lines and numbers of the last check remain in the members
 * for the getters.
 */
#include "series/prover.h"

#include "files/regular_file.h"
#include "series/series_file.h"

#include <span>
#include <sstream>
#include <utility>

namespace quorbel::series {

namespace {

constexpr std::string_view kE48TwoDigits =
    "Для проверки по ряду Е48 нужны три значащие цифры (резистор с пятью или шестью полосами).";

// The verdicts on a value checked against `series` ("Е12", "Е24", "Е48").
std::string matchText(std::string_view series)
{
    std::string text = "Номинал соответствует ряду номиналов ";
    text += series;
    return text;
}

std::string mismatchText(std::string_view series)
{
    std::string text = "Внимание! Номинал не соответствует ряду номинальных сопротивлений ";
    text += series;
    text += " по ГОСТ 2825-67. Возможно есть ошибка при вводе цветов.";
    return text;
}

// The reason comes without a full stop, which is added here.
std::string notDone(std::string_view series, std::string_view reason)
{
    std::string text = "Проверка по ряду ";
    text += series;
    text += " не выполнена: ";
    text += reason;
    text += '.';
    return text;
}

} // namespace

prover::prover(reading::View& view, std::filesystem::path dataFolder)
    : m_view(view), m_dataFolder(std::move(dataFolder))
{
}

void prover::CheckE12(std::uint8_t digit1, std::uint8_t digit2)
{
    static constexpr Series kE12{"Е12", "E12.qbx", 12};
    // Digits 4 and 7 give 4.7. The division is done in double and rounded to float once, giving
    // the same float as parsing "4.7", which the equality test in scanSeries needs.
    check(kE12, static_cast<float>((10.0 * digit1 + digit2) / 10.0));
}

void prover::CheckE24(std::uint8_t digit1, std::uint8_t digit2)
{
    static constexpr Series kE24{"Е24", "E24.qbx", 24};
    check(kE24, static_cast<float>((10.0 * digit1 + digit2) / 10.0));
}

void prover::CheckE48(std::uint8_t digit1, std::uint8_t digit2, std::uint8_t digit3)
{
    static constexpr Series kE48{"Е48", "E48.qbx", 48};
    // Unlike the two-digit checks this one does not scale down: 4, 6, 4 give 464, and the file
    // must list its values that way.
    check(kE48, static_cast<float>(100 * digit1 + 10 * digit2 + digit3));
}

void prover::E48NeedsThreeDigits()
{
    // No file is read here, so the count of the previous check must not remain.
    m_linesRead = 0;
    verdict(kE48TwoDigits, kVerdictDarkRed);
}

void prover::check(const Series& series, float codeValue)
{
    m_codeValue = codeValue;
    // Reset before the file is opened, so a failed read reports 0 lines.
    m_linesRead = 0;
    const std::string fileName(series.fileName);
    const std::filesystem::path path = m_dataFolder / fileName;

    // The most a scan of that many lines can take, each line cut off after
    // the line limit and its line end: a longer file reads the same.
    const std::size_t maxBytes = series.lines * (kMaxSeriesLineLength + 2);
    const files::FileRead file = files::readRegularFile(path, maxBytes);
    if (file.outcome != files::FileOutcome::Read) {
        const bool missing = file.outcome == files::FileOutcome::Missing;
        verdict(notDone(series.name, (missing ? "не найден файл " : "не удается прочитать файл ") + fileName),
                kVerdictDarkRed);
        return;
    }
    std::istringstream in(file.bytes);
    // The length of the span limits the scan: E12 gets 12 of the 49 entries. A series may not have
    // more lines than the array has entries.
    const SeriesScan scan = scanSeries(in, codeValue, std::span(m_seriesLines).first(series.lines));

    m_linesRead = scan.linesRead;
    // Empty when the first line already fails; m_seriesValue then keeps the number of an earlier
    // check.
    if (scan.lastValue) {
        m_seriesValue = *scan.lastValue;
    }
    switch (scan.outcome) {
    case SeriesScan::Outcome::Match: verdict(matchText(series.name), kVerdictGreen); break;
    case SeriesScan::Outcome::NoMatch: verdict(mismatchText(series.name), kVerdictDarkRed); break;
    case SeriesScan::Outcome::Damaged:
        verdict(
            notDone(series.name, "файл " + fileName + " поврежден (строка " + std::to_string(scan.damagedLine) + ")"),
            kVerdictDarkRed);
        break;
    case SeriesScan::Outcome::Unreadable:
        verdict(notDone(series.name, "не удается прочитать файл " + fileName), kVerdictDarkRed);
        break;
    }
}

// Sets text and colour together, so no verdict appears in the colour of the one before.
void prover::verdict(std::string_view text, reading::Rgb colour)
{
    m_view.setWarningCaption(text);
    m_view.setWarningColor(colour);
}

} // namespace quorbel::series
