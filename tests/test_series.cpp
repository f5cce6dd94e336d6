// The series checks: verdicts on the shipped files and through a whole
// reading, what a check keeps, and files that are missing or damaged.
#include "files/data_folder.h"
#include "reading/reading.h"
#include "series/prover.h"
#include "series/series_file.h"
#include "support/child_run.h"
#include "support/recording_view.h"
#include "support/series_texts.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <clocale>
#include <locale>
#include <sstream>

using namespace quorbel;
using namespace quorbel::test;

namespace {

// Checks that should see good data read this folder directly, and the last test takes it as the
// reference for the copies beside the program.
const char* const kSourceData = QUORBEL_SOURCE_DATA;

// Open file descriptors of this process, where the system shows them.
int openFiles()
{
    // Entries here are links, and System is needed to list those that lead to sockets, pipes and
    // the like. Without /proc the listing is empty, so the count is 0 before and after a check and
    // the comparison still holds.
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

// Ends each line with CR LF, the last one too: {"1.0", "1.2"} becomes "1.0\r\n1.2\r\n", 10 bytes.
// Rows that need a last line without its end spell out their bytes instead.
QByteArray crlfLines(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The order gives the expected line counts: 4.7 is the ninth entry, so a check for 4 7 stops after
// 9 lines, while 4 8 matches nothing and takes all 12.
const QList<QByteArray> kE12Lines{"1.0", "1.2", "1.5", "1.8", "2.2", "2.7", "3.3", "3.9", "4.7", "5.6", "6.8", "8.2"};

// A decimal separator of ',' for C++ streams, as a Russian locale has.
struct CommaPoint : std::numpunct<char> {
    // Only the separator changes. A stream imbued with such a locale stops at the point in "4.7",
    // so a parser that relied on the global locale would give another result.
    [[nodiscard]] char do_decimal_point() const override { return ','; }
};

} // namespace

// Each test that runs a check builds its own view and prover, so no verdict or kept line passes
// from one test or data row to the next. Within a test the order of the checks can matter, as some
// of them look at what an earlier one left behind.
class TestSeries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A reading picks its digits by index: in rows 1 to 3 a swatch's index is its digit.
    void verdictOfAWholeReading_data()
    {
        // The option counts from 1: the rows use 2 for E12, 3 for E24 and 4 for E48. The number of
        // digits follows the band count, two for 3 and 4 bands and three for 5 and 6, and the body
        // decides by it whether to pick a third digit.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("green");

        QTest::newRow("3 bands 4 7 under E12") << "3" << QList<int>{4, 7} << 2 << matchText("E12") << true;
        QTest::newRow("3 bands 4 8 under E12") << "3" << QList<int>{4, 8} << 2 << mismatchText("E12") << false;
        QTest::newRow("4 bands 1 0 under E24") << "4" << QList<int>{1, 0} << 3 << matchText("E24") << true;
        QTest::newRow("5 bands 4 7 5 under E12 compares 4.7")
            << "5" << QList<int>{4, 7, 5} << 2 << matchText("E12") << true;
        QTest::newRow("5 bands 4 8 7 under E48") << "5" << QList<int>{4, 8, 7} << 4 << matchText("E48") << true;
        // 475 lies between the neighbouring E48 values 464 and 487, so the right file is read and
        // still gives a mismatch.
        QTest::newRow("5 bands 4 7 5 under E48, a value of E96 only")
            << "5" << QList<int>{4, 7, 5} << 4 << mismatchText("E48") << false;
        QTest::newRow("6 bands 4 7 0 under E48") << "6" << QList<int>{4, 7, 0} << 4 << mismatchText("E48") << false;
        // A third digit of 0 is read as 0, not as the 9 the reading before left.
        QTest::newRow("5 bands 1 0 0 under E48") << "5" << QList<int>{1, 0, 0} << 4 << matchText("E48") << true;
        QTest::newRow("6 bands 1 1 0 under E48") << "6" << QList<int>{1, 1, 0} << 4 << matchText("E48") << true;
        QTest::newRow("5 bands 1 2 0 under E48, where 1,21 is")
            << "5" << QList<int>{1, 2, 0} << 4 << mismatchText("E48") << false;
        // Two digits cannot be looked up among three-digit values, so a text of its own is
        // expected here, in the dark red of a mismatch.
        QTest::newRow("4 bands under E48 has no third digit")
            << "4" << QList<int>{4, 7} << 4 << e48TwoDigitsText() << false;
    }

    void verdictOfAWholeReading()
    {
        QFETCH(QString, count);
        QFETCH(QList<int>, digits);
        QFETCH(int, option);
        QFETCH(QString, warning);
        QFETCH(bool, green);

        // The reading is built from the view, the display and the checks, so it is declared after
        // them and destroyed before them.
        RecordingView view;
        reading::color_dis display(view);
        series::prover checks(view, kSourceData);
        reading::Reading reading(view, display, checks);
        view.options.at(option - 1) = true;

        // A verdict left from a reading with a stale third digit must not survive.
        view.combo = "5";
        // This first reading leaves 9 as the third digit. If the second one failed to replace it,
        // the row 1 0 0 would be checked as 109, which E48 does not have, and the expected match
        // would turn into a mismatch.
        reading.Combo1_Click();
        reading.color1_Click(9);
        reading.color2_Click(9);
        reading.color3_Click(9);
        reading.color4_Click(2);
        reading.color5_Click(0);

        // The same objects go on to the reading under test; fresh ones would have no stale digit
        // or verdict to get rid of.
        view.combo = count.toStdString();
        reading.Combo1_Click();
        reading.color1_Click(digits.at(0));
        reading.color2_Click(digits.at(1));
        if (digits.size() == 3) {
            reading.color3_Click(digits.at(2));
        }
        reading.color4_Click(2);
        // Three bands have no tolerance band, so the verdict must already be there after the
        // multiplier pick.
        if (count != "3") {
            reading.color5_Click(0);
        }

        QCOMPARE(QString::fromStdString(view.warning), warning);
        // The text alone is not enough: the colour must agree with it, green for a match and dark
        // red for everything else.
        QCOMPARE(view.warningColor.stored(), (green ? series::kVerdictGreen : series::kVerdictDarkRed).stored());
        if (count == "6") {
            // With six bands the fifth column is used twice, first for the tolerance and then for
            // the TCR. The second pick must leave the verdict as it stands.
            reading.color5_Click(0); // the TCR pick runs no check
            QCOMPARE(QString::fromStdString(view.warning), warning);
        }
    }

    // The lines a check read stay until a later check overwrites them.
    void checksKeepTheLinesTheyRead()
    {
        // One prover runs all three checks, and their order matters: each group of comparisons
        // looks at what the checks before it left in the lines.
        RecordingView view;
        series::prover checks(view, kSourceData);

        // 487 is the 34th value of the file, so the check stops there: index 33 holds the match,
        // and index 34 is still empty because nothing has been read into it yet.
        checks.CheckE48(4, 8, 7);
        QCOMPARE(checks.linesRead(), 34);
        QCOMPARE(checks.codeValue(), 487.0F);
        QCOMPARE(checks.seriesValue(), 487.0F);
        QCOMPARE(checks.seriesLines().at(0), "100");
        QCOMPARE(checks.seriesLines().at(33), "487");
        QCOMPARE(checks.seriesLines().at(34), "");

        // Nine lines are read, up to 4.7, and replace indexes 0 to 8. Index 9 still holds 154, the
        // tenth line of the E48 check before.
        checks.CheckE12(4, 7);
        QCOMPARE(checks.linesRead(), 9);
        QCOMPARE(checks.codeValue(), 4.7F); // 4.7 has no exact float; both sides round alike
        QCOMPARE(checks.seriesValue(), 4.7F);
        QCOMPARE(checks.seriesLines().at(8), "4.7");
        QCOMPARE(checks.seriesLines().at(9), "154");

        // A match on the first line overwrites index 0 alone, so index 1 keeps the 1.2 of the
        // previous check. Code that uses the lines must therefore go by linesRead() and not by
        // what is filled.
        checks.CheckE12(1, 0);
        QCOMPARE(checks.linesRead(), 1);
        QCOMPARE(checks.seriesLines().at(0), "1.0");
        QCOMPARE(checks.seriesLines().at(1), "1.2");
    }

    void filesOfEveryShape_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<QString>("shape"); // "file", "none" or "folder" in its place
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("linesRead");

        const QByteArray e12 = crlfLines(kE12Lines);
        const QByteArray longLine(100000, '1');
        QByteArray binary;
        for (int i = 0; i < 5000; ++i) {
            binary += static_cast<char>((i * 37) % 256 == '\n' ? 0 : (i * 37) % 256);
        }
        QByteArray lfOnly = e12;
        lfOnly.replace("\r\n", "\n");

        QTest::newRow("missing") << "E12" << QList<int>{4, 7} << "none" << QByteArray() << missingText("E12") << 0;
        QTest::newRow("E24 missing") << "E24" << QList<int>{4, 7} << "none" << QByteArray() << missingText("E24") << 0;
        // Something does stand at the path, so the message must say unreadable and not missing.
        QTest::newRow("a folder in its place")
            << "E12" << QList<int>{4, 7} << "folder" << QByteArray() << unreadableText("E12") << 0;
        QTest::newRow("empty") << "E12" << QList<int>{4, 7} << "file" << QByteArray() << damagedText("E12", 1) << 0;
        QTest::newRow("ends before the value")
            << "E12" << QList<int>{4, 7} << "file" << crlfLines({"1.0", "1.2", "1.5"}) << damagedText("E12", 4) << 3;
        // The check stops at the matching first line, so what follows is never judged. The same
        // rubbish ahead of the value would be reported as damage.
        QTest::newRow("short, the value on its first line, rubbish after it")
            << "E12" << QList<int>{4, 7} << "file" << QByteArray("4.7\r\n\x01\xff rubbish", 15) << matchText("E12")
            << 1;
        QTest::newRow("letters on line 2")
            << "E12" << QList<int>{4, 7} << "file" << crlfLines({"1.0", "abc", "4.7"}) << damagedText("E12", 2) << 2;
        QTest::newRow("blank line 2") << "E12" << QList<int>{4, 7} << "file" << crlfLines({"1.0", "", "4.7"})
                                      << damagedText("E12", 2) << 2;
        QTest::newRow("E48, digits with blanks between")
            << "E48" << QList<int>{4, 7, 5} << "file" << crlfLines({"100", "4 7 5"}) << damagedText("E48", 2) << 2;
        QTest::newRow("oversized line 2")
            << "E12" << QList<int>{4, 7} << "file" << crlfLines({"1.0", longLine, "4.7"}) << damagedText("E12", 2) << 2;
        QTest::newRow("binary") << "E12" << QList<int>{4, 7} << "file" << binary << damagedText("E12", 1) << 1;
        QTest::newRow("LF line ends") << "E12" << QList<int>{4, 7} << "file" << lfOnly << matchText("E12") << 9;
        QTest::newRow("LF line ends, no match")
            << "E12" << QList<int>{4, 8} << "file" << lfOnly << mismatchText("E12") << 12;
        QTest::newRow("byte-order mark") << "E12" << QList<int>{1, 0} << "file"
                                         << "\xEF\xBB\xBF" + e12 << matchText("E12") << 1;
        // The literal is split because a hexadecimal escape takes in every hex digit after it:
        // written in one piece, \xBF would swallow the 4 of 4.7.
        QTest::newRow("byte-order mark on line 2") << "E12" << QList<int>{4, 7} << "file"
                                                   << crlfLines({"1.0", "\xEF\xBB\xBF"
                                                                        "4.7"})
                                                   << damagedText("E12", 2) << 2;
        QTest::newRow("comma and blanks")
            << "E12" << QList<int>{4, 7} << "file" << crlfLines({"  1,0 ", "\t4,7\t"}) << matchText("E12") << 2;
        QTest::newRow("last line without its end")
            << "E12" << QList<int>{4, 7} << "file" << QByteArray("1.0\r\n4.7") << matchText("E12") << 2;
        QTest::newRow("the value on line 13 is never read")
            << "E12" << QList<int>{4, 7} << "file" << crlfLines(QList<QByteArray>(12, "1.1") << "4.7")
            << mismatchText("E12") << 12;
#ifdef Q_OS_LINUX
        // Opened blocking, a FIFO without a writer froze the window for good.
        QTest::newRow("a FIFO in its place")
            << "E12" << QList<int>{4, 7} << "fifo" << QByteArray() << unreadableText("E12") << 0;
        // Here the name in the data folder is a link, so the type that counts is that of its
        // target.
        QTest::newRow("a link to a FIFO")
            << "E24" << QList<int>{4, 7} << "link to fifo" << QByteArray() << unreadableText("E24") << 0;
        // Like /dev/zero: a read that never ends.
        QTest::newRow("a link to a device")
            << "E48" << QList<int>{4, 7, 5} << "link to device" << QByteArray() << unreadableText("E48") << 0;
        // The file is there: "не найден" would send the user looking for it.
        QTest::newRow("in a folder nobody may enter")
            << "E12" << QList<int>{4, 7} << "folder 000" << crlfLines(kE12Lines) << unreadableText("E12") << 0;
#endif
    }

