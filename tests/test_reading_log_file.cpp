// The reading log's file on the real file system, as hostile surroundings
// meet it: a long log cut back to its newest readings, damage before good
// lines, two copies of the program writing at once, a full disk during the
// cut, a FIFO put in the file's place while it is being opened, a kill
// during the cut, readings that wait for a held lock or a full disk, and a
// read-only file that root must leave alone.
#include "support/child_run.h"
#include "support/temp_files.h"
#include "ui/reading_log_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

using namespace quorbel;
using quorbel::test::readFile;
using quorbel::test::snapshot;
using quorbel::test::writeFile;
using quorbel::ui::ReadingLogFile;

namespace {

QByteArray line(const QByteArray& time)
{
    return time + "\tbrown,black,red\t1000 Ом ±20%\t\n";
}

QByteArray lines(int from, int to, const QByteArray& tag = {})
{
    QByteArray bytes;
    for (int i = from; i < to; ++i) {
        bytes += line(tag + QByteArray::number(i));
    }
    return bytes;
}

log::LogEntry entry(const std::string& time)
{
    using enum marking::BandColour;
    return {time, {Brown, Black, Red}, "1000 Ом ±20%", "", ""};
}

// Bytes this process has read so far, from any file.
qint64 bytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& row : io.readAll().split('\n')) {
        if (row.startsWith("rchar:")) {
            return row.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

QStringList times(const QByteArray& file)
{
    QStringList out;
    for (const QByteArray& row : file.split('\n')) {
        if (!row.isEmpty()) {
            out << QString::fromUtf8(row.left(row.indexOf('\t')));
        }
    }
    return out;
}

#ifdef Q_OS_LINUX
// The lock on the log's folder as another copy of the program takes it.
class AnotherCopysLock {
public:
    explicit AnotherCopysLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~AnotherCopysLock()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    AnotherCopysLock(const AnotherCopysLock&) = delete;
    AnotherCopysLock& operator=(const AnotherCopysLock&) = delete;
    AnotherCopysLock(AnotherCopysLock&&) = delete;
    AnotherCopysLock& operator=(AnotherCopysLock&&) = delete;

    [[nodiscard]] bool take() const { return ::flock(m_fd, LOCK_EX) == 0; }
    [[nodiscard]] bool release() const { return ::flock(m_fd, LOCK_UN) == 0; }

private:
    int m_fd;
};

// A tmpfs of `kilobytes` at `folder`, unmounted when the guard goes; empty
// when it cannot be mounted (the reason in `why`).
bool mountSmallDisk(const QString& folder, int kilobytes, QString& why)
{
    if (::geteuid() != 0) {
        why = "mounting a small disk needs root";
        return false;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (!QDir().mkpath(folder) ||
        ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        why = "cannot mount a tmpfs here";
        return false;
    }
    return true;
}

// Fills the disk of `folder` until `leave` bytes are free.
void fillDisk(const QString& folder, qint64 leave)
{
    struct statvfs disk {};
    QCOMPARE(::statvfs(QFile::encodeName(folder).constData(), &disk), 0);
    const qint64 free = static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
    QVERIFY(free > leave);
    writeFile(folder + "/filler", QByteArray(free - leave, 'f'));
}
#endif

} // namespace

class TestReadingLogFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Far past the size the program reads, the log keeps its newest
    // readings; the cut drops the oldest.
    void aLongLogKeepsItsNewestReadings()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        writeFile(path, lines(0, 60000));
        QVERIFY(QFileInfo(path).size() > static_cast<qint64>(ReadingLogFile::kReadLimit));

        ReadingLogFile log(path, nullptr);
        QCOMPARE(log.entries().size(), log::kLogLimit);
        QCOMPARE(log.entries().front().time, std::string("59000"));
        QCOMPARE(log.entries().back().time, std::string("59999"));
        log.append(entry("new"));

        const QStringList kept = times(readFile(path));
        QCOMPARE(kept.size(), static_cast<int>(log::kLogLimit));
        QCOMPARE(kept.front(), QString("59001"));
        QCOMPARE(kept.at(kept.size() - 2), QString("59999"));
        QCOMPARE(kept.back(), QString("new"));
    }

    // Damage of any size before good lines: only the file's end is read,
    // the good lines are kept, and the notice says what was skipped.
    void damageBeforeGoodLines_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("notice");
        QTest::newRow("3 MB of junk") << "junk"
                                      << "В файле журнала пропущены поврежденные строки: %1. Файл журнала больше 2 МБ: "
                                         "прочитан только его конец.";
        QTest::newRow("a 10 MB line") << "long line"
                                      << "В файле журнала пропущены поврежденные строки: 1. Файл журнала больше 2 МБ: "
                                         "прочитан только его конец.";
        QTest::newRow("2 GB of zeros, sparse")
            << "sparse"
            << "В файле журнала пропущены поврежденные строки: 1. Файл журнала больше 2 МБ: прочитан только его "
               "конец.";
        QTest::newRow("a few bad lines") << "few"
                                         << "В файле журнала пропущены поврежденные строки: 3.";
    }
    void damageBeforeGoodLines()
    {
        QFETCH(QString, damage);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        int junkLines = 0;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (damage == "junk") {
                // Lines of 100 random bytes, none a line end.
                QRandomGenerator random(7);
                QByteArray junk;
                while (junk.size() < (3 << 20) || junk.size() % 100 != 0) {
                    char c = static_cast<char>(random.bounded(256));
                    junk += junk.size() % 100 == 99 ? '\n' : c == '\n' ? 'n' : c;
                }
                file.write(junk);
                // Read: the last 2 MB, of which the good lines take their part; the
                // junk line cut at its start counts as one.
                const qint64 junkRead =
                    static_cast<qint64>(ReadingLogFile::kReadLimit) - 5 * static_cast<qint64>(line("0").size());
                junkLines = static_cast<int>((junkRead + 99) / 100);
            } else if (damage == "long line") {
                file.write(QByteArray(10 << 20, 'x') + "\n");
            } else if (damage == "sparse") {
                QVERIFY(file.seek(qint64{2} << 30));
                file.write("\n");
            } else {
                file.write(lines(100, 103) + "t\tbrown,black,red\t\xff\xfe\t\njunk\n\t\t\t\n");
            }
            file.write(lines(0, 5));
        }
        if (damage == "junk") {
            notice = notice.arg(junkLines);
        }

        ReadingLogFile log(path, nullptr);
        const qint64 before = bytesRead();
        QCOMPARE(log.entries().size(), std::size_t{damage == "few" ? 8U : 5U});
        QVERIFY2(bytesRead() - before < 2 * static_cast<qint64>(ReadingLogFile::kReadLimit),
                 qPrintable(QString("%1 bytes read").arg(bytesRead() - before)));
        QCOMPARE(log.entries().back().time, std::string("4"));
        QCOMPARE(log.notice(), notice);

        log.append(entry("new"));
        if (damage == "few") {
            QVERIFY(readFile(path).endsWith(lines(0, 5) + line("new")));
            QCOMPARE(log.notice(), notice);
        } else {
            // Too big a file: cut back to the good lines at once.
            QCOMPARE(readFile(path), lines(0, 5) + line("new"));
            QCOMPARE(log.notice(), QString("При сокращении журнала из файла удалены поврежденные строки (%1) и "
                                           "непрочитанное начало файла.")
                                       .arg(damage == "junk" ? junkLines : 1));
        }
    }

    // Two copies of the program append at once: none of the newest readings
    // is lost, and the file stays within its cap.
    void twoCopiesLoseNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        writeFile(path, lines(0, 1000, "old-"));
        constexpr int kEach = 400;
        QProcess first;
        QProcess second;
        first.start(QUORBEL_APPEND_LOG, {path, QString::number(kEach), "A"});
        second.start(QUORBEL_APPEND_LOG, {path, QString::number(kEach), "B"});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        const QByteArray file = readFile(path);
        const log::ParsedLog parsed = log::parseLog(file.toStdString());
        QCOMPARE(parsed.damaged, std::size_t{0});
        QVERIFY2(parsed.lines >= log::kLogLimit && parsed.lines <= log::kLogLimit + log::kLogSlack,
                 qPrintable(QString("%1 lines").arg(parsed.lines)));
        const QStringList kept = times(file);
        for (const QString& tag : {QString("A-"), QString("B-")}) {
            QStringList own = kept.filter(QRegularExpression("^" + tag));
            QStringList expected;
            for (int i = 0; i < kEach; ++i) {
                expected << tag + QString::number(i);
            }
            QCOMPARE(own, expected);
        }
        // The oldest lines went, and only as many as the cap asks.
        QCOMPARE(kept.filter("old-").size(), static_cast<int>(parsed.lines) - 2 * kEach);
        QVERIFY(kept.front().startsWith("old-"));
    }

