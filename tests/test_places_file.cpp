// The file the tool windows keep their places in, as text: what is read from
// it (the form earlier versions wrote, and anything else a damaged or
// hostile file holds), how a stored place is bounded by the screens, and
// what a save writes back.
#include "placement/places_file.h"

#include <QTest>

#include <climits>
#include <optional>
#include <string>

using namespace quorbel::placement;
using namespace std::string_literals;

// QTest's data columns carry their values in a QVariant, so both types have to be declared as
// metatypes, outside any namespace and before the first addColumn or QFETCH that names them.
Q_DECLARE_METATYPE(std::optional<Rect>)
Q_DECLARE_METATYPE(std::vector<Rect>)

namespace {

// The limits expected below are worked out from these numbers, so a change here changes the
// expected places too.
constexpr Rect kScreen{0, 0, 1366, 768};

// Both pairs are passed as text rather than as numbers, so that a row can also hold what no Rect
// could, such as "40.5 30" or three numbers.
std::string details(const std::string& pos, const std::string& size)
{
    return "[DetailsWindow]\npos=@Point(" + pos + ")\nsize=@Size(" + size + ")\n";
}

// Places are compared as text, so a failed row prints both of them readably, and "none" can never
// equal a place: Rect{40, 30, 500, 380} gives "40,30 500x380".
QByteArray shown(const std::optional<Rect>& place)
{
    if (!place) {
        return "none";
    }
    return QByteArray::number(place->x) + "," + QByteArray::number(place->y) + " " + QByteArray::number(place->width) +
           "x" + QByteArray::number(place->height);
}

} // namespace

