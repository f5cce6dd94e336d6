#include "cli/command_line.h"

#include "marking/bands.h"
#include "marking/colour_code.h"
#include "marking/other_readings.h"
#include "marking/series.h"
#include "marking/smd.h"
#include "marking/value_text.h"
#include "ui/version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::ui {

namespace {

using namespace quorbel::marking;

constexpr int kBadArgument = 2;

constexpr std::string_view kHelp =
    "Использование: quorbel [параметр]\n"
    "Без параметров открывается главное окно.\n"
    "\n"
    "  --decode \"ЦВЕТА\"      номинал по 3–6 цветам полос, как его пишет главное окно\n"
    "  --encode НОМИНАЛ      цвета полос для номинала (4k7, 4,7 кОм, 0R47...);\n"
    "      --bands 3..6      число полос: 4, когда хватает двух значащих цифр, иначе 5\n"
    "      --tolerance ПРОЦЕНТ допуск: по умолчанию 5 для 4 полос, 1 для 5 и 6\n"
    "      --tcr PPM         ТКС шестой полосы: по умолчанию 50\n"
    "  --smd КОД             номинал по коду SMD: 3 или 4 цифры (472, 4R7, 4702), EIA-96 (01C)\n"
    "  --nearest НОМИНАЛ     ближайшие номиналы ряда с отклонением;\n"
    "      --series РЯД      E3, E6, E12, E24, E48, E96 или E192, по умолчанию E24\n"
    "  --readings \"ЦВЕТА\"    другие прочтения: с другого конца и с похожими цветами\n"
    "  -h, --help            эта справка\n"
    "  -v, --version         версия программы\n"
    "\n"
    "Цвета — по-русски или по-английски, через пробел или запятую:\n"
    "  quorbel --decode \"коричневый черный красный золотой\"\n";

void print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

int refuse(const std::string& message)
{
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    return kBadArgument;
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// "5", "0,5", "0.25", "±1%": whole hundredths of a per cent.
std::optional<Tolerance> parseTolerance(std::string_view text)
{
    if (text.starts_with("±")) {
        text.remove_prefix(std::string_view("±").size());
    }
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    int whole = 0;
    int fraction = 0;
    int places = -1; // -1: no decimal mark yet
    int figures = 0;
    for (const char c : text) {
        if ((c == ',' || c == '.') && places < 0) {
            places = 0;
        } else if (c >= '0' && c <= '9' && places < 2 && figures < 4) {
            if (places < 0) {
                whole = (10 * whole) + (c - '0');
                ++figures;
            } else {
                fraction = (10 * fraction) + (c - '0');
                ++places;
            }
        } else {
            return std::nullopt;
        }
    }
    if (figures == 0 || places == 0) {
        return std::nullopt;
    }
    for (; places < 2; ++places) {
        fraction *= 10;
    }
    return Tolerance{(100 * whole) + fraction};
}

std::optional<int> parseWhole(std::string_view text, int limit)
{
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = (10 * value) + (c - '0');
    }
    return value <= limit ? std::optional<int>(value) : std::nullopt;
}

int decode(const std::string& colours, const std::string& separator)
{
    const auto bands = parseBandNames(colours);
    if (!bands) {
        return refuse(bands.message);
    }
    const auto reading = decodeBands(*bands);
    if (!reading) {
        return refuse(reading.message);
    }
    print(answerLine(*reading, separator));
    if (hasGreyTolerance(*reading)) {
        print(greyToleranceNote());
    }
    return 0;
}

int readings(const std::string& colours, const std::string& separator)
{
    const auto bands = parseBandNames(colours);
    if (!bands) {
        return refuse(bands.message);
    }
    const auto list = otherReadings(*bands);
    if (!list) {
        return refuse(list.message);
    }
    bool grey = false;
    for (const OtherReading& reading : *list) {
        print(otherReadingLine(reading, separator));
        grey = grey || hasGreyTolerance(reading.reading);
    }
    if (grey) {
        print(greyToleranceNote());
    }
    return 0;
}

int smd(const std::string& code, const std::string& separator)
{
    const auto list = readSmd(code);
    if (!list) {
        return refuse(list.message);
    }
    for (const SmdReading& reading : *list) {
        print(valueLine(reading.value, separator) + " (" + std::string(smdKindName(reading.kind)) + ")");
    }
    return 0;
}

int near(const std::string& valueText, const std::string& seriesText, const std::string& separator)
{
    const auto value = parseValue(valueText);
    if (!value) {
        return refuse(value.message);
    }
    const std::optional<Series> series = parseSeriesName(seriesText);
    if (!series) {
        return refuse("Ряд " + quotedText(seriesText) + " не известен: ожидается E3, E6, E12, E24, E48, E96 или E192.");
    }
    const auto found = nearest(*series, *value);
    if (!found) {
        return refuse(found.message);
    }
    if (found->exact) {
        print(valueLine(*value, separator) + " " + deviationText(0, separator));
        return 0;
    }
    for (const auto& side : {found->below, found->above}) {
        if (side) {
            print(valueLine(side->value, separator) + " " + deviationText(side->deviationHundredths, separator));
        }
    }
    return 0;
}

} // namespace

} // namespace quorbel::ui

using namespace quorbel::ui;
using namespace quorbel::marking;