    // Plain files, folders and missing files are checked in this process, where the view, the
    // colour and the open descriptors can be looked at. The special shapes run in a child and end
    // at the return inside the Linux block.
    void filesOfEveryShape()
    {
        QFETCH(QString, series);
        QFETCH(QList<int>, digits);
        QFETCH(QString, shape);
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        QFETCH(int, linesRead);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The data folder sits one level down, so that the target of a link can lie outside it and
        // its own permissions can be taken away without closing the root.
        QVERIFY(QDir(root.path()).mkdir("data"));
        const QString data = root.filePath("data");
        const QString path = data + "/" + series + ".qbx";
        // For "folder 000" the file is written first, while the folder can still be entered. The
        // end of this block closes the file, so its bytes are on hand before the check opens it.
        if (shape == "file" || shape == "folder 000") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
        } else if (shape == "folder") {
            QVERIFY(QDir(data).mkdir(series + ".qbx"));
        }
#ifdef Q_OS_LINUX
        if (shape != "file" && shape != "none" && shape != "folder") {
            // A bare FIFO is made at the series path itself; for the link shapes the node goes to
            // "special" in the root, and the link is laid at the series path.
            const QByteArray special = QFile::encodeName(shape == "fifo" ? path : root.filePath("special"));
            if (shape == "link to device") {
                if (::geteuid() != 0) {
                    QSKIP("making a device node needs root");
                }
                QCOMPARE(::mknod(special.constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
            } else if (shape.endsWith("fifo")) {
                QCOMPARE(::mkfifo(special.constData(), 0644), 0);
            }
            if (shape.startsWith("link")) {
                QVERIFY(QFile::link(root.filePath("special"), path));
            }
            const bool locked = shape == "folder 000";
            if (locked) {
                // Another user must be able to pass through the root, which a temporary folder
                // does not allow by default. Then the data folder itself is what refuses entry.
                QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                               QFile::ExeGroup | QFile::ExeOther));
                QVERIFY(QFile::setPermissions(data, {}));
            }
            // The guard runs on every way out, including a failed comparison or a skip. It is
            // declared after the temporary folder and so runs before that is removed, which needs
            // the data folder open again.
            const auto restore = qScopeGuard(
                [&] { QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
            // In a child with a time limit: a check that blocks fails instead of hanging the tests.
            const std::filesystem::path dataPath = data.toStdString();
            // The child's view and prover are out of this process's reach, so the verdict and the
            // line count come back as text, one below the other. For the locked folder the child
            // must be unprivileged, as root would walk in regardless of the mode.
            const ChildRun run = runInChild({.unprivileged = locked, .reach = root.path(), .seconds = 5}, [&] {
                RecordingView view;
                series::prover checks(view, dataPath);
                runCheck(checks, series, digits);
                return view.warning + "\n" + std::to_string(checks.linesRead());
            });
            if (!run.skipped.isEmpty()) {
                QSKIP(qPrintable(run.skipped));
            }
            QCOMPARE(QString::fromUtf8(run.output), warning + "\n" + QString::number(linesRead));
            return;
        }
#endif

        RecordingView view;
        // A check that failed without reporting anything would leave this text standing, and the
        // comparison below would catch it.
        view.warning = "an earlier verdict";
        series::prover checks(view, data.toStdString());
        // Taken just before the check and compared after it, so a file left open on any path,
        // damaged files included, shows up as a difference.
        const int filesBefore = openFiles();
        runCheck(checks, series, digits);

        QCOMPARE(QString::fromStdString(view.warning), warning);
        QCOMPARE(view.warningColor.stored(),
                 (warning == matchText(series) ? series::kVerdictGreen : series::kVerdictDarkRed).stored());
        QCOMPARE(checks.linesRead(), linesRead);
        QCOMPARE(openFiles(), filesBefore);
        // This matters for the oversized and binary rows: a line of 100000 bytes may be kept only
        // up to the limit.
        for (const std::string& line : checks.seriesLines()) {
            QVERIFY(line.size() <= series::kMaxSeriesLineLength);
        }
    }

    void lineConversion_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<float>("value");

        QTest::newRow("point") << QByteArray("4.7") << true << 4.7F;
        QTest::newRow("comma") << QByteArray("4,7") << true << 4.7F;
        QTest::newRow("blanks around") << QByteArray(" \t8.2 \t") << true << 8.2F;
        QTest::newRow("whole number") << QByteArray("475") << true << 475.0F;
        QTest::newRow("leading zero") << QByteArray("0475") << true << 475.0F;
        QTest::newRow("empty") << QByteArray() << false << 0.0F;
        QTest::newRow("blanks only") << QByteArray("  \t") << false << 0.0F;
        QTest::newRow("letters") << QByteArray("abc") << false << 0.0F;
        QTest::newRow("number and letters") << QByteArray("4.7x") << false << 0.0F;
        QTest::newRow("two separators") << QByteArray("4.7.1") << false << 0.0F;
        QTest::newRow("point and comma") << QByteArray("4,7.1") << false << 0.0F;
        QTest::newRow("no digit after the separator") << QByteArray("4.") << false << 0.0F;
        QTest::newRow("no digit before the separator") << QByteArray(".7") << false << 0.0F;
        QTest::newRow("blank inside") << QByteArray("4 7") << false << 0.0F;
        QTest::newRow("minus") << QByteArray("-4.7") << false << 0.0F;
        QTest::newRow("plus") << QByteArray("+4.7") << false << 0.0F;
        QTest::newRow("exponent") << QByteArray("47e-1") << false << 0.0F;
        QTest::newRow("hexadecimal") << QByteArray("0x1A") << false << 0.0F;
        QTest::newRow("infinity") << QByteArray("inf") << false << 0.0F;
        QTest::newRow("not a number") << QByteArray("nan") << false << 0.0F;
        // The length is given so that the NUL belongs to the line. Without it the array would end
        // at the NUL and hold "4.7", which converts.
        QTest::newRow("NUL") << QByteArray("4.7\0", 4) << false << 0.0F;
        // Forty nines are about 1e40, above the largest float of about 3.4e38. Such a line must be
        // refused, not turned into infinity.
        QTest::newRow("beyond float") << QByteArray(40, '9') << false << 0.0F;
        QTest::newRow("longer than a line may be") << QByteArray(300, '1') << false << 0.0F;
    }

