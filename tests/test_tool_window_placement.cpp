// Where the windows of the "Сервис" menu open and how they are kept: windows
// of their own, which the main window can be brought in front of; beside the
// main window and not over each other; back where the user left them after a
// restart, moved onto the screen; the main window moved onto a short screen.
// The file the places are kept in is read and written safely. Run on an
// offscreen screen 1366 × 600 whose windows have frames.
#include "support/temp_files.h"
#include "support/window_controls.h"
#include "tools/combine_window.h"
#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>

using namespace quorbel;
using quorbel::ui::Form1;

namespace {

constexpr QRect kScreen(0, 0, 1366, 600);

QString windowsFile()
{
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + "/" + QCoreApplication::applicationName() +
           "/windows.ini";
}

// The file as earlier versions wrote it, through QSettings.
QByteArray placesText(const QPoint& pos, const QSize& size)
{
    return "[DetailsWindow]\npos=@Point(" + QByteArray::number(pos.x()) + " " + QByteArray::number(pos.y()) +
           ")\nsize=@Size(" + QByteArray::number(size.width()) + " " + QByteArray::number(size.height()) + ")\n";
}

QByteArray text(const QRect& r)
{
    return QByteArray::number(r.x()) + "," + QByteArray::number(r.y()) + " " + QByteArray::number(r.width()) + "x" +
           QByteArray::number(r.height());
}

} // namespace

