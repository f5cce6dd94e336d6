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
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

using namespace quorbel;
using quorbel::ui::Form1;
using quorbel::ui::locateSettings;
using quorbel::ui::writeSettings;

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
        const std::filesystem::path data = dataFolder(programFolder());
        const SettingsLocation location = locateSettings(programFolder());
        QCOMPARE(QString::fromStdU16String(location.settingsFile.u16string()), m_programFolder + "/data/data.qbx");

        const SettingsRead shipped = readStartupSettings(location);
        QCOMPARE(int(shipped.outcome), int(ReadOutcome::Ok));
        QCOMPARE(shipped.settings, (StoredSettings{0, true}));

        const SettingsWrite write = writeSettings(location, 2, false);
        QVERIFY2(write.saved, write.failure.c_str());
        QFile file(m_programFolder + "/data/data.qbx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("2\r\n#FALSE#\r\n"));
        QCOMPARE(readStartupSettings(location).settings, (StoredSettings{2, false}));
        QCOMPARE(QDir(m_programFolder + "/data").entryList(QDir::Files).size(), 4); // no temporary file left
    }

    // The window itself: its series check finds the file there, and OK in the
    // options saves beside the program, where the next start reads it back.
    void windowChecksAndSavesThere()
    {
        const std::filesystem::path data = dataFolder(programFolder());
        const SettingsLocation location = locateSettings(programFolder());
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
