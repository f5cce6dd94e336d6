#pragma once
// What the windows of the "Сервис" menu need of the main window, and what the
// main window needs of them. The tool windows live in a library of their own,
// loaded when the menu is first used, so that the main window's start carries
// none of their code; the two sides meet only through these interfaces.
// They are the host's: the tool windows' library is built against them, and
// the main window's side includes nothing of that library.

#include "app/version.h"
#include "log/reading_log.h"
#include "reading/palette.h"
#include "ui/completed_reading.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace quorbel::ui {

class ToolHost {
public:
    ToolHost() = default;
    ToolHost(const ToolHost&) = delete;
    ToolHost& operator=(const ToolHost&) = delete;
    ToolHost(ToolHost&&) = delete;
    ToolHost& operator=(ToolHost&&) = delete;
    virtual ~ToolHost() = default;

    // The main window, which the tool windows open beside.
    [[nodiscard]] virtual QWidget* mainWindow() = 0;
    // The «Сервис» menu's commands: each tool window takes them on, so that
    // their keys open the windows from it as from the main window.
    [[nodiscard]] virtual QList<QAction*> serviceActions() const = 0;
    // The last reading that gave an answer; none before the first.
    [[nodiscard]] virtual const std::optional<CompletedReading>& lastReading() const = 0;
    // Enters `bands` in the main window as if the user had clicked them. Empty
    // when done, else why the main window cannot show them.
    virtual QString showBands(const std::vector<marking::BandColour>& bands) = 0;
    // Called once the click that completed a reading has been handled in full,
    // for as long as the main window lives.
    virtual void onReadingCompleted(std::function<void(const CompletedReading&)> listener) = 0;

    // The reading log: whether one is kept, its entries (oldest first), its
    // one-line notice, emptying it, and a call after each change.
    [[nodiscard]] virtual bool logKept() const = 0;
    [[nodiscard]] virtual const std::vector<log::LogEntry>& logEntries() = 0;
    [[nodiscard]] virtual QString logNotice() const = 0;
    virtual void clearLog() = 0;
    // Removes entries, or sets one's note; indices into logEntries().
    virtual void removeLogEntries(const std::vector<std::size_t>& indices) = 0;
    virtual void setLogNote(std::size_t index, const std::string& note) = 0;
    virtual void onLogChanged(std::function<void()> listener) = 0;
};

// The tool windows as the main window's menu opens them.
class Tools {
public:
    Tools() = default;
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;
    Tools(Tools&&) = delete;
    Tools& operator=(Tools&&) = delete;
    virtual ~Tools() = default;

    virtual void showDetails() = 0;
    virtual void showReadings() = 0;
    virtual void showMarking() = 0;
    virtual void showCombine() = 0;
    virtual void showLog() = 0;
};

// Builds the tool windows for a host; the host owns what it returns.
using ToolsFactory = std::function<Tools*(ToolHost&)>;

// The tool windows' library as the loader hands it over (app/loader.h).
class ToolsPlugin {
public:
    virtual ~ToolsPlugin() = default;

    // The tool windows for `host`; the host owns what it returns.
    [[nodiscard]] virtual Tools* create(ToolHost& host) = 0;
};

} // namespace quorbel::ui

#define QUORBEL_TOOLS_PLUGIN_IID "org.quorbel.Tools/" QUORBEL_VERSION
Q_DECLARE_INTERFACE(quorbel::ui::ToolsPlugin, QUORBEL_TOOLS_PLUGIN_IID)
