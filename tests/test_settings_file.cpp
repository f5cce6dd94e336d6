// The settings file's rules: its exact bytes, how any file reads back
// (a FIFO or a device in its place included), where the settings live, the
// user's configuration folder, and which files a killed save left behind.
#include "settings/settings_file.h"
#include "support/child_run.h"
#include "support/settings_bytes.h"
#include "support/temp_files.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace quorbel;
using quorbel::test::fsPath;
using quorbel::test::qPath;
using quorbel::test::writeFile;

namespace {

// An empty optional becomes "none", the word the data rows carry in their mode column, so a file
// that selects no mode is never mistaken for one that selects mode 0.
QString modeText(const std::optional<int>& mode)
{
    return mode ? QString::number(*mode) : QStringLiteral("none");
}

// The enumerator's number is the index into the table, so the names must stand in the order
// ReadOutcome declares its values. A new outcome needs its name at the same position, or the
// lookup reads a wrong name or runs past the end. The child process in filesThatAreNoSettings also
// reports its outcome through these names.
const char* outcomeName(settings::ReadOutcome outcome)
{
    static const char* const kNames[] = {"Ok", "Missing", "Unreadable", "Short"};
    return kNames[static_cast<int>(outcome)];
}

} // namespace

// Readable values in failure messages.
namespace quorbel {
char* toString(const settings::StoredSettings& settings)
{
    return QTest::toString(
        QString("mode %1, clock %2").arg(modeText(settings.checkMode), settings.showClock ? "shown" : "hidden"));
}
char* toString(settings::ReadOutcome outcome)
{
    // QTest::toString copies the text into memory that the receiver releases with delete[], so the
    // static name must not be returned directly.
    return QTest::toString(outcomeName(outcome));
}
char* toString(const settings::SettingsLocation& location)
{
    return QTest::toString(QString("settings %1, defaults %2, %3")
                               .arg(qPath(location.settingsFile), qPath(location.defaultsFile),
                                    location.perUser ? "per user" : "beside the program"));
}
} // namespace quorbel

// The macro has to stand outside every namespace, which is why the type is written with its full
// name. The outcome column of filesThatAreNoSettings_data holds this type.
Q_DECLARE_METATYPE(quorbel::settings::ReadOutcome)

