// The command line's own rules in the marking core: the option texts beside a
// value, the ±0,05 % note, the echo of an input and the plain numbers of the
// table output.
#include "marking/command_line_rules.h"
#include "marking/divider.h"
#include "marking/network.h"
#include "marking/smd.h"
#include "marking/value_text.h"
#include "support/pair_request.h"
#include "support/refusals.h"

#include <QRegularExpression>
#include <QTest>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace quorbel::marking;
using quorbel::test::pairRequest;

namespace {

// A message template filled in with a decimal separator.
struct Template {
    // Becomes the row name in messagesTakeTheLocaleSeparator_data, so a failure is reported under
    // these words.
    const char* name;
    // Called twice for one row, first with "," and then with ".", so it has to provoke the same
    // refusal afresh on each call and depend on nothing but the separator.
    std::function<std::string(std::string_view separator)> message;
    // The whole message as written with a comma. The expected text with a point is derived from
    // it, so a change of wording is made here once.
    const char* withComma;
};

// A function-local static, built on the first call and returned by reference. The data slot stores
// positions in this vector and the test slot looks them up again, which works because both see the
// same unchanged list.
const std::vector<Template>& templates()
{
    static const std::vector<Template> all{
        {"a network out of reach",
         [](std::string_view sep) {
             // Limits are in milliohms: 1'000 is 1 Ом and 10'000 is 10 Ом. Two 1 Ом parts in
             // parallel give 0,5 Ом and two 10 Ом parts in series give 20 Ом, so the 0,1 Ом asked
             // for lies below the reach. The combiner itself has to be built, since its value is
             // dereferenced without a check.
             auto combiner = Combiner::fromSeries(Series::E24, {milliohms(1'000), milliohms(10'000)}, sep);
             return combiner.value->nearest(milliohms(100), 2, sep).message;
         },
         "Значение 0,1 Ом не собрать из 2 резисторов от 1 Ом до 10 Ом: достижимы 0,5 Ом … 20 Ом."},
        {"a range without a member of the series",
         [](std::string_view sep) {
             // E3 steps from 2,2 to 4,7, so a range of 2,3 to 4,6 Ом falls wholly between two
             // neighbours.
             return Combiner::fromSeries(Series::E3, {milliohms(2'300), milliohms(4'600)}, sep).message;
         },
         "В диапазоне 2,3 Ом … 4,6 Ом нет ни одного номинала ряда E3."},
        {"a divider's total no pair sums into",
         [](std::string_view sep) {
             // The closest E3 sums miss the window on both sides: 2,2 + 0,22 = 2,42 Ом is too
             // small and 2,2 + 0,47 = 2,67 Ом too large for 2,5 to 2,6 Ом.
             return bestPairs(pairRequest(PairKind::Divider, 12'000'000, 3'300'000, Series::E3,
                                          {milliohms(2'500), milliohms(2'600)}),
                              sep)
                 .message;
         },
         "Из номиналов ряда E3 не сложить сумму R1 + R2 от 2,5 Ом до 2,6 Ом."},
        {"a divider's output above its input",
         [](std::string_view sep) {
             // Voltages are in microvolts. For a divider the first is the input and the second the
             // output, here 3,3 В and 12,5 В.
             return bestPairs(pairRequest(PairKind::Divider, 3'300'000, 12'500'000, Series::E24, kDefaultDividerTotal),
                              sep)
                 .message;
         },
         "Выходное напряжение 12,5 В не меньше входного 3,3 В: делитель из двух резисторов даёт на выходе "
         "меньше, чем на входе."},
        {"a feedback pair's output below its reference",
         [](std::string_view sep) {
             // For a feedback pair the first voltage is the reference and the second the output,
             // here 2,5 В and 1,8 В.
             return bestPairs(pairRequest(PairKind::Feedback, 2'500'000, 1'800'000, Series::E24, kDefaultDividerTotal),
                              sep)
                 .message;
         },
         "Выходное напряжение 1,8 В не больше опорного 2,5 В: делитель обратной связи даёт на выходе Uоп × (1 + "
         "R1/R2), больше опорного."},
        {"a current no pair carries",
         [](std::string_view sep) {
             PairRequest request =
                 pairRequest(PairKind::Divider, 5'000'000, 1'000'000, Series::E3, kDefaultDividerTotal);
             // Currents are in nanoamperes. At 5 В, 5,01 to 5,26 мА needs a total of about 951 to
             // 998 Ом; E3 offers 470 + 470 = 940 Ом, and a pair holding a 1 кОм part is already
             // above 1000 Ом.
             request.current = CurrentRange{5'010'000, 5'260'000};
             return bestPairs(request, sep).message;
         },
         "Из номиналов ряда E3 не подобрать пару с током от 5,01 мА до 5,26 мА."},
        {"a tolerance that takes a part to zero",
         [](std::string_view sep) {
             PairRequest request =
                 pairRequest(PairKind::Divider, 5'000'000, 1'000'000, Series::E3, kDefaultDividerTotal);
             // Tolerances count hundredths of a per cent, so 10'050 is 100,5 %, and the lower
             // limit of a part, R × (1 − 1,005), falls below zero.
             request.limits.tolerance = Tolerance{10'050};
             return bestPairs(request, sep).message;
         },
         "При допуске ±100,5% сопротивление может дойти до нуля: допуск должен быть меньше 100%."},
        {"a reference's tolerance of 100 % or more",
         [](std::string_view sep) {
             PairRequest request =
                 pairRequest(PairKind::Feedback, 800'000, 3'300'000, Series::E24, kDefaultDividerTotal);
             // 12'050 hundredths is 120,5 %. This is the tolerance of the reference voltage, a
             // field apart from the resistors' own in request.limits, and it has its own message.
             request.sourceTolerance = Tolerance{12'050};
             return bestPairs(request, sep).message;
         },
         "Допуск опорного напряжения ±120,5% не подходит: он должен быть меньше 100%."},
        {"no current", [](std::string_view sep) { return parseCurrentRange("много..1", sep).message; },
         "Ток «много» не понят: ожидается число миллиампер, например 0,1, 100 мкА или 2 мА."},
        {"a current range of one end", [](std::string_view sep) { return parseCurrentRange("1", sep).message; },
         "Диапазон тока «1» не понят: ожидаются два тока через «..», например 0,1..1 (в мА) или 100 мкА..1 мА."},
        {"no voltage", [](std::string_view sep) { return parseVoltage("много", sep).message; },
         "Напряжение «много» не понято: ожидается число вольт, например 12, 3,3 В или 500 мВ."},
        {"nearest values beyond those held",
         [](std::string_view sep) { return nearest(Series::E24, Ohms::fromMicro(5), sep).message; },
         "Ближайшие номиналы ряда ищутся для номиналов от 0,001 Ом до 1 ТОм."},
        {"no EIA-96 code off E96", [](std::string_view sep) { return eia96Code(milliohms(4'700'000), sep).message; },
         "Номинал 4,7 кОм не входит в ряд E96: кода EIA-96 у него нет."},
        {"no EIA-96 multiplier", [](std::string_view sep) { return eia96Code(milliohms(10), sep).message; },
         "Номинал 0,01 Ом вне множителей EIA-96: коды EIA-96 — от 0,1 Ом до 97,6 МОм."},
        {"no value", [](std::string_view sep) { return parseValue("много", sep).message; },
         "Номинал «много» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, ГОм) или буква R, K, M, "
         "G, T, которая может стоять и вместо запятой, например 4,7к, 4k7, 4700, 4,7 кОм, 0R47, 1G0."},
        {"no value given", [](std::string_view sep) { return parseValue("", sep).message; },
         "Номинал не задан: ожидается число, например 4,7к, 4k7 или 4700."},
        {"a range end that is no value", [](std::string_view sep) { return parseValueRange("1..", sep).message; },
         "Номинал не задан: ожидается число, например 4,7к, 4k7 или 4700."},
        {"a stock line that is no value", [](std::string_view sep) { return parseStock("4k7\nмного\n", sep).message; },
         "Строка 2 запаса: Номинал «много» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, ГОм) или "
         "буква R, K, M, G, T, которая может стоять и вместо запятой, например 4,7к, 4k7, 4700, 4,7 кОм, 0R47, "
         "1G0."},
        {"a tolerance that is no number", [](std::string_view sep) { return parseToleranceOption("x", sep).message; },
         "Допуск «x» не прочитан: ожидается число процентов, например 5, 1 или 0,25."},
        {"a tolerance finer than a band",
         [](std::string_view sep) { return parseToleranceOption("0,333", sep).message; },
         "Допуск «0,333» не подходит: полосы передают допуск до сотых долей процента, например 5, 1 или 0,05."},
    };
    return all;
}

// UTF-8 by its definition: the code point a sequence at text[i] spells and
// its length; length 0 where no valid sequence starts (a continuation, a cut
// sequence, an overlong form, a surrogate, anything above U+10FFFF).
struct CodePoint {
    std::uint32_t value = 0;
    // The one sign of failure. A value of 0 does not mark one, because a NUL byte decodes to value
    // 0 with length 1.
    std::size_t length = 0;
};
// Needs i < text.size(). It serves as the yardstick for isUtf8, isPlainText and echoedInput, so it
// must stay independent of the marking core; calling the core from here would compare the code
// with itself.
CodePoint decodeAt(std::string_view text, std::size_t i)
{
    // Plain char may be signed; without the cast a byte such as 0xD0 could turn negative and the
    // shifts and comparisons below would go wrong.
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is
    // 4. A continuation byte 10xxxxxx and anything from 0xF8 up match none and give 0. For example
    // 0xD0 >> 5 is 6, so two bytes are expected.
    std::size_t length = c < 0x80 ? 1 : (c >> 5U) == 0x6 ? 2 : (c >> 4U) == 0xE ? 3 : (c >> 3U) == 0x1E ? 4 : 0;
    // This check must come before the loop, which reads text[i + length - 1]. A lone 0xD0 at the
    // end of the text wants two bytes and stops here.
    if (length == 0 || i + length > text.size()) {
        return {};
    }
    // Keeps the payload bits of the first byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four. One byte is taken whole, since the formula would give 0x3F and lose a bit of
    // a letter such as 'a'.
    std::uint32_t value = length == 1 ? c : c & (0xFFU >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6U) != 0x2) {
            return {};
        }
        // Six more bits per continuation byte. For «€», E2 82 AC, the value runs 0x2, then 0x82,
        // then 0x20AC.
        value = (value << 6U) | (next & 0x3FU);
    }
    // The smallest code point that needs each length, indexed by length; entry 0 is a filler. A
    // smaller value is an overlong form: C0 AF decodes to 0x2F, below the 0x80 that two bytes
    // start from.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // ED A0 80 decodes to 0xD800, the first surrogate, and F4 90 80 80 to 0x110000, just past the
    // last code point. Both have well-formed bytes, so the value has to be tested after decoding.
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

// Every decimal comma of a message, and no other comma, as a point.
QString withPoints(const QString& text)
{
    // A figure is required on both sides, so «0,1, 100 мкА» becomes «0.1, 100 мкА»: the comma of
    // the list is followed by a blank and stays.
    static const QRegularExpression decimal(QStringLiteral("(\\d),(\\d)"));
    // QString::replace changes its object in place, hence the copy of the const argument.
    return QString(text).replace(decimal, QStringLiteral("\\1.\\2"));
}

} // namespace

// Qt Test runs the private slots. A slot X_data fills a table and X runs once per row of it,
// fetching the columns by name, so a column's name and type must agree between the two.
class TestCommandLineRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tolerances_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hundredths"); // -1: refused
        QTest::addColumn<QString>("misfit"); // a number refused for its size, and why
        // The reason shared by the rows that are numbers but finer than a hundredth. An empty
        // misfit on a refused row means the text was not read as a number, which leads to the
        // other message.
        const QString places = "полосы передают допуск до сотых долей процента";
        QTest::newRow("whole per cent") << "5" << 500 << QString();
        QTest::newRow("decimal comma") << "0,5" << 50 << QString();
        QTest::newRow("decimal point") << "0.25" << 25 << QString();
        QTest::newRow("sign and per cent") << "±1%" << 100 << QString();
        QTest::newRow("hundredths") << "0,05" << 5 << QString();
        // A trailing zero changes nothing: the same ±0,05 %.
        QTest::newRow("a zero after the hundredths") << "0,050" << 5 << QString();
        QTest::newRow("zeros after the hundredths") << "5,0000" << 500 << QString();
        QTest::newRow("a figure after the hundredths") << "0,051" << -1 << places;
        QTest::newRow("a figure after the hundredths, signs") << "±0,051%" << -1 << places;
        // The largest shape accepted is four figures: 1000 % is 100000 hundredths. The next row,
        // with five, is refused for its size and not as unreadable.
        QTest::newRow("four figures") << "1000" << 100000 << QString();
        QTest::newRow("five figures") << "10000" << -1 << "допуск не больше 9999%";
        QTest::newRow("no figure before the mark") << ",5" << -1 << QString();
        QTest::newRow("no figure after the mark") << "5," << -1 << QString();
        QTest::newRow("two marks") << "0,5,0" << -1 << QString();
        QTest::newRow("negative") << "-5" << -1 << QString();
        QTest::newRow("blank before the sign of per cent") << "5 %" << -1 << QString();
        QTest::newRow("the sign alone") << "±" << -1 << QString();
        QTest::newRow("empty") << "" << -1 << QString();
        QTest::newRow("a word") << "пять" << -1 << QString();
    }
    // Runs each text through both parsers: parseTolerance, which just yields a value or none, and
    // parseToleranceOption, which adds the message. They must agree on what is accepted.
    void tolerances()
    {
        QFETCH(QString, text);
        QFETCH(int, hundredths);
        QFETCH(QString, misfit);
        const std::string utf8 = text.toStdString();
        const std::optional<Tolerance> tolerance = parseTolerance(utf8);
        // The -1 of the table stands for an empty optional; zero or more means a value is due.
        QCOMPARE(tolerance.has_value(), hundredths >= 0);
        if (tolerance) {
            QCOMPARE(tolerance->hundredths, hundredths);
        }
        const Outcome<Tolerance> option = parseToleranceOption(utf8);
        // Compares the optionals themselves, so it also holds for a refused text, where both must
        // be empty.
        QCOMPARE(option.value, tolerance);
        // The two refusals end in different examples: 0,25 for a text that was not read and 0,05,
        // the finest value, for a number that does not fit. No separator is passed, and the
        // expected texts have the comma.
        if (!option) {
            // A number no band carries was read: the refusal says what does not fit.
            QCOMPARE(QString::fromStdString(option.message),
                     misfit.isEmpty()
                         ? "Допуск «" + text + "» не прочитан: ожидается число процентов, например 5, 1 или 0,25."
                         : "Допуск «" + text + "» не подходит: " + misfit + ", например 5, 1 или 0,05.");
        }
    }

