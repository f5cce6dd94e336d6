#pragma once
// The windows of the "Сервис" menu as their tests open them: a main window
// over the data beside the program, its reading log in the test's own
// folder, the tool windows linked in where the program loads them from their
// library, each opened by its «Сервис» key from the active main window.
// A test class derives from it (`private quorbel::test::ToolWindowFixture`),
// calls start() and finish() from its init() and cleanup(), and runs with
// runToolWindowTest().

#include "support/window_controls.h"
#include "support/window_fixture.h"
#include "tools/combine_window.h"
#include "tools/details_window.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#ifndef QUORBEL_PROGRAM_DIR
#error "QUORBEL_PROGRAM_DIR names the build's program folder, where the data files lie"
#endif

namespace quorbel::test {

class ToolWindowFixture : public WindowFixture {
protected:
    tools::ToolWindows* m_tools = nullptr; // owned by the form, once built

    [[nodiscard]] QString logPath() const { return filePath("share/readings.log"); }

    // A new main window shown, keeping its log in `logFile`; none when empty.
    void open(const QString& logFile)
    {
        openWindow(QUORBEL_PROGRAM_DIR "/data");
        m_tools = nullptr;
        // The program loads them from their library; here they are linked in.
        m_form->setToolsFactory([this](ui::ToolHost& host) { return m_tools = new tools::ToolWindows(host); });
        if (!logFile.isEmpty()) {
            m_form->setLogFile(logFile);
        }
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void start() { open(logPath()); }
    // Closes the windows and leaves no log or settings file for the next case.
    void finish()
    {
        m_form.reset();
        // Whatever a case left in the log's place, a folder or a read-only file too.
        QFile::setPermissions(logPath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(logPath()).removeRecursively();
        QFile::remove(logPath());
        QFile::remove(settingsPath());
    }

    void read(const QString& count, const Picks& picks) const { readByMouse(m_form.get(), count, picks); }
    // Starts again with a check stored in the settings: "1" E12, "3" E48.
    void startWithCheck(const QByteArray& mode)
    {
        m_form.reset();
        QFile settings(settingsPath());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(mode + "\r\n#TRUE#\r\n");
        settings.close();
        open(logPath());
    }
    void checkE12() { startWithCheck("1"); }
    // Typed into a field: every keystroke's change at once.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->insert(text);
    }

    // The window a «Сервис» key opens from the main window.
    template <typename W> W* shortcut(Qt::Key key, W* (tools::ToolWindows::*which)() const)
    {
        m_form->activateWindow();
        (void)QTest::qWaitForWindowActive(m_form.get()); // the menu's keys work in the active window
        QTest::keyClick(m_form.get(), key, Qt::ControlModifier);
        W* window = m_tools != nullptr ? (m_tools->*which)() : nullptr;
        if (window == nullptr) {
            qFatal("the shortcut opened no window");
        }
        return window;
    }
    tools::DetailsWindow* details() { return shortcut(Qt::Key_D, &tools::ToolWindows::details); }
    tools::ReadingsWindow* readings() { return shortcut(Qt::Key_R, &tools::ToolWindows::readings); }
    tools::MarkingWindow* marking() { return shortcut(Qt::Key_M, &tools::ToolWindows::marking); }
    tools::LogWindow* log() { return shortcut(Qt::Key_L, &tools::ToolWindows::log); }
    tools::CombineWindow* combine() { return shortcut(Qt::Key_J, &tools::ToolWindows::combine); }
};

// Runs the test class `Test` as the tool windows' tests run: with the
// decimal comma of the Russian locale the program is made for, and with
// the windows' places kept in a folder of the run's own.
template <class Test> int runToolWindowTest(int argc, char* argv[])
{
    qputenv("LC_ALL", "ru_RU.UTF-8");
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace quorbel::test
