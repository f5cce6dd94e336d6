// Which side of the program the arguments reach: the command line or the
// window. Every option that is not the toolkit's own window option goes to
// the command line, so that it is answered or refused there.
#include "app/routing.h"

#include <QTest>

#include <string>
#include <string_view>
#include <vector>

using quorbel::app::Route;
// Both addColumn<Route> and QFETCH(Route, expected) below need the type known to Qt's metatype
// system.
Q_DECLARE_METATYPE(Route)

class TestRouting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routes_data()
    {
        // The lists start with the first real argument; the rows leave out the program name.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Route>("expected");
        QTest::newRow("nothing") << QStringList{} << Route::Window;
        QTest::newRow("a toolkit option with its value") << QStringList{"-platform", "offscreen"} << Route::Window;
        QTest::newRow("a toolkit option with two dashes and =") << QStringList{"--style=fusion"} << Route::Window;
        QTest::newRow("several toolkit options")
            << QStringList{"-reverse", "-geometry", "300x200", "-sync"} << Route::Window;
        QTest::newRow("a file name from a launcher") << QStringList{"reading.txt"} << Route::Window;
        // A dash with nothing after it names no option, so it is routed like a file name.
        QTest::newRow("a lone dash") << QStringList{"-"} << Route::Window;
        QTest::newRow("decode") << QStringList{"--decode", "red red red"} << Route::CommandLine;
        QTest::newRow("decode with =") << QStringList{"--decode=red red red"} << Route::CommandLine;
        QTest::newRow("one dash") << QStringList{"-decode", "red red red"} << Route::CommandLine;
        QTest::newRow("short help") << QStringList{"-h"} << Route::CommandLine;
        QTest::newRow("version") << QStringList{"--version"} << Route::CommandLine;
        QTest::newRow("a mistyped option") << QStringList{"--decod", "red"} << Route::CommandLine;
        // Names have to match whole: "platforms" begins with "platform" and still counts as
        // unknown.
        QTest::newRow("a toolkit option's name as a prefix") << QStringList{"--platforms"} << Route::CommandLine;
        // The scan has to go on past a toolkit option and its value, or --smd would be missed and
        // the window opened.
        QTest::newRow("a command-line option after a toolkit one")
            << QStringList{"-platform", "offscreen", "--smd", "472"} << Route::CommandLine;
        // -style alone could be the toolkit's, but --encode before it has already settled the
        // route.
        QTest::newRow("a value that looks like a toolkit option")
            << QStringList{"--encode", "-style"} << Route::CommandLine;
        QTest::newRow("two dashes alone") << QStringList{"--"} << Route::CommandLine;
    }
    void routes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Route, expected);
        // The views point into these strings, so the vector is filled completely first: a later
        // push_back could move the strings and leave the views dangling.
        std::vector<std::string> texts;
        for (const QString& argument : arguments) {
            texts.push_back(argument.toStdString());
        }
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        QCOMPARE(quorbel::app::route(views), expected);
    }
};

QTEST_APPLESS_MAIN(TestRouting)
#include "test_routing.moc"
