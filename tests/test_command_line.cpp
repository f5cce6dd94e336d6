// The command line through the real program: exit status, the first line on
// standard output, the message on standard error, with no display and no GUI
// library loaded.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "support/refusals.h"

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

namespace {

// Starts the built program as a child process for each check and compares what comes back with
// expected texts held in tables. A slot ending in _data fills the rows, and Qt Test then calls the
// slot of the same name once per row. Calls go through run, which gives lines and a trimmed
// message, or through runWithInput, which feeds standard input and keeps the bytes; tests that
// need a redirection, a copied executable or a live pipe drive QProcess themselves. Both helpers
// take their locale from environment, so the decimal separator in the answers does not depend on
// the machine. The tests share no state, and those that need files make a temporary folder of
// their own.
struct Run {
    // Stays -1 when the program could not be started, crashed or ran past the time limit. No row
    // expects -1, so such a run fails on its status instead of passing as an empty answer.
    int status = -1;
    // Standard output cut into lines with the empty ones dropped, so size() counts the lines that
    // hold text. A stray blank line or a missing last newline does not show here; RawRun is for
    // tests that must see those.
    QStringList out;
    QString err;
};

// Builds on the environment of the test itself, so PATH and the like stay, and changes only what
// decides the display and the locale.
QProcessEnvironment environment(const QString& lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_NUMERIC outrank LANG, so one left over from the developer's session would
    // override the locale a test asks for and change the comma in the expected numbers. Without
    // the display variables the child has no screen to connect to, even when the tests run on a
    // desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_NUMERIC", "LANGUAGE"}) {
        env.remove(name);
    }
    env.insert("LANG", lang);
    return env;
}

// The default environment is built anew at each call. The child's standard input stays open with
// nothing written to it, so arguments holding "-" belong in runWithInput: here the program would
// wait for input until the time limit.
Run run(const QStringList& arguments, const QProcessEnvironment& env = environment("ru_RU.UTF-8"))
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUORBEL_PROGRAM), arguments);
    Run result;
    // waitForFinished is false both for a program that never started and for one still running
    // after 10 seconds, but true for one that crashed; that is why exitStatus is asked as well.
    // The early return leaves the result at its defaults, and the QProcess destructor kills a
    // child that is still running.
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit) {
        return result;
    }
    result.status = program.exitCode();
    // The text ends with a newline, which would give an empty last part; skipping empty parts
    // keeps a one-line answer at size 1.
    result.out = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    result.err = QString::fromUtf8(program.readAllStandardError()).trimmed();
    return result;
}