    void lineConversion()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, converts);
        QFETCH(float, value);

        // Built from pointer and size, the view keeps the embedded NUL that a C string would stop
        // at.
        const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
        const std::optional<float> parsed = series::parseSeriesLine(text);
        QCOMPARE(parsed.has_value(), converts);
        if (converts) {
            QCOMPARE(*parsed, value);
        }

        // The same under a locale whose decimal separator is a comma.
        const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        // The C locale is set apart from the C++ one, as a locale with a facet of its own has no
        // name to pass on to it. The old name is copied because later setlocale calls may
        // overwrite the returned text.
        const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
        (void)std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
        const std::optional<float> underComma = series::parseSeriesLine(text);
        (void)std::setlocale(LC_NUMERIC, cBefore.c_str());
        // Both locales are put back before the comparison: a failing QCOMPARE returns at once and
        // would leave the comma in force for the tests after it.
        std::locale::global(before);
        QCOMPARE(underComma, parsed);
    }

    void lineReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result"); // LineRead
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("consumed"); // bytes taken from the stream, at most

        const auto limit = static_cast<int>(series::kMaxSeriesLineLength);
        // A line of exactly the greatest allowed length. The line end does not count towards it,
        // so with CR LF after it this is still a whole line, and one more digit makes it too long.
        const QByteArray atLimit(limit, '1');
        const auto read = [](series::LineRead r) { return static_cast<int>(r); };
        QTest::newRow("CR LF") << QByteArray("4.7\r\n8.2") << read(series::LineRead::Line) << QByteArray("4.7") << 5;
        QTest::newRow("LF") << QByteArray("4.7\n8.2") << read(series::LineRead::Line) << QByteArray("4.7") << 4;
        QTest::newRow("no line end") << QByteArray("4.7") << read(series::LineRead::Line) << QByteArray("4.7") << 3;
        QTest::newRow("nothing left") << QByteArray() << read(series::LineRead::End) << QByteArray() << 0;
        // An empty line and the end of the stream both give empty text; the result alone tells
        // them apart, and a check reports them differently.
        QTest::newRow("an empty line is a line")
            << QByteArray("\r\n") << read(series::LineRead::Line) << QByteArray() << 2;
        QTest::newRow("at the limit, CR LF") << atLimit + "\r\n"
                                             << read(series::LineRead::Line) << atLimit << limit + 2;
        QTest::newRow("one over the limit") << atLimit + "1\n"
                                            << read(series::LineRead::TooLong) << atLimit << limit + 2;
        QTest::newRow("one over the limit, no end")
            << atLimit + "1" << read(series::LineRead::TooLong) << atLimit << limit + 1;
        // An overlong line is given up close to the limit. Reading on to its end would let a huge
        // file, or one that never ends, hold up the check.
        QTest::newRow("a million bytes") << QByteArray(1000000, 'x') + "\n4.7\n"
                                         << read(series::LineRead::TooLong) << QByteArray(limit, 'x') << limit + 2;
    }

    void lineReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(QByteArray, line);
        QFETCH(int, consumed);

        std::istringstream in(bytes.toStdString());
        // Filled beforehand, so that a reader which appended to the string, or left it alone at
        // the end of the stream, would fail.
        std::string got = "left over";
        QCOMPARE(static_cast<int>(series::readSeriesLine(in, got)), result);
        QCOMPARE(QByteArray::fromStdString(got), line);
        // After reaching the end, tellg() would return -1, which is below any bound and would pass
        // unnoticed. Clearing the state makes it give the real position.
        in.clear();
        QVERIFY(static_cast<int>(in.tellg()) <= consumed);
    }

    void buildPutsDataBesideTheProgram_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("E12") << "E12.qbx";
        QTest::newRow("E24") << "E24.qbx";
        QTest::newRow("E48") << "E48.qbx";
    }

    void buildPutsDataBesideTheProgram()
    {
        QFETCH(QString, fileName);

        // The path goes through dataFolder(), the program's own way to its data, so the test also
        // fails if the build and that function disagree on the place.
        const std::filesystem::path built = files::dataFolder(QUORBEL_PROGRAM_DIR) / fileName.toStdString();
        QFile copy(QString::fromStdString(built.string()));
        QFile source(QString(kSourceData) + "/" + fileName);
        QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // Neither file is opened in text mode, so the comparison is byte for byte and a changed
        // line end counts as a difference.
        QCOMPARE(copy.readAll(), source.readAll());
    }
};

QTEST_APPLESS_MAIN(TestSeries)
#include "test_series.moc"
