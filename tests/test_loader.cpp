// The one loader of the program's libraries, against what a broken install or
// hostile surroundings put in a library's place: a file cut short, a FIFO, a
// folder, a library with a symbol no library defines, another program's
// library, and a program folder whose name is not UTF-8. Each load runs in a
// child process with a time limit, so that a crash or a hang fails the case
// instead of the suite. Then the main window meets a broken tool-windows
// library and goes on.
#include "app/library_digest.h"
#include "app/loader.h"
#include "support/child_run.h"
#include "ui/form1.h"
#include "ui/tool_host.h"
#include "ui/tools_loading.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace quorbel;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTools = "libquorbel_tools.so";

constexpr const char* kGui = "libquorbel_gui.so";

// The loader over a scratch copy of the program; with `vouched`, each
// library is checked against its own digest, as if the build had recorded
// it, for the checks that follow the digest's.
class ScratchLoader final : public app::PartLoader {
public:
    explicit ScratchLoader(fs::path folder, bool vouched = false) : m_folder(std::move(folder)), m_vouched(vouched) {}
    app::Loaded load(const char* fileName) override
    {
        if (!m_vouched) {
            return app::loadFrom(m_folder, fileName);
        }
        const int fd = ::open((m_folder / fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        const auto digest = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                                ? app::libraryDigest(fd, info.st_size)
                                : std::nullopt;
        if (fd >= 0) {
            ::close(fd);
        }
        return app::loadFrom(m_folder, fileName, digest.value_or(QByteArray()));
    }

private:
    fs::path m_folder;
    bool m_vouched;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `bytes` at `path` by its bytes: a QString cannot name every folder.
bool writeFile(const fs::path& path, const QByteArray& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    return ::close(fd) == 0 && written;
}

// The library with `count` bytes of 0xFF written at `offset`, its size kept.
QByteArray damaged(QByteArray library, qint64 offset, qint64 count = 4096)
{
    library.replace(offset, count, QByteArray(count, '\xff'));
    return library;
}

// Puts `kind` at `path` in the library's place.
bool place(const QString& kind, const fs::path& path)
{
    const QByteArray tools = readAll(QUORBEL_PROGRAM_DIR "/libquorbel_tools.so");
    if (kind == "the tool windows' library") {
        return writeFile(path, tools);
    }
    // Inside its code: what the system maps of the file ends there.
    if (kind == "the library cut short") {
        return writeFile(path, tools.left(qsizetype{64} * 1024));
    }
    if (kind == "the library damaged inside") {
        return writeFile(path, damaged(tools, 100000));
    }
    if (kind == "the library's first bytes") {
        return writeFile(path, tools.left(100));
    }
    if (kind == "an empty file") {
        return writeFile(path, {});
    }
    if (kind == "a text file") {
        return writeFile(path, QByteArray("not a library\n").repeated(100));
    }
    if (kind == "a FIFO") {
        return ::mkfifo(path.c_str(), 0644) == 0;
    }
    if (kind == "a folder") {
        return ::mkdir(path.c_str(), 0755) == 0;
    }
    if (kind == "a symbol no library defines") {
        return writeFile(path, readAll(QUORBEL_FIXTURE_UNDEFINED_SYMBOL));
    }
    if (kind == "a library without a plugin") {
        return writeFile(path, readAll(QUORBEL_FIXTURE_PLAIN_LIBRARY));
    }
    if (kind == "the window library") {
        return writeFile(path, readAll(QUORBEL_PROGRAM_DIR "/libquorbel_gui.so"));
    }
    return kind == "nothing";
}

QString shown(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// Loads the tool windows' library, or with `gui` the window library, of the
// program in `folder` in a child process: "loaded" when it gave its plugin,
// else the reason.
QString loadInChild(const fs::path& folder, bool vouched = false, bool gui = false)
{
    const test::ChildRun run = test::runInChild({.seconds = 10}, [&] {
        ScratchLoader loader(folder, vouched);
        QString failure;
        const bool loaded = gui ? app::loadPart<app::WindowProgram>(loader, kGui, failure) != nullptr
                                : app::loadPart<ui::ToolsPlugin>(loader, kTools, failure) != nullptr;
        return (loaded ? QStringLiteral("loaded") : failure).toStdString();
    });
    return run.skipped.isEmpty() ? QString::fromUtf8(run.output) : run.skipped;
}

// The ranges of the file that the system maps of `library`.
QList<QPair<qint64, qint64>> loadedRanges(const QByteArray& library)
{
    Elf64_Ehdr header{};
    std::memcpy(&header, library.constData(), sizeof header);
    QList<QPair<qint64, qint64>> ranges;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr part{};
        std::memcpy(&part, library.constData() + header.e_phoff + i * sizeof part, sizeof part);
        if (part.p_type == PT_LOAD) {
            ranges.append({qint64(part.p_offset), qint64(part.p_offset + part.p_filesz)});
        }
    }
    return ranges;
}

// Runs a program of the toolchain; false when it failed.
bool runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestLoader : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The tool windows keep their places in the data folder: the test's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath("data home")));
    }

    // A row: what lies in the library's place, beside the program or in the
    // installed library folder, and what the loader says. %1 stands for the
    // library's path.
    void whatLiesInTheLibrarysPlace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("vouched"); // checked against its own digest
        QTest::addColumn<QString>("expected");
        const QString broken = "Часть программы %1 повреждена или не закончена; она не загружена.";
        const QString notAFile = "Часть программы %1 — не обычный файл; она не загружена.";
        const QString notThisBuild = "Часть программы %1 повреждена или не от этой сборки программы; она не загружена.";
        QTest::newRow("the library beside the program") << "the tool windows' library" << false << false << "loaded";
        QTest::newRow("the library in the installed folder")
            << "the tool windows' library" << true << false << "loaded";
        QTest::newRow("cut short") << "the library cut short" << false << false << broken;
        QTest::newRow("cut short, installed") << "the library cut short" << true << false << broken;
        QTest::newRow("only its first bytes") << "the library's first bytes" << false << false << broken;
        QTest::newRow("an empty file") << "an empty file" << false << false << broken;
        QTest::newRow("a text file") << "a text file" << false << false << broken;
        QTest::newRow("a FIFO") << "a FIFO" << false << false << notAFile;
        QTest::newRow("a FIFO, installed") << "a FIFO" << true << false << notAFile;
        QTest::newRow("a folder") << "a folder" << false << false << notAFile;
        QTest::newRow("another program's library") << "a library without a plugin" << false << false << notThisBuild;
        QTest::newRow("the other part") << "the window library" << false << false << notThisBuild;
        // A library the digest vouches for still meets the checks after it.
        QTest::newRow("an undefined symbol, vouched for")
            << "a symbol no library defines" << false << true
            << "Часть программы %1 не загружена: она повреждена или собрана для другой версии Qt или системы.";
        QTest::newRow("no plugin entry, vouched for")
            << "a library without a plugin" << false << true << "Файл %1 — не часть этой программы.";
        QTest::newRow("another part's plugin, vouched for")
            << "the window library" << false << true
            << "«libquorbel_tools.so» — не та часть программы или другой её версии.";
    }
    void whatLiesInTheLibrarysPlace()
    {
        QFETCH(QString, kind);
        QFETCH(bool, installed);
        QFETCH(bool, vouched);
        QFETCH(QString, expected);
        QTemporaryDir scratch(m_root.filePath("Программа XXXXXX"));
        QVERIFY(scratch.isValid());
        const fs::path top = scratch.path().toStdString();
        const fs::path program = top / "bin";
        const fs::path libraries = top / "lib" / "quorbel";
        QVERIFY(fs::create_directories(program) && fs::create_directories(libraries));
        const fs::path path = (installed ? libraries : program) / kTools;
        QVERIFY(place(kind, path));
        QCOMPARE(loadInChild(program, vouched), expected.contains("%1") ? expected.arg(shown(path)) : expected);
    }

