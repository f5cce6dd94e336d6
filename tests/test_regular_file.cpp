// The one checked opening of files from outside the program, on the real
// file system: what stands at the path (a plain file, nothing, a folder, a
// FIFO, a device, links to them, a cycle of links, a file of mode 0444, one
// this user may not read) for each use, and what a whole read of it makes of
// each. Every open runs in a child process under a time limit, so that one
// that waited fails the test instead of hanging it.
#include "files/regular_file.h"
#include "support/child_run.h"
#include "support/temp_files.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorbel;

Q_DECLARE_METATYPE(quorbel::files::FileUse)

namespace {

const QByteArray kText = "12345";

bool writeText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(kText) == kText.size();
}

// Puts `kind` at `dir`/file; the path to open.
QString make(const QTemporaryDir& dir, const QString& kind)
{
    QString path = dir.filePath("file");
    const QString other = dir.filePath("other");
    const auto fifo = [](const QString& at) { return ::mkfifo(QFile::encodeName(at).constData(), 0644) == 0; };
    if (kind == "a plain file" || kind == "a file of mode 0444" || kind == "a file this user may not read") {
        const mode_t mode = kind == "a plain file" ? 0644 : kind == "a file of mode 0444" ? 0444 : 0000;
        return writeText(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
    }
    if (kind == "nothing") {
        return path;
    }
    if (kind == "a path below a file") {
        return writeText(path) ? path + "/below" : QString();
    }
    if (kind == "a folder") {
        return QDir().mkdir(path) ? path : QString();
    }
    if (kind == "a FIFO") {
        return fifo(path) ? path : QString();
    }
    if (kind == "a device") {
        return "/dev/null";
    }
    if (kind == "a link to a plain file") {
        return writeText(other) && QFile::link(other, path) ? path : QString();
    }
    if (kind == "a link to a FIFO") {
        return fifo(other) && QFile::link(other, path) ? path : QString();
    }
    if (kind == "a link to nothing") {
        return QFile::link(other, path) ? path : QString();
    }
    if (kind == "a cycle of links") {
        return QFile::link(other, path) && QFile::link(path, other) ? path : QString();
    }
    return {};
}

std::string errorName(int error)
{
    switch (error) {
    case 0: return "";
    case ENOENT: return " ENOENT";
    case ENOTDIR: return " ENOTDIR";
    case ELOOP: return " ELOOP";
    case EACCES: return " EACCES";
    default: return " " + std::to_string(error);
    }
}

// What the open made of the path, in a few words.
std::string described(const files::RegularFile& file, const QString& path)
{
    switch (file.problem()) {
    case files::OpenProblem::None: break;
    case files::OpenProblem::Missing: return "missing" + errorName(file.error());
    case files::OpenProblem::Folder: return "a folder";
    case files::OpenProblem::NotAFile: return "not a file";
    case files::OpenProblem::ReadOnly: return "read-only";
    case files::OpenProblem::SystemError: return "system error" + errorName(file.error());
    }
    struct stat there {};
    const bool same = ::stat(QFile::encodeName(path).constData(), &there) == 0 &&
                      file.status().inode == static_cast<std::uint64_t>(there.st_ino) &&
                      file.status().device == static_cast<std::uint64_t>(there.st_dev) &&
                      file.status().size == static_cast<std::int64_t>(there.st_size) && S_ISREG(there.st_mode);
    const int flags = ::fcntl(file.descriptor(), F_GETFD);
    return std::string("opened, ") + (same ? "" : "another file, ") +
           (flags >= 0 && (flags & FD_CLOEXEC) != 0 ? "not inherited, " : "inherited, ") +
           std::to_string(file.status().size) + " bytes";
}

// Puts `kind` in a folder of its own and runs `body` on its path in a child
// under a time limit, as the user nobody for a file that only root may read.
QByteArray runOn(const QString& kind, const std::function<std::string(const QString&)>& body)
{
    const QTemporaryDir dir;
    const QString path = make(dir, kind);
    if (path.isEmpty()) {
        return "not made: " + kind.toUtf8();
    }
    const bool asNobody = kind == "a file this user may not read";
    if (asNobody && ::geteuid() != 0) {
        return "skip: only root can become another user";
    }
    if (asNobody) {
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    }
    const test::ChildRun run = test::runInChild({asNobody, dir.path(), 10}, [&] { return body(path); });
    if (!run.skipped.isEmpty()) {
        return "skip: " + run.skipped.toUtf8();
    }
    return run.timedOut ? "timed out: the open waited" : run.output;
}

} // namespace

class TestRegularFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatStandsAtThePath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<files::FileUse>("use");
        QTest::addColumn<QByteArray>("opened");
        const auto row = [](const char* kind, files::FileUse use, const char* useName, const char* opened) {
            QTest::addRow("%s, %s", kind, useName) << kind << use << QByteArray(opened);
        };
        for (const auto& [use, name] :
             {std::pair{files::FileUse::Read, "read"}, std::pair{files::FileUse::Append, "append"},
              std::pair{files::FileUse::Write, "write"}}) {
            row("a plain file", use, name, "opened, not inherited, 5 bytes");
            row("a folder", use, name, "a folder");
            row("a FIFO", use, name, "not a file");
            row("a link to a FIFO", use, name, "not a file");
            row("a link to a plain file", use, name, "opened, not inherited, 5 bytes");
            row("a cycle of links", use, name, "system error ELOOP");
            row("a path below a file", use, name, "missing ENOTDIR");
        }
        row("nothing", files::FileUse::Read, "read", "missing ENOENT");
        row("nothing", files::FileUse::Write, "write", "missing ENOENT");
        row("nothing", files::FileUse::Append, "append", "opened, not inherited, 0 bytes, made empty");
        row("a link to nothing", files::FileUse::Read, "read", "missing ENOENT");
        row("a device", files::FileUse::Read, "read", "not a file");
        row("a device", files::FileUse::Write, "write", "not a file");
        // The mode binds root too.
        row("a file of mode 0444", files::FileUse::Read, "read", "opened, not inherited, 5 bytes");
        row("a file of mode 0444", files::FileUse::Append, "append", "read-only");
        row("a file of mode 0444", files::FileUse::Write, "write", "read-only");
        row("a file this user may not read", files::FileUse::Read, "read", "system error EACCES");
        row("a file this user may not read", files::FileUse::Append, "append", "read-only");
    }
    void whatStandsAtThePath()
    {
        QFETCH(QString, kind);
        QFETCH(files::FileUse, use);
        QFETCH(QByteArray, opened);
        // The folder goes with the child's run: the child itself says that
        // an append made the file, empty.
        const QByteArray said = runOn(kind, [&](const QString& path) {
            const files::RegularFile file(test::fsPath(path), use);
            const bool made = kind == "nothing" && use == files::FileUse::Append;
            return described(file, path) + (made && test::readFile(path).isEmpty() ? ", made empty" : "");
        });
        if (said.startsWith("skip: ")) {
            QSKIP(said.constData());
        }
        QCOMPARE(said, opened);
    }

    // A FIFO put in the file's place between the look at its type and the
    // open: a read would wait for a writer, a write for a reader, but the
    // open does not wait, and what it opened is checked.
    void aFifoSwappedInNeverBlocks_data()
    {
        QTest::addColumn<files::FileUse>("use");
        QTest::newRow("read") << files::FileUse::Read;
        QTest::newRow("write") << files::FileUse::Write;
        QTest::newRow("append") << files::FileUse::Append;
    }
    void aFifoSwappedInNeverBlocks()
    {
        QFETCH(files::FileUse, use);
        const QByteArray said = runOn("nothing", [&](const QString& at) {
            const QByteArray path = QFile::encodeName(at);
            const QByteArray fifo = path + ".fifo";
            const QByteArray plain = path + ".plain";
            std::atomic<bool> done = false;
            std::thread swapper([&] {
                while (!done) {
                    ::mkfifo(fifo.constData(), 0600);
                    ::rename(fifo.constData(), path.constData());
                    ::close(::open(plain.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
                    ::rename(plain.constData(), path.constData());
                }
            });
            int opened = 0;
            int refused = 0;
            while (opened == 0 || refused == 0 || opened + refused < 20000) {
                const files::RegularFile file(path.constData(), use);
                (file.isOpen() ? opened : refused) += 1;
            }
            done = true;
            swapper.join();
            return std::string("done");
        });
        QCOMPARE(said, QByteArray("done"));
    }

    // A file that must stay open beyond the object, as a loaded library does.
    void aReleasedDescriptorStaysOpen()
    {
        const QTemporaryDir dir;
        const QString path = make(dir, "a plain file");
        int descriptor = -1;
        {
            files::RegularFile file(test::fsPath(path), files::FileUse::Read);
            QVERIFY(file.isOpen());
            descriptor = file.release();
            QVERIFY(!file.isOpen());
        }
        std::array<char, 8> bytes{};
        QCOMPARE(::read(descriptor, bytes.data(), bytes.size()), ssize_t{5});
        QCOMPARE(QByteArray(bytes.data(), 5), kText);
        QCOMPARE(::close(descriptor), 0);
    }

    // A whole read: what its callers are told, and a file longer than the
    // limit cut to it.
    void wholeReads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("a plain file") << "a plain file" << 5 << QByteArray("read 12345");
        QTest::newRow("longer than the limit") << "a plain file" << 3 << QByteArray("read 123, cut");
        QTest::newRow("nothing") << "nothing" << 5 << QByteArray("missing");
        QTest::newRow("a cycle of links, which leads nowhere") << "a cycle of links" << 5 << QByteArray("missing");
        QTest::newRow("a folder") << "a folder" << 5 << QByteArray("not a file");
        QTest::newRow("a FIFO") << "a FIFO" << 5 << QByteArray("not a file");
        QTest::newRow("a device") << "a device" << 5 << QByteArray("not a file");
        QTest::newRow("a file this user may not read")
            << "a file this user may not read" << 5 << QByteArray("unreadable EACCES");
    }
    void wholeReads()
    {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(QByteArray, read);
        const QByteArray said = runOn(kind, [&](const QString& path) -> std::string {
            const files::FileRead got = files::readRegularFile(test::fsPath(path), static_cast<std::size_t>(limit));
            switch (got.outcome) {
            case files::FileOutcome::Read: return "read " + got.bytes + (got.cut ? ", cut" : "");
            case files::FileOutcome::Missing: return "missing";
            case files::FileOutcome::NotAFile: return "not a file";
            case files::FileOutcome::Unreadable: return "unreadable" + errorName(got.error);
            }
            return "?";
        });
        if (said.startsWith("skip: ")) {
            QSKIP(said.constData());
        }
        QCOMPARE(said, read);
    }
};

QTEST_APPLESS_MAIN(TestRegularFile)
#include "test_regular_file.moc"