class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with the test of the same name without "_data". The shared rows must
    // supply the columns mode, clock and bytes, because the test fetches them by these names and
    // types.
    void settingsRoundTripThroughTheFile_data() { test::addSettingsBytesRows(); }

    void settingsRoundTripThroughTheFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, clock);
        QFETCH(QByteArray, bytes);

        // The written bytes are held against the row before the round trip. A mistake made alike
        // in writing and in reading would survive the round trip alone, but not this comparison.
        QCOMPARE(QByteArray::fromStdString(settings::formatSettings(mode, clock)), bytes);

        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        writeFile(file, QByteArray::fromStdString(settings::formatSettings(mode, clock)));
        const settings::SettingsRead read = settings::readSettings(fsPath(file));
        QCOMPARE(read.outcome, settings::ReadOutcome::Ok);
        // The extra parentheses keep the comma inside the braces from being taken as a separator
        // of macro arguments.
        QCOMPARE(read.settings, (settings::StoredSettings{mode, clock}));
    }

    void fileContents_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // False stands for the outcome Short. Such a file yields no mode, a shown clock and an
        // empty flag text, even if its only line holds a valid mode.
        QTest::addColumn<bool>("twoLines");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<QString>("clockFlagText");

        // Line 1 selects a mode only as exactly one of "0" to "3".
        QTest::newRow("blank before the mode")
            << QByteArray(" 2\r\n#FALSE#\r\n") << true << "none" << false << "#FALSE#";
        QTest::newRow("blank after the mode")
            << QByteArray("2 \r\n#FALSE#\r\n") << true << "none" << false << "#FALSE#";
        QTest::newRow("mode written 2.0") << QByteArray("2.0\r\n#FALSE#\r\n") << true << "none" << false << "#FALSE#";
        QTest::newRow("mode 4") << QByteArray("4\r\n#FALSE#\r\n") << true << "none" << false << "#FALSE#";
        QTest::newRow("empty line 1") << QByteArray("\r\n#FALSE#\r\n") << true << "none" << false << "#FALSE#";
        // The length is passed because a QByteArray built from a plain literal ends at the first
        // NUL. It would then hold only "1", and the row would no longer test a NUL behind the
        // mode.
        QTest::newRow("NUL after the mode")
            << QByteArray("1\0\r\n#FALSE#\r\n", 12) << true << "none" << false << "#FALSE#";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "2\r\n#FALSE#\r\n")
                                         << true << "none" << false << "#FALSE#";

        // Line 2 as a Boolean.
        QTest::newRow("#TRUE#") << QByteArray("1\r\n#TRUE#\r\n") << true << "1" << true << "#TRUE#";
        QTest::newRow("True") << QByteArray("1\r\nTrue\r\n") << true << "1" << true << "True";
        QTest::newRow("false") << QByteArray("1\r\nfalse\r\n") << true << "1" << false << "false";
        // A number is true unless it is zero, so the minus sign makes no difference here.
        QTest::newRow("-1") << QByteArray("1\r\n-1\r\n") << true << "1" << true << "-1";
        QTest::newRow("0") << QByteArray("1\r\n0\r\n") << true << "1" << false << "0";
        QTest::newRow("FALSE") << QByteArray("1\r\nFALSE\r\n") << true << "1" << false << "FALSE";
        QTest::newRow("#false#") << QByteArray("1\r\n#false#\r\n") << true << "1" << false << "#false#";
        QTest::newRow("0.0") << QByteArray("1\r\n0.0\r\n") << true << "1" << false << "0.0";
        // The comma is accepted as a decimal sign, and neither the minus sign nor the exponent
        // turns a zero into something else: all digits before the "e" are 0, so the value is
        // false.
        QTest::newRow("-0,000e5") << QByteArray("1\r\n-0,000e5\r\n") << true << "1" << false << "-0,000e5";
        QTest::newRow("0.5") << QByteArray("1\r\n0.5\r\n") << true << "1" << true << "0.5";
        // This is too small for a double and would become 0 there, hence false. The expected true
        // demands that the digits decide: there is a 1 among them.
        QTest::newRow("1e-400") << QByteArray("1\r\n1e-400\r\n") << true << "1" << true << "1e-400";
        QTest::newRow("blanks around 0") << QByteArray("1\r\n 0\t\r\n") << true << "1" << false << " 0\t";
        // Texts that are no Boolean leave the clock shown.
        QTest::newRow("#FALSE without its closing sign")
            << QByteArray("1\r\n#FALSE\r\n") << true << "1" << true << "#FALSE";
        QTest::newRow("no") << QByteArray("1\r\nno\r\n") << true << "1" << true << "no";
        // The usual C conversions accept "nan" and, in the next row, the hexadecimal "0x0". Here
        // both are no numbers, so "0x0" leaves the clock shown instead of hiding it as a zero
        // would.
        QTest::newRow("nan") << QByteArray("1\r\nnan\r\n") << true << "1" << true << "nan";
        QTest::newRow("0x0") << QByteArray("1\r\n0x0\r\n") << true << "1" << true << "0x0";
        // An exponent without digits makes the whole text invalid. Reading just the leading 0
        // would give false and hide the clock.
        QTest::newRow("0e") << QByteArray("1\r\n0e\r\n") << true << "1" << true << "0e";
        QTest::newRow("sign alone") << QByteArray("1\r\n-\r\n") << true << "1" << true << "-";
        // The second line end makes this a file of two lines whose second is empty, so the outcome
        // is Ok and the mode counts. The row "one line" below lacks that end and is Short.
        QTest::newRow("empty line 2") << QByteArray("1\r\n\r\n") << true << "1" << true << "";

        // Lines.
        QTest::newRow("lines after the second are ignored")
            << QByteArray("1\r\n#FALSE#\r\n3\r\n#TRUE#\r\n") << true << "1" << false << "#FALSE#";
        QTest::newRow("LF line ends") << QByteArray("3\n#FALSE#\n") << true << "3" << false << "#FALSE#";
        QTest::newRow("CR line ends") << QByteArray("3\r#FALSE#\r") << true << "3" << false << "#FALSE#";
        QTest::newRow("no line end after line 2") << QByteArray("3\r\n#FALSE#") << true << "3" << false << "#FALSE#";
        QTest::newRow("one line") << QByteArray("3\r\n") << false << "none" << true << "";
        QTest::newRow("one line without its end") << QByteArray("3") << false << "none" << true << "";
        // An empty file is Short, not Missing: it gives no mode, whereas a missing file gives mode
        // 0.
        QTest::newRow("empty file") << QByteArray() << false << "none" << true << "";
    }

    void fileContents()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, twoLines);
        QFETCH(QString, mode);
        QFETCH(bool, clock);
        QFETCH(QString, clockFlagText);

        // The view gets its length explicitly, so the row with a NUL inside reaches the parser
        // whole.
        const settings::SettingsRead parsed =
            settings::parseSettings(std::string_view(bytes.constData(), bytes.size()));
        QCOMPARE(parsed.outcome, twoLines ? settings::ReadOutcome::Ok : settings::ReadOutcome::Short);
        QCOMPARE(modeText(parsed.settings.checkMode), mode);
        QCOMPARE(parsed.settings.showClock, clock);
        QCOMPARE(QString::fromStdString(parsed.clockFlagText), clockFlagText);

        // The same bytes read from a file.
        QTemporaryDir dir;
        writeFile(dir.filePath("data.qbx"), bytes);
        const settings::SettingsRead read = settings::readSettings(fsPath(dir.filePath("data.qbx")));
        QCOMPARE(read.outcome, parsed.outcome);
        QCOMPARE(read.settings, parsed.settings);
        QCOMPARE(read.clockFlagText, parsed.clockFlagText);
    }

    void filesThatAreNoSettings_data()
    {
        // What stands at the path of data.qbx. The test compares these words and also matches
        // their beginnings and endings, so "link to fifo" gets both a FIFO and a link to it. A new
        // shape has to fit those conditions.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<settings::ReadOutcome>("outcome");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("clock");

        // The long rows are sized from the reader's own limit, so they still exceed it if the
        // limit changes.
        const auto size = static_cast<qsizetype>(settings::kMaxSettingsBytes);
        QTest::newRow("missing: a first start")
            << "none" << QByteArray() << settings::ReadOutcome::Missing << "0" << true;
        QTest::newRow("a folder in its place")
            << "folder" << QByteArray() << settings::ReadOutcome::Unreadable << "none" << true;
        // The file is over four times the limit, but both lines end well within it, and that is
        // enough for Ok. Length alone does not make a file unreadable.
        QTest::newRow("two lines and a long tail")
            << "file" << QByteArray("1\r\n#FALSE#\r\n") + QByteArray(4 * size, 'x') << settings::ReadOutcome::Ok << "1"
            << false;
        // Cut at the limit, the zeros would read as false; the whole line is true.
        QTest::newRow("line 2 longer than the limit")
            << "file" << QByteArray("1\r\n") + QByteArray(size, '0') + QByteArray("1\r\n")
            << settings::ReadOutcome::Unreadable << "none" << true;
#ifdef Q_OS_LINUX
        // People keep settings in a folder of dotfiles: the link is followed.
        QTest::newRow("a link to a plain file")
            << "link to file" << QByteArray("2\r\n#FALSE#\r\n") << settings::ReadOutcome::Ok << "2" << false;
        // The link itself exists, but its target does not, and the result is that of a first
        // start: Missing with mode 0, not Unreadable with no mode.
        QTest::newRow("a link that leads nowhere")
            << "dangling link" << QByteArray() << settings::ReadOutcome::Missing << "0" << true;
        QTest::newRow("a link to a folder")
            << "link to folder" << QByteArray() << settings::ReadOutcome::Unreadable << "none" << true;
        // Opened blocking, a FIFO without a writer never lets the start go on.
        QTest::newRow("a FIFO in its place")
            << "fifo" << QByteArray() << settings::ReadOutcome::Unreadable << "none" << true;
        QTest::newRow("a link to a FIFO")
            << "link to fifo" << QByteArray() << settings::ReadOutcome::Unreadable << "none" << true;
        QTest::newRow("a link to a device")
            << "link to device" << QByteArray() << settings::ReadOutcome::Unreadable << "none" << true;
#endif
    }

    void filesThatAreNoSettings()
    {
        QFETCH(QString, shape);
        QFETCH(QByteArray, bytes);
        QFETCH(settings::ReadOutcome, outcome);
        QFETCH(QString, mode);
        QFETCH(bool, clock);

        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        const QString elsewhere = dir.filePath("elsewhere");
        // The shape "none" matches no branch here or below, so the path stays empty.
        if (shape == "file") {
            writeFile(file, bytes);
        } else if (shape == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("data.qbx"));
        }
