#pragma once
// The main window: the band-count list, the five swatch rows, the resistor
// mock-up with its band slots, the answer and warning lines, the clock and the
// menu. Every handler forwards to the reading core; the window itself decides
// nothing about a reading.

#include "reading/color_dis.h"
#include "reading/reading.h"
#include "settings/settings_file.h"
#include "ui/completed_reading.h"
#include "ui/qt_view.h"
#include "ui/tool_host.h"

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QTimer;

namespace quorbel::series {
class prover;
}

namespace quorbel::ui {

class frmAbout;
class frmHelp;
class frmOption;
class ReadingLogFile;
class KeyboardNavigation;

class Form1 : public QMainWindow, public ToolHost {
    Q_OBJECT

public:
    // dataFolder: where the series files lie; settings: where the stored
    // settings are read at start-up and written by the options dialog.
    Form1(const std::filesystem::path& dataFolder, const settings::SettingsLocation& settings,
          QWidget* parent = nullptr);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    Form1(Form1&&) = delete;
    Form1& operator=(Form1&&) = delete;

    [[nodiscard]] reading::Reading& reading() { return m_reading; }
    [[nodiscard]] QtView& view() { return m_view; }
    // The area below the menu bar that the layout is measured in.
    [[nodiscard]] QWidget* client() const { return m_controls.client; }
    [[nodiscard]] QTimer* Timer1() const { return m_timer1; }
    [[nodiscard]] frmOption* options() const { return m_frmOption; }
    // The help and About windows while they are open, else null.
    [[nodiscard]] frmHelp* help() const;
    [[nodiscard]] frmAbout* about() const;

    QAction* mnuNew = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuSved = nullptr;
    QAction* mnuWeb = nullptr;
    QAction* nmuAbout = nullptr;
    QAction* mnuDetails = nullptr;
    QAction* mnuReadings = nullptr;
    QAction* mnuMarking = nullptr;
    QAction* mnuCombine = nullptr;
    QAction* mnuLog = nullptr;

    // Where completed readings are logged; without one, none are.
    void setLogFile(const QString& path);
    // The log, once a file is set; null before.
    [[nodiscard]] ReadingLogFile* readingLog() const { return m_log; }
    // Who builds the windows of the "Сервис" menu, when it is first used;
    // without one the menu opens nothing.
    void setToolsFactory(ToolsFactory factory) { m_toolsFactory = std::move(factory); }
    // The windows of the "Сервис" menu, built when first asked for; null
    // when they cannot be built.
    [[nodiscard]] Tools* tools();

    // What the tool windows ask of the main window.
    [[nodiscard]] QWidget* mainWindow() override { return this; }
    [[nodiscard]] QList<QAction*> serviceActions() const override;
    [[nodiscard]] const std::optional<CompletedReading>& lastReading() const override { return m_lastReading; }
    // The band count, then one swatch a band, as the user would click them.
    QString showBands(const std::vector<marking::BandColour>& bands) override;
    void onReadingCompleted(std::function<void(const CompletedReading&)> listener) override;
    [[nodiscard]] bool logKept() const override { return m_log != nullptr; }
    [[nodiscard]] const std::vector<log::LogEntry>& logEntries() override;
    [[nodiscard]] QString logNotice() const override;
    void clearLog() override;
    void removeLogEntries(const std::vector<std::size_t>& indices) override;
    void setLogNote(std::size_t index, const std::string& note) override;
    void onLogChanged(std::function<void()> listener) override;

    // The clock's text for now: hh:mm:ss, 24-hour.
    [[nodiscard]] static QString clockText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class SettingsFrom { Start, Ok };

    void buildControls();
    // The parts of the client area, top to bottom: the outline, title and
    // resistor mock-up with its slots; the band-count list; the row headings
    // and swatches; the strike lines, «Очистить» and the answer lines; the clock.
    void buildMockUp(QWidget* client);
    void buildBandCount(QWidget* client);
    void buildSwatchRows(QWidget* client);
    void buildAnswer(QWidget* client);
    void buildClock(QWidget* client);
    void buildMenu();
    void placeOnScreen();
    void noteCompletedReading();
    // The stored settings at start-up and the ones OK confirms, applied to the
    // window here alone. OK with an option selected clears the reading (E48
    // by starting the locked five-band reading) and starts or stops the
    // clock; the start sets the E48 lock and the clock's visibility only,
    // and leaves the timer running.
    void applySettings(std::optional<int> checkMode, bool showClock, SettingsFrom from);
    // The E48 lock: the band count fixed at "5", and a five-band reading begun.
    void setBandCountLock(bool locked);
    // Shows the clock at the current time, ticking every 200 ms; or stops and hides it.
    void setClockRunning(bool running);
    // A new reading begun by the user's command, with the focus on row 1.
    void newReading();

    Form1Controls m_controls;
    QtView m_view{m_controls};
    reading::color_dis m_display{m_view};
    std::unique_ptr<series::prover> m_prover;
    reading::Reading m_reading;
    QLabel* m_clock = nullptr;
    QTimer* m_timer1 = nullptr;
    frmOption* m_frmOption = nullptr;
    KeyboardNavigation* m_keyboard = nullptr;
    QPointer<frmHelp> m_frmHelp;
    QPointer<frmAbout> m_frmAbout;
    std::optional<CompletedReading> m_lastReading;
    ReadingLogFile* m_log = nullptr;
    ToolsFactory m_toolsFactory;
    std::unique_ptr<Tools> m_tools;
    std::vector<std::function<void(const CompletedReading&)>> m_readingListeners;
    std::vector<std::function<void()>> m_logListeners;
};

} // namespace quorbel::ui
