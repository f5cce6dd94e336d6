// The one loader of the program's libraries, against what a broken install or
// hostile surroundings put in a library's place: a file cut short, a FIFO, a
// folder, a library with a symbol no library defines, another program's
// library, and a program folder whose name is not UTF-8. Each load runs in a
// child process with a time limit, so that a crash or a hang fails the case
// instead of the suite. Then the main window meets a broken tool-windows
// library and goes on.
#include "app/loader.h"
#include "support/child_run.h"
#include "tools/tool_host.h"
#include "ui/form1.h"
#include "ui/tools_loading.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

using namespace quorbel;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTools = "libquorbel_tools.so";

// The loader over a scratch copy of the program.
class ScratchLoader final : public app::PartLoader {
public:
    explicit ScratchLoader(fs::path folder) : m_folder(std::move(folder)) {}
    app::Loaded load(const char* fileName) override { return app::loadFrom(m_folder, fileName); }

private:
    fs::path m_folder;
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

// Loads the tool windows' library of the program in `folder` in a child
// process: "loaded" when it gave the tool windows' plugin, else the reason.
QString loadInChild(const fs::path& folder)
{
    const test::ChildRun run = test::runInChild({.seconds = 10}, [&] {
        ScratchLoader loader(folder);
        QString failure;
        const auto* tools = app::loadPart<ui::ToolsPlugin>(loader, kTools, failure);
        return (tools != nullptr ? QStringLiteral("loaded") : failure).toStdString();
    });
    return run.skipped.isEmpty() ? QString::fromUtf8(run.output) : run.skipped;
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
        QTest::addColumn<QString>("expected");
        const QString broken = "Часть программы %1 повреждена или не закончена; она не загружена.";
        const QString notAFile = "Часть программы %1 — не обычный файл; она не загружена.";
        QTest::newRow("the library beside the program") << "the tool windows' library" << false << "loaded";
        QTest::newRow("the library in the installed folder") << "the tool windows' library" << true << "loaded";
        QTest::newRow("cut short") << "the library cut short" << false << broken;
        QTest::newRow("cut short, installed") << "the library cut short" << true << broken;
        QTest::newRow("only its first bytes") << "the library's first bytes" << false << broken;
        QTest::newRow("an empty file") << "an empty file" << false << broken;
        QTest::newRow("a text file") << "a text file" << false << broken;
        QTest::newRow("a FIFO") << "a FIFO" << false << notAFile;
        QTest::newRow("a FIFO, installed") << "a FIFO" << true << notAFile;
        QTest::newRow("a folder") << "a folder" << false << notAFile;
        QTest::newRow("an undefined symbol")
            << "a symbol no library defines" << false
            << "Часть программы %1 не загружена: она повреждена или собрана для другой версии Qt или системы.";
        QTest::newRow("no plugin entry") << "a library without a plugin" << false
                                         << "Файл %1 — не часть этой программы.";
        QTest::newRow("another part's plugin")
            << "the window library" << false << "«libquorbel_tools.so» — не та часть программы или другой её версии.";
    }
    void whatLiesInTheLibrarysPlace()
    {
        QFETCH(QString, kind);
        QFETCH(bool, installed);
        QFETCH(QString, expected);
        QTemporaryDir scratch(m_root.filePath("Программа XXXXXX"));
        QVERIFY(scratch.isValid());
        const fs::path top = scratch.path().toStdString();
        const fs::path program = top / "bin";
        const fs::path libraries = top / "lib" / "quorbel";
        QVERIFY(fs::create_directories(program) && fs::create_directories(libraries));
        const fs::path path = (installed ? libraries : program) / kTools;
        QVERIFY(place(kind, path));
        QCOMPARE(loadInChild(program), expected.contains("%1") ? expected.arg(shown(path)) : expected);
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
    void theMainWindowOutlivesABrokenToolsLibrary()
    {
        const fs::path program = m_root.filePath("окно").toStdString();
        QVERIFY(fs::create_directory(program));
        const fs::path path = program / kTools;
        QVERIFY(place("the library cut short", path));
        ScratchLoader loader(program);
        ui::Form1 form(fs::path(QUORBEL_PROGRAM_DIR "/data"),
                       SettingsLocation{m_root.filePath("data.qbx").toStdString(), {}});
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
        const QString said = "Окна меню «Сервис» не загружены. Часть программы " + shown(path) +
                             " повреждена или не закончена; она не загружена.";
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
