// Saving the settings and finding where they live, on the real file system:
// the exact bytes, a failed save that leaves everything as it was, links to
// anything but a plain file refused, read-only files kept for root too, the
// user's folder made only when saving, a kill during saving that leaves no
// stray file, and the places chosen for a portable copy and an install.
#include "support/child_run.h"
#include "support/settings_bytes.h"
#include "support/temp_files.h"
#include "ui/settings_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>

#ifdef Q_OS_LINUX
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#endif

using namespace quorbel;
using quorbel::test::fsPath;
using quorbel::test::qPath;
using quorbel::test::readFile;
using quorbel::test::snapshot;
using quorbel::test::writeFile;
using quorbel::ui::locateSettings;
using quorbel::ui::removeSaveLeftovers;
using quorbel::ui::writeSettings;

namespace {

// At 35 bytes this is longer than the 11 or 12 bytes of a saved file, so a save that wrote over it
// without cutting it off would leave a tail that the byte comparisons catch.
const QByteArray kOldBytes = "3\r\n#FALSE#\r\nan older, longer file\r\n";

// Mode 0555. On a folder it allows listing and entering, but no entry can be created, renamed or
// removed by an ordinary user.
constexpr auto kReadAndEnter =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// Mode 0777, for folders in which a child process running as another user must be able to create
// files.
constexpr auto kEveryone = kReadAndEnter | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// A location with no defaults file and no per-user mark, so the tests of saving don't depend on
// how locateSettings chooses a place.
settings::SettingsLocation besideTheProgram(const QString& file)
{
    return {fsPath(file), {}, false};
}

// The tests compare the complete message, so both the path and the reason are pinned. The reason
// is passed without its full stop, which is added here.
QString failureFor(const QString& file, const QString& reason)
{
    return "Не удалось сохранить настройки в файл «" + file + "»: " + reason +
           ". Выбранные настройки действуют до закрытия программы.";
}

// Child processes hand their findings back as text, so a location becomes one line, already ended
// by a newline.
std::string describe(const settings::SettingsLocation& location)
{
    return "settings " + location.settingsFile.string() + (location.perUser ? " (per user)" : "") + "\n";
}

// Gives for example "3 no clock", or "none clock" when no mode was read. Unlike the overload for a
// location it adds no newline; the caller does.
std::string describe(const settings::SettingsRead& read)
{
    const std::optional<int>& mode = read.settings.checkMode;
    return (mode ? std::to_string(*mode) : std::string("none")) + (read.settings.showClock ? " clock" : " no clock");
}

// A program folder below `root`: "portable" holds data/ beside the program,
// "installed" is prefix/bin with the data under prefix/share/quorbel.
QString makeProgram(const QString& root, const QString& layout, const QByteArray& shipped)
{
    // Any layout other than "portable" counts as installed. The result is the program folder, or
    // an empty string when the folders could not be made.
    QString program = root + (layout == "portable" ? "/program" : "/prefix/bin");
    const QString data = layout == "portable" ? program + "/data" : root + "/prefix/share/quorbel/data";
    if (!QDir().mkpath(program) || !QDir().mkpath(data)) {
        return {};
    }
    writeFile(data + "/data.qbx", shipped);
    return program;
}

// One obstacle to a save per value. failedSaveChangesNothing builds the obstacle in its switch or
// just before the save, and its data rows pair each value with the expected reason.
enum class Fault {
    FolderGone,
    FolderInPlace,
    FileSizeLimit,
    FolderNotWritable,
    ReadOnlyFile,
    ReadOnlyFileAsRoot,
    LinkToDevice,
    LinkToFifo,
    LinkToFolder,
    DanglingLink,
    FifoInPlace,
    ReadOnlyDisk,
};

} // namespace

// Lets QTest keep a Fault in a data column. It has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Fault)