#ifdef Q_OS_LINUX
        if (shape == "link to device") {
            if (::geteuid() != 0) {
                QSKIP("making a device node needs root");
            }
            // A device of its own, the same as /dev/zero: reading it never ends.
            QCOMPARE(::mknod(QFile::encodeName(elsewhere).constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
        } else if (shape.endsWith("fifo")) {
            // A plain "fifo" takes the place of the settings file itself. For "link to fifo" it is
            // made at the other path, and the link below leads to it.
            QCOMPARE(::mkfifo(QFile::encodeName(shape == "fifo" ? file : elsewhere).constData(), 0644), 0);
        } else if (shape == "link to file") {
            writeFile(elsewhere, bytes);
        } else if (shape == "link to folder") {
            QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
        }
        // The link is made at the settings path and points to the other one. "dangling link" does
        // not begin with "link" and needs its own condition; nothing was created at its target.
        if (shape.startsWith("link") || shape == "dangling link") {
            QVERIFY(QFile::link(elsewhere, file));
        }
#endif

        // In a child with a time limit: a read that blocks fails the test instead of hanging it.
        const std::filesystem::path path = fsPath(file);
        settings::SettingsRead read;
#ifdef Q_OS_LINUX
        const test::ChildRun run = test::runInChild({.seconds = 5}, [&] {
            const settings::SettingsRead inChild = settings::readSettings(path);
            // The child is a process of its own, so its result comes back only as text. A FIFO,
            // for example, has to give "Unreadable none clock".
            return std::string(outcomeName(inChild.outcome)) + " " +
                   modeText(inChild.settings.checkMode).toStdString() +
                   (inChild.settings.showClock ? " clock" : " no clock");
        });
        // This check must come before the next read. That one runs in the test process without a
        // time limit and would hang on whatever blocked the child.
        QVERIFY2(!run.timedOut, "the read blocked");
        read = settings::readSettings(path);
        QCOMPARE(QString::fromUtf8(run.output),
                 QString("%1 %2 %3").arg(outcomeName(outcome), mode, clock ? "clock" : "no clock"));
#else
        read = readSettings(path);
#endif
        QCOMPARE(read.outcome, outcome);
        QCOMPARE(modeText(read.settings.checkMode), mode);
        QCOMPARE(read.settings.showClock, clock);
    }

#ifdef Q_OS_LINUX
    // "Не найден" would send the user looking for a file that is there.
    void aFolderNobodyMayEnterIsUnreadableNotMissing()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("data"));
        writeFile(dir.filePath("data/data.qbx"), "2\r\n#FALSE#\r\n");
        // The temporary folder is open to its owner only. Others get the right to pass through it,
        // so that the unprivileged child is stopped by the inner folder, which is the one under
        // test.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ExeGroup | QFile::ExeOther));
        // The rights go only after the file has been written, since nobody but root could create
        // it afterwards. Root ignores these bits, which is why the read happens in an unprivileged
        // child.
        QVERIFY(QFile::setPermissions(dir.filePath("data"), {}));
        // Without its rights back, the folder could not be emptied when the temporary folder is
        // removed. The guard is declared after the QTemporaryDir and therefore runs before its
        // cleanup, also when a check ends the test early.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(dir.filePath("data"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        const std::filesystem::path file = fsPath(dir.filePath("data/data.qbx"));
        const test::ChildRun run = test::runInChild({.unprivileged = true, .reach = dir.path()}, [&] {
            return std::string(outcomeName(settings::readSettings(file).outcome));
        });
        if (!run.skipped.isEmpty()) {
            QSKIP(qPrintable(run.skipped));
        }
        QCOMPARE(run.output, QByteArray("Unreadable"));
    }