#ifdef Q_OS_LINUX
    // The cut on a nearly full disk fails: the log stays as it was with the
    // new reading appended, and the notice says both.
    void aFailedCutLeavesTheLog_data()
    {
        const qint64 cut = (lines(101, static_cast<int>(log::kLogLimit + log::kLogSlack)) + line("new")).size();
        QTest::addColumn<qint64>("free");
        QTest::newRow("room for a line only") << qint64{8192};
        // The cut's last bytes are what fails to go to the disk.
        QTest::newRow("room for all of the cut but its end") << ((cut - 2048) & ~qint64{4095});
    }
    void aFailedCutLeavesTheLog()
    {
        QFETCH(qint64, free);
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QString why;
        if (!mountSmallDisk(disk, 128, why)) {
            QSKIP(qPrintable(why));
        }
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString path = disk + "/readings.log";
        const QByteArray old = lines(0, static_cast<int>(log::kLogLimit + log::kLogSlack));
        writeFile(path, old);
        fillDisk(disk, free);

        ReadingLogFile log(path, nullptr);
        log.append(entry("new"));
        QCOMPARE(readFile(path), old + line("new"));
        QCOMPARE(log.notice(), QString("Прочтение записано, но журнал не сокращён: не удалось перезаписать «%1»: на "
                                       "диске нет свободного места.")
                                   .arg(path));
        QCOMPARE(snapshot(disk).keys(), (QStringList{"filler", "readings.log"}));

        // With room again, the next reading cuts it back.
        QVERIFY(QFile::remove(disk + "/filler"));
        log.append(entry("later"));
        QCOMPARE(log.notice(), QString());
        const QStringList kept = times(readFile(path));
        QCOMPARE(kept.size(), static_cast<int>(log::kLogLimit));
        QCOMPARE(kept.back(), QString("later"));
    }

    // A FIFO put in the log's place between the look at the file and its
    // open never freezes the program: the open does not wait, and what was
    // opened is checked.
    void aFifoSwappedInNeverBlocks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        const test::ChildRun run = test::runInChild({false, {}, 30}, [&]() -> std::string {
            std::atomic<bool> done = false;
            const QByteArray log = QFile::encodeName(path);
            const QByteArray fifo = QFile::encodeName(dir.filePath("swap.fifo"));
            const QByteArray plain = QFile::encodeName(dir.filePath("swap.file"));
            std::thread swapper([&] {
                while (!done) {
                    ::mkfifo(fifo.constData(), 0600);
                    ::rename(fifo.constData(), log.constData());
                    QFile file(QString::fromLocal8Bit(plain));
                    (void)file.open(QIODevice::WriteOnly);
                    file.close();
                    ::rename(plain.constData(), log.constData());
                }
            });
            ReadingLogFile file(path, nullptr);
            for (int i = 0; i < 3000; ++i) {
                file.append(entry(std::to_string(i)));
            }
            done = true;
            swapper.join();
            return "done";
        });
        QVERIFY2(!run.timedOut, "an append waited on the FIFO");
        QCOMPARE(run.output, QByteArray("done"));
    }

    // Killed exactly before the rename that puts the cut log in place: the
    // log keeps every line, and the next start of the log removes the
    // temporary file, and only the program's own.
    void aKillDuringTheCutLeavesNoStrayFile()
    {
        const QString strace = QStandardPaths::findExecutable("strace");
        if (strace.isEmpty()) {
            QSKIP("needs strace (scripts/deps.sh installs it)");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        const QByteArray old = lines(0, static_cast<int>(log::kLogLimit + log::kLogSlack));
        writeFile(path, old);
        QProcess append;
        append.start(strace, {"-f", "-o", "/dev/null", "-e", "inject=rename,renameat,renameat2:signal=SIGKILL",
                              QUORBEL_APPEND_LOG, path, "1", "K"});
        QVERIFY(append.waitForFinished(20000));
        QVERIFY2(append.exitCode() != 0, "the cut ran to its end: no rename to stop at");
        QCOMPARE(readFile(path), old + line("K-0"));
        QCOMPARE(snapshot(dir.path()).size(), 2); // the log and the cut's temporary file

        // Not the program's own: a different name, other bytes, another file's name.
        writeFile(dir.filePath("readings.log.copy1"), lines(0, 3));
        writeFile(dir.filePath("readings.log.abcdef"), "my own notes\n");
        writeFile(dir.filePath("settings.log.ABCDEF"), lines(0, 3));
        const QString cutShort = dir.filePath("readings.log.QwErTy");
        writeFile(cutShort, lines(0, 3) + "3\tbrown,bl");

        ReadingLogFile log(path, nullptr);
        QCOMPARE(log.entries().back().time, std::string("K-0"));
        QCOMPARE(snapshot(dir.path()).keys(),
                 (QStringList{"readings.log", "readings.log.abcdef", "readings.log.copy1", "settings.log.ABCDEF"}));
    }

    // A reading that cannot be appended, while another copy holds the log
    // past any cut's length or the disk is full, waits in memory without
    // waiting for the lock, and the notice says so until it is written: with
    // the next append that can be made, in order, after what another copy
    // wrote meanwhile.
    void aReadingThatCannotBeAppendedWaits_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("the log held by another copy") << false;
        QTest::newRow("a full disk") << true;
    }
    void aReadingThatCannotBeAppendedWaits()
    {
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        QString folder = dir.path();
        if (fullDisk) {
            QString why;
            folder = dir.filePath("disk");
            if (!mountSmallDisk(folder, 128, why)) {
                QSKIP(qPrintable(why));
            }
        }
        const auto unmount = qScopeGuard([&] {
            if (fullDisk) {
                ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
            }
        });
        const QString path = folder + "/readings.log";
        writeFile(path, {}); // the first line needs a block of the disk's
        const AnotherCopysLock lock(folder);
        if (fullDisk) {
            fillDisk(folder, 0);
        } else {
            QVERIFY(lock.take());
        }

        ReadingLogFile log(path, nullptr);
        QElapsedTimer clock;
        clock.start();
        log.append(entry("A"));
        log.append(entry("A2"));
        // Each append waited for the lock for 2 s before.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QCOMPARE(readFile(path), QByteArray());
        const QString why = fullDisk ? QString("Журнал не сохраняется: не удалось записать «%1»: на диске нет "
                                               "свободного места.")
                                           .arg(path)
                                     : QString("Журнал не сохраняется: «%1» занят другой копией программы.").arg(path);
        const QString waiting = " Прочтений, ещё не записанных в файл: 2; они будут дописаны, как только это станет "
                                "возможно.";
        QCOMPARE(log.notice(), why + waiting);
        QCOMPARE(log.entries().size(), std::size_t{2});

        if (fullDisk) {
            QVERIFY(QFile::remove(folder + "/filler"));
        } else {
            QVERIFY(lock.release());
        }
        QProcess other;
        other.start(QUORBEL_APPEND_LOG, {path, "1", "B"});
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.exitCode(), 0);
        log.append(entry("C"));
        QCOMPARE(times(readFile(path)), (QStringList{"B-0", "A", "A2", "C"}));
        QCOMPARE(log.notice(), QString());
        QCOMPARE(log.entries().size(), std::size_t{4});
    }

    // Readings that wait need no further reading to go to the file: they are
    // tried again a moment later, and written when the log is closed.
    void waitingReadingsGoWithoutAnotherReading_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("tried again a moment later") << false;
        QTest::newRow("when the log is closed") << true;
    }
    void waitingReadingsGoWithoutAnotherReading()
    {
        QFETCH(bool, closed);
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        writeFile(path, lines(0, 2));
        const AnotherCopysLock lock(dir.path());
        QVERIFY(lock.take());
        auto log = std::make_unique<ReadingLogFile>(path, nullptr);
        log->append(entry("new"));
        QCOMPARE(readFile(path), lines(0, 2));
        QVERIFY(lock.release());
        if (closed) {
            log.reset();
            QCOMPARE(times(readFile(path)), (QStringList{"0", "1", "new"}));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(times(readFile(path)), (QStringList{"0", "1", "new"}), 5000);
            QCOMPARE(log->notice(), QString());
        }
    }

    // A note given to a reading that another copy has just deleted, or cut
    // from the log, is not saved, and the notice says why.
    void aNoteOnAReadingGoneMeanwhile_data()
    {
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::newRow("deleted by another copy") << line("0") + line("2");
        QTest::newRow("cut by another copy") << lines(3, 3 + static_cast<int>(log::kLogLimit));
    }
    void aNoteOnAReadingGoneMeanwhile()
    {
        QFETCH(QByteArray, meanwhile);
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        writeFile(path, lines(0, 3));
        ReadingLogFile log(path, nullptr);
        QCOMPARE(log.entries().size(), std::size_t{3});
        writeFile(path, meanwhile);
        log.setNote(1, "R5");
        QCOMPARE(log.notice(), QString("Заметка не сохранена: этого прочтения больше нет в файле журнала «%1» (его "
                                       "удалила другая копия программы или журнал сокращён).")
                                   .arg(path));
        QCOMPARE(readFile(path), meanwhile);
        QVERIFY(std::ranges::none_of(log.entries(), [](const log::LogEntry& e) { return e.time == "1"; }));
    }

    // On a disk mounted read-only the notice blames the disk, not the file.
    void aLogOnAReadOnlyDisk()
    {
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        QString why;
        if (!mountSmallDisk(disk, 64, why)) {
            QSKIP(qPrintable(why));
        }
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString path = disk + "/readings.log";
        writeFile(path, lines(0, 2));
        QCOMPARE(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
        ReadingLogFile log(path, nullptr);
        log.append(entry("new"));
        QCOMPARE(readFile(path), lines(0, 2));
        QVERIFY2(
            log.notice().startsWith(
                QString("Журнал не сохраняется: не удалось записать «%1»: диск доступен только для чтения.").arg(path)),
            qPrintable(log.notice()));
    }

    // A log whose mode allows no writing is left alone, by root too.
    void aReadOnlyLogIsNeverWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("readings.log");
        writeFile(path, lines(0, 2));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ReadingLogFile log(path, nullptr);
        log.append(entry("new"));
        QCOMPARE(readFile(path), lines(0, 2));
        QCOMPARE(log.notice(), QString("Журнал не сохраняется: не удалось записать «%1»: файл защищён от записи. "
                                       "Прочтений, ещё не записанных в файл: 1; они будут дописаны, как только это "
                                       "станет возможно.")
                                   .arg(path));
        QCOMPARE(log.entries().size(), std::size_t{3}); // this session's reading waits in memory
        log.clear();
        QCOMPARE(readFile(path), lines(0, 2));
        QCOMPARE(log.notice(),
                 QString("Файл журнала не очищен: не удалось записать «%1»: файл защищён от записи.").arg(path));
    }
#endif
};

QTEST_GUILESS_MAIN(TestReadingLogFile)
#include "test_reading_log_file.moc"