class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows come from the shared helper, whose column names must match the three QFETCH calls
    // below: mode, clock and bytes.
    void savesTheExactBytes_data() { test::addSettingsBytesRows(); }

    void savesTheExactBytes()
    {
        QFETCH(int, mode);
        QFETCH(bool, clock);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        const settings::SettingsWrite write = writeSettings(besideTheProgram(file), mode, clock);
        QVERIFY(write.saved);
        QCOMPARE(write.failure, std::string());
        // The whole folder is compared, not just the file, so a temporary file left behind by a
        // successful save fails here too.
        QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray>{{"data.qbx", bytes}}));
        // Reading back checks that the reader and the writer agree on the format, which the byte
        // comparison alone does not show.
        QCOMPARE(settings::readSettings(fsPath(file)).settings, (settings::StoredSettings{mode, clock}));
    }

    void saveReplacesTheWholeFileAndKeepsItsMode()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        writeFile(file, kOldBytes);
        // Mode 0640. A save that puts a new file in place of the old one has to carry this over,
        // or the group would lose its access.
        const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(file, mode));

        QVERIFY(writeSettings(besideTheProgram(file), 2, true).saved);

        QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray>{{"data.qbx", "2\r\n#TRUE#\r\n"}}));
        // Qt also reports what the current user may do, as ReadUser and WriteUser. Those bits are
        // not part of the mode that was set, so they are masked out before comparing.
        QCOMPARE(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser), mode);
    }

#ifdef Q_OS_LINUX
    // People keep settings in a folder of dotfiles: the link stays, its target
    // receives the settings.
    void saveThroughALinkToAPlainFile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("dotfiles/quorbel"));
        QVERIFY(QDir(dir.path()).mkdir("data"));
        writeFile(dir.filePath("dotfiles/quorbel/settings"), kOldBytes);
        // The link text is relative and is resolved from data/, not from the working directory, so
        // a save has to follow it from the link's own folder.
        QVERIFY(QFile::link("../dotfiles/quorbel/settings", dir.filePath("data/data.qbx")));

        QVERIFY(writeSettings(besideTheProgram(dir.filePath("data/data.qbx")), 0, false).saved);

        // Had the save renamed its new file over the link, data/data.qbx would show up here as
        // plain bytes and the target would still hold the old text.
        QCOMPARE(snapshot(dir.path()),
                 (QMap<QString, QByteArray>{
                     {"data", "<folder>"},
                     {"data/data.qbx", "<link to " + dir.filePath("dotfiles/quorbel/settings").toUtf8() + ">"},
                     {"dotfiles", "<folder>"},
                     {"dotfiles/quorbel", "<folder>"},
                     {"dotfiles/quorbel/settings", "0\r\n#FALSE#\r\n"},
                 }));
    }
#endif

    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");

        QTest::newRow("folder gone") << Fault::FolderGone << "папка для него не найдена";
        // The folder will hold a file, so it also shows whether a failed save touches what is
        // inside.
        QTest::newRow("folder in place of the file") << Fault::FolderInPlace << "на месте файла находится папка";
        // Stands in for a full disk: the first bytes go in, then the write fails.
        QTest::newRow("file size limit mid-write") << Fault::FileSizeLimit << "превышен допустимый размер файла";
        // The file itself stays writable in this row, so the reason has to come from the folder.
        QTest::newRow("folder not writable") << Fault::FolderNotWritable << "нет прав на запись в его папку";
        QTest::newRow("read-only file") << Fault::ReadOnlyFile << "файл защищён от записи";
#ifdef Q_OS_LINUX
        // Root may write anything; the mode still says the file is not to change.
        QTest::newRow("0444 file, as root") << Fault::ReadOnlyFileAsRoot << "файл защищён от записи";
        // Renamed over, the device would become an 11-byte file.
        QTest::newRow("link to a device") << Fault::LinkToDevice << "ссылка на месте файла ведёт не к обычному файлу";
        // Opening a FIFO for writing normally waits until someone reads from it, so a save that
        // simply opened the target could hang here instead of failing.
        QTest::newRow("link to a FIFO") << Fault::LinkToFifo << "ссылка на месте файла ведёт не к обычному файлу";
        QTest::newRow("link to a folder") << Fault::LinkToFolder << "ссылка на месте файла ведёт не к обычному файлу";
        // Nothing may appear where the link points.
        QTest::newRow("link that leads nowhere")
            << Fault::DanglingLink << "ссылка на месте файла ведёт не к обычному файлу";
        // Here the odd object is at the settings path itself and no link is involved, hence a
        // reason different from the link rows.
        QTest::newRow("FIFO in place of the file")
            << Fault::FifoInPlace << "на месте файла находится не обычный файл, а устройство или канал";
        // The file's mode allows writing; the disk does not.
        QTest::newRow("a disk mounted read-only") << Fault::ReadOnlyDisk << "диск доступен только для чтения";
