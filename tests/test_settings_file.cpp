// The settings file: its exact bytes, how any file reads back, writes that
// fail without harming the stored settings, and where the settings live.
#include "settings/settings_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#ifdef Q_OS_LINUX
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

using namespace quorbel;

namespace {

const QByteArray kOldBytes = "3\r\n#FALSE#\r\nan older, longer file\r\n";

std::filesystem::path fsPath(const QString& path)
{
    return {path.toStdU16String()};
}

QString qPath(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every file and folder below `root` with the bytes of each file.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(QDir(root).relativeFilePath(path), it.fileInfo().isDir() ? "<folder>" : readFile(path));
    }
    return entries;
}

QString modeText(const std::optional<int>& mode)
{
    return mode ? QString::number(*mode) : QStringLiteral("none");
}

#ifdef Q_OS_LINUX
constexpr uid_t kNobody = 65534;
constexpr int kCannotRun = 3;

struct ChildRun {
    QString skipped; // why the child could not run its body; empty when it did
    QByteArray output;
};

// Runs `body` in a child process and returns what it produced. With
// `unprivileged` a root child first becomes an ordinary user, for whom file
// modes bind; `reach` is a folder that user must be able to enter.
ChildRun runInChild(bool unprivileged, const QString& reach, const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return {"no pipe", {}};
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return {"no fork", {}};
    }
    if (pid == 0) {
        ::close(fds[0]);
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            ::_exit(kCannotRun);
        }
        if (::access(QFile::encodeName(reach).constData(), X_OK) != 0) {
            ::_exit(kCannotRun);
        }
        const std::string output = body();
        std::size_t written = 0;
        while (written < output.size()) {
            const ssize_t count = ::write(fds[1], output.data() + written, output.size() - written);
            if (count <= 0) {
                ::_exit(1);
            }
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<qsizetype>(count));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRun) {
        run.skipped = "cannot run as an unprivileged user that reaches the temporary folder";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.output = "<child failed>";
    }
    return run;
}

std::string describe(const SettingsRead& read)
{
    static const char* const kOutcomes[] = {"Ok", "Missing", "Unreadable", "Short"};
    return std::string(kOutcomes[static_cast<int>(read.outcome)]) + " " +
           modeText(read.settings.checkMode).toStdString() + (read.settings.showClock ? " clock" : " no clock");
}
#endif

enum class Fault { FolderGone, FolderInPlace, FileSizeLimit, FolderNotWritable, ReadOnlyFile };

} // namespace

// Readable values in failure messages.
namespace quorbel {
char* toString(const StoredSettings& settings)
{
    return QTest::toString(
        QString("mode %1, clock %2").arg(modeText(settings.checkMode), settings.showClock ? "shown" : "hidden"));
}
char* toString(ReadOutcome outcome)
{
    static const char* const kNames[] = {"Ok", "Missing", "Unreadable", "Short"};
    return QTest::toString(kNames[static_cast<int>(outcome)]);
}
} // namespace quorbel

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(quorbel::ReadOutcome)

