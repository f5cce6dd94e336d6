/*
 * Answers single values of the command line and holds the tables that describe its commands and
 * settings. An answering function parses its input, returns a refusal or an empty string, and
 * writes through Answers, which drops text lines in table mode and table rows in text mode, so a
 * function can offer both without asking which is wanted. The apply functions turn option texts
 * into the shared Settings, which the answering functions then read; the separator must be in
 * Settings before either runs. The help text is put together from the same two tables, so a new
 * entry appears there by itself.
 */
#include "cli/commands.h"

#include "cli/network_commands.h"

#include "marking/bands.h"
#include "marking/colour_code.h"
#include "marking/command_line_rules.h"
#include "marking/other_readings.h"
#include "marking/rkm.h"
#include "marking/smd.h"
#include "marking/value_text.h"

#include <algorithm>
#include <array>

namespace quorbel::cli {

using namespace quorbel::marking;

// Must run before the answers to a value are written: line() and row() put the echo kept here in
// front of what they write, and an echo left from the value before would label them wrongly.
void Answers::start(const Input& input)
{
    m_echo.clear();
    if (input.plain) {
        // Nothing to show otherwise: only the blanks around it go.
        const std::size_t first = input.text.find_first_not_of(' ');
        // A plain input of blanks alone leaves the echo empty. Otherwise the length is last + 1 -
        // first: for "  4k7 " that is 4 + 1 - 2 = 3 characters from position 2.
        if (first != std::string_view::npos) {
            m_echo.append(input.text.substr(first, input.text.find_last_not_of(' ') + 1 - first));
        }
        return;
    }
    appendEchoedInput(m_echo, input.text);
}

// Writes nothing in table mode. Without a prefix the text goes out as it is; with one, the echo
// and a tab come first, so that answers to several values can be told apart.
void Answers::line(std::string_view text)
{
    if (m_tsv) {
        return;
    }
    if (!m_prefixed) {
        m_out.line(text);
        return;
    }
    // One write a line: long lists are answered a line at a time.
    m_buffer = m_echo;
    m_buffer += '\t';
    m_buffer += text;
    m_buffer += '\n';
    m_out.text(m_buffer);
}

// Writes nothing in text mode. The echo is the first column, whatever the number of values, and
// the cells follow in the order of the command's `columns`. An empty cell still gets its tab,
// which keeps the later columns in place.
void Answers::row(std::initializer_list<std::string_view> cells)
{
    if (!m_tsv) {
        return;
    }
    m_buffer = m_echo;
    for (const std::string_view cell : cells) {
        m_buffer += '\t';
        m_buffer += cell;
    }
    m_out.line(m_buffer);
}

namespace {

// Takes off blanks and tabs at both ends and gives an empty view for a text of nothing else. The
// result points into `text`.
std::string_view trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{}
                                           : text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

// The colours of one resistor given as separate arguments read as several
// values of one colour each; the refusal says how to give them. Empty when
// the bands were read.
std::string bandsOf(const Input& input, const Settings& settings, std::string_view option,
                    std::vector<BandColour>& bands)
{
    std::string refusal = parseBandNames(input.text, bands);
    // The hint needs all of these at once: the reading failed, there are several values, this one
    // came from an argument and not from a line of input, and it is itself a colour name. So
    // --decode brown black red, which arrives as three values, gets it at "brown", while a
    // misspelt colour gets the plain refusal.
    if (!refusal.empty() && settings.severalValues && !input.fromLine && parseColourName(trimmed(input.text))) {
        refusal += " Цвета одного резистора — одним аргументом, в кавычках: quorbel --" + std::string(option) +
                   " \"коричневый черный красный\".";
    }
    return refusal;
}

// An absent coefficient becomes an empty cell and not 0, which would read as a real figure.
std::string tcrCell(std::optional<int> ppm)
{
    return ppm ? std::to_string(*ppm) : std::string();
}

std::string decode(const Input& input, const Settings& settings, Answers& answers)
{
    // The workspace belongs to Answers and is used again for the next value, so the references
    // into it below hold for this value's answer alone.
    Workspace& work = answers.workspace();
    if (std::string refusal = bandsOf(input, settings, "decode", work.bands); !refusal.empty()) {
        return refusal;
    }
    // Colours that can be read may still not make a resistor, hence a second refusal. Both come
    // before any output, so a refused value leaves no partial answer.
    if (std::string refusal = decodeBands(work.bands, work.reading); !refusal.empty()) {
        return refusal;
    }
    const BandReading& reading = work.reading;
    // Table mode returns here, before the text answer and the note are built.
    if (answers.table()) {
        answers.row({plainOhms(reading.value), plainPercent(reading.tolerance), tcrCell(reading.tcrPpm)});
        return {};
    }
    // The next call appends, so without this the line would still begin with the answer to the
    // value before.
    work.line.clear();
    appendAnswerLine(work.line, reading, settings.separator);
    answers.line(work.line);
    if (hasGreyTolerance(reading)) {
        // Built at the first grey band and kept for later ones. This holds because the note
        // depends on the separator alone, which must not change between values that share a
        // workspace.
        if (work.greyNote.empty()) {
            work.greyNote = greyToleranceNote(settings.separator);
        }
        answers.line(work.greyNote);
    }
    return {};
}

// Both refusals come before the first line is written. The text answer is the colours and perhaps
// a note; the RKM and SMD codes go to the table row alone.
std::string encode(const Input& input, const Settings& settings, Answers& answers)
{
    const auto value = parseValue(input.text, settings.separator);
    if (!value) {
        return value.message;
    }
    // Without --bands the count is derived from the value. Tolerance and temperature coefficient
    // are passed on unset when not given, so that encodeBands can tell a default from a request.
    const EncodeRequest request{*value, settings.bandCount.value_or(defaultBandCount(*value)), settings.tolerance,
                                settings.tcrPpm, settings.separator};
    const auto bands = encodeBands(request);
    if (!bands) {
        return bands.message;
    }
    answers.line(bandNames(*bands));
    if (const std::optional<std::string> note = encodeNote(request)) {
        answers.line(*note);
    }
    std::array<std::string, 3> codes; // three-digit, four-digit, EIA-96
    for (const SmdCode& code : smdCodes(*value)) {
        // Kinds other than four-digit and EIA-96 share the first column, the zero-ohm code among
        // them. A kind with no code for this value leaves its cell empty.
        const std::size_t column = code.kind == SmdKind::FourDigit ? 1 : (code.kind == SmdKind::Eia96 ? 2 : 0);
        codes.at(column) = code.code;
    }
    // Five and six bands carry three significant digits, three and four bands carry two; the RKM
    // code is written with the same number.
    const int figures = request.bandCount >= 5 ? 3 : 2;
    // When no tolerance was given, the default for the band count stands in, so the RKM letter
    // agrees with the colours in the cell before it.
    answers.row({bandNames(*bands),
                 rkmText(*value, figures, request.tolerance.value_or(defaultTolerance(request.bandCount))), codes[0],
                 codes[1], codes[2]});
    return {};
}

// These words are output that other programs read, and the --smd entry in kCommands lists them in
// its column help: change both together. The zero-ohm case leaves the switch for the final return,
// so that every path returns a key.
std::string_view smdKindKey(SmdKind kind)
{
    switch (kind) {
    case SmdKind::ThreeDigit: return "three_digit";
    case SmdKind::FourDigit: return "four_digit";
    case SmdKind::Eia96: return "eia96";
    case SmdKind::ZeroOhm: break;
    }
    return "zero_ohm";
}

// One code can have more than one reading; each gets its own line and row, in the order readSmd
// gives them.
std::string smd(const Input& input, const Settings& settings, Answers& answers)
{
    const auto list = readSmd(input.text);
    if (!list) {
        return list.message;
    }
    for (const SmdReading& reading : *list) {
        answers.line(valueLine(reading.value, settings.separator) + " (" + std::string(smdKindName(reading.kind)) +
                     ")");
        answers.row({plainOhms(reading.value), smdKindKey(reading.kind)});
    }
    return {};
}

// Gives one answer when the value is itself in the series, otherwise up to two: the neighbour
// below, then the one above. For 4k8 in E12 these are 4.7k and 5.6k.
std::string near(const Input& input, const Settings& settings, Answers& answers)
{
    const auto value = parseValue(input.text, settings.separator);
    if (!value) {
        return value.message;
    }
    const auto found = nearest(settings.series, *value, settings.separator);
    if (!found) {
        return found.message;
    }
    const std::string_view series = seriesName(settings.series);
    // An exact hit writes its deviation as a fixed zero, and the side cell says "exact" in place
    // of "below" or "above".
    if (found->exact) {
        answers.line(valueLine(*value, settings.separator) + " " + deviationText(0, settings.separator));
        answers.row({series, plainOhms(*value), "0", "exact"});
        return {};
    }
    for (const auto& [side, key] : {std::pair{found->below, "below"}, std::pair{found->above, "above"}}) {
        // A neighbour can be absent, in which case its line and row are left out.
        if (side) {
            answers.line(valueLine(side->value, settings.separator) + " " +
                         deviationText(*value, side->value, settings.separator));
            answers.row({series, plainOhms(side->value), plainDeviation(*value, side->value), key});
        }
    }
    return {};
}

// Output words like those of smdKindKey; the column help of --readings lists them.
std::string_view readingKindKey(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::AsEntered: return "as_entered";
    case ReadingKind::Reversed: return "reversed";
    case ReadingKind::Swapped: return "swapped";
    case ReadingKind::ReversedSwapped: break;
    }
    return "reversed_swapped";
}

// Each series owns the bit whose position is its enumerator's number: a series numbered 3 is
// tested with 1U << 3 = 8. Names come out in the order of kAllSeries, whatever the mask, and an
// empty mask gives an empty cell.
std::string seriesList(unsigned mask)
{
    std::string text;
    for (const Series series : kAllSeries) {
        if ((mask & (1U << static_cast<unsigned>(series))) != 0) {
            if (!text.empty()) {
                text += ' ';
            }
            text += seriesName(series);
        }
    }
    return text;
}

// Text and table are made separately: readingsLines lays out the whole result at once, while the
// table gets one row for each reading, so the two need not have the same number of lines.
std::string readings(const Input& input, const Settings& settings, Answers& answers)
{
    std::vector<BandColour>& bands = answers.workspace().bands;
    if (std::string refusal = bandsOf(input, settings, "readings", bands); !refusal.empty()) {
        return refusal;
    }
    const auto found = readingsOf(bands);
    if (!found) {
        return found.message;
    }
    for (const std::string& line : readingsLines(*found, settings.separator)) {
        answers.line(line);
    }
    for (const OtherReading& reading : found->list) {
        const BandReading& r = reading.reading;
        // Eight cells, in the order of the columns of the --readings entry. A swapped band of 0
        // means that none was swapped and is written as an empty cell.
        answers.row({bandNames(r.bands), plainOhms(r.value), plainPercent(r.tolerance), tcrCell(r.tcrPpm),
                     seriesList(reading.seriesMask), reading.preferred ? "yes" : "no", readingKindKey(reading.kind),
                     reading.swappedBand == 0 ? std::string() : std::to_string(reading.swappedBand)});
    }
    return {};
}

// Shared by --divider and --feedback, so the rows of both must keep these eight cells in this
// order.
constexpr std::string_view kPairColumns = "rank\tr1_ohms\tr2_ohms\toutput_volts\tdeviation_percent\t"
                                          "output_min_volts\toutput_max_volts\tcurrent_milliamps";

// The order here is the order in the help. A name must match the words in Setting::action letter
// for letter, and the tab-separated columns must match the cells the command passes to row(),
// without the leading input column. The function after the answering one is null where a command
// has nothing to prepare. The last field is true for just the two commands whose help lets a pair
// of voltages be given as two arguments.
constexpr std::array kCommands{
    Command{{"decode", 0, Takes::Several},
            "--decode ЦВЕТА...",
            "номинал по 3–6 цветам полос, как его пишет главное окно",
            "quorbel --decode \"коричневый черный красный золотой\" \"yellow violet red gold\"",
            "ohms\ttolerance_percent\ttcr_ppm",
            "номинал в омах, допуск в процентах, ТКС в ppm/K (пусто, кроме 6 полос)",
            decode,
            nullptr,
            false},
    Command{{"encode", 0, Takes::Several},
            "--encode НОМИНАЛ...",
            "цвета полос для номинала (4k7, 4,7 кОм, 0R47...)",
            "quorbel --encode 4k7 10k 1M",
            "bands\trkm\tsmd3\tsmd4\teia96",
            "цвета через пробел, код RKM с буквой допуска, коды SMD из 3 и 4 цифр и EIA-96 (пусто, если "
            "код не передаёт номинал)",
            encode,
            nullptr,
            false},
    Command{{"smd", 0, Takes::Several},
            "--smd КОД...",
            "номинал по коду SMD: 3 или 4 цифры (472, 4R7, 4702), EIA-96 (01C)",
            "quorbel --smd 01C 4R7 473",
            "ohms\tkind",
            "номинал в омах, вид кода: three_digit, four_digit, eia96, zero_ohm; строка на каждое прочтение",
            smd,
            nullptr,
            false},
    Command{{"nearest", 0, Takes::Several},
            "--nearest НОМИНАЛ...",
            "ближайшие номиналы ряда с отклонением",
            "quorbel --nearest 4k8 1k2 --series E12",
            "series\tohms\tdeviation_percent\tside",
            "ряд, номинал в омах, отклонение в процентах со знаком до шести значащих цифр, below, above или exact; "
            "строка на каждый "
            "номинал",
            near,
            nullptr,
            false},
    Command{{"readings", 0, Takes::Several},
            "--readings ЦВЕТА...",
            "другие прочтения: с другого конца и с похожими цветами",
            "quorbel --readings \"коричневый черный черный красный коричневый\"",
            "bands\tohms\ttolerance_percent\ttcr_ppm\tseries\tpreferred\treached\tswapped_band",
            "цвета, номинал, допуск, ТКС, ряды через пробел, yes или no, as_entered, reversed, swapped или "
            "reversed_swapped, номер заменённой полосы (пусто, если нет); строка на каждое прочтение",
            readings,
            nullptr,
            false},
    Command{{"combine", 0, Takes::Several},
            "--combine НОМИНАЛ...",
            "номинал, которого нет в ряду, из 1–4 резисторов ряда последовательно и параллельно: строка на каждое "
            "число резисторов до --parts, после точной — конец",
            "quorbel --combine 4k81 86,6k --series E24 --parts 3",
            "parts\tnetwork\tohms\tdeviation_percent\texact\tohms_min\tohms_max",
            "число резисторов, цепь (+ последовательно, || параллельно, номиналы в омах), её номинал в омах с "
            "точностью до микроома, отклонение в процентах со знаком до шести значащих цифр, yes или no, наименьший и "
            "наибольший номинал цепи при допуске резисторов; строка на каждое число резисторов",
            combine,
            prepareCombine,
            false},
    Command{{"divider", 0, Takes::Several},
            "--divider UВХ:UВЫХ...",
            "делитель напряжения из двух резисторов ряда: R1 (верхний) и R2 (нижний), лучшая пара первой, за ней "
            "ещё четыре; напряжения — одним значением «12:3,3» или «12 3,3» или двумя аргументами подряд: 12 3,3",
            "quorbel --divider 12 3,3 5 1,8 --series E96",
            kPairColumns,
            "место пары (1 — лучшая), R1 и R2 в омах, выходное напряжение в вольтах, отклонение в процентах со "
            "знаком до шести значащих цифр, наименьшее и наибольшее выходное напряжение в границах, ток от входа в мА; "
            "строка на каждую пару",
            divider,
            preparePairs,
            true},
    Command{{"feedback", 0, Takes::Several},
            "--feedback UОП:UВЫХ...",
            "пара обратной связи стабилизатора, Uвых = Uоп × (1 + R1/R2): R1 от выхода к выводу обратной связи, R2 "
            "от него к общему проводу; лучшая пара первой, за ней ещё четыре; напряжения, опорное и выходное, — как "
            "у --divider",
            "quorbel --feedback 0,8 3,3 --series E96 --vref-tolerance 1",
            kPairColumns,
            "место пары (1 — лучшая), R1 и R2 в омах, выходное напряжение в вольтах, отклонение в процентах со "
            "знаком, наименьшее и наибольшее выходное напряжение в границах, ток через пару (Uоп/R2) в мА; строка "
            "на каждую пару",
            feedback,
            preparePairs,
            true},
};

// The count stays optional in Settings: unset is what makes encode() derive it from the value.
std::string applyBands(std::string_view text, Settings& settings)
{
    return kept(settings.bandCount, parseBandCountOption(text));
}

// Reads the separator from Settings, so that must be filled in before any option is applied: "0,5"
// depends on it.
std::string applyTolerance(std::string_view text, Settings& settings)
{
    return kept(settings.tolerance, parseToleranceOption(text, settings.separator));
}

std::string applyTcr(std::string_view text, Settings& settings)
{
    return kept(settings.tcrPpm, parseTcrOption(text));
}

// After a refusal the series is E24 and seriesGiven is still set, so the returned message is the
// one sign of failure. The flag tells an explicit --series E24 from the default.
std::string applySeries(std::string_view text, Settings& settings)
{
    const auto series = parseSeriesOption(text);
    settings.series = series.value.value_or(Series::E24);
    settings.seriesGiven = true;
    return series.message;
}

// The match is exact, so "TSV" is refused, and a refusal leaves the format as it was.
std::string applyFormat(std::string_view text, Settings& settings)
{
    if (text == "tsv" || text == "text") {
        settings.tsv = text == "tsv";
        return {};
    }
    return "Формат " + quotedText(text) + " не известен: ожидается tsv (таблица) или text (по умолчанию).";
}

// The order here is the order in the help. The field before the function names the commands the
// setting goes with, divided by single blanks; empty means every command. A new command that
// should accept an existing setting has to be added to that list.
constexpr std::array kSettings{
    Setting{{"bands", 0, Takes::One},
            "--bands 3..6",
            "число полос; по умолчанию 4, когда хватает двух значащих цифр или номинал меньше 0,1 Ом, иначе 5",
            "quorbel --encode 4k7 --bands 5",
            "encode",
            applyBands},
    Setting{{"tolerance", 0, Takes::One},
            "--tolerance ПРОЦЕНТ",
            "допуск; с --encode по умолчанию ±20% на 3 полосах (без полосы), ±5% на 4, ±1% на 5 и 6; с --combine, "
            "--divider и --feedback — допуск резисторов для границ, по умолчанию допуск ряда (E3 и E6 ±20%, E12 "
            "±10%, E24 ±5%, E48 ±2%, E96 ±1%, E192 ±0,5%), для --stock ±1%",
            "quorbel --encode 10k --bands 6 --tolerance 0,5",
            "encode combine divider feedback",
            applyTolerance},
    Setting{{"tcr", 0, Takes::One},
            "--tcr PPM",
            "ТКС в ppm/K; с --encode — шестой полосы, по умолчанию 50; с --divider и --feedback — резисторов, для "
            "ухода в диапазоне --temperature",
            "quorbel --encode 10k --bands 6 --tcr 25",
            "encode divider feedback",
            applyTcr},
    Setting{{"temperature", 0, Takes::One},
            "--temperature ОТ..ДО",
            "диапазон температур в °C, целыми градусами, для ухода по --tcr; номинал резисторов — при 25 °C",
            "quorbel --divider 12 3,3 --tcr 100 --temperature -40..85",
            "divider feedback",
            applyTemperature},
    Setting{{"series", 0, Takes::One},
            "--series РЯД",
            "E3, E6, E12, E24, E48, E96 или E192; по умолчанию E24",
            "quorbel --nearest 4k8 --series E96",
            "nearest combine divider feedback",
            applySeries},
    Setting{{"parts", 0, Takes::One},
            "--parts 1..4",
            "наибольшее число резисторов цепи; по умолчанию 3",
            "quorbel --combine 1234,5 --parts 4 --series E12",
            "combine",
            applyParts},
    Setting{{"range", 0, Takes::One},
            "--range ОТ..ДО",
            "номиналы резисторов цепи; по умолчанию 1..10M (1 Ом … 10 МОм)",
            "quorbel --combine 0,15 --range 0,01..1",
            "combine",
            applyRange},
    Setting{{"stock", 0, Takes::One},
            "--stock ФАЙЛ",
            "цепь только из номиналов файла: по номиналу в строке, строки с # пропускаются; вместо --series",
            "quorbel --combine 4k8 --stock ящик.txt",
            "combine",
            applyStock},
    Setting{{"total", 0, Takes::One},
            "--total ОТ..ДО",
            "сумма R1 + R2; по умолчанию 1k..1M (1 кОм … 1 МОм)",
            "quorbel --divider 5 3,3 --total 10k..100k",
            "divider feedback",
            applyTotal},
    Setting{{"current", 0, Takes::One},
            "--current ОТ..ДО",
            "ток через пару вместо --total, в мА (или с единицей: мкА, мА, А): у --divider Uвх/(R1 + R2), у "
            "--feedback Uоп/R2",
            "quorbel --feedback 0,6 1,8 --current 50мкА..200мкА",
            "divider feedback",
            applyCurrent},
    Setting{{"rank", 0, Takes::One},
            "--rank nominal|worst",
            "порядок пар: nominal — по отклонению номинального напряжения (по умолчанию), worst — по худшему "
            "отклонению в границах",
            "quorbel --divider 12 3,3 --rank worst --tolerance 1",
            "divider feedback",
            applyRank},
    Setting{{"vref-tolerance", 0, Takes::One},
            "--vref-tolerance ПРОЦЕНТ",
            "допуск опорного напряжения для границ; по умолчанию 0 (точное)",
            "quorbel --feedback 1,25 5 --vref-tolerance 1,5",
            "feedback",
            applyReferenceTolerance},
    Setting{{"format", 0, Takes::One},
            "--format tsv",
            "таблица через табуляцию для программ; по умолчанию text, ответ для человека",
            "quorbel --format tsv --smd 10R 472",
            "",
            applyFormat},
};

// Characters, not bytes, so that Cyrillic columns line up.
std::size_t width(std::string_view text)
{
    // Leaves out UTF-8 continuation bytes, those of the form 10xxxxxx: "Ом" is four bytes, two of
    // them continuations, and so counts as 2.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// The text from the column on, wrapped at blanks to kLineWidth characters.
void addWrapped(std::string& help, std::string_view text, std::size_t column)
{
    constexpr std::size_t kLineWidth = 100;
    // The caller has already written `column` characters on this line, and they count towards the
    // width: from column 28, 72 are left for the text.
    std::size_t used = column;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        // The 1 is the blank before the word. With 95 used, a word of 4 just fits (95 + 1 + 4 =
        // 100), and one of 5 moves to the next line. The check on `first` lets a word wider than
        // the whole column stand on a line of its own instead of leaving an empty line before it.
        if (!first && used + 1 + width(word) > kLineWidth) {
            help += '\n';
            help.append(column, ' ');
            used = column;
            first = true;
        }
        if (!first) {
            help += ' ';
            ++used;
        }
        help += word;
        used += width(word);
        first = false;
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    help += '\n';
}

void addEntry(std::string& help, std::string_view usage, std::string_view summary, std::string_view example)
{
    constexpr std::size_t kColumn = 28;
    help += "  ";
    help += usage;
    // Pads up to the column: "--decode ЦВЕТА..." is 17 wide and gets 28 - 2 - 17 = 9 blanks. The
    // cap at 25 keeps one blank after a longer usage and stops the unsigned subtraction from
    // wrapping round.
    help.append(kColumn - 2 - std::min(width(usage), kColumn - 3), ' ');
    addWrapped(help, summary, kColumn);
    if (!example.empty()) {
        help.append(kColumn, ' ');
        addWrapped(help, example, kColumn);
    }
}

} // namespace

// Compares whole words, since a plain search for a substring would also accept part of a name.
bool refines(const Setting& setting, std::string_view action)
{
    if (setting.action.empty()) {
        return true;
    }
    for (std::string_view rest = setting.action; !rest.empty();) {
        // When no blank is left, `end` is npos: substr then gives the whole rest as the last word,
        // and the update below empties `rest`, which ends the loop.
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == action) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
}

std::string actionNames(std::string_view actions)
{
    std::string names;
    for (std::string_view rest = actions; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (!names.empty()) {
            // The word with no blank after it is the last one and gets "или" before it: "encode
            // combine divider feedback" becomes "--encode, --combine, --divider или --feedback". A
            // single name gets no joiner.
            names += end == std::string_view::npos ? " или " : ", ";
        }
        names += "--" + std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return names;
}

// The span covers a table of static lifetime, so pointers to its entries stay good while the
// program runs.
std::span<const Command> commands()
{
    return kCommands;
}

std::span<const Setting> settings()
{
    return kSettings;
}

// Entries from the two tables are wrapped by addEntry; the prose between them is broken by hand,
// and its figures, defaults and examples do not follow the code by themselves.
std::string helpText()
{
    std::string help = "Использование: quorbel ДЕЙСТВИЕ ЗНАЧЕНИЕ... [УТОЧНЕНИЕ ЗНАЧЕНИЕ]\n"
                       "Без параметров открывается главное окно.\n"
                       "\n"
                       "Действия, одно за вызов; каждое берёт одно значение или несколько:\n";
    for (const Command& command : kCommands) {
        addEntry(help, command.usage, command.summary, command.example);
    }
    // These two are not in kCommands, so their entries are written out here.
    addEntry(help, "-h, --help", "эта справка", {});
    addEntry(help, "-v, --version", "версия программы", {});
    help += "\nУточнения, каждое не больше одного раза:\n";
    for (const Setting& setting : kSettings) {
        // An empty list would give actionNames nothing to name, so a setting for every command
        // gets its own wording.
        const std::string summary = setting.action.empty()
                                        ? "с любым действием: " + std::string(setting.summary)
                                        : "с " + actionNames(setting.action) + ": " + std::string(setting.summary);
        addEntry(help, setting.usage, summary, setting.example);
    }
    // The doubled backslashes reach the reader as \n for the shell's printf to interpret; single
    // ones would break the example's line here.
    help += "\n"
            "Значение «-» — строки стандартного ввода, по значению в строке (UTF-8, конец строки LF или CRLF,\n"
            "пустые строки пропускаются); ответы пишутся по мере чтения:\n"
            "  printf '4k7\\n10k\\n' | quorbel --encode -\n"
            "С одним значением ответ — как в примерах; когда значений больше одного или есть «-», каждая\n"
            "строка ответа начинается со значения и табуляции. Значение, которое не прочитано, называется\n"
            "на стандартном потоке ошибок с номером аргумента («аргумент 3: ...») или строки («строка 2: ...»),\n"
            "остальные читаются дальше. Параметр со значением, начинающимся с «-», пишут после «--».\n"
            "\n"
            "Цвета — по-русски или по-английски, через пробел или запятую; цвета одного резистора — одним\n"
            "значением, в кавычках. Числа пишутся с десятичным разделителем языка системы. Номинал —\n"
            "от 0,001 Ом до 1 ТОм или 0 (перемычка), напряжение — до 1 МВ; значение точнее микроома или\n"
            "микровольта округляется до него, сколько бы в нём ни было цифр. Число можно записать и с\n"
            "порядком, как его пишут printf и awk: 4.7e3, 3.0862e+06, 1E-1.\n"
            "\n"
            "Примечания: после ответа может идти строка «Примечание: ...»:\n";
    addEntry(help, "--decode, --readings",
             "серая полоса допуска: ±0,05%, как в главном окне, по IEC 60062:2016 — ±0,01%", {});
    addEntry(help, "--encode", "допуск ±0,05%: оранжевая полоса, главное окно читает ±0,05% по серой", {});
    // The sample answers are typed in, not computed, so a change to ranking, rounding or wording
    // must be copied here. The divider's figures can be checked by hand: 12 V × 91 / (240 + 91) =
    // 3.2991 V, and its lower bound, with R1 5% high and R2 5% low, is 12 × 86.45 / (252 + 86.45)
    // = 3.0651 V.
    help += "\n"
            "Цепь (--combine): строка на каждое число резисторов от 1 до --parts — число, цепь («+» —\n"
            "последовательно, «||» — параллельно, скобки вокруг группы), «=», её номинал и отклонение, затем\n"
            "границы номинала при допуске резисторов; после точной цепи строк больше нет. Делитель (--divider)\n"
            "и пара обратной связи (--feedback): пять лучших пар, лучшая первой, с границами выходного\n"
            "напряжения и их отклонениями. Примеры:\n"
            "  quorbel --combine 4k81\n"
            "    1 резистор: 4,7 кОм = 4,7 кОм -2,29%; при допуске ±5%: 4,465 кОм … 4,935 кОм\n"
            "    2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … 5,0505 кОм\n"
            "  quorbel --combine 0,15 --range 0,01..1 --parts 2 --series E6\n"
            "  quorbel --divider 12 3,3 --series E24\n"
            "    R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при допуске ±5%: 3,0651 В …\n"
            "    3,5438 В (-7,12% … +7,39%)\n"
            "  printf '12 3,3\\n5:1,8\\n' | quorbel --divider -\n"
            "  quorbel --feedback 0,8 3,3 --series E96 --tolerance 1 --tcr 100 --temperature -40..85\n"
            "\n"
            "Границы (после «при»): каждый резистор где угодно в пределах своего допуска, а с --tcr ещё и\n"
            "в пределах ±ТКС × |T − 25 °C| от того при любой температуре диапазона --temperature, независимо\n"
            "от других; у пары обратной связи и опорное напряжение в пределах --vref-tolerance. Границы точные:\n"
            "номинал цепи растёт с каждым её резистором, выход делителя растёт с R2 и падает с R1, выход пары\n"
            "обратной связи — наоборот. Не учтены ток нагрузки и входной ток вывода обратной связи.\n"
            "\n"
            "Таблица (--format tsv): строка названий столбцов, затем строка на каждый ответ, поля через\n"
            "табуляцию, числа с точкой, примечаний нет. Первый столбец — input, значение как задано; дальше:\n";
    for (const Command& command : kCommands) {
        // A copy, because the table's text is constant. Tabs become blanks, the one place where
        // addWrapped can break a line, and the column help takes the place of the example below
        // them.
        std::string columns(command.columns);
        std::ranges::replace(columns, '\t', ' ');
        addEntry(help, "--" + std::string(command.option.name), columns, command.columnHelp);
    }
    // The same codes are promised in cli/command_line.h; the two must stay in step.
    help += "\n"
            "Коды завершения:\n"
            "  0  ответ на каждое значение\n"
            "  1  ответ не записан: вывод закрыт, диск полон или читающая программа закрыла канал\n"
            "  2  параметр или хотя бы одно значение не прочитаны\n";
    return help;
}

} // namespace quorbel::cli