#endif
    }

    void failedSaveChangesNothing()
    {
        // The order matters: build the obstacle, take the snapshot, arrange the clean-up, restrict
        // the permissions, save, then compare. Restricting earlier could stop the preparation, and
        // a snapshot taken after the save would prove nothing.
        QFETCH(Fault, fault);
        QFETCH(QString, reason);

        QTemporaryDir dir;
        const QString folder = dir.filePath("data");
        QVERIFY(QDir(dir.path()).mkdir("data"));
        QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
        // Not const, because FolderGone points it at a folder that is never made. A save that
        // created that folder would fail the final snapshot comparison.
        QString file = folder + "/data.qbx";
        const QString target = dir.filePath("elsewhere/target");
        // The system calls take bytes, so the name is encoded the way Qt encodes file names.
        const QByteArray targetName = QFile::encodeName(target);
        switch (fault) {
        case Fault::FolderGone: file = dir.filePath("gone/data.qbx"); break;
        case Fault::FolderInPlace:
            QVERIFY(QDir(folder).mkdir("data.qbx"));
            writeFile(file + "/inside", "kept");
            break;
#ifdef Q_OS_LINUX
        case Fault::LinkToDevice:
            if (::geteuid() != 0) {
                QSKIP("making a device node needs root");
            }
            // A device of its own, the same as /dev/zero.
            QCOMPARE(::mknod(targetName.constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
            break;
        case Fault::LinkToFifo: QCOMPARE(::mkfifo(targetName.constData(), 0644), 0); break;
        case Fault::LinkToFolder: QVERIFY(QDir().mkdir(target)); break;
        case Fault::FifoInPlace: QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0); break;
        case Fault::ReadOnlyDisk:
            if (::geteuid() != 0) {
                QSKIP("mounting a disk needs root");
            }
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0) {
                QSKIP("cannot mount a tmpfs here");
            }
            // The file has to be written while the disk is still writable. The remount then
            // changes only the mount's flags and keeps the contents.
            writeFile(file, kOldBytes);
            QCOMPARE(
                ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"),
                0);
            break;
#endif
        // Nothing is made at the target, so the link created below leads nowhere.
        case Fault::DanglingLink: break;
        // The faults that concern permissions or the size limit start from an ordinary file with
        // the old, longer text.
        default: writeFile(file, kOldBytes); break;
        }
        if (fault == Fault::LinkToDevice || fault == Fault::LinkToFifo || fault == Fault::LinkToFolder ||
            fault == Fault::DanglingLink) {
            // The second argument is the link's own name: the settings path becomes a link to
            // elsewhere/target.
            QVERIFY(QFile::link(target, file));
        }
        // Taken after any mount, so it describes the files on the mounted disk and not the empty
        // folder beneath it.
        const QMap<QString, QByteArray> before = snapshot(dir.path());

        // Lets the temporary folder be removed again.
        const auto restore = qScopeGuard([&] {
#ifdef Q_OS_LINUX
            if (fault == Fault::ReadOnlyDisk) {
                ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
            }
#endif
            // The guard was declared after the temporary folder, so it runs before that folder is
            // deleted, also when a check or a skip returns early. Without write and enter rights
            // an ordinary user could not empty the data folder.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // Only a plain file gets this mode. On the folder of FolderInPlace, 0600 would take
            // away the right to enter it, and its contents could then not be removed.
            if (QFileInfo(file).isFile()) {
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            }
        });
        settings::SettingsWrite write;
        // These three need a process of their own. The size limit would otherwise also hold for
        // the test program's later writes, and root is not stopped by the permissions of a file or
        // folder.
        const bool inChild =
            fault == Fault::FileSizeLimit || fault == Fault::FolderNotWritable || fault == Fault::ReadOnlyFile;
        if (fault == Fault::ReadOnlyFileAsRoot) {
#ifdef Q_OS_LINUX
            if (::geteuid() != 0) {
                QSKIP("shows only when the tests run as root");
            }
#endif
            // No child and no change of user here: root could write this file, so a refusal can
            // only come from looking at its mode.
            QVERIFY(QFile::setPermissions(file, kReadOnly));
        }
        if (!inChild) {
            write = writeSettings(besideTheProgram(file), 2, true);
        } else {
#ifdef Q_OS_LINUX
            // QTemporaryDir makes its folder for the owner alone, so a child running as another
            // user could not even enter it without this.
            QVERIFY(QFile::setPermissions(dir.path(), kEveryone));
            if (fault == Fault::FolderNotWritable) {
                // Only the folder stands in the way: the file itself is writable.
                QVERIFY(
                    QFile::setPermissions(file, kReadOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
                // Creating a temporary file or renaming it into place changes the folder, so
                // taking away the folder's write permission blocks both.
                QVERIFY(QFile::setPermissions(folder, kReadAndEnter));
            } else if (fault == Fault::ReadOnlyFile) {
                // The folder is opened to everyone so that only the file's mode can be the cause
                // of the refusal.
                QVERIFY(QFile::setPermissions(folder, kEveryone));
                QVERIFY(QFile::setPermissions(file, kReadOnly));
            }
            const settings::SettingsLocation location = besideTheProgram(file);
            const test::ChildRun run =
                test::runInChild({.unprivileged = fault != Fault::FileSizeLimit, .reach = folder}, [&] {
                    if (fault == Fault::FileSizeLimit) {
                        // By default this signal ends the process when the limit is passed.
                        // Ignored, the write fails with an error instead, which the save can
                        // report.
                        std::signal(SIGXFSZ, SIG_IGN);
                        rlimit limit{};
                        ::getrlimit(RLIMIT_FSIZE, &limit);
                        // Four bytes of "2\r\n#TRUE#\r\n" fit, up to and including the first "#";
                        // the other seven do not. The save has therefore begun writing when it
                        // fails.
                        limit.rlim_cur = 4;
                        ::setrlimit(RLIMIT_FSIZE, &limit);
                    }
                    const settings::SettingsWrite childWrite = writeSettings(location, 2, true);
                    // One character for the result, then the message: a failed save returns "0"
                    // followed by its text. The parent takes this apart again below.
                    return (childWrite.saved ? "1" : "0") + childWrite.failure;
                });
            if (!run.skipped.isEmpty()) {
                QSKIP(qPrintable(run.skipped));
            }
            // If the child returned nothing, this reads as a failed save with an empty message,
            // and the comparison of messages then fails.
            write.saved = run.output.startsWith('1');
            write.failure = run.output.mid(1).toStdString();
#else
            QSKIP("needs POSIX processes and resource limits");
#endif
        }

        QVERIFY(!write.saved);
        QCOMPARE(QString::fromStdString(write.failure), failureFor(file, reason));
        // Runs before the guard restores anything, so it sees the files just as the failed save
        // left them.
        QCOMPARE(snapshot(dir.path()), before);
    }

#ifdef Q_OS_LINUX
    // Killed at any moment of a save, the program leaves the settings file
    // whole; what a kill between the temporary file's naming and its rename
    // leaves, the next start removes.
    void aKillDuringSavingLeavesNoStrayFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        // One of the eight whole texts collected below, so a child killed before its first save
        // has finished still passes.
        writeFile(file, "0\r\n#TRUE#\r\n");
        const settings::SettingsLocation location = besideTheProgram(file);
        // Every text the child can save: modes 0 to 3, each with the clock on and off. Anything
        // else found after a kill is a torn file.
        QSet<QByteArray> whole;
        for (int mode = 0; mode <= 3; ++mode) {
            whole << QByteArray::fromStdString(settings::formatSettings(mode, true));
            whole << QByteArray::fromStdString(settings::formatSettings(mode, false));
        }
        int strays = 0;
        constexpr int kKills = 60;
        for (int kill = 0; kill < kKills; ++kill) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The loop has no end, so the child never returns into the test framework; only
                // the kill stops it. Twelve saves go through all eight combinations: i = 0 gives
                // mode 0 without the clock, i = 1 mode 1 with it, i = 3 mode 3 without it.
                for (int i = 0;; ++i) {
                    (void)writeSettings(location, i % 4, i % 3 != 0);
                }
            }
            ::usleep(static_cast<useconds_t>(1000 + QRandomGenerator::global()->bounded(15000)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);

            // waitpid has returned, so the child can no longer change the folder. Everything
            // beyond the settings file itself counts as a stray. The wait before the kill is
            // random, from 1 to just under 16 milliseconds, so that kills land at different points
            // of a save.
            strays += static_cast<int>(snapshot(dir.path()).size()) - 1;
            removeSaveLeftovers(location); // what the next start does
            const QMap<QString, QByteArray> after = snapshot(dir.path());
            QCOMPARE(after.keys(), QStringList{"data.qbx"});
            // Which save was the last to finish is unknown, so any whole text is accepted, and the
            // text found is printed when none matches.
            QVERIFY2(whole.contains(after.value("data.qbx")), after.value("data.qbx").constData());
        }
        // Reported and not checked, since the number depends on timing and may be zero.
        qInfo("%d of %d kills left a temporary file until the next start", strays, kKills);
    }