class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void settingsRoundTripThroughTheFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("E24, clock shown") << 2 << true << QByteArray("2\r\n#TRUE#\r\n");
        QTest::newRow("no check, clock hidden") << 0 << false << QByteArray("0\r\n#FALSE#\r\n");
        QTest::newRow("E12, clock hidden") << 1 << false << QByteArray("1\r\n#FALSE#\r\n");
        QTest::newRow("E48, clock shown") << 3 << true << QByteArray("3\r\n#TRUE#\r\n");
    }

    void settingsRoundTripThroughTheFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, clock);
        QFETCH(QByteArray, bytes);

        QCOMPARE(QByteArray::fromStdString(formatSettings(mode, clock)), bytes);

        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        const SettingsWrite write = writeSettings(fsPath(file), mode, clock);
        QVERIFY(write.saved);
        QCOMPARE(write.failure, std::string());
        QCOMPARE(readFile(file), bytes);

        const SettingsRead read = readSettings(fsPath(file));
        QCOMPARE(read.outcome, ReadOutcome::Ok);
        QCOMPARE(read.settings, (StoredSettings{mode, clock}));
    }

    void fileContents_data()
    {
        QTest::addColumn<QByteArray>("bytes");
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
        QTest::newRow("NUL after the mode")
            << QByteArray("1\0\r\n#FALSE#\r\n", 12) << true << "none" << false << "#FALSE#";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "2\r\n#FALSE#\r\n")
                                         << true << "none" << false << "#FALSE#";

        // Line 2 as a Boolean.
        QTest::newRow("#TRUE#") << QByteArray("1\r\n#TRUE#\r\n") << true << "1" << true << "#TRUE#";
        QTest::newRow("True") << QByteArray("1\r\nTrue\r\n") << true << "1" << true << "True";
        QTest::newRow("false") << QByteArray("1\r\nfalse\r\n") << true << "1" << false << "false";
        QTest::newRow("-1") << QByteArray("1\r\n-1\r\n") << true << "1" << true << "-1";
        QTest::newRow("0") << QByteArray("1\r\n0\r\n") << true << "1" << false << "0";
        QTest::newRow("FALSE") << QByteArray("1\r\nFALSE\r\n") << true << "1" << false << "FALSE";
        QTest::newRow("#false#") << QByteArray("1\r\n#false#\r\n") << true << "1" << false << "#false#";
        QTest::newRow("0.0") << QByteArray("1\r\n0.0\r\n") << true << "1" << false << "0.0";
        QTest::newRow("-0,000e5") << QByteArray("1\r\n-0,000e5\r\n") << true << "1" << false << "-0,000e5";
        QTest::newRow("0.5") << QByteArray("1\r\n0.5\r\n") << true << "1" << true << "0.5";
        QTest::newRow("1e-400") << QByteArray("1\r\n1e-400\r\n") << true << "1" << true << "1e-400";
        QTest::newRow("blanks around 0") << QByteArray("1\r\n 0\t\r\n") << true << "1" << false << " 0\t";
        // Texts that are no Boolean leave the clock shown.
        QTest::newRow("#FALSE without its closing sign")
            << QByteArray("1\r\n#FALSE\r\n") << true << "1" << true << "#FALSE";
        QTest::newRow("no") << QByteArray("1\r\nno\r\n") << true << "1" << true << "no";
        QTest::newRow("nan") << QByteArray("1\r\nnan\r\n") << true << "1" << true << "nan";
        QTest::newRow("0x0") << QByteArray("1\r\n0x0\r\n") << true << "1" << true << "0x0";
        QTest::newRow("0e") << QByteArray("1\r\n0e\r\n") << true << "1" << true << "0e";
        QTest::newRow("sign alone") << QByteArray("1\r\n-\r\n") << true << "1" << true << "-";
        QTest::newRow("empty line 2") << QByteArray("1\r\n\r\n") << true << "1" << true << "";

        // Lines.
        QTest::newRow("lines after the second are ignored")
            << QByteArray("1\r\n#FALSE#\r\n3\r\n#TRUE#\r\n") << true << "1" << false << "#FALSE#";
        QTest::newRow("LF line ends") << QByteArray("3\n#FALSE#\n") << true << "3" << false << "#FALSE#";
        QTest::newRow("CR line ends") << QByteArray("3\r#FALSE#\r") << true << "3" << false << "#FALSE#";
        QTest::newRow("no line end after line 2") << QByteArray("3\r\n#FALSE#") << true << "3" << false << "#FALSE#";
        QTest::newRow("one line") << QByteArray("3\r\n") << false << "none" << true << "";
        QTest::newRow("one line without its end") << QByteArray("3") << false << "none" << true << "";
        QTest::newRow("empty file") << QByteArray() << false << "none" << true << "";
    }

    void fileContents()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, twoLines);
        QFETCH(QString, mode);
        QFETCH(bool, clock);
        QFETCH(QString, clockFlagText);

        const SettingsRead parsed = parseSettings(std::string_view(bytes.constData(), bytes.size()));
        QCOMPARE(parsed.outcome, twoLines ? ReadOutcome::Ok : ReadOutcome::Short);
        QCOMPARE(modeText(parsed.settings.checkMode), mode);
        QCOMPARE(parsed.settings.showClock, clock);
        QCOMPARE(QString::fromStdString(parsed.clockFlagText), clockFlagText);

        // The same bytes read from a file.
        QTemporaryDir dir;
        writeFile(dir.filePath("data.qbx"), bytes);
        const SettingsRead read = readSettings(fsPath(dir.filePath("data.qbx")));
        QCOMPARE(read.outcome, parsed.outcome);
        QCOMPARE(read.settings, parsed.settings);
        QCOMPARE(read.clockFlagText, parsed.clockFlagText);
    }

    void filesThatAreNoSettings_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReadOutcome>("outcome");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("clock");

        const auto size = static_cast<qsizetype>(kMaxSettingsBytes);
        QTest::newRow("missing: a first start") << "none" << QByteArray() << ReadOutcome::Missing << "0" << true;
        QTest::newRow("a folder in its place") << "folder" << QByteArray() << ReadOutcome::Unreadable << "none" << true;
        QTest::newRow("two lines and a long tail")
            << "file" << QByteArray("1\r\n#FALSE#\r\n") + QByteArray(4 * size, 'x') << ReadOutcome::Ok << "1" << false;
        // Cut at the limit, the zeros would read as false; the whole line is true.
        QTest::newRow("line 2 longer than the limit")
            << "file" << QByteArray("1\r\n") + QByteArray(size, '0') + QByteArray("1\r\n") << ReadOutcome::Unreadable
            << "none" << true;
    }

    void filesThatAreNoSettings()
    {
        QFETCH(QString, shape);
        QFETCH(QByteArray, bytes);
        QFETCH(ReadOutcome, outcome);
        QFETCH(QString, mode);
        QFETCH(bool, clock);

        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        if (shape == "file") {
            writeFile(file, bytes);
        } else if (shape == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("data.qbx"));
        }
        const SettingsRead read = readSettings(fsPath(file));
        QCOMPARE(read.outcome, outcome);
        QCOMPARE(modeText(read.settings.checkMode), mode);
        QCOMPARE(read.settings.showClock, clock);
    }

    void writeReplacesTheWholeFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        writeFile(file, kOldBytes);
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(file, mode));

        QVERIFY(writeSettings(fsPath(file), 2, true).saved);

        QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray>{{"data.qbx", "2\r\n#TRUE#\r\n"}}));
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    }