int quorbel_command_line_main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorbel");
    QCoreApplication::setApplicationVersion(kProgramVersion);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    const QCommandLineOption version(QStringList{"v", "version"});
    const QCommandLineOption decodeOption("decode", {}, "colours");
    const QCommandLineOption encodeOption("encode", {}, "value");
    const QCommandLineOption bandsOption("bands", {}, "count");
    const QCommandLineOption toleranceOption("tolerance", {}, "percent");
    const QCommandLineOption tcrOption("tcr", {}, "ppm");
    const QCommandLineOption smdOption("smd", {}, "code");
    const QCommandLineOption nearestOption("nearest", {}, "value");
    const QCommandLineOption seriesOption("series", {}, "series");
    const QCommandLineOption readingsOption("readings", {}, "colours");
    parser.addOptions({help, version, decodeOption, encodeOption, bandsOption, toleranceOption, tcrOption, smdOption,
                       nearestOption, seriesOption, readingsOption});

    if (!parser.parse(QCoreApplication::arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.first();
            return refuse("Неизвестный параметр «" + std::string(name.size() == 1 ? "-" : "--") + utf8(name) +
                          "»; параметры: quorbel --help.");
        }
        // The parser's own texts are English; the option it names is quoted in them.
        const QString error = parser.errorText();
        const QString option = error.section('\'', 1, 1);
        if (error.startsWith("Missing value")) {
            return refuse("У параметра «" + utf8(option) + "» не задано значение; параметры: quorbel --help.");
        }
        if (error.startsWith("Unexpected value")) {
            return refuse("Параметр «" + utf8(option) + "» значения не принимает; параметры: quorbel --help.");
        }
        return refuse("Параметры не прочитаны; параметры: quorbel --help.");
    }
    if (parser.isSet(help)) {
        std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        print(std::string("quorbel ") + kProgramVersion);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse("Лишний аргумент «" + utf8(parser.positionalArguments().first()) +
                      "»: значение с пробелами возьмите в кавычки. Параметры: quorbel --help.");
    }
    const std::array actions{&decodeOption, &encodeOption, &smdOption, &nearestOption, &readingsOption};
    int chosen = 0;
    for (const QCommandLineOption* action : actions) {
        chosen += parser.isSet(*action) ? 1 : 0;
        if (parser.values(*action).size() > 1) {
            return refuse("Параметр --" + utf8(action->names().first()) + " задан больше одного раза.");
        }
    }
    if (chosen != 1) {
        return refuse("Ожидается одно действие: --decode, --encode, --smd, --nearest или --readings. "
                      "Параметры: quorbel --help.");
    }
    for (const QCommandLineOption* option : {&bandsOption, &toleranceOption, &tcrOption}) {
        if (parser.isSet(*option) && !parser.isSet(encodeOption)) {
            return refuse("Параметр --" + utf8(option->names().first()) + " действует только с --encode.");
        }
    }
    if (parser.isSet(seriesOption) && !parser.isSet(nearestOption)) {
        return refuse("Параметр --series действует только с --nearest.");
    }

    const std::string separator = utf8(QLocale::system().decimalPoint());
    if (parser.isSet(decodeOption)) {
        return decode(utf8(parser.value(decodeOption)), separator);
    }
    if (parser.isSet(readingsOption)) {
        return readings(utf8(parser.value(readingsOption)), separator);
    }
    if (parser.isSet(smdOption)) {
        return smd(utf8(parser.value(smdOption)), separator);
    }
    if (parser.isSet(nearestOption)) {
        return near(utf8(parser.value(nearestOption)),
                    parser.isSet(seriesOption) ? utf8(parser.value(seriesOption)) : std::string("E24"), separator);
    }

    const auto value = parseValue(utf8(parser.value(encodeOption)));
    if (!value) {
        return refuse(value.message);
    }
    EncodeRequest request{*value, defaultBandCount(*value), std::nullopt, std::nullopt};
    if (parser.isSet(bandsOption)) {
        const std::string text = utf8(parser.value(bandsOption));
        const std::optional<int> count = parseWhole(text, kMaxBands);
        if (!count || *count < kMinBands) {
            return refuse("Число полос " + quotedText(text) + " не подходит: ожидается 3, 4, 5 или 6.");
        }
        request.bandCount = *count;
    }
    if (parser.isSet(toleranceOption)) {
        const std::string text = utf8(parser.value(toleranceOption));
        request.tolerance = parseTolerance(text);
        if (!request.tolerance) {
            return refuse("Допуск " + quotedText(text) +
                          " не прочитан: ожидается число процентов, например 5, 1 или 0,25.");
        }
    }
    if (parser.isSet(tcrOption)) {
        const std::string text = utf8(parser.value(tcrOption));
        request.tcrPpm = parseWhole(text, 9999);
        if (!request.tcrPpm) {
            return refuse("ТКС " + quotedText(text) + " не прочитан: ожидается целое число ppm/K, например 50.");
        }
    }
    const auto bands = encodeBands(request);
    if (!bands) {
        return refuse(bands.message);
    }
    print(bandNames(*bands));
    if (request.bandCount >= 4 && request.tolerance.value_or(defaultTolerance(request.bandCount)) == Tolerance{5}) {
        print("Примечание: ±0,05% — оранжевая полоса допуска; главное окно читает ±0,05% по серой, "
              "а по IEC 60062:2016 серая полоса означает ±0,01%.");
    }
    return 0;
}
