// The program in a folder whose path holds Cyrillic letters and blanks: the
// program and its data files are copied there, and from there it finds its
// series files, keeps its settings and reads them back, and starts.
#include "files/data_folder.h"
#include "settings/settings_file.h"
#include "support/window_controls.h"
#include "ui/form1.h"
#include "ui/frm_option.h"
#include "ui/settings_store.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using namespace quorbel;
using quorbel::ui::Form1;
using quorbel::ui::locateSettings;
using quorbel::ui::writeSettings;

namespace {

struct Ended {
    bool signalled = false; // still running when the alarm came: a window
    int status = -1;
    QByteArray out;
    QByteArray err;
};

QByteArray readAll(int fd)
{
    QByteArray bytes;
    std::array<char, 4096> chunk{};
    ssize_t count = 0;
    while ((count = ::read(fd, chunk.data(), chunk.size())) > 0) {
        bytes.append(chunk.data(), count);
    }
    ::close(fd);
    return bytes;
}

// Starts the program `program` (an open descriptor: its path may be too long
// to name) in the working folder `work`, and ends it after `seconds` if it is
// still running then.
Ended startByDescriptor(int program, const QByteArray& work, const QList<QByteArray>& arguments, unsigned seconds)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        if (::chdir(work.constData()) != 0) {
            ::_exit(99);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("LANG", "ru_RU.UTF-8", 1);
        std::vector<char*> argv{const_cast<char*>("quorbel")};
        for (const QByteArray& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.constData()));
        }
        argv.push_back(nullptr);
        ::alarm(seconds); // kept across exec
        ::fexecve(program, argv.data(), environ);
        ::_exit(98);
    }
    ::close(out[1]);
    ::close(err[1]);
    Ended ended;
    ended.out = readAll(out[0]);
    ended.err = readAll(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ended.signalled = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

// Writes `bytes` as `name` in the folder `folder`, executable.
bool writeAt(int folder, const char* name, const QByteArray& bytes)
{
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    return ::close(fd) == 0 && written;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_programFolder;

    // The folder as main() hands it on: QCoreApplication::applicationDirPath()
    // through UTF-16.
    [[nodiscard]] std::filesystem::path programFolder() const { return m_programFolder.toStdU16String(); }

private Q_SLOTS:
    // Each test gets a fresh copy of the program with its shipped files, so
    // that none depends on what another left behind.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_programFolder = m_root->filePath("Папка с пробелами/Quorbel тест");
        QVERIFY(QDir().mkpath(m_programFolder + "/data"));
        const QDir built(QUORBEL_PROGRAM_DIR);
        // The program and the window library it loads from beside itself.
        for (const QString name : {"quorbel", "libquorbel_gui.so"}) {
            QVERIFY(QFile::copy(built.filePath(name), m_programFolder + "/" + name));
        }
        for (const QString& name : QDir(built.filePath("data")).entryList({"*.qbx"}, QDir::Files)) {
            QVERIFY(QFile::copy(built.filePath("data/" + name), m_programFolder + "/data/" + name));
        }
        QCOMPARE(QDir(m_programFolder + "/data").entryList({"*.qbx"}, QDir::Files).size(), 4);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root->filePath("Настройки пользователя")));
    }
    void cleanup() { m_root.reset(); }

    void settingsAreKeptBesideTheProgram()
    {
        const std::filesystem::path data = files::dataFolder(programFolder());
        const settings::SettingsLocation location = locateSettings(programFolder());
        QCOMPARE(QString::fromStdU16String(location.settingsFile.u16string()), m_programFolder + "/data/data.qbx");

        const settings::SettingsRead shipped = readStartupSettings(location);
        QCOMPARE(int(shipped.outcome), int(settings::ReadOutcome::Ok));
        QCOMPARE(shipped.settings, (settings::StoredSettings{0, true}));

        const settings::SettingsWrite write = writeSettings(location, 2, false);
        QVERIFY2(write.saved, write.failure.c_str());
        QFile file(m_programFolder + "/data/data.qbx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("2\r\n#FALSE#\r\n"));
        QCOMPARE(settings::readStartupSettings(location).settings, (settings::StoredSettings{2, false}));
        QCOMPARE(QDir(m_programFolder + "/data").entryList(QDir::Files).size(), 4); // no temporary file left
    }

    // The window itself: its series check finds the file there, and OK in the
    // options saves beside the program, where the next start reads it back.
    void windowChecksAndSavesThere()
    {
        const std::filesystem::path data = files::dataFolder(programFolder());
        const settings::SettingsLocation location = locateSettings(programFolder());
        {
            Form1 form(data, location);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.mnuOptions->trigger();
            QTest::mouseClick(form.options()->findChild<QRadioButton*>("Option4"), Qt::LeftButton);
            QTest::mouseClick(form.options()->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            QCOMPARE(form.findChild<QComboBox*>("Combo1")->currentText(), QString("5")); // E48 lock
            for (const auto& [row, index] : QList<QPair<int, int>>{{1, 4}, {2, 8}, {3, 7}, {4, 2}, {5, 0}}) {
                quorbel::test::clickSwatch(&form, row, index);
            }
            QCOMPARE(form.findChild<QLabel*>("warning")->text(), QString("Номинал соответствует ряду номиналов Е48"));
        }
        QFile file(m_programFolder + "/data/data.qbx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("3\r\n#TRUE#\r\n")); // the clock as shipped

        Form1 again(data, location);
        QVERIFY(again.options()->optionValue(4));
        QVERIFY(!again.findChild<QComboBox*>("Combo1")->isEnabled());
    }

    // A folder named in an old 8-bit encoding, as an old archive unpacks it:
    // not valid UTF-8, so a QString cannot carry its name back.
    void aFolderNameThatIsNotUtf8()
    {
        const QByteArray name = "Архив \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0";
        const QByteArray folder = QFile::encodeName(m_root->path()) + "/" + name;
        const QByteArray data = folder + "/data";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0 && ::mkdir(data.constData(), 0755) == 0);
        QVERIFY(::mkdir((folder + "/web").constData(), 0755) == 0);
        // QTemporaryDir cannot name it either.
        const auto remove = qScopeGuard([&] { std::filesystem::remove_all(folder.toStdString()); });
        const auto copy = [](const QString& from, const QByteArray& to) {
            QFile in(from);
            QVERIFY(in.open(QIODevice::ReadOnly));
            const QByteArray bytes = in.readAll();
            const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, bytes.constData(), bytes.size()), bytes.size());
            ::close(fd);
        };
        copy(QUORBEL_PROGRAM_DIR "/tests/program_folder_probe", folder + "/probe");
        copy(QUORBEL_PROGRAM_DIR "/data/E12.qbx", data + "/E12.qbx");
        const int fd = ::open((data + "/data.qbx").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "1\r\n#FALSE#\r\n", 12), 12);
        ::close(fd);

        // Started by its bytes, which QProcess cannot name either.
        std::FILE* out = ::popen(("'" + folder + "/probe'").constData(), "r");
        QVERIFY(out != nullptr);
        QByteArray output;
        std::array<char, 4096> chunk{};
        while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), out) != nullptr) {
            output += chunk.data();
        }
        QCOMPARE(::pclose(out), 0);
        const QList<QByteArray> lines = output.split('\n');
        QVERIFY2(lines.size() >= 4, output.constData());
        QCOMPARE(QByteArray::fromHex(lines.at(0)), folder);
        QCOMPARE(QString::fromUtf8(lines.at(1)), QString("Номинал соответствует ряду номиналов Е12"));
        QCOMPARE(lines.at(2), QByteArray("1 no clock")); // the shipped defaults found
        QCOMPARE(lines.at(3), "file://" + folder.toPercentEncoding("/") + "/web/index.html");
    }

    // A program folder whose path is longer than the system names (4,095
    // bytes): the command line answers, the window's library is not looked
    // for anywhere, not even where the working folder would lead a relative
    // path, and the program says why.
    void aFolderTooDeepToName()
    {
        const QString work = m_root->filePath("рабочая/bin");
        QVERIFY(QDir().mkpath(work) && QDir().mkpath(m_root->filePath("рабочая/lib/quorbel")));
        const QByteArray gui = fileBytes(QUORBEL_PROGRAM_DIR "/libquorbel_gui.so");
        QVERIFY(QFile::copy(QUORBEL_PROGRAM_DIR "/libquorbel_gui.so", work + "/libquorbel_gui.so"));
        QVERIFY(QFile::copy(QUORBEL_PROGRAM_DIR "/libquorbel_gui.so",
                            m_root->filePath("рабочая/lib/quorbel/libquorbel_gui.so")));

        int folder = ::open(QFile::encodeName(m_root->path()).constData(), O_DIRECTORY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        const std::string level(200, 'd');
        std::size_t depth = 0;
        for (int i = 0; i < 25; ++i, depth += level.size() + 1) {
            QVERIFY(::mkdirat(folder, level.c_str(), 0755) == 0);
            const int deeper = ::openat(folder, level.c_str(), O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = deeper;
            QVERIFY(folder >= 0);
        }
        QVERIFY(depth > 4096);
        const auto removeTree = qScopeGuard([&] {
            QProcess::execute("rm", {"-rf", m_root->filePath(QString::fromStdString(level))});
        });
        QVERIFY(writeAt(folder, "quorbel", fileBytes(QUORBEL_PROGRAM_DIR "/quorbel")));
        QVERIFY(writeAt(folder, "libquorbel_gui.so", gui));
        const int program = ::openat(folder, "quorbel", O_RDONLY);
        ::close(folder);
        QVERIFY(program >= 0);
        const auto closeProgram = qScopeGuard([&] { ::close(program); });

        const Ended line = startByDescriptor(program, QFile::encodeName(work), {"--decode", "red red red"}, 10);
        QCOMPARE(line.status, 0);
        QCOMPARE(line.out, QByteArray("2,2 кОм ±20%\n"));

        const Ended window = startByDescriptor(program, QFile::encodeName(work), {}, 5);
        QVERIFY2(!window.signalled, "a window library was loaded");
        QCOMPARE(window.status, 1);
        // The last line: a sanitizer's build may put its own notes first.
        QCOMPARE(QString::fromUtf8(window.err.trimmed().split('\n').last()),
                 QString("Папка программы не найдена (её путь слишком длинный или система его не сообщает), "
                         "поэтому часть программы libquorbel_gui.so не загружена."));
    }

    // The whole program in a folder whose name is not UTF-8: the window's
    // library is loaded, and the window runs until it is ended.
    void theWindowStartsFromAFolderNameThatIsNotUtf8()
    {
        const QByteArray folder = QFile::encodeName(m_root->path()) + "/Архив \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        const auto remove = qScopeGuard([&] { std::filesystem::remove_all(folder.toStdString()); });
        const int fd = ::open(folder.constData(), O_DIRECTORY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        for (const char* name : {"quorbel", "libquorbel_gui.so", "libquorbel_tools.so"}) {
            QVERIFY(writeAt(fd, name, fileBytes(QStringLiteral(QUORBEL_PROGRAM_DIR "/") + name)));
        }
        ::close(fd);
        const int program = ::open((folder + "/quorbel").constData(), O_RDONLY);
        QVERIFY(program >= 0);
        const Ended window = startByDescriptor(program, folder, {}, 2);
        ::close(program);
        QVERIFY2(window.signalled, window.err.constData());
    }

    void programStartsFromThere()
    {
        QProcess program;
        program.setProgram(m_programFolder + "/quorbel");
        program.setArguments({"-platform", "offscreen"});
        program.setWorkingDirectory(m_root->path());
        program.start();
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        // Still running a second later: it got past start-up.
        QVERIFY2(!program.waitForFinished(1000), program.readAllStandardError().constData());
        program.kill();
        program.waitForFinished();

        QProcess line;
        line.start(m_programFolder + "/quorbel", {"--decode", "желтый фиолетовый красный золотой"});
        QVERIFY(line.waitForFinished());
        QCOMPARE(line.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(line.readAllStandardOutput()).section('\n', 0, 0).section(' ', 1), "кОм ±5%");
    }
};

QTEST_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