// Text goes straight to storedPlace and withPlace and the screens are plain rectangles, so no file
// is opened and no display is asked. Each test runs once for every row of the function named like
// it with _data.
class TestPlacesFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placeRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::vector<Rect>>("screens");
        QTest::addColumn<std::optional<Rect>>("expected");
        const std::vector<Rect> one{kScreen};
        // Expected wherever the good corner and size are found: they lie within the screen's
        // limits, so bounding leaves them unchanged.
        const std::optional<Rect> left = Rect{40, 30, 500, 380};
        const std::optional<Rect> none;
        const std::string good = details("40 30", "500 380");

        QTest::newRow("as earlier versions wrote it") << QByteArray(good.c_str()) << one << left;
        QTest::newRow("among other windows") << QByteArray(("[LogWindow]\npos=@Point(1 2)\nsize=@Size(3 4)\n\n" + good +
                                                            "\n[MarkingWindow]\npos=@Point(5 6)\nsize=@Size(7 8)\n")
                                                               .c_str())
                                             << one << left;
        QTest::newRow("CR LF, blanks, comments")
            << QByteArray("; kept by hand\r\n [DetailsWindow] \r\n pos = @Point(40 30)\r\n\tsize=@Size(500 380) \r\n")
            << one << left;
        // The s suffix keeps the length of the literal, whose first byte is a NUL; as a plain C
        // string it would be empty. The line with an empty key must not count as a corner, nor the
        // unclosed group line at the end undo what was read before it.
        QTest::newRow("junk lines, control bytes, no UTF-8")
            << QByteArray::fromStdString("\x00\xff\xfe\n[DetailsWindow]\n\x01junk\nsize=@Size(1 1)\xff\n"
                                         "pos=@Point(40 30)\n=@Point(9 9)\nsize=@Size(500 380)\n[Details\nx\n"s)
            << one << left;
        // A repeated group adds to the first one: the later corner wins, while the size, given
        // only once, still holds.
        QTest::newRow("the later of two lines") << QByteArray((good + "[DetailsWindow]\npos=@Point(41 31)\n").c_str())
                                                << one << std::optional<Rect>(Rect{41, 31, 500, 380});
        QTest::newRow("no corner") << QByteArray("[DetailsWindow]\nsize=@Size(500 380)\n") << one << none;
        QTest::newRow("no size") << QByteArray("[DetailsWindow]\npos=@Point(40 30)\n") << one << none;
        QTest::newRow("a zero width") << QByteArray(details("40 30", "0 380").c_str()) << one << none;
        QTest::newRow("a negative height") << QByteArray(details("40 30", "500 -1").c_str()) << one << none;
        // One more than the largest 32-bit int. The place is refused as a whole, not clamped as
        // 2147483647 is further down.
        QTest::newRow("a number no int holds")
            << QByteArray(details("2147483648 30", "500 380").c_str()) << one << none;
        QTest::newRow("a number with a fraction") << QByteArray(details("40.5 30", "500 380").c_str()) << one << none;
        QTest::newRow("a point for a size")
            << QByteArray("[DetailsWindow]\npos=@Point(40 30)\nsize=@Point(500 380)\n") << one << none;
        QTest::newRow("three numbers") << QByteArray(details("40 30 20", "500 380").c_str()) << one << none;
        QTest::newRow("keys before any group") << QByteArray("pos=@Point(40 30)\nsize=@Size(500 380)\n") << one << none;
        QTest::newRow("another window's place only")
            << QByteArray("[LogWindow]\npos=@Point(40 30)\nsize=@Size(500 380)\n") << one << none;
        // Blanks around a group line are accepted elsewhere, so it is the length, 15 + 1100
        // characters, that discards this one. Its keys then belong to no group.
        QTest::newRow("its group line overlong")
            << QByteArray(
                   ("[DetailsWindow]" + std::string(1100, ' ') + "\npos=@Point(40 30)\nsize=@Size(500 380)\n").c_str())
            << one << none;
        // The filler alone is kPlacesFileMax long, so the whole text is over the limit. The good
        // place at its start must not be read all the same.
        QTest::newRow("a file longer than any the program writes")
            << QByteArray((good + "\n[Filler]\n" + std::string(kPlacesFileMax, ';')).c_str()) << one << none;
        QTest::newRow("no screens") << QByteArray(good.c_str()) << std::vector<Rect>{} << none;

        // Bounded by the screens: the largest screen's size, the corner no
        // further off than that.
        QTest::newRow("2³¹ − 1 wide and high, on one screen")
            << QByteArray(details("-2251 -2491", "2147483647 2147483647").c_str()) << one
            << std::optional<Rect>(Rect{-1366, -768, 1366, 768});
        // The size is cut to the larger screen's 1920 x 1050, not to that of the screen the corner
        // lies on.
        QTest::newRow("2³¹ − 1 wide and high, on two screens")
            << QByteArray(details("100 100", "2147483647 2147483647").c_str())
            << std::vector<Rect>{kScreen, {1366, -200, 1920, 1050}} << std::optional<Rect>(Rect{100, 100, 1920, 1050});
        // The furthest corner is the screens' right and bottom edge, here 1366 and 768. Adding the
        // width to such a stored corner would overflow an int.
        QTest::newRow("the corner at 2³¹ − 1") << QByteArray(details("2147483647 2147483647", "500 380").c_str()) << one
                                               << std::optional<Rect>(Rect{1366, 768, 500, 380});
        // To the left and upwards the limit is the outermost edge less the window's own size:
        // -1024 - 500 = -1524 and 0 - 380 = -380.
        QTest::newRow("the corner at −2³¹")
            << QByteArray(details("-2147483648 -2147483648", "500 380").c_str())
            << std::vector<Rect>{kScreen, {-1024, 0, 1024, 768}} << std::optional<Rect>(Rect{-1524, -380, 500, 380});
        // Within the limits, x from -500 to 1366 and y from -380 to 768, nothing is pulled back
        // into view.
        QTest::newRow("partly off the screen, left as it is") << QByteArray(details("-300 700", "500 380").c_str())
                                                              << one << std::optional<Rect>(Rect{-300, 700, 500, 380});
    }
    void placeRead()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::vector<Rect>, screens);
        QFETCH(std::optional<Rect>, expected);
        // The size is passed along because a row may contain NUL bytes, at which a view made from
        // the pointer alone would end.
        const auto place = storedPlace(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                       "DetailsWindow", screens);
        QCOMPARE(shown(place), shown(expected));
    }

    // A save writes the form earlier versions read, keeps the other windows
    // and what else it could read, and drops the rest.
    void placeWritten_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The whole output wherever nothing else survives from the text before. The corner is
        // partly off the screen, yet within the limits, so reading it back does not move it.
        const QByteArray own = "[DetailsWindow]\npos=@Point(-20 700)\nsize=@Size(480 460)\n";
        QTest::newRow("into no file") << QByteArray() << own;
        QTest::newRow("over its earlier place") << QByteArray(details("1 2", "3 4").c_str()) << own;
        // A key already there is rewritten where it stands, and a missing one goes to the end of
        // its group: size stays first, pos follows extra.
        QTest::newRow("beside other windows, their keys kept")
            << QByteArray("[LogWindow]\npos=@Point(1 2)\nsize=@Size(3 4)\nstate=2\n\n[DetailsWindow]\nsize=@Size(9 "
                          "9)\nextra=yes\n")
            << QByteArray("[LogWindow]\npos=@Point(1 2)\nsize=@Size(3 4)\nstate=2\n\n[DetailsWindow]\nsize=@Size(480 "
                          "460)\nextra=yes\npos=@Point(-20 700)\n");
        // The group name with a blank in it is dropped together with its key x, which must not
        // slip into the group before it.
        QTest::newRow("junk dropped")
            << QByteArray::fromStdString("\xff\x00junk\n[DetailsWindow]\n\x01=2\npos=@Point(1 2)\n[Bad name]\nx=1\n"s)
            << own;
        // One byte over the limit, the old text counts as empty, so the save starts afresh.
        QTest::newRow("a file too long to be the program's")
            << QByteArray(std::string(kPlacesFileMax + 1, 'x').c_str()) << own;
    }
    void placeWritten()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const Rect place{-20, 700, 480, 460};
        // No screens are passed here: the place is written as given, and bounding happens only
        // when it is read.
        const std::string text = withPlace(
            std::string_view(before.constData(), static_cast<std::size_t>(before.size())), "DetailsWindow", place);
        QCOMPARE(QByteArray::fromStdString(text), after);
        // Read back as written, and the same again when saved again.
        QCOMPARE(shown(storedPlace(text, "DetailsWindow", {kScreen})), shown(place));
        // Saving the same place again must change no byte, so repeated saves neither reorder keys
        // nor add blank lines.
        QCOMPARE(withPlace(text, "DetailsWindow", place), text);
    }
};

// Runs the tests without creating an application object, which nothing here needs.
QTEST_APPLESS_MAIN(TestPlacesFile)
#include "test_places_file.moc"
