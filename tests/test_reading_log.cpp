// The reading log's line format read back from any bytes, its size cap, its
// CSV export, and which band sequences the main window's rows can take.
#include "log/log_csv.h"
#include "log/reading_log.h"
#include "reading/main_window_picks.h"

#include <QStringDecoder>
#include <QTest>

using namespace quorbel;
using enum quorbel::marking::BandColour;

// Runs the functions that turn log entries into lines, lines back into entries, entries into CSV
// and bands into main window rows, comparing exact bytes. They all work on values in memory, so no
// test needs a file or a window, and no state passes from one test to the next. Most tests start
// from the entry sample() builds, write it with logLine() and then cut, damage or join the text
// before parsing it. The metatype declaration for band vectors lets them stand as a column of a
// data table and be fetched by type.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<quorbel::marking::BandColour>)

namespace {

// A four-band entry without a note: 47 times 100 is 4700 ohms, gold is 5 %. Expected lines, CSV
// rows and cut positions below are spelled out from these very fields, so a change here has to be
// carried into them.
log::LogEntry sample()
{
    return {"2026-12-24 09:05:07", {Yellow, Violet, Red, Gold}, "4,7 кОм ±5%", "Номинал соответствует ряду Е12", ""};
}

// Passes the length along, so a NUL byte inside the bytes stays part of the string. Building it
// from the pointer alone would end it at the first NUL and hide what the damaged rows are meant to
// show.
std::string text(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

// Qt Test runs a slot ending in _data first and then the slot of the same name once for each row
// it added. A column's name and type have to match the QFETCH that reads it.
class TestReadingLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineRoundTrip()
    {
        const log::LogEntry entry = sample();
        const std::string line = log::logLine(entry);
        // The note is empty, so neither a fifth field nor its tab is written: three tabs, four
        // fields, one line end.
        QCOMPARE(line, std::string("2026-12-24 09:05:07\tyellow,violet,red,gold\t4,7 кОм ±5%\t"
                                   "Номинал соответствует ряду Е12\n"));
        // logLine() ends its line with a line feed, while parseLogLine() takes a line without one,
        // so the last byte is cut off first.
        const auto back = log::parseLogLine(std::string_view(line).substr(0, line.size() - 1));
        QVERIFY(back.has_value());
        QVERIFY(*back == entry);

        // No verdict, six bands: still one line that reads back.
        const log::LogEntry six{"t", {Red, Red, Violet, Brown, Brown, Brown}, "2,27 кОм ±1% TKC = 100 ppm/C", "", ""};
        const std::string sixLine = logLine(six);
        // With no verdict the line ends in a tab, and that tab must stay: it makes the empty
        // fourth field. The optional is compared with the entry directly, so a refused line counts
        // as unequal.
        QVERIFY(log::parseLogLine(std::string_view(sixLine).substr(0, sixLine.size() - 1)) == six);
    }

    // A tab or line end inside a text never splits an entry.
    void textsStayOnOneLine()
    {
        log::LogEntry entry = sample();
        // Holds each of the three bytes that would break the format: a line feed would end the
        // line, a tab would start a new field, and a carriage return is a control byte. Each comes
        // back as one blank.
        entry.verdict = "две\nстроки\tи\rтаб";
        const std::string line = log::logLine(entry);
        QCOMPARE(std::count(line.begin(), line.end(), '\n'), 1);
        const auto back = log::parseLogLine(std::string_view(line).substr(0, line.size() - 1));
        QVERIFY(back.has_value());
        QCOMPARE(back->verdict, std::string("две строки и таб"));
    }

    // Each row breaks one rule: four or five fields, a time and an answer that are not empty,
    // three to six known colour names, bounded lengths, no control bytes, well-formed UTF-8. The
    // verdict is the field that may be empty. No row holds a line feed, because damagedLines()
    // also sets it between good lines and expects three lines in all.
    void damagedLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty answer") << QByteArray("t\tbrown,black,red\t\t");
        QTest::newRow("three fields") << QByteArray("t\tbrown,black,red\t100 Ом ±20%");
        QTest::newRow("six fields") << QByteArray("t\tbrown,black,red\ta\tb\tc\td");
        // One byte past the limit, the shortest note that is too long. In one-byte letters the
        // count of bytes and of characters is the same.
        QTest::newRow("note too long") << "t\tbrown,black,red\ta\tb\t" + QByteArray(log::kLogNoteMax + 1, 'n');
        QTest::newRow("no time") << QByteArray("\tbrown,black,red\ta\t");
        QTest::newRow("unknown colour") << QByteArray("t\tbrown,mauve,red\ta\t");
        QTest::newRow("two bands") << QByteArray("t\tbrown,black\ta\t");
        QTest::newRow("seven bands") << QByteArray("t\tred,red,red,red,red,red,red\ta\t");
        QTest::newRow("empty band") << QByteArray("t\tbrown,,red\ta\t");
        QTest::newRow("control byte") << QByteArray("t\tbrown,black,red\ta\x01\t");
        // The length is given because a QByteArray made from the pointer alone would stop at the
        // NUL. What remained would have three fields and be refused for that reason instead.
        QTest::newRow("NUL byte") << QByteArray("t\tbrown,black,red\ta\0b\t", 23);
        QTest::newRow("overlong") << QByteArray("t\tbrown,black,red\t") + QByteArray(2000, 'a') + "\t";
        // The ohm sign is good UTF-8, but B1 is the Latin-1 plus-minus sign, a continuation byte
        // with nothing to continue. The literal is split there because the 5 would otherwise be
        // read as part of the hex escape.
        QTest::newRow("not UTF-8") << QByteArray("t\tbrown,black,red\t4,7 k\xce\xa9 \xb1"
                                                 "5%\t");
        QTest::newRow("UTF-8 cut in a character") << QByteArray("t\tbrown,black,red\ta\t\xd0");
        // The two bytes C0 AF would decode to a slash, which has a one-byte form. ED A0 80 in the
        // next row would be U+D800, and F4 90 80 80 in the last would be U+110000, one past the
        // end of Unicode. That last one stands in the time field, so the encoding matters there
        // too.
        QTest::newRow("overlong UTF-8 form") << QByteArray("t\tbrown,black,red\ta\xc0\xaf\t");
        QTest::newRow("UTF-8 surrogate") << QByteArray("t\tbrown,black,red\ta\xed\xa0\x80\t");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80\tbrown,black,red\ta\t");
    }
    void damagedLines()
    {
        QFETCH(QByteArray, line);
        QVERIFY(!log::parseLogLine(text(line)).has_value());

        // Among good lines, a damaged one is counted and skipped, the rest kept.
        const std::string good = log::logLine(sample());
        // The good lines stand on both sides, so the parser has to pick up again at the next line
        // feed after the damaged one. The line total counts the damaged line as well: two entries
        // and one damaged make three.
        const log::ParsedLog log = log::parseLog(good + text(line) + "\n" + good);
        QCOMPARE(log.entries.size(), std::size_t{2});
        QCOMPARE(log.damaged, std::size_t{1});
        QCOMPARE(log.lines, std::size_t{3});
    }