#endif

    // Killed exactly between the temporary file's naming and the rename that
    // puts it in place: the settings file is untouched, and the next start
    // removes the temporary file.
    void aKillBeforeTheRenameLeavesNothingAfterTheNextStart()
    {
        const QString strace = QStandardPaths::findExecutable("strace");
        if (strace.isEmpty()) {
            QSKIP("needs strace (scripts/deps.sh installs it)");
        }
        QTemporaryDir dir;
        const QString file = dir.filePath("data.qbx");
        writeFile(file, kOldBytes);
        QProcess save;
        // strace kills the process as it enters a rename call. All three variants are named
        // because the library decides which one is used, and -f also follows threads and child
        // processes.
        save.start(strace, {"-f", "-o", "/dev/null", "-e", "inject=rename,renameat,renameat2:signal=SIGKILL",
                            QUORBEL_SAVE_SETTINGS, file, "2", "1"});
        QVERIFY(save.waitForFinished(20000));
        QVERIFY2(save.exitCode() != 0, "the save ran to its end: no rename to stop at");
        QCOMPARE(readFile(file), kOldBytes);
        // Without a second file here, the clean-up below would have nothing to remove and its
        // check would prove nothing.
        QCOMPARE(snapshot(dir.path()).size(), 2); // and the named temporary file beside it

        removeSaveLeftovers(besideTheProgram(file)); // what the next start does
        QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray>{{"data.qbx", kOldBytes}}));
    }

    void startUpRemovesOnlyLeftovers()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("data.qbx"), "1\r\n#TRUE#\r\n");
        // This name and the next must go, whether the content is whole, as here, or cut short, as
        // in the next. "backup" has six letters just like "CQeZEE", so the length of the ending
        // alone cannot decide. The last file has such an ending but belongs to another base name,
        // so it stays too.
        writeFile(dir.filePath("data.qbx.CQeZEE"), "2\r\n#TRUE#\r\n");
        writeFile(dir.filePath("data.qbx.tmp-0123456789abcdef"), "3\r\n#FA");
        writeFile(dir.filePath("data.qbx.backup"), "my own notes\r\n");
        writeFile(dir.filePath("E12.qbx.CQeZEE"), "2\r\n#TRUE#\r\n");

        removeSaveLeftovers(besideTheProgram(dir.filePath("data.qbx")));

        // The keys of a QMap are sorted and capitals come before small letters, so E12 is first.
        QCOMPARE(snapshot(dir.path()).keys(), (QStringList{"E12.qbx.CQeZEE", "data.qbx", "data.qbx.backup"}));
    }

    void aWritablePortableCopyKeepsItsSettingsBesideIt()
    {
        QTemporaryDir dir;
        const QString program = makeProgram(dir.path(), "portable", "0\r\n#TRUE#\r\n");
        QVERIFY(QDir(dir.path()).mkdir("config"));
        // Points the per-user folder into the temporary one, so the real user's settings play no
        // part in the result.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
        const QMap<QString, QByteArray> before = snapshot(dir.path());

        const settings::SettingsLocation location = locateSettings(fsPath(program));

        QCOMPARE(qPath(location.settingsFile), program + "/data/data.qbx");
        // The file beside the program is itself the settings file here, so there is no separate
        // default to fall back on.
        QVERIFY(location.defaultsFile.empty());
        QVERIFY(!location.perUser);
        // Deciding creates nothing: no probe file, no configuration folder.
        QCOMPARE(snapshot(dir.path()), before);
    }

    // Installed, the data folder is shared by every user: root too keeps its
    // settings in its own folder, and the installed file stays the default.
    void anInstalledProgramKeepsSettingsPerUser()
    {
        QTemporaryDir dir;
        const QByteArray shipped = "0\r\n#TRUE#\r\n";
        const QString program = makeProgram(dir.path(), "installed", shipped);
        // The config folder is deliberately not made, unlike in the portable test, so that its
        // creation can be timed below.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));

        const settings::SettingsLocation location = locateSettings(fsPath(program));
        QCOMPARE(qPath(location.settingsFile), dir.filePath("config/quorbel/data.qbx"));
        QCOMPARE(qPath(location.defaultsFile), dir.filePath("prefix/share/quorbel/data/data.qbx"));
        QVERIFY(!QFileInfo::exists(dir.filePath("config"))); // made when saving, not before
        // The user has no file yet, so the values come from the shipped one: mode 0 with the
        // clock.
        QCOMPARE(settings::readStartupSettings(location).settings, (settings::StoredSettings{0, true}));

        QVERIFY(writeSettings(location, 3, false).saved);
        QCOMPARE(readFile(dir.filePath("config/quorbel/data.qbx")), QByteArray("3\r\n#FALSE#\r\n"));
        QCOMPARE(readFile(dir.filePath("prefix/share/quorbel/data/data.qbx")), shipped);
        // Only the user's folders are made, and for the user alone.
        QCOMPARE(QFileInfo(dir.filePath("config/quorbel")).permissions() &
                     (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Located afresh, as at the next start. Both files exist now and differ in both values, so
        // this shows that the user's file wins over the shipped one.
        QCOMPARE(readStartupSettings(locateSettings(fsPath(program))).settings, (settings::StoredSettings{3, false}));
    }

#ifdef Q_OS_LINUX
    // Saved per user while the data folder was read-only, the settings stay
    // the user's once the folder is writable again.
    void readOnlyThenWritableKeepsTheUsersSettings()
    {
        QTemporaryDir dir;
        const QByteArray shipped = "3\r\n#FALSE#\r\n";
        const QString program = makeProgram(dir.path(), "portable", shipped);
        const QString data = program + "/data";
        QVERIFY(QDir(dir.path()).mkdir("config"));
        // The child runs as another user. It has to pass through these folders and create quorbel/
        // inside config.
        for (const QString& folder : {dir.path(), program, dir.filePath("config")}) {
            QVERIFY(QFile::setPermissions(folder, kEveryone));
        }
        // Done after makeProgram, which had to write the shipped file into this folder.
        QVERIFY(QFile::setPermissions(data, kReadAndEnter));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(data, kEveryone); });
        const std::filesystem::path programFolder = fsPath(program);
        const QByteArray config = QFile::encodeName(dir.filePath("config"));

        // Each call acts as one start of the program in its own child, optionally with a save. The
        // settings are read before saving, so the output shows what that start found, not what it
        // wrote.
        const auto start = [&](bool save) {
            return test::runInChild({.unprivileged = true, .reach = data}, [&] {
                ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
                const settings::SettingsLocation location = locateSettings(programFolder);
                std::string out = describe(location) + describe(settings::readStartupSettings(location)) + "\n";
                if (save) {
                    const settings::SettingsWrite write = writeSettings(location, 1, true);
                    out += write.saved ? "saved\n" : write.failure + "\n";
                }
                return out;
            });
        };
        const test::ChildRun first = start(true);
        if (!first.skipped.isEmpty()) {
            QSKIP(qPrintable(first.skipped));
        }
        const QString user = dir.filePath("config/quorbel/data.qbx");
        QCOMPARE(QString::fromUtf8(first.output),
                 "settings " + user + " (per user)\n3 no clock\nsaved\n"); // the shipped file as the default

        // Looking only at whether the folder is writable would now choose data/ and bring back "3
        // no clock". The existing user file has to outweigh that, so the second start expects "1
        // clock".
        QVERIFY(QFile::setPermissions(data, kEveryone));
        const test::ChildRun second = start(false);
        QCOMPARE(QString::fromUtf8(second.output), "settings " + user + " (per user)\n1 clock\n");
        QCOMPARE(readFile(data + "/data.qbx"), shipped);
    }

    // A disk out of inodes refuses every new file; the folder is writable all
    // the same, and the save says what went wrong.
    void aFullDiskIsAFailedSaveNotAReadOnlyFolder()
    {
        if (::geteuid() != 0) {
            QSKIP("mounting a small disk needs root");
        }
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QVERIFY(QDir().mkdir(disk));
        // Of the six inodes, the disk's root, the program folder, data and data.qbx take four. The
        // loop below uses up the rest.
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k,nr_inodes=6") != 0) {
            QSKIP("cannot mount a tmpfs here");
        }
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString program = makeProgram(disk, "portable", "2\r\n#TRUE#\r\n");
        // An empty name would mean that the layout itself did not fit on the disk.
        QVERIFY(!program.isEmpty());
        // Creates empty files until one is refused. They hold no data, so it is the inodes that
        // run out and not the space, and each file is closed again before the next is opened.
        for (int i = 0; QFile(disk + "/fill" + QString::number(i)).open(QIODevice::WriteOnly); ++i) {
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));

        const settings::SettingsLocation location = locateSettings(fsPath(program));
        // A check that tried to create a file would fail here and could take the folder for
        // read-only. The choice must still be the portable one.
        QCOMPARE(qPath(location.settingsFile), program + "/data/data.qbx");
        const settings::SettingsWrite write = writeSettings(location, 1, false);
        QVERIFY(!write.saved);
        // Linux reports missing inodes with the same error as missing space, hence this reason.
        QCOMPARE(QString::fromStdString(write.failure),
                 failureFor(program + "/data/data.qbx", "на диске нет свободного места"));
        QCOMPARE(readFile(program + "/data/data.qbx"), QByteArray("2\r\n#TRUE#\r\n"));
        // The failed save must not turn to the per-user folder either.
        QVERIFY(!QFileInfo::exists(dir.filePath("config")));
    }

    // Without HOME the user's folder comes from the account, and the message
    // names the folder that could not be made and why.
    void withoutHomeTheAccountsFolderAndTheRealReason()
    {
        // The user nobody: its home (/nonexistent on Debian) is missing, and
        // nobody may not make it.
        const passwd* account = ::getpwuid(test::kNobody);
        const QString home = account != nullptr ? QFile::decodeName(account->pw_dir) : QString();
        // The home must be missing and lie directly in /, so that it is the first folder a save
        // would have to make, and one that this user may not make there.
        if (home.isEmpty() || QFileInfo::exists(home) || QFileInfo(home).path() != "/") {
            QSKIP("needs the user nobody with a missing home folder directly in /");
        }
        QTemporaryDir dir;
        const QString program = makeProgram(dir.path(), "installed", "0\r\n#TRUE#\r\n");
        // Mode 0755: the child can enter and read the program's folders but not change the
        // temporary folder itself.
        QVERIFY(QFile::setPermissions(dir.path(), kReadAndEnter | QFile::WriteOwner));
        const std::filesystem::path programFolder = fsPath(program);
        // The variables are removed inside the child, so the test program keeps its own
        // environment.
        const test::ChildRun run = test::runInChild({.unprivileged = true, .reach = program}, [&] {
            ::unsetenv("HOME");
            ::unsetenv("XDG_CONFIG_HOME");
            const settings::SettingsLocation location = locateSettings(programFolder);
            return describe(location) + writeSettings(location, 1, true).failure;
        });
        if (!run.skipped.isEmpty()) {
            QSKIP(qPrintable(run.skipped));
        }
        // Not "//.config", and not "not found": the folder that could not be made, and why.
        const QString file = home + "/.config/quorbel/data.qbx";
        // The message names the home folder, the first one that could not be made, although the
        // settings file lies three levels below it.
        QCOMPARE(QString::fromUtf8(run.output),
                 "settings " + file + " (per user)\n" + failureFor(file, "нет прав на создание папки «" + home + "»"));
    }
#endif
};

// No application object is created. The one test that uses QProcess waits with waitForFinished,
// which needs no running event loop.
QTEST_APPLESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