class TestToolWindowPlacement : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Form1> m_form;
    tools::ToolWindows* m_tools = nullptr; // owned by the form, once built

    void start()
    {
        m_form = std::make_unique<Form1>(std::filesystem::path(QUORBEL_PROGRAM_DIR "/data"),
                                         settings::SettingsLocation{m_dir.filePath("data.qbx").toStdString(), {}});
        m_tools = nullptr;
        m_form->setToolsFactory([this](ui::ToolHost& host) { return m_tools = new tools::ToolWindows(host); });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    template <typename W> W* open(Qt::Key key, W* (tools::ToolWindows::*which)() const)
    {
        m_form->activateWindow();
        if (!QTest::qWaitForWindowActive(m_form.get())) {
            qFatal("the main window does not come to the front");
        }
        QTest::keyClick(m_form.get(), key, Qt::ControlModifier);
        W* window = m_tools != nullptr ? (m_tools->*which)() : nullptr;
        if (window == nullptr || !QTest::qWaitForWindowExposed(window)) {
            qFatal("the shortcut opened no window");
        }
        return window;
    }
    tools::DetailsWindow* details() { return open(Qt::Key_D, &tools::ToolWindows::details); }
    tools::ReadingsWindow* readings() { return open(Qt::Key_R, &tools::ToolWindows::readings); }
    tools::MarkingWindow* marking() { return open(Qt::Key_M, &tools::ToolWindows::marking); }
    tools::LogWindow* log() { return open(Qt::Key_L, &tools::ToolWindows::log); }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kScreen); }
    void init()
    {
        QFile::remove(windowsFile());
        start();
    }
    void cleanup() { m_form.reset(); }

    // The main window keeps its start column and moves up just enough for its
    // frame to end at the screen's bottom edge.
    void mainWindowMovedOntoAShortScreen()
    {
        const QRect frame = m_form->frameGeometry();
        QVERIFY2(frame != m_form->geometry(), "the screen gives windows no frame");
        QVERIFY2(kScreen.contains(frame), text(frame));
        QCOMPARE(m_form->geometry().x(), (4305 + 7) / 15);
        QCOMPARE(frame.bottom(), kScreen.bottom());
    }

    // Not transient for the main window, so that the window manager lets a
    // click on the main window bring it in front; built on first use, deleted
    // with the main window.
    void windowsOfTheirOwn()
    {
        const QList<QPointer<QWidget>> windows{details(), readings(), marking(), log()};
        for (const QPointer<QWidget>& window : windows) {
            QVERIFY(window->isWindow());
            QCOMPARE(window->windowType(), Qt::Window);
            QCOMPARE(window->parentWidget(), nullptr);
            QCOMPARE(window->windowHandle()->transientParent(), nullptr);
        }
        m_form.reset();
        for (const QPointer<QWidget>& window : windows) {
            QVERIFY(window.isNull());
        }
    }

    void openBesideAndNotOverEachOther()
    {
        const QRect main = m_form->frameGeometry();
        // Room right of the main window for the value-to-marking window.
        const QRect first = marking()->frameGeometry();
        QVERIFY2(!first.intersects(main), text(first) + " over " + text(main));
        // Level with it, unless it is taller than the screen below the main window's top.
        QVERIFY2(first.top() == main.top() || first.bottom() == kScreen.bottom(), text(first));
        QVERIFY(first.left() > main.right());
        // No room beside it for the details, which cover least of it, and
        // nothing of the window already open.
        const QRect second = details()->frameGeometry();
        QVERIFY2(!second.intersects(first), text(second) + " over " + text(first));
        for (const QRect& frame : {first, second, readings()->frameGeometry(), log()->frameGeometry()}) {
            QVERIFY2(kScreen.contains(frame), text(frame));
        }
    }

    void placeRememberedOverARestart()
    {
        tools::DetailsWindow* window = details();
        window->move(40, 30);
        window->resize(500, 380);
        const QRect left(window->pos(), window->size());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(test::readFile(windowsFile()), placesText({40, 30}, {500, 380}));

        m_form.reset();
        start();
        window = details();
        QCOMPARE(text(QRect(window->pos(), window->size())), text(left));
    }

    void rememberedPlaceMovedOntoTheScreen_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size");
        QTest::newRow("off the right and the bottom, on a screen gone") << QPoint(3000, 2000) << QSize(500, 380);
        QTest::newRow("off the top and the left") << QPoint(-300, -100) << QSize(500, 380);
        QTest::newRow("larger than the screen") << QPoint(100, 100) << QSize(2000, 900);
        QTest::newRow("2³¹ − 1 wide and high, far off the top left") << QPoint(-2251, -2491) << QSize(INT_MAX, INT_MAX);
        QTest::newRow("2³¹ − 1 off the bottom right") << QPoint(INT_MAX, INT_MAX) << QSize(500, 380);
    }

    void rememberedPlaceMovedOntoTheScreen()
    {
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QDir().mkpath(QFileInfo(windowsFile()).absolutePath());
        test::writeFile(windowsFile(), placesText(pos, size));
        tools::DetailsWindow* window = details();
        const QRect frame = window->frameGeometry();
        QVERIFY2(kScreen.contains(frame), text(frame));
        const qint64 margins = frame.width() - window->width();
        QCOMPARE(frame.width(), std::min<qint64>(size.width() + margins, kScreen.width()));
        QVERIFY2(window->width() <= kScreen.width() && window->height() <= kScreen.height(), text(window->geometry()));
    }

    // What stands in the file's place is never waited on, written through or
    // made writable: a FIFO, a link to one, a link to a file of the user's,
    // a folder, a file of mode 0444 (which binds root too). The window opens
    // all the same.
    void placesFileThatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link to fifo";
        QTest::newRow("a link to a file of the user's") << "link to file";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a file of mode 0444") << "read-only";
    }
    void placesFileThatIsNoPlainFile()
    {
        QFETCH(QString, kind);
        m_form.reset();
        const QString path = windowsFile();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QTemporaryDir elsewhere;
        const QString fifo = kind.endsWith("fifo") ? (kind == "fifo" ? path : elsewhere.filePath("fifo")) : QString();
        const QString victim = elsewhere.filePath("victim.txt");
        const QByteArray victimText = "the user's own notes\n";
        const QByteArray readOnlyText = placesText({60, 50}, {420, 300});
        if (!fifo.isEmpty()) {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        }
        if (kind.startsWith("link")) {
            test::writeFile(victim, victimText);
            QVERIFY(QFile::link(kind == "link to fifo" ? fifo : victim, path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "read-only") {
            test::writeFile(path, readOnlyText);
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const auto cleanUp = qScopeGuard([&] {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            if (!QFile::remove(path)) {
                QDir().rmdir(path);
            }
        });
        // A read that waits on the FIFO ends the test here instead of hanging it.
        ::alarm(20);
        start();
        tools::DetailsWindow* window = details();
        window->move(200, 120);
        QTest::keyClick(window, Qt::Key_Escape);
        ::alarm(0);
        QVERIFY(!window->isVisible());

        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        if (kind == "fifo") {
            QVERIFY(S_ISFIFO(status.st_mode));
        } else if (kind.startsWith("link")) {
            QVERIFY(S_ISLNK(status.st_mode));
            QCOMPARE(test::readFile(victim), victimText);
        } else if (kind == "folder") {
            QVERIFY(S_ISDIR(status.st_mode));
        } else {
            QCOMPARE(status.st_mode & 07777, 0444U);
            QCOMPARE(test::readFile(path), readOnlyText);
        }
    }

    // Windows the user left over one another open again as they were left,
    // each at its place, however many are open.
    void placesLeftTogetherKeptTogether()
    {
        m_form.reset();
        const QList<std::pair<QByteArray, QRect>> left{{"MarkingWindow", {300, 20, 500, 520}},
                                                       {"CombineWindow", {420, 60, 460, 500}},
                                                       {"LogWindow", {200, 120, 980, 440}}};
        QByteArray file;
        for (const auto& [name, place] : left) {
            file += "[" + name + "]\npos=@Point(" + QByteArray::number(place.x()) + " " +
                    QByteArray::number(place.y()) + ")\nsize=@Size(" + QByteArray::number(place.width()) + " " +
                    QByteArray::number(place.height()) + ")\n";
        }
        QDir().mkpath(QFileInfo(windowsFile()).absolutePath());
        test::writeFile(windowsFile(), file);
        start();
        const QList<QWidget*> windows{marking(), open(Qt::Key_J, &tools::ToolWindows::combine), log()};
        for (qsizetype i = 0; i < windows.size(); ++i) {
            QCOMPARE(text(QRect(windows[i]->pos(), windows[i]->size())), text(left[i].second));
            QVERIFY2(kScreen.contains(windows[i]->frameGeometry()), text(windows[i]->frameGeometry()));
        }
        // Closed and opened again, each keeps its place among the others.
        QTest::keyClick(windows[1], Qt::Key_Escape);
        QCOMPARE(text(QRect(open(Qt::Key_J, &tools::ToolWindows::combine)->pos(), windows[1]->size())),
                 text(left[1].second));
    }

    // A window opens wholly on the screen at the size it shows at: a place
    // left smaller than its contents allow, at the screen's foot, is moved
    // up by the height the window takes.
    void placedAtTheSizeItShowsAt()
    {
        m_form.reset();
        QDir().mkpath(QFileInfo(windowsFile()).absolutePath());
        test::writeFile(windowsFile(), "[MarkingWindow]\npos=@Point(700 450)\nsize=@Size(120 100)\n");
        start();
        tools::MarkingWindow* window = marking();
        QVERIFY(window->height() > 100);
        QVERIFY2(kScreen.contains(window->frameGeometry()), text(window->frameGeometry()));
        QCOMPARE(window->frameGeometry().bottom(), kScreen.bottom());
        QCOMPARE(window->size(), window->minimumSize().expandedTo(QSize(120, 100)));
    }

    // Another window lies where the details were left: they open clear of it.
    void rememberedPlaceTakenByAnotherWindow()
    {
        tools::DetailsWindow* window = details();
        window->move(700, 20);
        QTest::keyClick(window, Qt::Key_Escape);
        tools::MarkingWindow* other = marking();
        other->move(800, 100);
        QTRY_COMPARE(other->pos(), QPoint(800, 100));
        const QRect frame = details()->frameGeometry();
        QVERIFY2(!frame.intersects(other->frameGeometry()), text(frame) + " over " + text(other->frameGeometry()));
        QVERIFY2(kScreen.contains(frame), text(frame));
    }
};

int main(int argc, char* argv[])
{
    // A screen of a known size whose windows get frames, and a data folder of
    // the test's own for the file the windows remember their places in.
    const QTemporaryDir data;
    QFile config(data.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly) || config.write(R"({"windowFrameMargins": true,
                         "screens": [{"name": "short", "x": 0, "y": 0, "width": 1366, "height": 600,
                                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        return 2;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QApplication app(argc, argv);
    TestToolWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_tool_window_placement.moc"
