// The "System Info..." button's lookup: reading registry values, the two
// registry places of the Windows tool, the PATH search of Linux, and (on
// Linux) starting a real program detached.
#include "support/fake_sysinfo.h"
#include "sysinfo/sys_info.h"
#include "ui/qt_programs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace quorbel::sysinfo;
using quorbel::test::FakeFiles;
using quorbel::test::FakeRegistry;
using quorbel::test::FakeValue;
using quorbel::test::RecordingMessages;
using quorbel::test::RecordingPrograms;

namespace {

// Copies as std::string, to serve as keys of the fake registry and to compare with the list of
// opened keys.
const std::string kFirstKey{kMsinfoKey};
const std::string kSecondKey{kToolsLocationKey};
const std::string kTool = "C:\\WINDOWS\\system32\\msinfo32.exe";
const std::string kFolder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
// The path the locator has to build from the second key's folder: a backslash and the file name in
// capitals.
const std::string kJoined = kFolder + "\\MSINFO32.EXE";
const std::string kOtherFolder = "D:\\Elsewhere";

// The NUL is added as a character, so it counts in the size, as it does in registry data. Adding
// the literal "\0" would append nothing.
std::string sz(const std::string& text)
{
    return text + '\0';
}

// Lays the number out with its lowest byte first, as REG_DWORD is stored: 305419896 is 0x12345678
// and becomes 78 56 34 12.
std::string dwordBytes(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// How the registry, the files and the starter stand for one case.
enum class Setup {
    pathUnderFirstKey,
    pathWithoutNul,
    folderWithTool,
    folderWithoutTool,
    bothKeysAbsent,
    firstKeyEmptySecondAbsent,
    pathTooLong,
    pathOfZeroBytes,
    startFails,
};

// Holds the fakes for one case. The constructor fills them, run() hands them to the code under
// test, and the test then reads what they recorded.
struct Fixture {
    FakeRegistry registry;
    FakeFiles files;
    RecordingPrograms programs;
    RecordingMessages messages;

    explicit Fixture(Setup setup)
    {
        // The second key, where a case has it, always names a folder that holds
        // the tool, except where the case is about a folder without it.
        auto secondKey = [this](const std::string& folder) {
            registry.keys[kSecondKey]["MSINFO"] = {kRegSz, sz(folder)};
        };
        // kTool is deliberately not among these files, yet the rows that find it in PATH expect it
        // to be started: a path from the first key is used without its file being present here.
        files.existing = {kJoined, kOtherFolder + "\\MSINFO32.EXE"};
        switch (setup) {
        case Setup::pathUnderFirstKey:
            // The two keys lead to different programs, so the started path tells which key was
            // used.
            registry.keys[kFirstKey]["PATH"] = {kRegSz, sz(kTool)};
            secondKey(kOtherFolder);
            break;
        case Setup::pathWithoutNul: registry.keys[kFirstKey]["PATH"] = {kRegSz, kTool}; break;
        case Setup::folderWithTool:
            // An empty entry makes a key that exists but has no values, unlike a key that is
            // absent.
            registry.keys[kFirstKey] = {};
            secondKey(kFolder);
            break;
        case Setup::folderWithoutTool:
            // The first key is not created here at all, so the search also has to get past an
            // absent key.
            secondKey(kFolder);
            files.existing.clear();
            break;
        case Setup::bothKeysAbsent: break;
        case Setup::firstKeyEmptySecondAbsent: registry.keys[kFirstKey] = {}; break;
        case Setup::pathTooLong:
            // 1024 characters and the NUL make 1025 bytes, one more than the limit.
            registry.keys[kFirstKey]["PATH"] = {kRegSz, sz(std::string(1024, 'x'))};
            secondKey(kFolder);
            break;
        case Setup::pathOfZeroBytes:
            // No bytes at all, not even a NUL. The second key would lead to a tool, so a search
            // that went on would show in the result.
            registry.keys[kFirstKey]["PATH"] = {kRegSz, ""};
            secondKey(kFolder);
            break;
        case Setup::startFails:
            registry.keys[kFirstKey]["PATH"] = {kRegSz, sz(kTool)};
            programs.works = false;
            break;
        }
    }

    void run()
    {
        RegistryLocator locator(registry, files);
        StartSysInfo(locator, programs, messages);
    }
};

// Looks up to 100 times, 50 ms apart, about five seconds in all. It returns in the same way when
// the file never appears, so the caller has to check for it.
void waitForFile(const QString& path)
{
    for (int i = 0; i < 100 && !QFile::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void writeProgram(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the content and must come before the program is run: Linux does not
    // execute a file that is still open for writing.
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Sets PATH for one test and puts the old value back.
class PathOverride {
public:
    // Both fields are read before PATH is changed in the body. The object must live as long as the
    // test needs the new value.
    explicit PathOverride(const QByteArray& path) : m_old(qgetenv("PATH")), m_had(qEnvironmentVariableIsSet("PATH"))
    {
        qputenv("PATH", path);
    }
    ~PathOverride()
    {
        // An unset PATH and an empty one both give an empty m_old; only m_had tells whether to put
        // the variable back or to remove it.
        if (m_had) {
            qputenv("PATH", m_old);
        } else {
            qunsetenv("PATH");
        }
    }
    // Neither copied nor moved: a second object would restore PATH a second time, perhaps over a
    // later value.
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;
    PathOverride(PathOverride&&) = delete;
    PathOverride& operator=(PathOverride&&) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

// Lets a Setup travel in a QVariant, which the test table's columns and QFETCH need. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Setup)

class TestSysInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startSysInfo_data()
    {
        QTest::addColumn<Setup>("setup");
        // Empty means that nothing gets started and the message is expected instead.
        QTest::addColumn<QString>("started");
        QTest::addColumn<bool>("secondKeyRead");

        QTest::newRow("PATH under the first key; second key never read")
            << Setup::pathUnderFirstKey << QString::fromStdString(kTool) << false;
        QTest::newRow("PATH stored without its NUL") << Setup::pathWithoutNul << QString::fromStdString(kTool) << false;
        QTest::newRow("first key empty, second key's folder holds MSINFO32.EXE")
            << Setup::folderWithTool << QString::fromStdString(kJoined) << true;
        QTest::newRow("second key's folder lacks MSINFO32.EXE") << Setup::folderWithoutTool << QString() << true;
        QTest::newRow("both keys absent") << Setup::bothKeysAbsent << QString() << true;
        QTest::newRow("first key empty, second absent (fresh system)")
            << Setup::firstKeyEmptySecondAbsent << QString() << true;
        // An oversized PATH does not end the search; the second key's folder supplies the tool.
        QTest::newRow("PATH longer than 1024 bytes counts as absent")
            << Setup::pathTooLong << QString::fromStdString(kJoined) << true;
        // Here the search does end: getKeyValueZeroBytes() expects such data to raise ValueError,
        // and the second key must stay unread.
        QTest::newRow("PATH of zero bytes: message at once") << Setup::pathOfZeroBytes << QString() << false;
        // A failed start leads to the message, with no second try through the other key.
        QTest::newRow("the tool fails to start") << Setup::startFails << QString() << false;
    }

    void startSysInfo()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, started);
        QFETCH(bool, secondKeyRead);

        Fixture fixture(setup);
        fixture.run();

        // Among the cases that end in the message, only this one gets as far as trying to start a
        // program.
        const bool attempted = setup == Setup::startFails;
        if (started.isEmpty()) {
            // Comparing the whole list also shows that the message appears exactly once.
            QCOMPARE(fixture.messages.shown, std::vector<std::string>{std::string(kUnavailableMessage)});
            QCOMPARE(fixture.programs.started.size(), attempted ? 1U : 0U);
        } else {
            QVERIFY(fixture.messages.shown.empty());
            QCOMPARE(fixture.programs.started, std::vector<std::string>{started.toStdString()});
        }
        const auto& opened = fixture.registry.opened;
        // The list holds attempts, successful or not: with both keys absent it must still begin
        // with the first key and contain the second.
        QCOMPARE(opened.front(), kFirstKey);
        QCOMPARE(std::find(opened.begin(), opened.end(), kSecondKey) != opened.end(), secondKeyRead);
        QVERIFY(fixture.registry.allClosed());
    }

    void getKeyValue_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");

        // The explicit length of 5 keeps the NUL, which QByteArray would otherwise take as the end
        // of the literal.
        QTest::newRow("REG_SZ with its NUL") << uint(kRegSz) << QByteArray("C:\\x\0", 5) << "C:\\x";
        QTest::newRow("REG_SZ of only a NUL") << uint(kRegSz) << QByteArray(1, '\0') << "";
        // 1023 characters and the NUL are exactly 1024 bytes, the longest value that is still
        // read.
        QTest::newRow("REG_SZ filling all 1024 bytes")
            << uint(kRegSz) << QByteArray(1023, 'y').append('\0') << QString(1023, 'y');
        QTest::newRow("REG_DWORD 305419896")
            << uint(kRegDword) << QByteArray::fromStdString(dwordBytes(305419896)) << "305419896";
        // 256 is stored as 00 01 00 00. The final zero belongs to the number and must not be
        // dropped like the NUL of a text.
        QTest::newRow("REG_DWORD with a zero last byte")
            << uint(kRegDword) << QByteArray::fromStdString(dwordBytes(256)) << "256";
        // The bytes are 0A 03 02 01, each a single hex digit. Joined without padding they would
        // read 123A, which is 4666.
        QTest::newRow("REG_DWORD with small bytes")
            << uint(kRegDword) << QByteArray::fromStdString(dwordBytes(0x0102030A)) << "16909066";
        QTest::newRow("REG_DWORD 0") << uint(kRegDword) << QByteArray::fromStdString(dwordBytes(0)) << "0";
        // The number is unsigned; taken as signed it would print as -1.
        QTest::newRow("REG_DWORD all ones")
            << uint(kRegDword) << QByteArray::fromStdString(dwordBytes(0xFFFFFFFF)) << "4294967295";
        // A type that is neither text nor DWORD still counts as success, but the caller's string
        // is not touched.
        QTest::newRow("REG_EXPAND_SZ leaves the text as passed") << 2U << QByteArray("%x%\0", 4) << "as passed";
    }

    void getKeyValue()
    {
        QFETCH(uint, type);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);

        FakeRegistry registry;
        registry.keys["K"]["V"] = FakeValue{type, bytes.toStdString()};
        // Not empty at the start, so that a string left alone can be told from one that was set to
        // empty.
        std::string valueText = "as passed";
        QVERIFY(GetKeyValue(registry, kHkeyLocalMachine, "K", "V", valueText));
        QCOMPARE(QString::fromStdString(valueText), text);
        QVERIFY(registry.allClosed());
        // Only reading is asked for, so that a user without write rights to the
        // key can read it too.
        QCOMPARE(registry.accessMasks, std::vector<std::uint32_t>{kKeyRead});
    }

    void getKeyValueFailures_data()
    {
        QTest::addColumn<bool>("keyExists");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("key missing") << false << QByteArray();
        // Empty bytes mean that no value is stored, so this row has the key without the value.
        QTest::newRow("value missing") << true << QByteArray();
        QTest::newRow("value of 1025 bytes") << true << QByteArray(1024, 'z').append('\0');
    }

    void getKeyValueFailures()
    {
        QFETCH(bool, keyExists);
        QFETCH(QByteArray, bytes);

        FakeRegistry registry;
        if (keyExists) {
            registry.keys["K"] = {};
        }
        if (!bytes.isEmpty()) {
            registry.keys["K"]["V"] = FakeValue{kRegSz, bytes.toStdString()};
        }
        // Failure has to clear the old text, so that a caller cannot take it for the value.
        std::string valueText = "left from before";
        QVERIFY(!GetKeyValue(registry, kHkeyLocalMachine, "K", "V", valueText));
        QVERIFY(valueText.empty());
        QVERIFY(registry.allClosed());
        // Only successful opens are counted: a missing key leaves the count at 0, a missing or
        // oversized value at 1.
        QCOMPARE(registry.openCount, keyExists ? 1 : 0);
    }

    void getKeyValueZeroBytes()
    {
        FakeRegistry registry;
        registry.keys["K"]["V"] = FakeValue{kRegSz, ""};
        std::string valueText;
        // Zero bytes are neither a value nor an ordinary failure. The checks that follow show that
        // the key is closed even when the function is left by an exception.
        QVERIFY_THROWS_EXCEPTION(ValueError, GetKeyValue(registry, kHkeyLocalMachine, "K", "V", valueText));
        QVERIFY(registry.allClosed());
        QCOMPARE(registry.openCount, 1);
    }

    void findOnPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("found");

        QTest::newRow("in the second folder")
            << "/usr/local/bin:/usr/bin" << QStringList{"/usr/bin/hardinfo"} << "/usr/bin/hardinfo";
        // The search takes one program at a time through all the folders: hardinfo2 in the second
        // folder beats kinfocenter in the first.
        QTest::newRow("preferred program wins over PATH order")
            << "/usr/local/bin:/usr/bin" << QStringList{"/usr/local/bin/kinfocenter", "/usr/bin/hardinfo2"}
            << "/usr/bin/hardinfo2";
        // The joined path must not get a second slash, or it would not match the file in the set.
        QTest::newRow("folder with a trailing slash")
            << "/opt/tools/" << QStringList{"/opt/tools/kinfocenter"} << "/opt/tools/kinfocenter";
        // The files hardinfo2 and /hardinfo2 are there to be found by mistake, if an empty entry
        // were joined as nothing or as a bare slash.
        QTest::newRow("empty entries never mean the current folder")
            << ":/usr/bin::" << QStringList{"hardinfo2", "/hardinfo2", "/usr/bin/kinfocenter"}
            << "/usr/bin/kinfocenter";
        // Only /usr/bin is absolute and it holds none of the programs, so any result would come
        // from a relative entry.
        QTest::newRow("relative entries skipped")
            << ".:bin:./tools:/usr/bin" << QStringList{"./hardinfo2", "bin/hardinfo2", "./tools/hardinfo2"}
            << QString();
        QTest::newRow("empty PATH") << "" << QStringList{"hardinfo2", "/hardinfo2"} << QString();
        QTest::newRow("none of the programs") << "/usr/bin" << QStringList{"/usr/bin/top"} << QString();
    }