    // Every message with a number in it writes the number with the locale's
    // separator; the input it quotes stays as typed.
    void messagesTakeTheLocaleSeparator_data()
    {
        // The row carries the position of the template and not the callable; the test slot fetches
        // it again from templates().
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < templates().size(); ++i) {
            QTest::newRow(templates()[i].name) << static_cast<int>(i);
        }
    }
    // Checks the comma text literally, then derives the text with a point from it instead of
    // keeping a second copy of each message.
    void messagesTakeTheLocaleSeparator()
    {
        QFETCH(int, index);
        const Template& t = templates().at(static_cast<std::size_t>(index));
        const QString comma = QString::fromUtf8(t.withComma);
        QCOMPARE(QString::fromStdString(t.message(",")), comma);
        const QString point = QString::fromStdString(t.message("."));
        // A quoted input keeps its comma: «0,3%» is what was typed.
        const qsizetype quote = comma.indexOf(QStringLiteral("»"));
        // Everything up to the first closing quote is left alone. In «0,333» the comma stays,
        // while the 0,05 among the examples after it must come out as 0.05. A message without a
        // quote gives an empty part, and the whole text is converted.
        const QString typed = quote < 0 ? QString() : comma.left(quote + 1);
        QCOMPARE(point, typed + withPoints(comma.mid(typed.size())));
    }

    // Figures are counted apart from the value: "0050" is read as 50, yet "00050" is refused
    // although 50 is far below the limit. The limit itself is accepted.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("in range") << "50" << 9999 << 50;
        QTest::newRow("the limit") << "6" << 6 << 6;
        QTest::newRow("above the limit") << "7" << 6 << -1;
        QTest::newRow("leading zeros") << "0050" << 9999 << 50;
        QTest::newRow("five figures") << "00050" << 9999 << -1;
        QTest::newRow("a sign") << "+5" << 9999 << -1;
        QTest::newRow("a fraction") << "5,0" << 9999 << -1;
        QTest::newRow("empty") << "" << 9999 << -1;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(int, value);
        // value_or(-1) folds a refusal into the number the table uses for it, so one comparison
        // covers both outcomes.
        const std::optional<int> read = parseWhole(text.toStdString(), limit);
        QCOMPARE(read.value_or(-1), value);
    }

    void optionRefusalsQuoteTheText_data()
    {
        // Selects the parser in the test slot: 0 is the band count, 1 the TCR, 2 the series.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");    // in refusalFrames
        QTest::addColumn<QString>("refused"); // what the message quotes
        QTest::addColumn<QString>("message"); // the whole text, or none where a row above pins it
        QTest::newRow("two bands") << 0 << "2"
                                   << "misfit"
                                   << "2"
                                   << "Число полос «2» не подходит: ожидается 3, 4, 5 или 6.";
        // Together with the row above it this brackets the allowed counts from outside, 2 and 7
        // around 3 to 6; optionsThatAreRead takes the two ends from inside.
        QTest::newRow("seven bands") << 0 << "7"
                                     << "misfit"
                                     << "7" << QString();
        QTest::newRow("TCR with a unit") << 1 << "50ppm"
                                         << "not read"
                                         << "50ppm"
                                         << "ТКС «50ppm» не прочитан: ожидается целое число ppm/K, например 50.";
        // A whole number, so it is refused as a misfit, whereas "50ppm" above is refused as not
        // read.
        QTest::newRow("TCR of five figures")
            << 1 << "12345"
            << "misfit"
            << "12345"
            << "ТКС «12345» не подходит: полоса ТКС передает 250, 100, 50, 25, 20, 15, 10, 5 или 1 ppm/K.";
        QTest::newRow("a series that is none")
            << 2 << "E25"
            << "unknown"
            << "E25"
            << "Ряд «E25» не известен: ожидается E3, E6, E12, E24, E48, E96 или E192.";
        // The escape byte comes back as "?" and the printable rest is kept, so a quoted argument
        // cannot drive the terminal.
        QTest::newRow("an escape sequence is not echoed") << 2 << "\x1b[2J"
                                                          << "unknown"
                                                          << "?[2J" << QString();
    }
    void optionRefusalsQuoteTheText()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        const std::string utf8 = text.toStdString();
        // The three parsers return different types, so the message is taken inside the chain. Any
        // option other than 0 and 1 goes to the series parser; a fourth parser needs its own
        // branch.
        const QString refusal = QString::fromStdString(option == 0   ? parseBandCountOption(utf8).message
                                                       : option == 1 ? parseTcrOption(utf8).message
                                                                     : parseSeriesOption(utf8).message);
        // An empty result means that the refusal has the frame of its kind and quotes the expected
        // text; otherwise the result says what differs and becomes the failure message.
        const QString mismatch = quorbel::test::refusalMismatch(refusal, kind, refused);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        if (!message.isEmpty()) {
            QCOMPARE(refusal, message);
        }
    }

    void optionsThatAreRead()
    {
        // The smallest and the largest band count that are accepted.
        QCOMPARE(parseBandCountOption("3").value, std::optional<int>(3));
        QCOMPARE(parseBandCountOption("6").value, std::optional<int>(6));
        // Zero must come back as a value that was read, distinct from the empty optional of a
        // refusal.
        QCOMPARE(parseTcrOption("0").value, std::optional<int>(0));
        // Lower case is accepted for the name of a series.
        QCOMPARE(parseSeriesOption("e96").value, std::optional<Series>(Series::E96));
    }

    // The note stands where the bands carry ±0,05 %: orange, which the main
    // window would read as grey's ±0,05 %.
    void orangeToleranceNote_data()
    {
        // The three-band row asks for the same ±0,05 % as the first three rows, so it proves that
        // the note depends on the band count too.
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("tolerance"); // hundredths; -1: the band count's default
        QTest::addColumn<bool>("note");
        QTest::newRow("4 bands, ±0,05 %") << 4 << 5 << true;
        QTest::newRow("5 bands, ±0,05 %") << 5 << 5 << true;
        QTest::newRow("6 bands, ±0,05 %") << 6 << 5 << true;
        QTest::newRow("5 bands, ±0,1 %") << 5 << 10 << false;
        QTest::newRow("5 bands, ±0,02 %") << 5 << 2 << false;
        QTest::newRow("4 bands, default") << 4 << -1 << false;
        QTest::newRow("5 bands, default") << 5 << -1 << false;
        QTest::newRow("3 bands, ±0,05 % asked") << 3 << 5 << false;
    }
    void orangeToleranceNote()
    {
        QFETCH(int, bands);
        QFETCH(int, tolerance);
        QFETCH(bool, note);
        EncodeRequest request{milliohms(4'700'000), bands, std::nullopt, std::nullopt};
        // A negative entry leaves the tolerance empty, which is how the default rows reach
        // encodeNote without one. Passing Tolerance{-1} would test something else.
        if (tolerance >= 0) {
            request.tolerance = Tolerance{tolerance};
        }
        const std::optional<std::string> text = encodeNote(request);
        QCOMPARE(text.has_value(), note);
        if (text) {
            // Pins the opening words alone; the rest of the note can be reworded without touching
            // this test.
            QVERIFY(text->starts_with("Примечание: ±0,05% — оранжевая полоса допуска"));
        }
    }

    void utf8_data()
    {
        // Raw bytes are kept in a QByteArray, because a QString would replace the invalid
        // sequences before the test saw them.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ASCII") << QByteArray("4k7") << true;
        QTest::newRow("Cyrillic") << QByteArray("красный") << true;
        QTest::newRow("four-byte sequence") << QByteArray("\xF0\x9F\x98\x80") << true;
        // 0xEA announces three bytes, but the 0xF0 after it is no continuation byte, which is how
        // text in this encoding is told from UTF-8.
        QTest::newRow("Windows-1251") << QByteArray("\xEA\xF0\xE0\xF1\xED\xFB\xE9") << false;
        QTest::newRow("cut sequence") << QByteArray("\xD0") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false;
    }
    void utf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), valid);
    }

    // Lines of every length up to 70 bytes, from pieces that straddle every
    // place in a line: the readers of long lists against the definition of
    // UTF-8 and of the echo written here.
    void longListPathsFollowTheDefinition()
    {
        // The order matters: entries 6, 7 and 8 are the letters «ж», «Ё» and «ё» that the loop
        // below draws most of the time. Insert new pieces after them, or change the 6 there.
        const std::vector<std::string> pieces{"a",
                                              " ",
                                              "\t",
                                              ",",
                                              "\x7F",
                                              "\x1B",
                                              "ж",
                                              "Ё",
                                              "ё",
                                              "\xC2\xA0",
                                              "\xC2\x85",
                                              "\xC3\xA9",
                                              "\xDF\xBF",
                                              "€",
                                              "\xF0\x9F\x98\x80",
                                              "\xFF",
                                              "\xC0\x80",
                                              "\xC1\xBF",
                                              "\x80",
                                              "\xD0",
                                              "\xED\xA0\x80",
                                              "\xF4\x90\x80\x80",
                                              "коричневый",
                                              "0"};
        // A fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
        std::uint32_t seed = 34;
        const auto next = [&] {
            // Unsigned arithmetic wraps modulo 2^32 by definition. The upper half is returned
            // because the low bits of such a generator repeat after short periods.
            seed = (seed * 1103515245U) + 12345U;
            return seed >> 16U;
        };
        int plain = 0;
        for (int n = 0; n < 20000; ++n) {
            std::string text;
            // Mostly letters, as lists are, with now and then anything.
            const std::size_t length = next() % 71;
            // Whole pieces are appended, so the length drawn is a minimum: a text of 69 bytes that
            // takes the 20 bytes of «коричневый» ends at 89. A drawn length of 0 leaves the text
            // empty.
            while (text.size() < length) {
                // About one draw in 40 may take any piece; the others take one of the three
                // letters. Neighbours can join up: "\xD0" followed by "\x80" spells the valid
                // U+0400, so validity is judged on the finished text and not piece by piece.
                const std::size_t k = next() % 40 == 0 ? next() % pieces.size() : 6 + (next() % 3);
                text += pieces[k];
            }
            bool valid = true;
            bool shownAsIs = true;
            for (std::size_t i = 0; i < text.size();) {
                const CodePoint point = decodeAt(text, i);
                // Controls are those below 0x20, DEL and U+0080 to U+009F. C2 85 is therefore a
                // control, while C2 A0, the no-break space, is not.
                const bool control =
                    point.length != 0 && (point.value < 0x20 || (point.value >= 0x7F && point.value < 0xA0));
                valid = valid && point.length != 0;
                shownAsIs = shownAsIs && point.length != 0 && !control;
                // An invalid byte advances by one, which keeps the loop moving and lets the byte
                // after it be tried as a new start.
                i += point.length == 0 ? 1 : point.length;
            }
            // Shown in hex when a check fails, since the text itself may hold controls or broken
            // bytes.
            const QByteArray shown = QByteArray::fromStdString(text).toHex(' ');
            QVERIFY2(isUtf8(text) == valid, shown.constData());
            // Plain text is valid and shown as it is; other text may be either.
            if (isPlainText(text)) {
                // The check runs one way: isPlainText may decline a text that is in fact plain,
                // but must not accept one that is invalid or would be altered by the echo.
                QVERIFY2(valid && shownAsIs, shown.constData());
                ++plain;
            }
            // The echo drops blanks and tabs around the text and shows the rest as the definition does.
            const std::size_t first = text.find_first_not_of(" \t");
            std::string want;
            if (first != std::string::npos) {
                // The last position kept is included, hence the + 1. A tab between the ends
                // survives the trimming and is then replaced as a control.
                const std::string inner = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
                for (std::size_t i = 0; i < inner.size();) {
                    const CodePoint point = decodeAt(inner, i);
                    const bool control =
                        point.length != 0 && (point.value < 0x20 || (point.value >= 0x7F && point.value < 0xA0));
                    // One "?" stands for a whole control, so C2 85 gives one, but for each single
                    // byte that starts no sequence, so the surrogate ED A0 80 gives three.
                    want += point.length == 0 || control ? std::string("?") : inner.substr(i, point.length);
                    i += point.length == 0 ? 1 : point.length;
                }
            }
            QVERIFY2(echoedInput(text) == want, shown.constData());
        }
        // Guards the one-way check above: if isPlainText refused everything, that check would
        // never run and would still pass. The upper bound makes sure that more than 1000 texts
        // take the other path.
        QVERIFY2(plain > 5000 && plain < 19000, qPrintable(QString::number(plain)));
    }

    void echoes_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("echo");
        QTest::newRow("as given") << QByteArray("4,7 кОм") << QByteArray("4,7 кОм");
        QTest::newRow("blanks and tabs around dropped") << QByteArray("\t 4k7 \t") << QByteArray("4k7");
        QTest::newRow("a tab inside cannot split a column") << QByteArray("4\tk7") << QByteArray("4?k7");
        QTest::newRow("an escape sequence") << QByteArray("\x1b[31m4k7") << QByteArray("?[31m4k7");
        // The literal is split because a hex escape takes all the hex digits that follow; unsplit,
        // the 3 and 1 would join \x9B. The two bytes are one control, U+009B, and give one "?".
        QTest::newRow("a C1 control") << QByteArray("\xC2\x9B"
                                                    "31m")
                                      << QByteArray("?31m");
        QTest::newRow("bytes that are no UTF-8") << QByteArray("\xFF"
                                                               "4k7")
                                                 << QByteArray("?4k7");
        QTest::newRow("blank") << QByteArray("  ") << QByteArray("");
    }
    void echoes()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, echo);
        // The size is passed explicitly, so the view covers all the bytes and does not depend on a
        // terminating zero.
        const std::string out =
            echoedInput(std::string_view(input.constData(), static_cast<std::size_t>(input.size())));
        QCOMPARE(QByteArray::fromStdString(out), echo);
    }

    void plainOhmsAndPercent()
    {
        // These take no separator and write a point, without trailing zeros: 1240 milliohms is
        // 1.24, and 2000 hundredths is 20 and not 20.00.
        QCOMPARE(plainOhms(milliohms(1'240)), "1.24");
        QCOMPARE(plainPercent(Tolerance{5}), "0.05");
        QCOMPARE(plainPercent(Tolerance{2000}), "20");
    }
};

// Supplies a main that creates no application object, which is enough as long as no slot here
// needs an event loop. The .moc include after it is required because the Q_OBJECT class is defined
// in this .cpp.
QTEST_APPLESS_MAIN(TestCommandLineRules)
#include "test_command_line_rules.moc"