    // Only good UTF-8 reaches the CSV, whose byte-order mark says UTF-8.
    void csvOfADamagedLogIsUtf8()
    {
        const std::string good = log::logLine(sample());
        // FF and FE occur nowhere in UTF-8. The line is dropped in parsing, before logCsv() sees
        // the entries, so only the two good ones are exported.
        const log::ParsedLog log = log::parseLog(good + "t\tbrown,black,red\t\xff\xfe\t\n" + good);
        QCOMPARE(log.entries.size(), std::size_t{2});
        const std::string csv = log::logCsv(log.entries);
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)utf8.decode(QByteArrayView(csv.data(), static_cast<qsizetype>(csv.size())));
        QVERIFY(!utf8.hasError());
    }

    // The end of a long file, with the byte before it: a line the byte does
    // not end is a piece of a line, damaged even when it would parse.
    void tailOfAFile_data()
    {
        // In each row the first byte is the one before the tail and belongs to no entry; it only
        // tells whether the tail starts at a line.
        const QByteArray good = QByteArray::fromStdString(log::logLine(sample()));
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("damaged");
        QTest::newRow("starts at a line") << "\n" + good + good << 2 << 0;
        QTest::newRow("starts in a line") << "x" + good.mid(3) + good << 1 << 1;
        // Without its first digit the time reads 026-12-24, which the parser would accept since it
        // takes any text there. Only the byte 0 before it, not being a line feed, shows that the
        // line is cut, so it counts as damaged and the second line is the one entry.
        QTest::newRow("starts in the time field, which still parses") << "0" + good.mid(1) + good << 1 << 1;
        QTest::newRow("one piece, no line end") << "x" + good.left(10) << 0 << 1;
        // With nothing after the byte there is no piece to count, so even a byte that is no line
        // end gives no damage.
        QTest::newRow("the byte alone") << QByteArray("x") << 0 << 0;
    }
    void tailOfAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, entries);
        QFETCH(int, damaged);
        const log::ParsedLog log = log::parseLogTail(text(bytes));
        QCOMPARE(log.entries.size(), static_cast<std::size_t>(entries));
        QCOMPARE(log.damaged, static_cast<std::size_t>(damaged));
    }

    // A leftover is what an interrupted write of the log can leave: good lines, then perhaps one
    // unfinished piece that could be the start of a line. Text that no such write could have made
    // has to give false, as someone else's file would.
    void cutLeftovers_data()
    {
        const QByteArray good = QByteArray::fromStdString(log::logLine(sample()));
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("leftover");
        QTest::newRow("empty: killed right after it was made") << QByteArray() << true;
        QTest::newRow("whole lines") << good + good << true;
        // The first 25 bytes are the time (19), a tab and "yello". The colour is incomplete, so
        // the last piece cannot be held to the rules of a whole line.
        QTest::newRow("cut in a line") << good + good.left(25) << true;
        // D0 is the first byte of a two-byte Cyrillic letter, and the cut falls right after it. A
        // character begun but not finished is accepted at the very end, unlike FF below, which can
        // begin no character.
        QTest::newRow("cut in a character") << good + good.left(good.indexOf("\xd0") + 1) << true;
        QTest::newRow("someone's notes") << QByteArray("my own notes\n") << false;
        QTest::newRow("a damaged line first") << "junk\n" + good << false;
        // Six fields, one more than a line with a note has, so going on writing could never make
        // it a line. Five fields, as in the next row, still can.
        QTest::newRow("a piece with too many fields") << good + "a\tb\tc\td\te\tf" << false;
        QTest::newRow("a piece with a note") << good + "a\tb\tc\td\tno" << true;
        QTest::newRow("a piece with a control byte") << good + "a\x01" << false;
        QTest::newRow("a piece that is no UTF-8") << good + "a\xff" << false;
        QTest::newRow("a piece longer than a line") << good + QByteArray(2000, 'a') << false;
    }
    void cutLeftovers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, leftover);
        QCOMPARE(log::isCutLeftover(text(bytes)), leftover);
    }

    void crlfAndBlankLinesRead()
    {
        const std::string good = log::logLine(sample());
        const std::string crlf = good.substr(0, good.size() - 1) + "\r\n";
        // Two kinds of blank line are mixed in, bare line feeds and a carriage return with a line
        // feed. Neither gives an entry or counts as damage. The carriage return before a line feed
        // has to go before the fields are checked, or it would be a control byte in the verdict.
        const log::ParsedLog log = log::parseLog("\n\n" + crlf + "\r\n" + crlf);
        QCOMPARE(log.entries.size(), std::size_t{2});
        QCOMPARE(log.damaged, std::size_t{0});
    }

    void keepsTheLastThousand()
    {
        std::string file;
        for (int i = 0; i < 1234; ++i) {
            log::LogEntry entry = sample();
            // The running number serves as the time, so the entries that were kept can be told
            // apart.
            entry.time = std::to_string(i);
            file += log::logLine(entry);
        }
        const log::ParsedLog log = log::parseLog(file);
        QCOMPARE(log.entries.size(), log::kLogLimit);
        // Of the numbers 0 to 1233 the last thousand begin at 1234 - 1000 = 234. The oldest
        // entries are dropped and the order stays, while the line count still covers all 1234.
        QCOMPARE(log.entries.front().time, std::string("234"));
        QCOMPARE(log.entries.back().time, std::string("1233"));
        QCOMPARE(log.lines, std::size_t{1234});
    }

    // A field is quoted when it holds the separator, a quote or a line end, and a quote inside is
    // doubled. The separator is a semicolon, so the decimal comma needs no quotes. An empty last
    // field leaves the row ending in its separator.
    void csvRowQuotes_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("plain, decimal comma kept")
            << QStringList{"4,7 кОм ±5%", "b"} << QByteArray("4,7 кОм ±5%;b\r\n");
        QTest::newRow("separator") << QStringList{"a;b", "c"} << QByteArray("\"a;b\";c\r\n");
        QTest::newRow("quote doubled") << QStringList{"say \"hi\""} << QByteArray("\"say \"\"hi\"\"\"\r\n");
        QTest::newRow("line end") << QStringList{"a\nb", ""} << QByteArray("\"a\nb\";\r\n");
    }
    void csvRowQuotes()
    {
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, row);
        std::vector<std::string> values;
        for (const QString& field : fields) {
            values.push_back(field.toStdString());
        }
        QCOMPARE(QByteArray::fromStdString(log::csvRow(values)), row);
    }

    void csvHasMarkHeaderAndNames()
    {
        // The log keeps the colours under English names, the CSV shows them in Russian. The note
        // is empty, but its column stays, which is why the row ends in a semicolon.
        const std::string csv = log::logCsv({sample()});
        QCOMPARE(QByteArray::fromStdString(csv),
                 QByteArray("\xEF\xBB\xBF"
                            "Время;Полосы;Ответ;Номинал, Ом;Допуск, %;Проверка;Заметка\r\n"
                            "2026-12-24 09:05:07;желтый фиолетовый красный золотой;4,7 кОм ±5%;4700;5;"
                            "Номинал соответствует ряду Е12;\r\n"));
    }

    // The value and tolerance columns hold plain decimals with a point,
    // whatever the answer's separator: fractions of an ohm, fractions of a
    // per cent, the largest value a reading has, and empty for no reading.
    void csvNumbersArePlain_data()
    {
        QTest::addColumn<std::vector<marking::BandColour>>("bands");
        QTest::addColumn<QByteArray>("cells");
        // Value and tolerance follow from the bands: 47 times 0.01 is 0.47, and silver as the
        // fourth band is 10 %.
        QTest::newRow("silver multiplier, 10 %")
            << std::vector{Yellow, Violet, Silver, Silver} << QByteArray("0.47;10");
        QTest::newRow("gold multiplier") << std::vector{Brown, Black, Gold, Gold} << QByteArray("1;5");
        // 10 times 0.001 is 0.01. With three bands there is no tolerance band, and 20 % is
        // written.
        QTest::newRow("pink multiplier, no tolerance band") << std::vector{Brown, Black, Pink} << QByteArray("0.01;20");
        QTest::newRow("0,25 %") << std::vector{Red, Red, Violet, Brown, Blue} << QByteArray("2270;0.25");
        // Three digits and a black multiplier give 100 times 1, and grey gives 0.05 %. The sixth
        // band shows in neither column.
        QTest::newRow("0,05 %, six bands")
            << std::vector{Brown, Black, Black, Black, Grey, Brown} << QByteArray("100;0.05");
        // 99 times 10 to the 9th does not fit in 32 bits and must not turn into exponent notation.
        QTest::newRow("the largest value") << std::vector{White, White, White} << QByteArray("99000000000;20");
        // Gold cannot be a digit, so there is no value. Both cells stay empty but keep their
        // separator, so later columns do not shift.
        QTest::newRow("no reading") << std::vector{Gold, Black, Red} << QByteArray(";");
    }
    void csvNumbersArePlain()
    {
        QFETCH(std::vector<marking::BandColour>, bands);
        QFETCH(QByteArray, cells);
        // The answer text holds no number at all, so the cells can only come from the bands.
        const log::LogEntry entry{"t", bands, "ответ", "", ""};
        const QList<QByteArray> rows = QByteArray::fromStdString(log::logCsv({entry})).split('\n');
        // The header, the entry and the empty piece after the last line feed. The carriage return
        // stays on the last field of a row and does not touch fields 3 and 4.
        QCOMPARE(rows.size(), 3);
        const QList<QByteArray> fields = rows[1].split(';');
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[3] + ';' + fields[4], cells);
    }

    // A note is a fifth field, written only when there is one: a line without
    // a note is the four fields any version reads, and lines of both kinds
    // read back the same.
    void notesReadAndWrite()
    {
        // Also the fallback of value_or() in the last check: its note is not empty, so a refused
        // line fails there instead of passing as one without a note.
        log::LogEntry noted = sample();
        noted.note = "в ящик 3, плата БП";
        const std::string line = log::logLine(noted);
        QCOMPARE(QByteArray::fromStdString(line),
                 QByteArray::fromStdString(logLine(sample())).chopped(1) + "\tв ящик 3, плата БП\n");
        const std::string plain = logLine(sample());
        QCOMPARE(std::count(plain.begin(), plain.end(), '\t'), 3);
        // The variable does not hide the namespace of the same name: before a double colon, only
        // namespaces and types are looked up, so log::parseLogLine still resolves below.
        const log::ParsedLog log = log::parseLog(logLine(sample()) + line);
        QCOMPARE(log.damaged, std::size_t{0});
        QCOMPARE(log.entries.size(), std::size_t{2});
        QCOMPARE(log.entries[0], sample());
        QCOMPARE(log.entries[1], noted);
        // An empty fifth field reads as no note.
        QCOMPARE(log::parseLogLine(plain.substr(0, plain.size() - 1) + "\t").value_or(noted).note, std::string());
    }

    // Tabs and line ends become blanks, with CR LF giving a single one, other control characters
    // vanish, and blanks at the ends are trimmed. Bytes that are no UTF-8 are replaced by U+FFFD,
    // not dropped.
    void noteIsCleaned_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("plain") << QByteArray("плата БП") << QByteArray("плата БП");
        QTest::newRow("tab and line ends a blank") << QByteArray("a\tb\r\nc") << QByteArray("a b c");
        // C2 85 is the control character U+0085, which a check of single bytes below 0x20 would
        // miss. The literals are split because b and c are hex digits and would be taken into the
        // escape before them.
        QTest::newRow("control bytes dropped") << QByteArray("a\x01\x7f"
                                                             "b\xc2\x85"
                                                             "c")
                                               << QByteArray("abc");
        QTest::newRow("blanks at the ends") << QByteArray("  \tx \n") << QByteArray("x");
        QTest::newRow("no UTF-8") << QByteArray("a\xff"
                                                "b")
                                  << QByteArray("a\xef\xbf\xbd"
                                                "b");
        QTest::newRow("cut in a character") << QByteArray("a\xd0") << QByteArray("a\xef\xbf\xbd");
        // Each of the three bytes is replaced on its own, so one encoded surrogate gives three
        // U+FFFD.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
        // The letter takes two bytes, so the note kept is twice kLogNoteMax bytes long. The line
        // written below must still parse, so its length limit has to leave room for that.
        QTest::newRow("bounded in characters, not bytes")
            << QByteArray("я").repeated(log::kLogNoteMax + 5) << QByteArray("я").repeated(log::kLogNoteMax);
    }
    void noteIsCleaned()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, kept);
        const std::string clean = log::cleanNote(text(typed));
        QCOMPARE(QByteArray::fromStdString(clean), kept);
        // Whatever was typed, the line with the note reads back with it.
        log::LogEntry entry = sample();
        // Here the cleaning and the parser have to agree: a byte or a length that cleanNote() let
        // through and parseLogLine() refused would lose the whole entry on reading.
        entry.note = clean;
        const std::string line = log::logLine(entry);
        QCOMPARE(log::parseLogLine(std::string_view(line).substr(0, line.size() - 1)),
                 std::optional<log::LogEntry>(entry));
    }

    // A text cell a spreadsheet would run as a formula begins with an
    // apostrophe, whichever column holds it; a text that only contains such
    // a character, and the numbers, stay as they are.
    void csvFormulasAreText_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("row");
        const QByteArray start = "2026-12-24 09:05:07;желтый фиолетовый красный золотой;4,7 кОм ±5%;4700;5;";
        const QByteArray verdict = "Номинал соответствует ряду Е12;";
        // The apostrophe goes in front of the text and the quoting comes after it, so it stands
        // inside the outer quotes. The quotes are there because the formula itself contains some.
        QTest::newRow("a hyperlink in a note")
            << "note" << QByteArray("=HYPERLINK(\"http://example.com/x\",\"клик\")")
            << start + verdict + "\"'=HYPERLINK(\"\"http://example.com/x\"\",\"\"клик\"\")\"";
        QTest::newRow("plus") << "note" << QByteArray("+1+1") << start + verdict + "'+1+1";
        QTest::newRow("minus") << "note" << QByteArray("-2+3") << start + verdict + "'-2+3";
        QTest::newRow("at") << "note" << QByteArray("@SUM(A1)") << start + verdict + "'@SUM(A1)";
        // The note is set on the entry directly and not through cleanNote(), so a leading tab or
        // carriage return can reach the export. Both get the apostrophe, but only the carriage
        // return in the next row needs quotes as well.
        QTest::newRow("a tab first") << "note" << QByteArray("\t=1") << start + verdict + "'\t=1";
        QTest::newRow("a CR first") << "note" << QByteArray("\r=1") << start + verdict + "\"'\r=1\"";
        QTest::newRow("a formula later in the text") << "note" << QByteArray("R5 =1+1") << start + verdict + "R5 =1+1";
        QTest::newRow("in the time of a damaged file")
            << "time" << QByteArray("=1+1") << "'=1+1;желтый фиолетовый красный золотой;4,7 кОм ±5%;4700;5;" + verdict;
        // The answer changes but 4700 and 5 stay, since those cells are computed from the bands.
        QTest::newRow("in the answer") << "answer" << QByteArray("-1 Ом")
                                       << "2026-12-24 09:05:07;желтый фиолетовый красный золотой;'-1 Ом;4700;5;" +
                                              verdict;
        QTest::newRow("in the verdict") << "verdict" << QByteArray("@x") << start + "'@x;";
    }
    void csvFormulasAreText()
    {
        QFETCH(QString, column);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, row);
        log::LogEntry entry = sample();
        // A reference to the field the row names, so the assignment below changes the entry
        // itself. A name other than the three listed means the verdict.
        std::string& field = column == "note"     ? entry.note
                             : column == "time"   ? entry.time
                             : column == "answer" ? entry.answer
                                                  : entry.verdict;
        // The fetched variable hides the helper text() in this function, so the bytes are
        // converted by their own method.
        field = text.toStdString();
        const QByteArray csv = QByteArray::fromStdString(log::logCsv({entry}));
        // The first CR LF ends the header, so this skips the byte-order mark and the headings and
        // leaves just the entry's row.
        QCOMPARE(csv.mid(csv.indexOf("\r\n") + 2), row + "\r\n");
    }

    // The numbers a spreadsheet computes with: ohms and per cent with a decimal point.
    void csvNumbers_data()
    {
        using enum marking::BandColour;
        // The bands are given as they stand in a log line, so these rows also go through the
        // parser's colour names before the numbers are computed.
        QTest::addColumn<QByteArray>("bands");
        QTest::addColumn<QByteArray>("numbers");
        QTest::newRow("kiloohms, gold") << QByteArray("yellow,violet,red,gold") << QByteArray(";4700;5;");
        QTest::newRow("below an ohm, silver multiplier")
            << QByteArray("yellow,violet,silver,gold") << QByteArray(";0.47;5;");
        QTest::newRow("gold multiplier, three bands") << QByteArray("brown,black,gold") << QByteArray(";1;20;");
        QTest::newRow("silver multiplier, a tenth") << QByteArray("brown,red,silver,brown") << QByteArray(";0.12;1;");
        // Five bands have three digits: 102 times 10 is 1020, and blue is 0.25 %.
        QTest::newRow("five bands, a quarter per cent")
            << QByteArray("brown,black,red,brown,blue") << QByteArray(";1020;0.25;");
        QTest::newRow("gigaohms") << QByteArray("brown,black,white") << QByteArray(";10000000000;20;");
    }
    void csvNumbers()
    {
        QFETCH(QByteArray, bands);
        QFETCH(QByteArray, numbers);
        const auto entry = log::parseLogLine(text("t\t" + bands + "\tanswer\t"));
        QVERIFY(entry.has_value());
        const QByteArray csv = QByteArray::fromStdString(log::logCsv({*entry}));
        // The separators around the numbers belong to the text searched for, so 4700 cannot match
        // inside a longer number.
        QVERIFY2(csv.contains(";answer" + numbers), csv.constData());
    }

    void mainWindowPicks_data()
    {
        QTest::addColumn<std::vector<marking::BandColour>>("bands");
        QTest::addColumn<QString>("picks"); // "row:index ...", empty: refused
        // Three and four bands have two digits, so row 3 gets no pick and the multiplier goes to
        // row 4. In the digit rows the index is the digit itself: yellow 4, violet 7.
        QTest::newRow("3 bands") << std::vector{Yellow, Violet, Red} << "1:4 2:7 4:2";
        QTest::newRow("4 bands, gold") << std::vector{Yellow, Violet, Red, Gold} << "1:4 2:7 4:2 5:7";
        QTest::newRow("5 bands, silver multiplier")
            << std::vector{Brown, Black, Brown, Silver, Brown} << "1:1 2:0 3:1 4:10 5:0";
        // Two picks fall in row 5: first brown for the tolerance at index 0, then orange for the
        // temperature coefficient at index 8. Orange is refused as a tolerance further down, so
        // what a colour may do there depends on its band.
        QTest::newRow("6 bands, orange TCR")
            << std::vector{Red, Red, Violet, Brown, Brown, Orange} << "1:2 2:2 3:7 4:1 5:0 5:8";
        // Black is refused as the first digit only; as the second or third it is index 0.
        QTest::newRow("black first digit") << std::vector{Black, Brown, Red} << "";
        QTest::newRow("black third digit, 5 bands")
            << std::vector{Brown, Black, Black, Red, Brown} << "1:1 2:0 3:0 4:2 5:0";
        QTest::newRow("black third digit, 6 bands")
            << std::vector{Brown, Black, Black, Brown, Brown, Brown} << "1:1 2:0 3:0 4:1 5:0 5:0";
        QTest::newRow("gold digit") << std::vector{Brown, Gold, Red, Gold} << "";
        QTest::newRow("orange tolerance") << std::vector{Brown, Black, Red, Orange} << "";
        QTest::newRow("white tolerance") << std::vector{Brown, Black, Red, White} << "";
        QTest::newRow("green TCR") << std::vector{Red, Red, Violet, Brown, Brown, Green} << "";
        QTest::newRow("pink multiplier") << std::vector{Brown, Black, Pink} << "";
        QTest::newRow("pink tolerance") << std::vector{Brown, Black, Red, Pink} << "";
        QTest::newRow("two bands") << std::vector{Brown, Black} << "";
        QTest::newRow("seven bands") << std::vector{Brown, Black, Black, Red, Brown, Brown, Brown} << "";
    }
    void mainWindowPicks()
    {
        QFETCH(std::vector<marking::BandColour>, bands);
        QFETCH(QString, picks);
        const auto reading = quorbel::reading::mainWindowPicks(bands);
        // An empty string in the table stands for a refusal, so both sides must agree before the
        // picks are looked at.
        QCOMPARE(reading.has_value(), !picks.isEmpty());
        if (!reading) {
            return;
        }
        QCOMPARE(reading->count, std::to_string(bands.size()));
        QStringList seen;
        for (const reading::RowPick& pick : reading->picks) {
            seen << QString("%1:%2").arg(pick.row).arg(pick.index);
        }
        // Joined in the order given, so the order of the picks is checked along with the picks.
        QCOMPARE(seen.join(' '), picks);
    }

    // The refusal names the band whose row lacks its colour, the colour in
    // the genitive, as the row headings number the bands.
    void missingPickText_data()
    {
        QTest::addColumn<std::vector<marking::BandColour>>("bands");
        QTest::addColumn<QString>("text");
        QTest::newRow("can be entered") << std::vector{Yellow, Violet, Red, Gold} << "";
        QTest::newRow("black first digit") << std::vector{Black, Brown, Red} << "в строке 1-й полосы нет черного";
        QTest::newRow("black third digit") << std::vector{Brown, Black, Black, Red, Brown} << "";
        QTest::newRow("gold second digit") << std::vector{Brown, Gold, Red, Gold} << "в строке 2-й полосы нет золотого";
        // Bands are numbered by their place in the sequence, not by row: with two digits the
        // multiplier is the third band, though its picks go to row 4.
        QTest::newRow("pink multiplier, 4 bands")
            << std::vector{Brown, Black, Pink, Gold} << "в строке 3-й полосы нет розового";
        QTest::newRow("orange tolerance")
            << std::vector{Brown, Black, Red, Orange} << "в строке 4-й полосы нет оранжевого";
        QTest::newRow("white tolerance, 5 bands")
            << std::vector{Brown, Black, Brown, Red, White} << "в строке 5-й полосы нет белого";
        QTest::newRow("green TCR") << std::vector{Red, Red, Violet, Brown, Brown, Green}
                                   << "в строке 6-й полосы нет зеленого";
        // A wrong number of bands has its own message, as no single band is to blame.
        QTest::newRow("two bands") << std::vector{Brown, Black} << "в главном окне от 3 до 6 полос";
    }
    void missingPickText()
    {
        QFETCH(std::vector<marking::BandColour>, bands);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(quorbel::reading::missingPickText(bands)), text);
    }
};

// Makes no application object, which is enough here because nothing in these tests needs an event
// loop or a window.
QTEST_APPLESS_MAIN(TestReadingLog)
#include "test_reading_log.moc"