    void findOnPath()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, existing);
        QFETCH(QString, found);

        FakeFiles files;
        for (const QString& file : existing) {
            files.existing.insert(file.toStdString());
        }
        // The full name is needed because the slot of the same name hides the function inside this
        // class.
        const auto result = quorbel::sysinfo::findOnPath(path.toStdString(), kLinuxTools, files);
        QCOMPARE(QString::fromStdString(result.value_or("")), found);
    }

#ifdef __linux__
    // A stand-in tool on PATH, found past a non-executable file of a more
    // preferred name, started for real and detached; it leaves a marker when
    // it runs.
    void linuxStartsToolOnPath()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
        const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // Without the execute permission this file must be passed over, though both its name and
        // its folder come first. If it did run, it would leave a marker of its own beside it.
        writeProgram(dir.filePath("a/hardinfo2"), "#!/bin/sh\n: > \"$0.started\"\n",
                     QFile::ReadOwner | QFile::WriteOwner);
        // The marker holds the tool's parent, written whole before it appears
        // (PATH holds the test folders only, so mv by its path).
        writeProgram(dir.filePath("b/hardinfo"),
                     "#!/bin/sh\necho $PPID > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"$0.started\"\n", executable);
        // Set before the locator is made, so that the search sees only these two folders.
        PathOverride path((dir.filePath("a") + ":" + dir.filePath("b")).toLocal8Bit());

        RecordingMessages messages;
        const auto locator = makeNativeLocator();
        const auto programs = std::make_unique<quorbel::ui::QtPrograms>();
        StartSysInfo(*locator, *programs, messages);

        QVERIFY(messages.shown.empty());
        // The tool runs on its own, so a successful start does not mean that the marker is already
        // there.
        waitForFile(dir.filePath("b/hardinfo.started"));
        QFile marker(dir.filePath("b/hardinfo.started"));
        QVERIFY(marker.open(QIODevice::ReadOnly));
        // Detached: the tool is never the program's own child.
        QVERIFY(marker.readAll().trimmed().toLongLong() != QCoreApplication::applicationPid());
        // Checked after the other marker has appeared, when the start is known to have happened.
        QVERIFY(!QFile::exists(dir.filePath("a/hardinfo2.started")));
    }

    void linuxEmptyPathGivesMessage()
    {
        // PATH is set but empty here, so there is no folder to search and the lookup must end in
        // the message.
        PathOverride path("");
        RecordingMessages messages;
        const auto locator = makeNativeLocator();
        const auto programs = std::make_unique<quorbel::ui::QtPrograms>();
        StartSysInfo(*locator, *programs, messages);
        QCOMPARE(messages.shown, std::vector<std::string>{std::string(kUnavailableMessage)});
    }

    // An executable file that the system cannot run is a failed start.
    void linuxFailedStartGivesMessage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file may be executed, but its content is no program format and has no #! line to
        // name an interpreter.
        writeProgram(dir.filePath("kinfocenter"), "not a program\n",
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PathOverride path(dir.path().toLocal8Bit());

        const auto programs = std::make_unique<quorbel::ui::QtPrograms>();
        // Both kinds of failure have to be reported by start() itself: a file that cannot be run
        // and one that does not exist.
        QVERIFY(!programs->start(dir.filePath("kinfocenter").toStdString()));
        QVERIFY(!programs->start(dir.filePath("missing").toStdString()));

        RecordingMessages messages;
        const auto locator = makeNativeLocator();
        // Shows that the search does find the file, so the message below comes from the failed
        // start and not from a failed lookup.
        QCOMPARE(locator->locate().value_or(""), dir.filePath("kinfocenter").toStdString());
        StartSysInfo(*locator, *programs, messages);
        QCOMPARE(messages.shown, std::vector<std::string>{std::string(kUnavailableMessage)});
    }
#endif
};

// This main creates no application object; applicationPid(), used above, is static and works
// without one.
QTEST_APPLESS_MAIN(TestSysInfo)
#include "test_sysinfo.moc"