// The whole of both outputs, with bytes handed to standard input.
struct RawRun {
    // As in Run, -1 means that the program did not end by itself in time.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Like run, but with input and with nothing trimmed or split, so newlines, tabs and message
// endings are all part of the comparison.
RawRun runWithInput(const QStringList& arguments, const QByteArray& input)
{
    QProcess program;
    program.setProcessEnvironment(environment("ru_RU.UTF-8"));
    program.start(QStringLiteral(QUORBEL_PROGRAM), arguments);
    program.write(input);
    // The channel closes once the bytes written before it have gone out. Without this a program
    // reading "-" would not see the end of its input and the call would run into the time limit.
    // Empty input is closed the same way, which gives an empty standard input, not a missing one.
    program.closeWriteChannel();
    RawRun result;
    if (!program.waitForFinished(10000) || program.exitStatus() != QProcess::NormalExit) {
        return result;
    }
    result.status = program.exitCode();
    result.out = program.readAllStandardOutput();
    result.err = program.readAllStandardError();
    return result;
}

// Rows of a tab-separated text, each split at its tabs.
QList<QStringList> readTsv(const QByteArray& text)
{
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts)) {
        // Empty cells are kept, unlike empty lines: a row ending in a tab has an empty last cell.
        // Tests that compare the number of columns, or expect "" for a missing TCR, depend on it.
        rows.append(line.split('\t'));
    }
    return rows;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("second"); // the second line in full, where the row names it
        QTest::newRow("decode, Russian names with ё")
            << QStringList{"--decode", "коричневый чёрный красный золотой"} << "1000 Ом ±5%" << 1 << QString();
        QTest::newRow("decode, English with commas")
            << QStringList{"--decode", "Yellow,violet,green,brown,red"} << "4,75 кОм ±2%" << 1 << QString();
        QTest::newRow("decode, one argument with =") << QStringList{"--decode=red red violet brown brown brown"}
                                                     << "2,27 кОм ±1% TKC = 100 ppm/C" << 1 << QString();
        QTest::newRow("decode, third digit 0")
            << QStringList{"--decode", "коричневый черный черный коричневый коричневый"} << "1000 Ом ±1%" << 1
            << QString();
        QTest::newRow("decode, grey tolerance adds a note")
            << QStringList{"--decode", "brown black red grey"} << "1000 Ом ±0,05%" << 2
            << "Примечание: серая полоса допуска означает ±0,05%, как в главном окне; по IEC 60062:2016 серый "
               "допуск — ±0,01%.";
        QTest::newRow("encode 4k7") << QStringList{"--encode", "4k7"} << "желтый фиолетовый красный золотой" << 1
                                    << QString();
        QTest::newRow("encode three figures takes five")
            << QStringList{"--encode", "4,75 кОм"} << "желтый фиолетовый зеленый коричневый коричневый" << 1
            << QString();
        QTest::newRow("encode six bands with TCR")
            << QStringList{"--encode", "10k", "--bands", "6", "--tolerance", "0,5", "--tcr", "25"}
            << "коричневый черный черный красный зеленый желтый" << 1 << QString();
        QTest::newRow("encode 0,05 % is orange, with a note")
            << QStringList{"--encode", "4k7", "--tolerance", "0,05"} << "желтый фиолетовый красный оранжевый" << 2
            << "Примечание: ±0,05% — оранжевая полоса допуска; главное окно читает ±0,05% по серой, а по IEC "
               "60062:2016 серая полоса означает ±0,01%.";
        QTest::newRow("encode 0,5 % has no note") << QStringList{"--encode", "4k7", "--tolerance", "0,5"}
                                                  << "желтый фиолетовый красный зеленый" << 1 << QString();
        QTest::newRow("encode three bands")
            << QStringList{"--encode", "R47", "--bands", "3"} << "желтый фиолетовый серебряный" << 1 << QString();
        QTest::newRow("smd EIA-96") << QStringList{"--smd", "01C"} << "10 кОм (EIA-96)" << 1 << QString();
        QTest::newRow("smd with two readings")
            << QStringList{"--smd", "10R"} << "10 Ом (3 цифры)" << 2 << "1,24 Ом (EIA-96)";
        QTest::newRow("smd zero ohm") << QStringList{"--smd", "000"} << "0 Ом (перемычка)" << 1 << QString();
        QTest::newRow("nearest below and above")
            << QStringList{"--nearest", "4,8k", "--series", "E24"} << "4,7 кОм -2,08%" << 2 << "5,1 кОм +6,25%";
        QTest::newRow("nearest below 0,1 Ом")
            << QStringList{"--nearest", "0.05", "--series", "E48"} << "0,0487 Ом -2,6%" << 2 << QString();
        QTest::newRow("nearest, a deviation below 0,005 % keeps its sign")
            << QStringList{"--nearest", "68001,9"} << "68 кОм -0,0028%" << 2 << QString();
        QTest::newRow("nearest, the value itself")
            << QStringList{"--nearest", "4k75", "--series", "e96"} << "4,75 кОм 0%" << 1 << QString();
        QTest::newRow("combine, a line per part count up to the exact one")
            << QStringList{"--combine", "4k81"}
            << "1 резистор: 4,7 кОм = 4,7 кОм -2,29%; при допуске ±5%: 4,465 кОм … 4,935 кОм" << 2
            << "2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … 5,0505 кОм";
        QTest::newRow("combine, a count that cannot reach the value left out")
            << QStringList{"--combine", "12M", "--parts", "2"}
            << "2 резистора: 10 МОм + 2 МОм = 12 МОм 0%; при допуске ±5%: 11,4 МОм … 12,6 МОм" << 1 << QString();
        QTest::newRow("combine below an ohm, from the range given")
            << QStringList{"--combine", "0,15", "--range", "0,01..1", "--series", "E6"}
            << "1 резистор: 0,15 Ом = 0,15 Ом 0%; при допуске ±20%: 0,12 Ом … 0,18 Ом" << 1 << QString();
        QTest::newRow("divider, two arguments, the best five pairs")
            << QStringList{"--divider", "12", "3,3"}
            << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при допуске ±5%: 3,0651 В … "
               "3,5438 В (-7,12% … +7,39%)"
            << 5
            << "R1 = 180 кОм, R2 = 68 кОм: Uвых = 3,2903 В -0,29%, ток 48,387 мкА; при допуске ±5%: 3,0568 В … "
               "3,5347 В (-7,37% … +7,11%)";
        QTest::newRow("divider, one value with a colon and units")
            << QStringList{"--divider", "12 В:3,3 В"}
            << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при допуске ±5%: 3,0651 В … "
               "3,5438 В (-7,12% … +7,39%)"
            << 5
            << "R1 = 180 кОм, R2 = 68 кОм: Uвых = 3,2903 В -0,29%, ток 48,387 мкА; при допуске ±5%: 3,0568 В … "
               "3,5347 В (-7,37% … +7,11%)";
        QTest::newRow("divider, an exact pair within the total given")
            << QStringList{"--divider", "10", "5", "--series", "E12", "--total", "1k..10k"}
            << "R1 = 4,7 кОм, R2 = 4,7 кОм: Uвых = 5 В 0%, ток 1,0638 мА; при допуске ±10%: 4,5 В … 5,5 В (-10% … "
               "+10%)"
            << 5 << QString();
        QTest::newRow("combine, E192 at its own ±0,5 %")
            << QStringList{"--combine", "86,6k", "--series", "E192"}
            << "1 резистор: 86,6 кОм = 86,6 кОм 0%; при допуске ±0,5%: 86,167 кОм … 87,033 кОм" << 1 << QString();
        QTest::newRow("combine, a tolerance given")
            << QStringList{"--combine", "4k7", "--tolerance", "0,5"}
            << "1 резистор: 4,7 кОм = 4,7 кОм 0%; при допуске ±0,5%: 4,6765 кОм … 4,7235 кОм" << 1 << QString();
        // 12 V over 240k and 91k, each x 0,95 x 0,9935 and x 1,05 x 1,0065 (100 ppm/K, 65 K from 25 °C).
        QTest::newRow("divider, with drift over a temperature range")
            << QStringList{"--divider", "12", "3,3", "--tcr", "100", "--temperature", "-40..85"}
            << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при допуске ±5% и ТКС ±100 "
               "ppm/K от -40 до 85 °C: 3,0356 В … 3,5764 В (-8,01% … +8,37%)"
            << 5 << QString();
        // At ±5 % 240k/91k ends 7,39 % above, 180k/68k 7,37 % below: the latter is best.
        QTest::newRow("divider, ranked by the worst case")
            << QStringList{"--divider", "12", "3,3", "--rank", "worst"}
            << "R1 = 180 кОм, R2 = 68 кОм: Uвых = 3,2903 В -0,29%, ток 48,387 мкА; при допуске ±5%: 3,0568 В … "
               "3,5347 В (-7,37% … +7,11%)"
            << 5
            << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при допуске ±5%: 3,0651 В … "
               "3,5438 В (-7,12% … +7,39%)";
        // 0,8 x (1 + 750/240) = 3,3 exactly; at ±5 % 0,8 x (1 + 712,5/252) and 0,8 x (1 + 787,5/228).
        QTest::newRow("feedback, the best five pairs")
            << QStringList{"--feedback", "0,8", "3,3"}
            << "R1 = 750 кОм, R2 = 240 кОм: Uвых = 3,3 В 0%, ток 3,3333 мкА; при допуске ±5%: 3,0619 В … 3,5632 "
               "В (-7,22% … +7,97%)"
            << 5
            << "R1 = 470 кОм, R2 = 150 кОм: Uвых = 3,3067 В +0,2%, ток 5,3333 мкА; при допуске ±5%: 3,0679 В … "
               "3,5705 В (-7,03% … +8,2%)";
        // 50 to 200 uA from 0,6 V through R2: R2 from 3 to 12 kOhm.
        QTest::newRow("feedback, by the current through R2")
            << QStringList{"--feedback", "0,6:1,8", "--series", "E12", "--current", "50мкА..200мкА"}
            << "R1 = 6,8 кОм, R2 = 3,3 кОм: Uвых = 1,8364 В +2,02%, ток 181,82 мкА; при допуске ±10%: 1,6116 В … "
               "2,1111 В (-10,47% … +17,28%)"
            << 5 << QString();
        QTest::newRow("readings, the verdict first: cannot tell")
            << QStringList{"--readings", "коричневый чёрный чёрный красный коричневый"}
            << "По цветам не различить: 10 кОм ±1% как введено или 120 Ом ±1% с другого конца (оба номинала из "
               "рядов своего допуска). Посмотрите на сам резистор: первая полоса ближе к краю, перед полосой допуска "
               "промежуток шире; надежнее всего измерить."
            << 15 << QString();
        QTest::newRow("readings, turned round")
            << QStringList{"--readings", "золотой красный фиолетовый желтый"}
            << "Скорее всего: желтый фиолетовый красный золотой = 4,7 кОм ±5% (с другого конца, номинал из ряда E24 "
               "для ±5%; как введено не читается: полоса 1 (золотой) не может быть цифрой)"
            << 7 << QString();
        QTest::newRow("readings, the other end above 1 ГОм")
            << QStringList{"--readings", "желтый фиолетовый зеленый коричневый коричневый"}
            << "Скорее всего: желтый фиолетовый зеленый коричневый коричневый = 4,75 кОм ±1% (как введено, номинал "
               "из рядов E24 и E96 для ±1%; с другого конца 1,15 ГОм ±0,02% — маловероятно: больше 1 ГОм, таких "
               "резисторов с полосами не делают)"
            << 14 << QString();
        // What scripts send: e-notation and more figures than a value needs.
        QTest::newRow("nearest, e-notation") << QStringList{"--nearest", "4.7e3"} << "4,7 кОм 0%" << 1 << QString();
        QTest::newRow("nearest, 13 figures")
            << QStringList{"--nearest", "1003491.653917"} << "1 МОм -0,35%" << 2 << "1,1 МОм +9,62%";
        QTest::newRow("combine, printf %g")
            << QStringList{"--combine", "3.0862e+06"}
            << "1 резистор: 3 МОм = 3 МОм -2,79%; при допуске ±5%: 2,85 МОм … 3,15 МОм" << 3 << QString();
        QTest::newRow("divider, e-notation")
            << QStringList{"--divider", "1.2e1", "3.3E0"}
            << "R1 = 240 кОм, R2 = 91 кОм: Uвых = 3,2991 В -0,03%, ток 36,254 мкА; при допуске ±5%: 3,0651 В … "
               "3,5438 В (-7,12% … +7,39%)"
            << 5 << QString();
        QTest::newRow("version") << QStringList{"--version"} << "quorbel 1.20" << 1 << QString();
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, first);
        QFETCH(int, lines);
        QFETCH(QString, second);
        const Run result = run(arguments);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, 0);
        QVERIFY(!result.out.isEmpty());
        QCOMPARE(result.out.first(), first);
        QCOMPARE(result.out.size(), lines);
        if (!second.isEmpty()) {
            QCOMPARE(result.out.value(1), second);
        }
        // A note comes only where a row expects one.
        for (const QString& line : result.out.mid(1)) {
            QCOMPARE(line.startsWith("Примечание"), line == second && second.startsWith("Примечание: "));
        }
    }

    void readingsFromTheOtherEnd()
    {
        const Run result = run({"--readings", "коричневый чёрный чёрный красный коричневый"});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.value(2),
                 "коричневый красный черный черный коричневый = 120 Ом ±1%; в рядах E12, E24, E192; "
                 "предпочтительный номинал (E24/E96 для ±1%); с другого конца");
        // The doubtful readings come after the rest, each saying why.
        const auto plain = [](const QString& line) { return line.contains("; маловероятно: "); };
        const auto firstPlain = std::find_if(result.out.begin(), result.out.end(), plain) - result.out.begin();
        QVERIFY(firstPlain > 2);
        for (const QString& line : result.out.mid(firstPlain)) {
            QVERIFY2(plain(line), qPrintable(line));
        }
    }

    void theLocaleSeparatorIsUsed()
    {
        // The colours give 47 × 0,1 = 4.7, a value with a fraction, so the separator shows. The
        // unit stays Russian: the locale changes the number's format, not the language.
        const Run result = run({"--decode", "yellow violet gold gold"}, environment("C.UTF-8"));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.value(0), "4.7 Ом ±5%");
    }

    // Under a locale with a decimal point every number on a line takes it:
    // tolerances, notes and refusals as much as the value.
    void oneDecimalSeparatorOnALine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("decode, ±0,5 %") << QStringList{"--decode", "yellow violet black brown green"}
                                        << "4.7 кОм ±0.5%";
        QTest::newRow("decode, the grey note") << QStringList{"--decode", "brown black red grey"} << "±0.01%";
        QTest::newRow("readings") << QStringList{"--readings", "yellow violet green brown brown"} << "±0.02%";
        QTest::newRow("encode, the orange note") << QStringList{"--encode", "4k7", "--tolerance", "0.05"} << "±0.05%";
        QTest::newRow("encode refused, the values it can carry")
            << QStringList{"--encode", "4,75k", "--bands", "4"} << "4.7 кОм и 4.8 кОм";
        QTest::newRow("encode refused, the tolerances")
            << QStringList{"--encode", "4k7", "--tolerance", "0.3"}
            << "±0.3% не передается цветом: полоса допуска передает ±10%, ±5%";
        QTest::newRow("tolerance text refused") << QStringList{"--encode", "4k7", "--tolerance", "x"} << "0.25";
        QTest::newRow("value refused") << QStringList{"--nearest", "0.0005"} << "от 0.001 Ом";
        QTest::newRow("nearest") << QStringList{"--nearest", "68001.9"} << "68 кОм -0.0028%";
        QTest::newRow("combine, its range")
            << QStringList{"--combine", "4k7", "--tolerance", "0.5"} << "±0.5%: 4.6765 кОм … 4.7235 кОм";
        QTest::newRow("divider, its range")
            << QStringList{"--divider", "12", "3.3"} << "3.0651 В … 3.5438 В (-7.12% … +7.39%)";
        QTest::newRow("feedback, the reference's tolerance")
            << QStringList{"--feedback", "1.25", "5", "--vref-tolerance", "1.5"} << "опорного ±1.5%";
        QTest::newRow("a current no pair carries")
            << QStringList{"--divider", "5", "1", "--series", "E3", "--current", "5.01..5.26"}
            << "с током от 5.01 мА до 5.26 мА";
        QTest::newRow("combine out of reach")
            << QStringList{"--combine", "0.1", "--range", "1..10", "--parts", "2"}
            << "Значение 0.1 Ом не собрать из 2 резисторов от 1 Ом до 10 Ом: достижимы 0.5 Ом … 20 Ом.";
        QTest::newRow("combine, a range without the series")
            << QStringList{"--combine", "3", "--range", "2.3..4.6", "--series", "E3"} << "2.3 Ом … 4.6 Ом";
        QTest::newRow("divider, a total without a pair")
            << QStringList{"--divider", "12", "3.3", "--total", "2.5..2.6", "--series", "E3"} << "от 2.5 Ом до 2.6 Ом";
        QTest::newRow("divider, the output above the input")
            << QStringList{"--divider", "3.3", "12.5"} << "12.5 В не меньше входного 3.3 В";
        QTest::newRow("divider, the current") << QStringList{"--divider", "12", "3.3"} << "ток 36.254 мкА";
    }
    void oneDecimalSeparatorOnALine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const Run result = run(arguments, environment("C.UTF-8"));
        const QStringList lines = result.out + QStringList{result.err};
        QVERIFY2(lines.join('\n').contains(says), qPrintable(lines.join('\n')));
        static const QRegularExpression comma("\\d,\\d");
        for (const QString& line : lines) {
            QVERIFY2(!line.contains(comma), qPrintable(line));
        }
    }

    void badArgumentsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("kind");    // in refusalFrames
        QTest::addColumn<QString>("refused"); // what the message names or quotes
        QTest::addColumn<QString>("message"); // the whole text, or none where a row above pins it
        QTest::newRow("black first digit") << QStringList{"--decode", "черный красный красный"} << "band"
                                           << "черный"
                                           << "Полоса 1 (черный) не может быть первой цифрой: первая цифра — от "
                                              "коричневого (1) до белого (9).";
        QTest::newRow("not a colour") << QStringList{"--decode", "brown blak red"} << "no colour"
                                      << "blak"
                                      << "«blak» — не цвет полосы: ожидаются названия цветов по-русски или "
                                         "по-английски, например коричневый, черный, красный, золотой.";
        QTest::newRow("white tolerance")
            << QStringList{"--decode", "brown black red white"} << "band"
            << "белый"
            << "Полоса 4 (белый) не может быть полосой допуска: у этого цвета нет допуска.";
        QTest::newRow("value text") << QStringList{"--encode", "4,7x"} << "not read"
                                    << "4,7x"
                                    << "Номинал «4,7x» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, "
                                       "ГОм) или буква R, K, M, G, T, которая может стоять и вместо запятой, например "
                                       "4,7к, 4k7, 4700, 4,7 кОм, 0R47, 1G0.";
        QTest::newRow("value the bands cannot carry")
            << QStringList{"--encode", "4,75k", "--bands", "4"} << "not carried"
            << "4,75 кОм"
            << "4 полосы не передают 4,75 кОм точно: ближайшие номиналы, которые они передают, — 4,7 кОм и 4,8 кОм.";
        QTest::newRow("band count") << QStringList{"--encode", "4k7", "--bands", "7"} << "misfit"
                                    << "7"
                                    << "Число полос «7» не подходит: ожидается 3, 4, 5 или 6.";
        QTest::newRow("tolerance text")
            << QStringList{"--encode", "4k7", "--tolerance", "пять"} << "not read"
            << "пять"
            << "Допуск «пять» не прочитан: ожидается число процентов, например 5, 1 или 0,25.";
        QTest::newRow("tcr without encode") << QStringList{"--decode", "brown black red", "--tcr", "50"} << "only with"
                                            << "--tcr"
                                            << "Параметр --tcr действует только с --encode, --divider или --feedback.";
        QTest::newRow("EIA-96 index") << QStringList{"--smd", "97A"} << "misfit"
                                      << "97A"
                                      << "Код «97A» не подходит: номер EIA-96 97 вне ряда, ожидается от 01 до 96.";
        QTest::newRow("nearest above 1 ТОм")
            << QStringList{"--nearest", "1,5T"} << "misfit"
            << "1,5T"
            << "Номинал «1,5T» не подходит: он больше 1 ТОм, а номиналы — от 0,001 Ом до 1 ТОм (и 0 Ом у перемычки).";
        QTest::newRow("nearest, an exponent that is too small")
            << QStringList{"--nearest", "1e-4"} << "misfit"
            << "1e-4"
            << "Номинал «1e-4» не подходит: он меньше 0,001 Ом, а номиналы — от 0,001 Ом до 1 ТОм (и 0 Ом у "
               "перемычки).";
        QTest::newRow("unknown series") << QStringList{"--nearest", "4k7", "--series", "E25"} << "unknown"
                                        << "E25"
                                        << "Ряд «E25» не известен: ожидается E3, E6, E12, E24, E48, E96 или E192.";
        QTest::newRow("unknown option") << QStringList{"--decod", "brown"} << "unknown option"
                                        << "--decod"
                                        << "Неизвестный параметр «--decod»; параметры: quorbel --help.";
        QTest::newRow("a value missing") << QStringList{"--encode"} << "no value"
                                         << "--encode"
                                         << "У параметра «--encode» не задано значение; параметры: quorbel --help.";
        QTest::newRow("a value where none is taken")
            << QStringList{"--version=1"} << "takes no value"
            << "--version"
            << "Параметр «--version» значения не принимает; параметры: quorbel --help.";
        QTest::newRow("two actions") << QStringList{"--smd", "472", "--encode", "4k7"} << "one action" << QString()
                                     << "Ожидается одно действие: --decode, --encode, --smd, --nearest, --readings, "
                                        "--combine, --divider или --feedback. Параметры: quorbel --help.";
        QTest::newRow("combine, a value out of reach")
            << QStringList{"--combine", "30M", "--parts", "2"} << "out of reach"
            << "30 МОм"
            << "Значение 30 МОм не собрать из 2 резисторов от 1 Ом до 10 МОм: достижимы 0,5 Ом … 20 МОм.";
        QTest::newRow("combine, a zero") << QStringList{"--combine", "0"} << "zero" << QString()
                                         << "Нулевое сопротивление из резисторов не собрать: нужно значение больше "
                                            "нуля.";
        QTest::newRow("combine, five parts")
            << QStringList{"--combine", "4k7", "--parts", "5"} << "misfit"
            << "5"
            << "Число резисторов «5» не подходит: цепь собирается из 1, 2, 3 или 4 резисторов.";
        QTest::newRow("combine, a range with no member")
            << QStringList{"--combine", "4k7", "--range", "1,25..1,29"} << "no member"
            << "1,25 Ом … 1,29 Ом"
            << "В диапазоне 1,25 Ом … 1,29 Ом нет ни одного номинала ряда E24.";
        QTest::newRow("combine, a range the wrong way round")
            << QStringList{"--combine", "4k7", "--range", "10M..1"} << "reversed"
            << "10M..1"
            << "В диапазоне «10M..1» начало больше конца: сначала меньшее значение, затем большее.";
        QTest::newRow("combine, too many values for three parts")
            << QStringList{"--combine", "4k7", "--series", "E192", "--range", "0,01..10G"} << "too many" << QString()
            << "Номиналов слишком много для цепи из 3 резисторов: 2305, а можно не больше 2048. Сузьте диапазон "
               "(--range) или задайте --parts 2.";
        QTest::newRow("--parts with the divider")
            << QStringList{"--divider", "12", "3,3", "--parts", "2"} << "only with"
            << "--parts"
            << "Параметр --parts действует только с --combine.";
        QTest::newRow("--series with --encode") << QStringList{"--encode", "4k7", "--series", "E12"} << "only with"
                                                << "--series"
                                                << "Параметр --series действует только с --nearest, --combine, "
                                                   "--divider или --feedback.";
        QTest::newRow("divider, the output at the input")
            << QStringList{"--divider", "5", "5"} << "output side"
            << "5 В"
            << "Выходное напряжение 5 В не меньше входного 5 В: делитель из двух резисторов даёт на выходе меньше, "
               "чем на входе.";
        QTest::newRow("divider, the output above the input")
            << QStringList{"--divider", "3,3:5"} << "output side"
            << "5 В"
            << "Выходное напряжение 5 В не меньше входного 3,3 В: делитель из двух резисторов даёт на выходе меньше, "
               "чем на входе.";
        QTest::newRow("divider, one voltage")
            << QStringList{"--divider", "12"} << "not read"
            << "12"
            << "Делитель «12» не понят: ожидаются два напряжения, входное и выходное, через пробел или двоеточие, "
               "например 12 3,3 или 12:3,3.";
        QTest::newRow("divider, no voltage") << QStringList{"--divider", "12", "x3"} << "not read"
                                             << "x3"
                                             << "Напряжение «x3» не понято: ожидается число вольт, например 12, 3,3 "
                                                "В или 500 мВ.";
        QTest::newRow("divider, a zero output") << QStringList{"--divider", "12", "0"} << "misfit"
                                                << "0"
                                                << "Напряжение «0» не подходит: напряжение должно быть больше нуля.";
        QTest::newRow("divider, a total no pair sums into")
            << QStringList{"--divider", "5", "1", "--series", "E3", "--total", "950..999"} << "no pair"
            << "E3"
            << "Из номиналов ряда E3 не сложить сумму R1 + R2 от 950 Ом до 999 Ом.";
        QTest::newRow("feedback, the output below the reference")
            << QStringList{"--feedback", "2,5", "1,8"} << "output side"
            << "1,8 В"
            << "Выходное напряжение 1,8 В не больше опорного 2,5 В: делитель обратной связи даёт на выходе Uоп × (1 "
               "+ R1/R2), больше опорного.";
        QTest::newRow("feedback, one voltage")
            << QStringList{"--feedback", "0,8"} << "not read"
            << "0,8"
            << "Пара обратной связи «0,8» не понята: ожидаются два напряжения, опорное и выходное, через пробел или "
               "двоеточие, например 0,8 3,3 или 0,8:3,3.";
        QTest::newRow("--temperature without --tcr")
            << QStringList{"--divider", "12", "3,3", "--temperature", "-40..85"} << "needs another"
            << "--temperature"
            << "Параметр --temperature задаётся вместе с --tcr: уход с температурой считается по ТКС резисторов.";
        QTest::newRow("--tcr without --temperature")
            << QStringList{"--feedback", "0,8", "3,3", "--tcr", "100"} << "needs another"
            << "--tcr"
            << "Параметр --tcr задаётся вместе с --temperature: уход считается в диапазоне температур, например "
               "--temperature -40..85.";
        QTest::newRow("--total with --current")
            << QStringList{"--divider", "12", "3,3", "--total", "1k..10k", "--current", "1..2"} << "not together"
            << "--total и --current"
            << "Параметры --total и --current вместе не задаются: пара ограничивается либо суммой R1 + R2, либо "
               "током.";
        QTest::newRow("an unknown rank") << QStringList{"--divider", "12", "3,3", "--rank", "best"} << "unknown"
                                         << "best"
                                         << "Порядок «best» не известен: ожидается nominal (по отклонению номинала) "
                                            "или worst (по худшему отклонению).";
        QTest::newRow("--vref-tolerance with the divider")
            << QStringList{"--divider", "12", "3,3", "--vref-tolerance", "1"} << "only with"
            << "--vref-tolerance"
            << "Параметр --vref-tolerance действует только с --feedback.";
        QTest::newRow("--temperature with combine")
            << QStringList{"--combine", "4k7", "--temperature", "-40..85"} << "only with"
            << "--temperature"
            << "Параметр --temperature действует только с --divider или --feedback.";
        QTest::newRow("a temperature range of one end")
            << QStringList{"--divider", "12", "3,3", "--tcr", "50", "--temperature", "-40"} << "not read"
            << "-40"
            << "Диапазон температур «-40» не понят: ожидаются две температуры в °C через «..», например -40..85.";
        QTest::newRow("a current range of one end")
            << QStringList{"--divider", "12", "3,3", "--current", "1мА"} << "not read"
            << "1мА"
            << "Диапазон тока «1мА» не понят: ожидаются два тока через «..», например 0,1..1 (в мА) или 100 мкА..1 "
               "мА.";
        QTest::newRow("combine, a tolerance of 100 %")
            << QStringList{"--combine", "4k7", "--tolerance", "100"} << "to zero" << QString()
            << "При допуске ±100% сопротивление может дойти до нуля: допуск должен быть меньше 100%.";
        QTest::newRow("divider, a drift to zero")
            << QStringList{"--divider", "12", "3,3", "--tcr", "9999", "--temperature", "-273..25"} << "to zero"
            << QString()
            << "При ТКС ±9999 ppm/K от -273 до 25 °C сопротивление может дойти до нуля: уход должен быть меньше 100%.";
        QTest::newRow("a stray argument before the action")
            << QStringList{"4k7", "--encode", "10k"} << "stray"
            << "4k7"
            << "Лишний аргумент «4k7»: значения пишутся после своего параметра. Параметры: quorbel --help.";
        QTest::newRow("a stray argument after --version") << QStringList{"--version", "2"} << "stray"
                                                          << "2" << QString();
        // One rule for every option: given once, several values after it.
        QTest::newRow("--bands twice") << QStringList{"--encode", "4k7", "--bands", "5", "--bands", "6"} << "twice"
                                       << "--bands"
                                       << "Параметр --bands задан больше одного раза.";
        QTest::newRow("--tolerance twice")
            << QStringList{"--encode", "4k7", "--tolerance", "5", "--tolerance=1"} << "twice"
            << "--tolerance" << QString();
        QTest::newRow("--tcr twice") << QStringList{"--tcr", "5", "--encode", "4k7", "--tcr", "5"} << "twice"
                                     << "--tcr" << QString();
        QTest::newRow("--series twice") << QStringList{"--nearest", "4k7", "--series", "E6", "--series", "E12"}
                                        << "twice"
                                        << "--series" << QString();
        QTest::newRow("--decode twice")
            << QStringList{"--decode", "brown black red", "--decode", "red red red"} << "twice"
            << "--decode"
            << "Параметр --decode задан больше одного раза: несколько значений пишутся после одного параметра, "
               "например --encode 4k7 10k.";
        QTest::newRow("--help twice") << QStringList{"--help", "-h"} << "twice"
                                      << "--help" << QString();
        QTest::newRow("a long option with one dash")
            << QStringList{"-decode", "brown black red"} << "unknown option"
            << "-decode"
            << "Неизвестный параметр «-decode»: длинные параметры пишутся с двумя дефисами, --decode. Параметры: "
               "quorbel --help.";
        QTest::newRow("a one-dash word that is no option") << QStringList{"-x", "brown black red"} << "unknown option"
                                                           << "-x" << QString();
        // Echoes are cut at 40 bytes and show no control character.
        QTest::newRow("an unknown option with an escape sequence")
            << QStringList{"--\x1b]0;title\x07", "4k7"} << "unknown option"
            << "--?]0;title?" << QString();
        QTest::newRow("a long unknown option") << QStringList{"--" + QString(131000, 'x')} << "unknown option"
                                               << "--" + QString(38, 'x') + "…" << QString();
        QTest::newRow("a long stray argument with an escape")
            << QStringList{"\x1b[2J" + QString(131000, 'y'), "--encode", "4k7"} << "stray"
            << "?[2J" + QString(36, 'y') + "…" << QString();
        QTest::newRow("an unknown format")
            << QStringList{"--smd", "472", "--format", "csv"} << "unknown"
            << "csv"
            << "Формат «csv» не известен: ожидается tsv (таблица) или text (по умолчанию).";
        QTest::newRow("a value too long to read") << QStringList{"--decode", QString(1025, 'a')} << "too long"
                                                  << QString() << "Значение длиннее 1024 байт не читается.";
    }
    void badArgumentsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, kind);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QStringList());
        const QString mismatch = quorbel::test::refusalMismatch(result.err, kind, refused);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        if (!message.isEmpty()) {
            QCOMPARE(result.err, message);
        }
    }

    void helpIsRussian()
    {
        const Run result = run({"--help"});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out.value(0), "Использование: quorbel ДЕЙСТВИЕ ЗНАЧЕНИЕ... [УТОЧНЕНИЕ ЗНАЧЕНИЕ]");
        const QString help = result.out.join('\n');
        // An example for every option, the defaults, the statuses, the table's columns.
        for (const char* option :
             {"decode",   "encode", "smd",       "nearest", "readings",    "combine",        "divider",
              "feedback", "bands",  "tolerance", "tcr",     "temperature", "series",         "parts",
              "range",    "stock",  "total",     "current", "rank",        "vref-tolerance", "format"}) {
            const QString name = QString("--") + option;
            QVERIFY2(help.contains(QRegularExpression("\n +quorbel [^\n]*" + name + "[ =]")), option);
        }
        QVERIFY(help.contains("±20% на 3 полосах"));
        // What the ranges assume and leave out.
        QVERIFY(help.contains("каждый резистор где угодно в пределах своего допуска"));
        QVERIFY(help.contains("независимо\nот других") || help.contains("независимо от других"));
        QVERIFY(help.contains("Не учтены ток нагрузки и входной ток вывода обратной связи."));
        QVERIFY(help.contains("для --stock ±1%"));
        // The limits of a value, and the e-notation scripts write, are named.
        QVERIFY(help.contains("от 0,001 Ом до 1 ТОм") && help.contains("округляется") && help.contains("4.7e3"));
        QVERIFY(help.contains("input\tohms") || help.contains("ohms tolerance_percent tcr_ppm"));
        for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "}) {
            QVERIFY(help.contains(status));
        }
        // The option column is aligned: every summary starts in one column.
        QSet<qsizetype> columns;
        for (const QString& line : result.out) {
            const QRegularExpressionMatch entry =
                QRegularExpression("^  (--?[a-z][^ ]*( [^ ]+)?) +(?=[^ ])").match(line);
            if (entry.hasMatch()) {
                columns.insert(entry.capturedLength());
            }
        }
        QCOMPARE(columns.size(), 1);
    }

    // One value is answered bare, byte for byte: no input before the line,
    // nothing more.
    void oneValueIsAnsweredBare_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("decode with its note")
            << QStringList{"--decode", "brown black red grey"}
            << QByteArray("1000 Ом ±0,05%\nПримечание: серая полоса допуска означает ±0,05%, как в главном окне; по "
                          "IEC 60062:2016 серый допуск — ±0,01%.\n");
        QTest::newRow("smd with two readings")
            << QStringList{"--smd", "10R"} << QByteArray("10 Ом (3 цифры)\n1,24 Ом (EIA-96)\n");
        QTest::newRow("nearest") << QStringList{"--nearest", "4,8k"} << QByteArray("4,7 кОм -2,08%\n5,1 кОм +6,25%\n");
        QTest::newRow("encode with the orange note")
            << QStringList{"--encode", "4k7", "--tolerance", "0,05"}
            << QByteArray("желтый фиолетовый красный оранжевый\nПримечание: ±0,05% — оранжевая полоса допуска; главное "
                          "окно читает ±0,05% по серой, а по IEC 60062:2016 серая полоса означает ±0,01%.\n");
    }
    void oneValueIsAnsweredBare()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, out);
        // Goes through runWithInput although there is no input, because run would hide a missing
        // last newline or an extra blank line.
        const RawRun result = runWithInput(arguments, {});
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, out);
        QCOMPARE(result.status, 0);
    }

    void severalValues_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("status");
        const QByteArray e4k7 = "желтый фиолетовый красный золотой\n";
        const QByteArray e10k = "коричневый черный оранжевый золотой\n";
        const QByteArray notAValue = "Номинал «abc» не прочитан: ожидается число, за ним единица (Ом, кОм, МОм, ГОм) "
                                     "или буква R, K, M, G, T, которая может стоять и вместо запятой, например 4,7к, "
                                     "4k7, 4700, 4,7 кОм, 0R47, 1G0.\n";
        const QByteArray oneColour = "Задано цветов: 1; ожидается от 3 до 6 полос. Цвета одного резистора — одним "
                                     "аргументом, в кавычках: quorbel --decode \"коричневый черный красный\".\n";
        QTest::newRow("arguments, each line led by its input") << QStringList{"--encode", "4k7", "10k"} << QByteArray()
                                                               << "4k7\t" + e4k7 + "10k\t" + e10k << QByteArray() << 0;
        QTest::newRow("two readings of one code both carry it")
            << QStringList{"--smd", "10R", "472"} << QByteArray()
            << QByteArray("10R\t10 Ом (3 цифры)\n10R\t1,24 Ом (EIA-96)\n472\t4,7 кОм (3 цифры)\n") << QByteArray() << 0;
        QTest::newRow("a note carries its input")
            << QStringList{"--decode", "brown black red grey", "yellow violet red gold"} << QByteArray()
            << QByteArray("brown black red grey\t1000 Ом ±0,05%\nbrown black red grey\tПримечание: серая полоса "
                          "допуска означает ±0,05%, как в главном окне; по IEC 60062:2016 серый допуск — ±0,01%.\n"
                          "yellow violet red gold\t4,7 кОм ±5%\n")
            << QByteArray() << 0;
        QTest::newRow("a refused argument in the middle")
            << QStringList{"--encode", "4k7", "abc", "10k"} << QByteArray() << "4k7\t" + e4k7 + "10k\t" + e10k
            << "аргумент 3: " + notAValue << 2;
        QTest::newRow("colours of one resistor given apart")
            << QStringList{"--decode", "brown", "black", "red"} << QByteArray() << QByteArray()
            << QByteArray("аргумент 2: " + oneColour + "аргумент 3: " + oneColour + "аргумент 4: " + oneColour) << 2;
        QTest::newRow("standard input, blank and CRLF lines")
            << QStringList{"--encode", "-"} << QByteArray("4k7\r\n\r\n   \n\n10k\n") << "4k7\t" + e4k7 + "10k\t" + e10k
            << QByteArray() << 0;
        QTest::newRow("standard input, lines that are only CR")
            << QStringList{"--encode", "-"} << QByteArray("4k7\r\n\r\r\n\r\n \r\r\n10k\n\r")
            << "4k7\t" + e4k7 + "10k\t" + e10k << QByteArray() << 0;
        QTest::newRow("standard input, a refused line in the middle")
            << QStringList{"--encode", "-"} << QByteArray("4k7\n\nabc\n10k") << "4k7\t" + e4k7 + "10k\t" + e10k
            << "строка 3: " + notAValue << 2;
        QTest::newRow("standard input, tab-led and a byte-order mark")
            << QStringList{"--encode", "-"}
            << QByteArray("\xEF\xBB\xBF"
                          "4k7\n\t10k \t\n")
            << "4k7\t" + e4k7 + "10k\t" + e10k << QByteArray() << 0;
        QTest::newRow("standard input between arguments")
            << QStringList{"--encode", "10k", "-", "4k7"} << QByteArray("1M\n")
            << "10k\t" + e10k + "1M\tкоричневый черный зеленый золотой\n4k7\t" + e4k7 << QByteArray() << 0;
        QTest::newRow("standard input, a line too long and one not UTF-8")
            << QStringList{"--encode", "-"} << QByteArray(5000, 'x') + "\n\xEA\xF0\n4k7\n"
            << "4k7\t" + e4k7
            << QByteArray("строка 1: Значение длиннее 1024 байт не читается.\nстрока 2: Значение не в кодировке UTF-8 "
                          "не читается.\n")
            << 2;
        QTest::newRow("standard input, empty")
            << QStringList{"--smd", "-"} << QByteArray() << QByteArray() << QByteArray() << 0;
        QTest::newRow("divider, voltages in pairs, one left alone")
            << QStringList{"--divider", "12", "3,3", "7", "--series", "E3", "--total", "1k..10k"} << QByteArray()
            << QByteArray("12 3,3\tR1 = 2,2 кОм, R2 = 1 кОм: Uвых = 3,75 В +13,64%, ток 3,75 мА; при допуске ±20%: "
                          "2,7907 В … 4,8649 В (-15,43% … +47,42%)\n"
                          "12 3,3\tR1 = 4,7 кОм, R2 = 2,2 кОм: Uвых = 3,8261 В +15,94%, ток 1,7391 мА; при допуске "
                          "±20%: 2,8541 В … 4,95 В (-13,51% … +50%)\n"
                          "12 3,3\tR1 = 1 кОм, R2 = 470 Ом: Uвых = 3,8367 В +16,26%, ток 8,1633 мА; при допуске "
                          "±20%: 2,8629 В … 4,9619 В (-13,24% … +50,36%)\n"
                          "12 3,3\tR1 = 1 кОм, R2 = 220 Ом: Uвых = 2,1639 В -34,43%, ток 9,8361 мА; при допуске "
                          "±20%: 1,5349 В … 2,9774 В (-53,49% … -9,77%)\n"
                          "12 3,3\tR1 = 2,2 кОм, R2 = 470 Ом: Uвых = 2,1124 В -35,99%, ток 4,4944 мА; при допуске "
                          "±20%: 1,496 В … 2,9122 В (-54,67% … -11,75%)\n")
            << QByteArray("аргумент 4: Делитель «7» не понят: ожидаются два напряжения, входное и выходное, через "
                          "пробел или двоеточие, например 12 3,3 или 12:3,3.\n")
            << 2;
        QTest::newRow("combine, standard input and the parts for every line")
            << QStringList{"--combine", "-", "--parts", "2"} << QByteArray("4k81\n12M\n")
            << QByteArray("4k81\t1 резистор: 4,7 кОм = 4,7 кОм -2,29%; при допуске ±5%: 4,465 кОм … 4,935 кОм\n"
                          "4k81\t2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … "
                          "5,0505 кОм\n"
                          "12M\t2 резистора: 10 МОм + 2 МОм = 12 МОм 0%; при допуске ±5%: 11,4 МОм … 12,6 МОм\n")
            << QByteArray() << 0;
        QTest::newRow("a value after --") << QStringList{"--nearest", "--", "-5"} << QByteArray() << QByteArray()
                                          << QByteArray("Номинал «-5» не прочитан: ожидается число, за ним единица "
                                                        "(Ом, кОм, МОм, ГОм) или буква R, K, M, G, T, которая может "
                                                        "стоять и вместо запятой, например 4,7к, 4k7, 4700, 4,7 кОм, "
                                                        "0R47, 1G0.\n")
                                          << 2;
    }
    void severalValues()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(int, status);
        const RawRun result = runWithInput(arguments, input);
        QCOMPARE(result.out, out);
        QCOMPARE(result.err, err);
        QCOMPARE(result.status, status);
    }

    // The table is read back by its columns, and its numbers are those of the
    // codes' rules.
    void tableOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("decode") << QStringList{"--format",
                                               "tsv",
                                               "--decode",
                                               "brown black red gold",
                                               "red red violet brown brown brown",
                                               "brown black red grey"}
                                << "input ohms tolerance_percent tcr_ppm"
                                << QList<QStringList>{{"brown black red gold", "1000", "5", ""},
                                                      {"red red violet brown brown brown", "2270", "1", "100"},
                                                      {"brown black red grey", "1000", "0.05", ""}};
        QTest::newRow("one value still has its header and input")
            << QStringList{"--decode=yellow violet gold gold", "--format=tsv"} << "input ohms tolerance_percent tcr_ppm"
            << QList<QStringList>{{"yellow violet gold gold", "4.7", "5", ""}};
        QTest::newRow("encode") << QStringList{"--encode", "4k7", "4k75", "--format", "tsv"}
                                << "input bands rkm smd3 smd4 eia96"
                                << QList<QStringList>{
                                       {"4k7", "желтый фиолетовый красный золотой", "4K7J", "472", "4701", ""},
                                       {"4k75", "желтый фиолетовый зеленый коричневый коричневый", "4K75F", "", "4751",
                                        "66B"}};
        QTest::newRow("smd") << QStringList{"--format", "tsv", "--smd", "10R", "01C", "000"} << "input ohms kind"
                             << QList<QStringList>{{"10R", "10", "three_digit"},
                                                   {"10R", "1.24", "eia96"},
                                                   {"01C", "10000", "eia96"},
                                                   {"000", "0", "zero_ohm"}};
        QTest::newRow("combine") << QStringList{"--format", "tsv", "--combine", "4k81", "1k", "--parts", "4"}
                                 << "input parts network ohms deviation_percent exact ohms_min ohms_max"
                                 << QList<QStringList>{
                                        {"4k81", "1", "4700", "4700", "-2.2869", "no", "4465", "4935"},
                                        {"4k81", "2", "4700 + 110", "4810", "0", "yes", "4569.5", "5050.5"},
                                        {"1k", "1", "1000", "1000", "0", "yes", "950", "1050"}};
        QTest::newRow("divider")
            << QStringList{"--format", "tsv", "--divider", "10:5", "--series", "E3", "--total", "1k..3k"}
            << "input rank r1_ohms r2_ohms output_volts deviation_percent output_min_volts "
               "output_max_volts current_milliamps"
            << QList<QStringList>{
                   {"10:5", "1", "1000", "1000", "5", "0", "4", "6", "5"},
                   {"10:5", "2", "1000", "470", "3.197279", "-36.0544", "2.385787", "4.134897", "6.80272"},
                   {"10:5", "3", "470", "1000", "6.802721", "36.0544", "5.865103", "7.614213", "6.80272"},
                   {"10:5", "4", "1000", "220", "1.803279", "-63.9344", "1.27907", "2.481203", "8.19672"},
                   {"10:5", "5", "220", "1000", "8.196721", "63.9344", "7.518797", "8.72093", "8.19672"}};
        // 1,25 V at 1,5 % over parts at 1 %: 1,25 x 0,985 x (1 + 10,2 x 0,99 / (3,4 x 1,01)) and so on.
        QTest::newRow("feedback")
            << QStringList{"--format", "tsv",     "--feedback", "1,25:5",           "--series",
                           "E96",      "--total", "10k..100k",  "--vref-tolerance", "1,5"}
            << "input rank r1_ohms r2_ohms output_volts deviation_percent output_min_volts "
               "output_max_volts current_milliamps"
            << QList<QStringList>{
                   {"1,25:5", "1", "10200", "3400", "5", "0", "4.851856", "5.151894", "0.367647"},
                   {"1,25:5", "2", "11500", "3830", "5.003264", "0.0652742", "4.855008", "5.155274", "0.326371"},
                   {"1,25:5", "3", "10700", "3570", "4.996499", "-0.070028", "4.848476", "5.148268", "0.35014"},
                   {"1,25:5", "4", "56200", "18700", "5.006684", "0.13369", "4.85831", "5.158816", "0.0668449"},
                   {"1,25:5", "5", "16500", "5490", "5.006831", "0.136612", "4.858451", "5.158967", "0.227687"}};
        // 10 µV over hundreds of megohms: a current a plain decimal still writes, without an exponent.
        QTest::newRow("divider, a current of picoamperes")
            << QStringList{"--format", "tsv", "--divider", "0.00001:0.000005", "--series", "E3", "--total", "100M..1G"}
            << "input rank r1_ohms r2_ohms output_volts deviation_percent output_min_volts output_max_volts "
               "current_milliamps"
            << QList<QStringList>{{"0.00001:0.000005", "1", "470000000", "470000000", "0.000005", "0", "0.000004",
                                   "0.000006", "0.0000000000106383"},
                                  {"0.00001:0.000005", "2", "100000000", "47000000", "0.000003", "-36.0544", "0.000002",
                                   "0.000004", "0.0000000000680272"},
                                  {"0.00001:0.000005", "3", "47000000", "100000000", "0.000007", "36.0544", "0.000006",
                                   "0.000008", "0.0000000000680272"},
                                  {"0.00001:0.000005", "4", "470000000", "220000000", "0.000003", "-36.2319",
                                   "0.000002", "0.000004", "0.0000000000144928"},
                                  {"0.00001:0.000005", "5", "220000000", "470000000", "0.000007", "36.2319", "0.000006",
                                   "0.000008", "0.0000000000144928"}};
        QTest::newRow("nearest") << QStringList{"--format", "tsv", "--nearest", "4,8k", "4k7"}
                                 << "input series ohms deviation_percent side"
                                 << QList<QStringList>{{"4,8k", "E24", "4700", "-2.08333", "below"},
                                                       {"4,8k", "E24", "5100", "6.25", "above"},
                                                       {"4k7", "E24", "4700", "0", "exact"}};
    }
    void tableOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, header);
        QFETCH(QList<QStringList>, rows);
        const RawRun result = runWithInput(arguments, {});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        const QList<QStringList> table = readTsv(result.out);
        QVERIFY(!table.isEmpty());
        QCOMPARE(table.first().join(' '), header);
        QCOMPARE(table.mid(1), rows);
    }

    // A deviation too small for two decimals is still there, to six figures:
    // the network's value in the table against the value asked for.
    void tableDeviationsKeepTheirPrecision_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("ohmsColumn");
        QTest::newRow("combine, 3,14159 кОм from E96")
            << QStringList{"--format", "tsv", "--combine", "3141.59", "--series", "E96", "--parts", "2"} << 3;
        QTest::newRow("combine, four parts of E12")
            << QStringList{"--format", "tsv", "--combine", "3141.59265", "--series", "E12", "--parts", "4"} << 3;
        QTest::newRow("nearest, a hair from 68 кОм") << QStringList{"--format", "tsv", "--nearest", "68000.19"} << 2;
    }
    void tableDeviationsKeepTheirPrecision()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, ohmsColumn);
        const RawRun result = runWithInput(arguments, {});
        QCOMPARE(result.status, 0);
        const QList<QStringList> table = readTsv(result.out);
        const qsizetype deviationColumn = table.value(0).indexOf("deviation_percent");
        QVERIFY(table.size() > 1 && deviationColumn > 0);
        for (const QStringList& row : table.mid(1)) {
            const double asked = row.value(0).toDouble();
            const double ohms = row.value(ohmsColumn).toDouble();
            const double want = (ohms - asked) / asked * 100;
            bool ok = false;
            const double got = row.value(deviationColumn).toDouble(&ok);
            QVERIFY2(ok, qPrintable(row.join(' ')));
            // The value column is to the micro-ohm: its rounding, and the deviation's sixth figure, apart.
            const double slack = (2e-5 * std::fabs(want)) + (0.5e-6 / asked * 100);
            QVERIFY2(want == 0 ? got == 0 : std::fabs(got - want) <= slack && got != 0, qPrintable(row.join(' ')));
            // Six significant figures, no more.
            const QString figures =
                row.value(deviationColumn).remove('-').remove('.').remove(QRegularExpression("^0+"));
            QVERIFY2(figures.size() <= 6, qPrintable(row.join(' ')));
        }
    }

    // Every row of the readings table has the header's columns, whatever the
    // reading.
    void readingsTable()
    {
        // The first set has five bands and no TCR, the second has six with one, so the table has
        // both empty and filled optional cells to keep in step.
        const RawRun result =
            runWithInput({"--format", "tsv", "--readings", "-"}, "коричневый чёрный чёрный красный коричневый\n"
                                                                 "red red violet brown brown brown\n");
        QCOMPARE(result.status, 0);
        const QList<QStringList> table = readTsv(result.out);
        QCOMPARE(table.value(0).join(' '), "input bands ohms tolerance_percent tcr_ppm series preferred reached "
                                           "swapped_band");
        QVERIFY(table.size() > 3);
        for (const QStringList& row : table.mid(1)) {
            // This works because readTsv keeps empty cells: a reading without TCR or swapped band
            // has to write its tabs all the same.
            QCOMPARE(row.size(), table.first().size());
        }
        QCOMPARE(table.value(1), (QStringList{"коричневый чёрный чёрный красный коричневый",
                                              "коричневый черный черный красный коричневый", "10000", "1", "",
                                              "E3 E6 E12 E24 E48 E96 E192", "yes", "as_entered", ""}));
        // Only the bands, ohms and tolerance are compared here: 120 × 1 Ом at ±1%. The next check
        // takes column 7, which says how the reading was reached.
        QCOMPARE(table.value(2).mid(1, 3), (QStringList{"коричневый красный черный черный коричневый", "120", "1"}));
        QCOMPARE(table.value(2).value(7), "reversed");
        // The number of readings per input is not fixed, so the rows of the second input are found
        // by their first cell and not by index.
        const auto six = std::find_if(table.begin(), table.end(), [](const QStringList& row) {
            return row.value(0) == "red red violet brown brown brown";
        });
        QVERIFY(six != table.end());
        QCOMPARE(six->value(4), "100");
    }

    // A write that fails ends with status 1, never 0: a closed output, a full
    // one, and a reader that went away.
    void failedWrites_data()
    {
        // Each call is crossed with both kinds of output, and the row name carries both, so a
        // failure tells which pair broke.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output"); // "closed" or "full"
        for (const QString output : {"closed", "full"}) {
            // The row with a refused value matters most: a refusal alone ends with 2, but the lost
            // answer for 4k7 has to win and give 1.
            const QList<std::pair<const char*, QStringList>> calls{
                {"help", {"--help"}},
                {"version", {"--version"}},
                {"decode", {"--decode", "red red red"}},
                {"readings", {"--readings", "red red red"}},
                {"smd", {"--smd", "10R"}},
                {"table", {"--format", "tsv", "--encode", "4k7"}},
                {"a refused value", {"--encode", "4k7", "abc"}},
            };
            for (const auto& [name, arguments] : calls) {
                QTest::addRow("%s, %s", name, qPrintable(output)) << arguments << output;
            }
        }
    }
    void failedWrites()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QProcess program;
        program.setProcessEnvironment(environment("ru_RU.UTF-8"));
        // On Linux every write to /dev/full fails for lack of space. Output held in a buffer may
        // fail only when it is flushed, so the program has to check that last step too.
        if (output == "full") {
            if (!QFile::exists("/dev/full")) {
                // Skips the current row only; the rows with a closed output still run on a system
                // without the device.
                QSKIP("no /dev/full here");
            }
            program.setStandardOutputFile("/dev/full");
            program.start(QStringLiteral(QUORBEL_PROGRAM), arguments);
        } else {
            // QProcess always gives its child an output, so a shell closes it. The program comes
            // in as $0 and the arguments as "$@", which keeps spaces in them intact, and exec puts
            // the program in the shell's place, so the exit code read below is its own.
            program.start("/bin/sh",
                          QStringList{"-c", "exec \"$0\" \"$@\" >&-", QStringLiteral(QUORBEL_PROGRAM)} + arguments);
        }
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }

    // The stock is read once, from a plain file only: a FIFO or a folder in
    // its place is refused at once, never waited on.
    void stockFiles_data()
    {
        QTest::addColumn<QString>("kind"); // file, fifo, folder, missing
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("more"); // arguments after --stock FILE
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QString>("err"); // FILE for the file's name
        QTest::newRow("a drawer of three values, none alone as large")
            << "file" << QByteArray("# ящик 3\r\n4k7\n\n1000\n2,2 кОм\n") << QStringList{"--parts", "2"}
            << QStringList{"2 резистора: 4,7 кОм + 1 кОм = 5,7 кОм 0%; при допуске ±1%: 5,643 кОм … 5,757 кОм"}
            << QString();
        QTest::newRow("the range narrows the stock")
            << "file" << QByteArray("4k7\n1000\n") << QStringList{"--range", "2k..10k"}
            << QStringList{"2 резистора: 4,7 кОм || 4,7 кОм = 2,35 кОм -58,77%; при допуске ±1%: 2,3265 кОм … 2,3735 "
                           "кОм",
                           "3 резистора: 4,7 кОм + (4,7 кОм || 4,7 кОм) = 7,05 кОм +23,68%; при допуске ±1%: 6,9795 "
                           "кОм … 7,1205 кОм"}
            << QString();
        QTest::newRow("no value in it") << "file" << QByteArray("# пусто\n\n") << QStringList() << QStringList()
                                        << "Файл запаса «FILE». В запасе нет ни одного номинала: нужен хотя бы один, "
                                           "по одному значению в строке.";
        QTest::newRow("a line that is no value")
            << "file" << QByteArray("4k7\nдесять\n") << QStringList() << QStringList()
            << "Файл запаса «FILE». Строка 2 запаса: Номинал «десять» не прочитан: ожидается число, за ним единица "
               "(Ом, кОм, МОм, ГОм) или буква R, K, M, G, T, которая может стоять и вместо запятой, например 4,7к, "
               "4k7, 4700, 4,7 кОм, 0R47, 1G0.";
        QTest::newRow("more than a megabyte")
            << "file" << QByteArray("4k7\n").repeated(300000) << QStringList() << QStringList()
            << "Файл запаса «FILE» больше 1 МБ: столько номиналов в запасе не бывает.";
        QTest::newRow("no value within the range") << "file" << QByteArray("4k7\n") << QStringList{"--range", "1..1k"}
                                                   << QStringList() << "В запасе нет номиналов от 1 Ом до 1 кОм.";
        QTest::newRow("with a series too")
            << "file" << QByteArray("4k7\n") << QStringList{"--series", "E12"} << QStringList()
            << "Параметры --stock и --series вместе не задаются: цепь собирается либо из запаса, либо из ряда.";
        QTest::newRow("a FIFO") << "fifo" << QByteArray() << QStringList() << QStringList()
                                << "Запас «FILE» — не обычный файл (папка, канал или устройство): нужен текстовый "
                                   "файл, по номиналу в строке.";
        QTest::newRow("a folder") << "folder" << QByteArray() << QStringList() << QStringList()
                                  << "Запас «FILE» — не обычный файл (папка, канал или устройство): нужен текстовый "
                                     "файл, по номиналу в строке.";
        QTest::newRow("missing") << "missing" << QByteArray() << QStringList() << QStringList()
                                 << "Файл запаса «FILE» не найден.";
    }
    void stockFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, more);
        QFETCH(QStringList, out);
        QFETCH(QString, err);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("stock.txt");
        if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir(folder.path()).mkdir("stock.txt"));
        }
        const Run result = run(QStringList{"--combine", "5k7", "--stock", path} + more);
        QCOMPARE(result.out, out);
        QCOMPARE(result.err, QString(err).replace("FILE", path));
        QCOMPARE(result.status, err.isEmpty() ? 0 : 2);
    }

    // A copy of the executable alone answers the command line: it needs none
    // of the program's libraries. Without an option it would open the window,
    // whose library is not there, and says so.
    void theProgramAloneAnswers()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString alone = folder.filePath("quorbel");
        // QFile::copy carries the permissions over, so the copy can be executed without a further
        // step.
        QVERIFY(QFile::copy(QStringLiteral(QUORBEL_PROGRAM), alone));
        // Makes sure that the folder holds nothing else, or a library lying beside the copy could
        // make the test pass for the wrong reason.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"quorbel"});
        // The same steps as run, with the path of the copy: run is tied to the built program,
        // which has its libraries near it.
        const auto start = [&](const QStringList& arguments) {
            QProcess program;
            program.setProcessEnvironment(environment("ru_RU.UTF-8"));
            program.start(alone, arguments);
            Run result;
            if (program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit) {
                result.status = program.exitCode();
                result.out = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
                result.err = QString::fromUtf8(program.readAllStandardError()).trimmed();
            }
            return result;
        };
        const Run decoded = start({"--decode", "коричневый чёрный красный золотой"});
        QCOMPARE(decoded.status, 0);
        QCOMPARE(decoded.out, QStringList{"1000 Ом ±5%"});
        QCOMPARE(start({"--version"}).status, 0);

        // With no arguments the program goes for its window. The missing library must end in
        // status 1 and a message naming the folder searched, with nothing on standard output.
        const Run window = start({});
        QCOMPARE(window.status, 1);
        QCOMPARE(window.out, QStringList());
        QVERIFY2(window.err.startsWith("Не найдена часть программы libquorbel_gui.so: её нет ни в папке программы " +
                                       folder.path()),
                 qPrintable(window.err));
    }

    // A closed standard input is refused, not read as empty; a closed
    // standard error fails only a call that has a message to write.
    void closedStreams_data()
    {
        // The redirection is shell syntax, placed at the end of the command line the shell runs.
        QTest::addColumn<QString>("redirection");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("standard input closed")
            << "<&-" << QStringList{"--encode", "-"} << 2
            << "строка 1: Стандартный ввод не прочитан: он закрыт или это не файл и не канал.";
        // A folder can be opened as standard input but not read, so this reaches the failure at
        // the first read, where the row above has no open descriptor at all. Both give the same
        // message.
        QTest::newRow("standard input a folder")
            << "</" << QStringList{"--smd", "-"} << 2
            << "строка 1: Стандартный ввод не прочитан: он закрыт или это не файл и не канал.";
        QTest::newRow("standard error closed, all answered") << "2>&-" << QStringList{"--smd", "472"} << 0 << "";
        // The refused value alone would end with 2. Its message cannot be written, and the lost
        // message turns the status into 1; in the row above nothing had to be written there, so
        // the closed stream does no harm.
        QTest::newRow("standard error closed, a value refused")
            << "2>&-" << QStringList{"--smd", "472", "abc"} << 1 << "";
    }
    void closedStreams()
    {
        QFETCH(QString, redirection);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, err);
        QProcess program;
        program.setProcessEnvironment(environment("ru_RU.UTF-8"));
        // The redirection is joined into the script text because the shell would treat it as an
        // ordinary word if it came as an argument. The arguments themselves still pass through
        // "$@" unparsed.
        program.start("/bin/sh",
                      QStringList{"-c", "exec \"$0\" \"$@\" " + redirection, QStringLiteral(QUORBEL_PROGRAM)} +
                          arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()).trimmed(), err);
        QCOMPARE(program.exitCode(), status);
    }

    // Answers arrive as lines do: the first before the input has ended.
    void answersFollowTheInput()
    {
        QProcess program;
        program.setProcessEnvironment(environment("ru_RU.UTF-8"));
        program.start(QStringLiteral(QUORBEL_PROGRAM), {"--encode", "-"});
        program.write("4k7\n");
        // The input is still open at this point. A program that kept its answers until the end of
        // the input would send nothing, and this wait would fail after 10 seconds.
        QVERIFY(program.waitForReadyRead(10000));
        QCOMPARE(program.readAllStandardOutput(), "4k7\tжелтый фиолетовый красный золотой\n");
        program.write("10k\n");
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished(10000));
        // The first line was taken out by the earlier read, so only the second is left. It also
        // shows that the first was not sent twice.
        QCOMPARE(program.readAllStandardOutput(), "10k\tкоричневый черный оранжевый золотой\n");
        QCOMPARE(program.exitCode(), 0);
    }

    // A long list read in pieces: lines of every length across the pieces,
    // CRLF ends, blanks around, lines too long to read among them and a last
    // line without its end. Each line is answered as it is on its own.
    void aLongListIsAnsweredLineByLine()
    {
        const QList<QByteArray> readings{"коричневый черный красный золотой", "red red violet brown brown brown",
                                         "Желтый фиолетовый красный серый", "white, white, white, white, gold"};
        QMap<QByteArray, QByteArray> alone;
        for (const QByteArray& reading : readings) {
            const Run single = run({"--decode", QString::fromUtf8(reading)});
            QCOMPARE(single.status, 0);
            alone[reading] = single.out.join('\n').toUtf8();
        }
        QByteArray input;
        QByteArray expected;
        QStringList refused;
        const int count = 40000;
        for (int n = 1; n <= count; ++n) {
            if (n % 997 == 0) {
                input += QByteArray(1025 + (n % 3000), 'x') + "\n";
                refused << QString("строка %1: Значение длиннее 1024 байт не читается.").arg(n);
                continue;
            }
            const QByteArray& reading = readings[n % readings.size()];
            input += QByteArray(n % 7, ' ') + reading + QByteArray(n % 3, ' ');
            input += n == count ? "" : (n % 5 == 0 ? "\r\n" : "\n");
            for (const QByteArray& line : alone[reading].split('\n')) {
                expected += reading + '\t' + line + '\n';
            }
        }
        QVERIFY(input.size() > qsizetype{20} * 65536);
        const RawRun result = runWithInput({"--decode", "-"}, input);
        QCOMPARE(result.status, 2);
        QCOMPARE(QString::fromUtf8(result.err).trimmed().split('\n'), refused);
        QVERIFY(result.out == expected);
    }

    // A reader that leaves the pipe early: status 1, not a signal, not 0.
    void aBrokenPipeEndsWithStatusOne()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString statusFile = folder.filePath("status");
        QProcess shell;
        shell.setProcessEnvironment(environment("ru_RU.UTF-8"));
        // A pipeline reports the status of its last command, here head, so the program's own
        // status is written to a file from inside the braces. $0 is the program and $1 the path of
        // that file.
        shell.start("/bin/sh", {"-c", "{ \"$0\" --encode -; echo $? >\"$1\"; } | head -n 1",
                                QStringLiteral(QUORBEL_PROGRAM), statusFile});
        // Each answer takes 72 bytes in UTF-8, so 100000 of them come to 7,2 MB, far more than a
        // pipe holds. The program is therefore still writing when head has taken its line and
        // gone.
        shell.write(QByteArray("10k\n").repeated(100000));
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(shell.readAllStandardOutput(), "10k\tкоричневый черный оранжевый золотой\n");
        QFile status(statusFile);
        QVERIFY(status.open(QIODevice::ReadOnly));
        // A program ended by the signal for a broken pipe would leave 141 here, which is 128 + 13,
        // and one that ignored the failed write would leave 0.
        QCOMPARE(status.readAll().trimmed(), "1");
    }
};

// Starts a QCoreApplication instead of a GUI one, so the tests run on a machine without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