#endif

    void whereTheSettingsLive_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("hasUserFolder");
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<QString>("settings"); // "data", "user" or "" for nowhere
        // True if the file in the data folder serves as the defaults. It is false where that same
        // file is already the settings file.
        QTest::addColumn<bool>("defaults");

        QTest::newRow("portable, writable: beside the program") << false << true << true << false << "data" << false;
        QTest::newRow("portable, read-only: the user's folder") << false << false << true << false << "user" << true;
        // Saved there once while the folder was read-only: the user's file
        // stays the settings file, or they would be lost.
        QTest::newRow("portable, writable again, the user has a file")
            << false << true << true << true << "user" << true;
        // Shared by every user: the installed file is only the default.
        QTest::newRow("installed, writable (root): the user's folder")
            << true << true << true << false << "user" << true;
        QTest::newRow("installed, read-only") << true << false << true << true << "user" << true;
        // With no user folder to turn to, a portable copy keeps its settings file beside the
        // program even though that folder is read-only.
        QTest::newRow("portable, no user folder") << false << false << false << false << "data" << false;
        // A writable data folder does not help an installed program. The settings path stays
        // empty, and the installed file is still there to read as the defaults.
        QTest::newRow("installed, no user folder: nowhere to save") << true << true << false << false << "" << true;
    }

    void whereTheSettingsLive()
    {
        QFETCH(bool, installed);
        QFETCH(bool, writable);
        QFETCH(bool, hasUserFolder);
        QFETCH(bool, userFile);
        QFETCH(QString, settings);
        QFETCH(bool, defaults);

        // The state of the disk is handed over as flags, so these folders need not exist on the
        // machine that runs the test.
        const std::filesystem::path data = "/opt/q/share/quorbel/data";
        const std::filesystem::path user = "/home/u/.config/quorbel";
        const settings::SettingsPlaces places{data, installed, writable, hasUserFolder ? user : std::filesystem::path(),
                                              userFile};
        const settings::SettingsLocation location = chooseSettingsLocation(places);

        std::filesystem::path expected;
        if (settings == "data") {
            expected = data / "data.qbx";
        } else if (settings == "user") {
            expected = user / "data.qbx";
        }
        // The last member, perUser, is expected exactly when the settings file lies in the user's
        // folder; an empty path counts as not per user.
        QCOMPARE(location, (settings::SettingsLocation{expected, defaults ? data / "data.qbx" : std::filesystem::path(),
                                                       settings == "user"}));
    }

    void startUpReadsTheDefaultsWhileTheUsersFileIsMissing()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("shipped.qbx"), "3\r\n#FALSE#\r\n");
        // At this point even the folder "user" is missing, not just the file in it, and the
        // shipped defaults must still be found.
        settings::SettingsLocation location{fsPath(dir.filePath("user/data.qbx")), fsPath(dir.filePath("shipped.qbx")),
                                            true};
        QCOMPARE(settings::readStartupSettings(location).settings, (settings::StoredSettings{3, false}));

        QVERIFY(QDir(dir.path()).mkdir("user"));
        writeFile(dir.filePath("user/data.qbx"), "1\r\n#TRUE#\r\n");
        // The defaults file is still in place with mode 3 and a hidden clock. The user's file
        // replaces both values; the two are not mixed.
        QCOMPARE(settings::readStartupSettings(location).settings, (settings::StoredSettings{1, true}));

        // Neither file there: the state of a first start.
        location.defaultsFile = fsPath(dir.filePath("gone.qbx"));
        location.settingsFile = fsPath(dir.filePath("gone too.qbx"));
        const settings::SettingsRead first = readStartupSettings(location);
        QCOMPARE(first.outcome, settings::ReadOutcome::Missing);
        QCOMPARE(first.settings, (settings::StoredSettings{0, true}));
        // An empty settings path means there is nowhere to save, as in the row "installed, no user
        // folder" above. The defaults are read all the same.
        QCOMPARE(settings::readStartupSettings({{}, fsPath(dir.filePath("shipped.qbx")), false}).settings,
                 (settings::StoredSettings{3, false}));
    }

    void userConfigFolder_data()
    {
        // The three sources are tried in the order of these columns, and one that is empty or
        // relative is passed over. Only the two home folders get ".config" added: "/cfg" becomes
        // "/cfg/quorbel", while "/home/u" becomes "/home/u/.config/quorbel".
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("expected");

        QTest::newRow("XDG_CONFIG_HOME") << "/cfg"
                                         << "/home/u"
                                         << "/home/acct"
                                         << "/cfg/quorbel";
        QTest::newRow("no XDG_CONFIG_HOME") << ""
                                            << "/home/u"
                                            << "/home/acct"
                                            << "/home/u/.config/quorbel";
        QTest::newRow("a relative XDG_CONFIG_HOME is ignored") << "cfg"
                                                               << "/home/u"
                                                               << "/home/acct"
                                                               << "/home/u/.config/quorbel";
        // Not "//.config": the account's home, as the user database has it.
        QTest::newRow("HOME unset") << ""
                                    << ""
                                    << "/home/acct"
                                    << "/home/acct/.config/quorbel";
        QTest::newRow("a relative HOME") << ""
                                         << "u"
                                         << "/home/acct"
                                         << "/home/acct/.config/quorbel";
        // The result is an empty path, not a relative ".config/quorbel" that would depend on the
        // current folder.
        QTest::newRow("no home at all") << ""
                                        << ""
                                        << ""
                                        << "";
    }

    void userConfigFolder()
    {
        QFETCH(QString, xdg);
        QFETCH(QString, home);
        QFETCH(QString, account);
        QFETCH(QString, expected);
        QCOMPARE(
            qPath(quorbel::settings::userConfigFolder(xdg.toStdString(), home.toStdString(), account.toStdString())),
            expected);
    }

    void leftoversOfAKilledSave_data()
    {
        // A file counts as a leftover only if its name and its bytes both fit. "data.qbx.backup"
        // shows why: its suffix is six letters, just like Qt's, and only the extra line in its
        // contents saves it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("leftover");

        QTest::newRow("Qt's temporary name, whole settings")
            << "data.qbx.CQeZEE" << QByteArray("2\r\n#TRUE#\r\n") << true;
        // A killed save may stop at any byte, so the beginning of a valid file is enough: "#FA" is
        // how "#FALSE#" starts. The next row takes this down to no bytes at all.
        QTest::newRow("an older version's name, cut short")
            << "data.qbx.tmp-0123456789abcdef" << QByteArray("3\r\n#FA") << true;
        QTest::newRow("an older version's name, empty") << "data.qbx.tmp-fedcba9876543210" << QByteArray() << true;
        // The user's own files stay, whatever they are called.
        QTest::newRow("a backup with other bytes")
            << "data.qbx.backup" << QByteArray("2\r\n#TRUE#\r\n# mine\r\n") << false;
        QTest::newRow("Qt's name in one case") << "data.qbx.abcdef" << QByteArray("0\r\n#FALSE#\r\n") << true;
        // Whole, valid settings do not help here. The suffix must be six letters, and the 2 in it
        // rules the name out; the next row fails with seven characters.
        QTest::newRow("digits in the name") << "data.qbx.CQe2EE" << QByteArray("2\r\n#TRUE#\r\n") << false;
        QTest::newRow("a longer suffix") << "data.qbx.backup1" << QByteArray("2\r\n#TRUE#\r\n") << false;
        QTest::newRow("no dot") << "data.qbxCQeZEE" << QByteArray("2\r\n#TRUE#\r\n") << false;
        QTest::newRow("another file's name") << "E12.qbx.CQeZEE" << QByteArray("2\r\n#TRUE#\r\n") << false;
        // The name fits, so the contents decide: modes run from 0 to 3, and a 7 cannot come from a
        // save.
        QTest::newRow("a mode the writer never writes") << "data.qbx.CQeZEE" << QByteArray("7\r\n#TRUE#\r\n") << false;
        // The "g" at the end is the only flaw, because "3" alone would pass as a save cut short.
        QTest::newRow("not hexadecimal") << "data.qbx.tmp-0123456789abcdeg" << QByteArray("3") << false;
    }

    void leftoversOfAKilledSave()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, leftover);
        // The decision is made from the name and the bytes alone; the test neither creates nor
        // removes a file.
        QCOMPARE(settings::isSaveLeftover("data.qbx", name.toStdString(), bytes.toStdString()), leftover);
    }
};

// This main creates no application object, so the tests must not rely on one. The moc file is
// included below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
