#pragma once
// What the tool-window benchmarks share: a main window over a full reading
// log of the benchmark's own, with the tool windows built in-process, readings
// clicked through it, and their time with the repaints they ask for.

#include "support/window_controls.h"
#include "tools/tool_windows.h"
#include "ui/form1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

namespace quorbel::test {

[[nodiscard]] inline double medianMs(std::vector<qint64> ns)
{
    std::ranges::sort(ns);
    return static_cast<double>(ns.at(ns.size() / 2)) / 1e6;
}

// A field of this process's /proc/self/status in kB ("VmRSS", "VmHWM"), or -1
// where it cannot be read.
[[nodiscard]] inline long statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            bool ok = false;
            const long kb = line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong(&ok);
            return ok ? kb : -1;
        }
    }
    return -1;
}

// The time of `what` and of the repaints it asks for.
[[nodiscard]] inline qint64 timed(const std::function<void()>& what)
{
    QElapsedTimer timer;
    timer.start();
    what();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

// A main window whose log already holds a thousand readings, so that each new
// one drops the oldest; the bands of the entries go round `bands`.
class FullLogWindow {
public:
    FullLogWindow(const char* dataDir, std::initializer_list<const char*> bands)
        : m_form(std::filesystem::path(dataDir),
                 settings::SettingsLocation{m_folder.filePath("data.qbx").toStdU16String(), {}})
    {
        const std::vector<const char*> names(bands);
        QByteArray lines;
        for (int i = 0; i < 1000; ++i) {
            lines += "2026-12-24 09:" + QByteArray::number(10 + i % 50) + ":00\t" +
                     names[static_cast<std::size_t>(i) % names.size()] +
                     "\t4,7 кОм ±5%\tНоминал соответствует ряду Е12\n";
        }
        QFile file(m_folder.filePath("readings.log"));
        m_written = file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size();
        file.close();
        m_form.setToolsFactory([this](ui::ToolHost& host) { return m_tools = new tools::ToolWindows(host); });
        m_form.setLogFile(m_folder.filePath("readings.log"));
    }

    [[nodiscard]] bool written() const { return m_written; }
    [[nodiscard]] ui::Form1& form() { return m_form; }
    [[nodiscard]] tools::ToolWindows* tools() const { return m_tools; }

    // Reading `i`: three bands, a reading of its own each time, its last click completing it.
    void read(int i) { readByMouse(&m_form, "3", {{1, 1 + i % 8}, {2, i % 10}, {4, 2}}); }
    // The median time of `count` readings.
    [[nodiscard]] double readings(int count)
    {
        std::vector<qint64> ns;
        for (int i = 0; i < count; ++i) {
            ns.push_back(timed([&] { read(i); }));
        }
        return medianMs(ns);
    }

private:
    QTemporaryDir m_folder;
    ui::Form1 m_form;
    tools::ToolWindows* m_tools = nullptr;
    bool m_written = false;
};

} // namespace quorbel::test