    // Either library damaged inside, its size kept, is refused before any of
    // its code runs (it crashed the program with SIGSEGV or SIGILL); stripped
    // as an install or a package build strips it, it loads. Damage where
    // only stripping writes, which the system never reads, is no harm.
    void aLibraryDamagedInsideOrStripped_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        const QString refused = "Часть программы %1 повреждена или не от этой сборки программы; она не загружена.";
        for (const char* library : {kTools, kGui}) {
            const QString name = QString::fromLatin1(library);
            QTest::addRow("%s, 4096 bytes of 0xFF at 1000", library) << name << "0xFF at 1000" << refused;
            QTest::addRow("%s, 4096 bytes of 0xFF at 100000", library) << name << "0xFF at 100000" << refused;
            QTest::addRow("%s, one byte changed in its last segment", library) << name << "last byte" << refused;
            QTest::addRow("%s, stripped as cmake --install --strip does", library) << name << "strip"
                                                                                   << "loaded";
            QTest::addRow("%s, stripped as a Debian package build does", library) << name << "package strip"
                                                                                  << "loaded";
            QTest::addRow("%s, damage in its symbols only", library) << name << "0xFF in the symbols"
                                                                     << "loaded";
        }
    }
    void aLibraryDamagedInsideOrStripped()
    {
        QFETCH(QString, library);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        QTemporaryDir scratch(m_root.filePath("Программа XXXXXX"));
        QVERIFY(scratch.isValid());
        const fs::path program = scratch.path().toStdString();
        const fs::path path = program / library.toStdString();
        QByteArray bytes = readAll(QUORBEL_PROGRAM_DIR "/" + library);
        QVERIFY(bytes.size() > 200000);
        const QList<QPair<qint64, qint64>> loaded = loadedRanges(bytes);
        if (change.startsWith("0xFF at")) {
            bytes = damaged(bytes, change.mid(8).toLongLong());
        } else if (change == "last byte") {
            const qint64 at = loaded.back().second - 1;
            bytes[at] = static_cast<char>(bytes[at] ^ 1);
        } else if (change == "0xFF in the symbols") {
            // The 4096 bytes before the section table: the names of the symbols.
            Elf64_Ehdr header{};
            std::memcpy(&header, bytes.constData(), sizeof header);
            const qint64 end = qint64(header.e_shoff);
            if (std::ranges::any_of(loaded, [&](const auto& range) { return range.second > end - 4096; })) {
                QSKIP("no symbols past the loaded parts in this build");
            }
            bytes = damaged(bytes, end - 4096);
        }
        QVERIFY(writeFile(path, bytes));
        if (change == "strip") {
            QVERIFY(runTool("strip", {shown(path)}));
        } else if (change == "package strip") {
            // What dh_strip does to a shared library, then links it to its debug file.
            const QString debug = shown(program / "debug");
            QVERIFY(runTool("objcopy", {"--only-keep-debug", shown(path), debug}));
            QVERIFY(runTool("strip",
                            {"--remove-section=.comment", "--remove-section=.note", "--strip-unneeded", shown(path)}));
            QVERIFY(runTool("objcopy", {"--add-gnu-debuglink=" + debug, shown(path)}));
        }
        if (change.contains("strip")) {
            QVERIFY2(readAll(shown(path)) != bytes, "the tool changed nothing");
        }
        QCOMPARE(loadInChild(program, false, library == kGui),
                 expected.contains("%1") ? expected.arg(shown(path)) : expected);
    }

    // Neither beside the program nor installed: both places are named.
    void aMissingLibraryNamesBothPlaces()
    {
        const fs::path program = m_root.filePath("без библиотек/bin").toStdString();
        QVERIFY(fs::create_directories(program));
        const QString expected = QString("Не найдена часть программы libquorbel_tools.so: её нет ни в папке "
                                         "программы %1, ни в папке её библиотек %2.")
                                     .arg(shown(program), shown((program / "../lib/quorbel").lexically_normal()));
        QCOMPARE(loadInChild(program), expected);
    }

    // Without a program folder nothing is loaded, not even by a path the
    // working directory would complete.
    void noProgramFolderLoadsNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("none") << QString();
        QTest::newRow("a relative one") << "bin";
    }
    void noProgramFolderLoadsNothing()
    {
        QFETCH(QString, folder);
        const QString work = m_root.filePath("рабочая папка");
        QVERIFY(QDir().mkpath(work + "/bin") && QDir().mkpath(work + "/lib/quorbel"));
        QVERIFY(place("the tool windows' library", (work + "/bin/" + kTools).toStdString()));
        QVERIFY(place("the tool windows' library", (work + "/lib/quorbel/" + kTools).toStdString()));
        QVERIFY(place("the tool windows' library", (work + "/" + kTools).toStdString()));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work));
        const QString said = loadInChild(folder.toStdString());
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(said, QString("Папка программы не найдена (её путь слишком длинный или система его не сообщает), "
                               "поэтому часть программы libquorbel_tools.so не загружена."));
    }

    // A folder named in an old 8-bit encoding: not valid UTF-8, so no QString
    // names it; the library in it loads all the same.
    void aFolderNameThatIsNotUtf8()
    {
        const fs::path program =
            fs::path(m_root.path().toStdString()) / std::string("Архив \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0");
        QVERIFY(fs::create_directory(program));
        // QTemporaryDir cannot name it either.
        const auto remove = qScopeGuard([&] { fs::remove_all(program); });
        QVERIFY(place("the tool windows' library", program / kTools));
        QCOMPARE(loadInChild(program), QString("loaded"));
    }

    // A broken tool-windows library: each use of the menu says why in a
    // message box and the main window goes on; once the library is whole
    // again, the same menu opens the window.
    void theMainWindowOutlivesABrokenToolsLibrary_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("cut short") << "the library cut short"
                                   << "повреждена или не закончена";
        QTest::newRow("damaged inside") << "the library damaged inside"
                                        << "повреждена или не от этой сборки программы";
    }
    void theMainWindowOutlivesABrokenToolsLibrary()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir scratch(m_root.filePath("окно XXXXXX"));
        QVERIFY(scratch.isValid());
        const fs::path program = scratch.path().toStdString();
        const fs::path path = program / kTools;
        QVERIFY(place(kind, path));
        ScratchLoader loader(program);
        ui::Form1 form(fs::path(QUORBEL_PROGRAM_DIR "/data"),
                       settings::SettingsLocation{m_root.filePath("data.qbx").toStdString(), {}});
        form.setToolsFactory(ui::toolsFromLibrary(loader));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const auto triggerAndRead = [&] {
            QString text;
            QTimer::singleShot(0, this, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    text = box->text();
                    box->accept();
                }
            });
            form.mnuLog->trigger();
            return text;
        };
        const QString said =
            "Окна меню «Сервис» не загружены. Часть программы " + shown(path) + " " + why + "; она не загружена.";
        QCOMPARE(triggerAndRead(), said);
        QVERIFY(form.isVisible());
        QVERIFY(form.mnuLog->isEnabled());
        QCOMPARE(triggerAndRead(), said);

        QVERIFY(fs::remove(path));
        QVERIFY(place("the tool windows' library", path));
        QCOMPARE(triggerAndRead(), QString());
        QVERIFY(form.tools() != nullptr);
        // A tool window is a top-level window of its own, not the main window's child.
        const auto logWindow = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto found = std::ranges::find_if(
                windows, [](const QWidget* w) { return w->objectName() == QLatin1String("LogWindow"); });
            return found == windows.end() ? nullptr : *found;
        };
        QTRY_VERIFY(logWindow() != nullptr);
        QVERIFY(logWindow()->isVisible());
    }
};

QTEST_MAIN(TestLoader)
#include "test_loader.moc"