#ifdef Q_OS_UNIX
    void writeKeepsASymbolicLink()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        writeFile(dir.filePath("real/data.qbx"), kOldBytes);
        QVERIFY(QFile::link(dir.filePath("real/data.qbx"), dir.filePath("data.qbx")));

        QVERIFY(writeSettings(fsPath(dir.filePath("data.qbx")), 0, false).saved);

        QVERIFY(QFileInfo(dir.filePath("data.qbx")).isSymLink());
        QCOMPARE(readFile(dir.filePath("real/data.qbx")), QByteArray("0\r\n#FALSE#\r\n"));
        QCOMPARE(snapshot(dir.path()).size(), 3);
    }
#endif

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");

        QTest::newRow("folder gone") << Fault::FolderGone << "папка для него не найдена";
        QTest::newRow("folder in place of the file") << Fault::FolderInPlace << "на месте файла находится папка";
        // Stands in for a full disk: the first bytes go in, then the write fails.
        QTest::newRow("file size limit mid-write") << Fault::FileSizeLimit << "превышен допустимый размер файла";
        QTest::newRow("folder not writable") << Fault::FolderNotWritable << "нет прав на запись в его папку";
        QTest::newRow("read-only file") << Fault::ReadOnlyFile << "файл защищён от записи";
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);

        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        QVERIFY(QDir(dir.path()).mkdir("data"));
        QString file = folder + "/data.qbx";
        switch (fault) {
        case Fault::FolderGone: file = dir.filePath("gone/data.qbx"); break;
        case Fault::FolderInPlace:
            QVERIFY(QDir(folder).mkdir("data.qbx"));
            writeFile(file + "/inside", "kept");
            break;
        default: writeFile(file, kOldBytes); break;
        }
        const QMap<QString, QByteArray> before = snapshot(dir.path());

        // Lets the temporary folder be removed again.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (QFileInfo(file).isFile()) {
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            }
        });
        SettingsWrite write;
        if (fault == Fault::FolderGone || fault == Fault::FolderInPlace) {
            write = writeSettings(fsPath(file), 2, true);
        } else {
#ifdef Q_OS_LINUX
            constexpr auto kAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                  QFile::ExeOther;
            constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
            QVERIFY(QFile::setPermissions(dir.path(), kAll));
            if (fault == Fault::FolderNotWritable) {
                // Only the folder stands in the way: the file itself is writable.
                QVERIFY(
                    QFile::setPermissions(file, kReadOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
                QVERIFY(QFile::setPermissions(folder, kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
            } else if (fault == Fault::ReadOnlyFile) {
                QVERIFY(QFile::setPermissions(folder, kAll));
                QVERIFY(QFile::setPermissions(file, kReadOnly));
            }
            const std::filesystem::path target = fsPath(file);
            const ChildRun run = runInChild(fault != Fault::FileSizeLimit, folder, [&] {
                if (fault == Fault::FileSizeLimit) {
                    std::signal(SIGXFSZ, SIG_IGN);
                    rlimit limit{};
                    ::getrlimit(RLIMIT_FSIZE, &limit);
                    limit.rlim_cur = 4;
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                const SettingsWrite childWrite = writeSettings(target, 2, true);
                return (childWrite.saved ? "1" : "0") + childWrite.failure;
            });
            if (!run.skipped.isEmpty()) {
                QSKIP(qPrintable(run.skipped));
            }
            write.saved = run.output.startsWith('1');
            write.failure = run.output.mid(1).toStdString();
#else
            QSKIP("needs POSIX processes and resource limits");
#endif
        }

        QVERIFY(!write.saved);
        const QString failure = QString::fromStdString(write.failure);
        QCOMPARE(failure, "Не удалось сохранить настройки в файл «" + file + "»: " + reason +
                              ". Выбранные настройки действуют до закрытия программы.");
        QCOMPARE(snapshot(dir.path()), before);
    }

    void settingsStayInAWritableDataFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("data"));
        const SettingsLocation location =
            chooseSettingsLocation(fsPath(dir.filePath("data")), fsPath(dir.filePath("config")));

        QCOMPARE(qPath(location.settingsFile), dir.filePath("data/data.qbx"));
        QVERIFY(location.defaultsFile.empty());
        // The writability probe leaves nothing behind, and no config folder is made.
        QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray>{{"data", "<folder>"}}));
    }

    void settingsGoToTheUserWithoutADataFolder()
    {
        QTemporaryDir dir;
        const SettingsLocation location =
            chooseSettingsLocation(fsPath(dir.filePath("data")), fsPath(dir.filePath("config/quorbel")));

        QCOMPARE(qPath(location.settingsFile), dir.filePath("config/quorbel/data.qbx"));
        QCOMPARE(qPath(location.defaultsFile), dir.filePath("data/data.qbx"));
        QVERIFY(QFileInfo(dir.filePath("config/quorbel")).isDir());

        // Neither file there: the state of a first start.
        const SettingsRead read = readStartupSettings(location);
        QCOMPARE(read.outcome, ReadOutcome::Missing);
        QCOMPARE(read.settings, (StoredSettings{0, true}));
    }

    void settingsGoToTheUserWhenTheDataFolderIsReadOnly()
    {
#ifdef Q_OS_LINUX
        QTemporaryDir dir;
        const QString data = dir.filePath("data");
        const QString home = dir.filePath("home");
        QVERIFY(QDir(dir.path()).mkdir("data"));
        QVERIFY(QDir(dir.path()).mkdir("home"));
        const QByteArray shipped = "3\r\n#FALSE#\r\n";
        writeFile(data + "/data.qbx", shipped);
        constexpr auto kReadAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::ExeOther;
        constexpr auto kAll = kReadAndEnter | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(dir.path(), kAll));
        QVERIFY(QFile::setPermissions(home, kAll));
        QVERIFY(QFile::setPermissions(data, kReadAndEnter));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(data, kAll); });

        const std::filesystem::path dataFolder = fsPath(data);
        const std::filesystem::path configFolder = fsPath(home + "/.config/quorbel");
        const ChildRun run = runInChild(true, data, [&] {
            const SettingsLocation location = chooseSettingsLocation(dataFolder, configFolder);
            std::string out = "settings " + location.settingsFile.string() + "\n";
            out += "defaults " + location.defaultsFile.string() + "\n";
            out += "first " + describe(readStartupSettings(location)) + "\n";
            const SettingsWrite write = writeSettings(location.settingsFile, 1, true);
            out += "saved " + std::string(write.saved ? "yes" : "no") + write.failure + "\n";
            out += "second " + describe(readStartupSettings(location)) + "\n";
            return out;
        });
        if (!run.skipped.isEmpty()) {
            QSKIP(qPrintable(run.skipped));
        }

        const QStringList expected{
            "settings " + home + "/.config/quorbel/data.qbx",
            "defaults " + data + "/data.qbx",
            "first Ok 3 no clock", // the shipped file serves as the default
            "saved yes",
            "second Ok 1 clock", // the user's own file now
        };
        QCOMPARE(QString::fromUtf8(run.output).split('\n', Qt::SkipEmptyParts), expected);
        QCOMPARE(readFile(home + "/.config/quorbel/data.qbx"), QByteArray("1\r\n#TRUE#\r\n"));
        QCOMPARE(snapshot(data), (QMap<QString, QByteArray>{{ "data.qbx", shipped }}));
#else
        QSKIP("needs POSIX processes");
#endif
    }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
