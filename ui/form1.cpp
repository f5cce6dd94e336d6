#include "ui/form1.h"

#include "app/version.h"
#include "reading/main_window_picks.h"
#include "series/prover.h"
#include "ui/accessibility.h"
#include "ui/artwork.h"
#include "ui/click_label.h"
#include "ui/fonts.h"
#include "ui/frm_about.h"
#include "ui/frm_help.h"
#include "ui/frm_option.h"
#include "ui/keyboard_navigation.h"
#include "ui/layout.h"
#include "ui/menu_cues.h"
#include "ui/on_screen.h"
#include "ui/reading_log_file.h"
#include "ui/translations.h"
#include "ui/web_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace quorbel::ui {

namespace {

// The client area: paints the two-pixel etched rule under the menu bar as
// part of its background, so it is there after every repaint.
class ClientArea final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Grey fills pixel row 0 and white row 1, both across the current width, which gives the
    // etched look.
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 1, QColor(128, 128, 128));
        painter.fillRect(0, 1, width(), 1, QColor(255, 255, 255));
    }
};

// A rectangle outline in the window-text colour, transparent inside.
class OutlineShape final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // With a one-pixel pen drawRect() covers one pixel more than the size it is given, so a
        // widget 100 wide needs 99 here; the full width would push the right and bottom edges out
        // of sight.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
};

// The band-count list. The wheel does nothing to it, so a scroll over the box
// never throws a reading away: a count is chosen from the opened list, or with
// the keys while the box has the focus.
class BandCountList final : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Whether the count just chosen came from the opened list; asked once a choice.
    bool takeListChoice() { return std::exchange(m_listOpened, false); }

protected:
    // Ignoring the event also hands it on to the parent widget, where accepting it would swallow
    // the scroll.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void showPopup() override
    {
        // Set before the list appears, so the flag is already up when a choice in the list emits
        // activated().
        m_listOpened = true;
        QComboBox::showPopup();
    }
    // Keys reach the box itself only while its list is closed.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Cleared before the base class sees the key: a key that opens the list, such as Alt+Down,
        // gets from there to showPopup(), which raises the flag again. Clearing it afterwards
        // would make that list choice look typed.
        m_listOpened = false;
        QComboBox::keyPressEvent(event);
    }

private:
    // True from the opening of the list until a choice is taken or a key reaches the box. A list
    // dismissed without a choice leaves it true, and the next key press clears it before any typed
    // count can be chosen.
    bool m_listOpened = false;
};

// Shows a window beside the main one, brought to the front if already open.
void showModeless(QWidget* window)
{
    installQtRussian(*QCoreApplication::instance());
    // show() changes nothing for a window that is already visible, so raise() and activateWindow()
    // do the work on a second opening.
    window->show();
    window->raise();
    window->activateWindow();
}

// A passive one-pixel line: it never takes a click from what lies beneath.
QWidget* makeLine(QWidget* parent, const Twips& place, const QColor& colour, const char* name)
{
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    QRect rect = toPixels(place);
    // The height from the layout is dropped, so a place with no height at all still gives a
    // visible line.
    rect.setHeight(1);
    line->setGeometry(rect);
    setBackColor(line, colour);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// Callers pass the horizontal alignment only; the top alignment is added here. Wrapping is on for
// every label made this way, and the answer line and the clock switch it off again afterwards.
QLabel* makeLabel(QWidget* parent, const Twips& place, const char* name, const QString& text, const QFont& font,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(toPixels(place));
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

} // namespace

Form1::Form1(const std::filesystem::path& dataFolder, const settings::SettingsLocation& settings, QWidget* parent)
    : QMainWindow(parent), m_prover(std::make_unique<series::prover>(m_view, dataFolder)),
      m_reading(m_view, m_display, *m_prover)
{
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Quorbel v.") + QLatin1String(app::kProgramVersion));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_reading.setDecimalSeparator(QLocale::system().decimalPoint().toStdString());

    // Before the controls: a screen reader's view of a control is made when it is built.
    installAccessibleFactory();
    buildControls();
    buildMenu();
    // Keyboard operation and names for screen readers; the mouse works as before.
    m_keyboard = new KeyboardNavigation(m_controls, this);
    new Accessibility(m_controls, m_view, this);

    const QSize clientSize = toPixels(layout::kClient).size();
    m_controls.client->setFixedSize(clientSize);
    setFixedSize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    placeOnScreen();

    // The stored settings come last, once the window is drawn.
    m_frmOption = new frmOption(this, settings);
    m_view.setOptionSource([this](int option) { return m_frmOption->optionValue(option); });
    connect(mnuOptions, &QAction::triggered, this, [this] { showModeless(m_frmOption); });
    connect(m_frmOption, &frmOption::confirmed, this, [this](std::optional<int> checkMode, bool showClock) {
        applySettings(checkMode, showClock, SettingsFrom::Ok);
    });
    const settings::StoredSettings stored = readStartupSettings(settings).settings;
    m_frmOption->applyStored(stored);
    applySettings(stored.checkMode, stored.showClock, SettingsFrom::Start);
}

// Mode 3 locks the band count from either source. Another mode unlocks it and clears the display
// only after OK. An empty checkMode fails both tests, so the band count and the display stay as
// they are while the clock setting is still applied.
void Form1::applySettings(std::optional<int> checkMode, bool showClock, SettingsFrom from)
{
    if (checkMode == 3) {
        setBandCountLock(true); // its new reading clears the display
    } else if (checkMode && from == SettingsFrom::Ok) {
        // Unlocking changes only the flag in m_display and starts no reading, so the display has
        // to be cleared by a call of its own.
        setBandCountLock(false);
        m_display.ResetDisplay();
    }
    if (from == SettingsFrom::Ok) {
        setClockRunning(showClock);
    } else {
        // The timer was started in buildControls() and runs on behind a hidden clock, so the text
        // stays current.
        m_clock->setVisible(showClock);
    }
}

void Form1::setBandCountLock(bool locked)
{
    // The core learns of the lock before Combo1_Click() starts the reading, so that reading
    // already runs under it.
    m_display.setCombo1Locked(locked);
    if (locked) {
        // Selects the existing item "5". A change made from code does not emit activated(), so
        // Combo1_Click() is called by hand below.
        m_controls.combo1->setCurrentText("5");
        m_controls.combo1->setEnabled(false);
        m_reading.Combo1_Click();
    }
}

void Form1::setClockRunning(bool running)
{
    if (running) {
        // The text is renewed before the label is shown; otherwise the time of the last tick would
        // stand there until the next one, up to 200 ms later.
        m_clock->setText(clockText());
        m_timer1->start(200);
        m_clock->show();
    } else {
        m_timer1->stop();
        // Has no effect on a stopped timer; start(200) sets the period again when the clock comes
        // back.
        m_timer1->setInterval(0);
        m_clock->hide();
    }
}

// The reading starts first and the focus moves second, because the row to focus is the one the new
// reading opens. A count typed into the box skips this method and calls Combo1_Click() directly,
// which leaves the focus alone.
void Form1::newReading()
{
    m_reading.Combo1_Click();
    m_keyboard->focusOpenRow();
}

Form1::~Form1()
{
    // The tool windows go first, while the log and the listeners they use are whole.
    m_tools.reset();
}

// The QPointer becomes null when the window is destroyed, so a caller gets null after closing and
// not a stale address. The conversion needs the complete type, which is included here.
frmHelp* Form1::help() const
{
    return m_frmHelp;
}

frmAbout* Form1::about() const
{
    return m_frmAbout;
}

QString Form1::clockText()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

void Form1::buildControls()
{
    auto* client = new ClientArea(this);
    client->setObjectName("client");
    setCentralWidget(client);
    client->setFont(layoutFont("MS Sans Serif", 8.25)); // the window's default font
    m_controls.client = client;
    // In this order: a control made later lies above those made before it.
    buildMockUp(client);
    buildBandCount(client);
    buildSwatchRows(client);
    buildAnswer(client);
    buildClock(client);
}

void Form1::buildMockUp(QWidget* client)
{
    // Created first, so it lies beneath the rows it frames.
    auto* shape = new OutlineShape(client);
    shape->setObjectName("Shape1");
    shape->setGeometry(toPixels(layout::kShape1));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);

    makeLabel(client, layout::kLabel1, "Label1", "Определение номинала резистора по его цветовой маркировке",
              layoutFont("System", 9.75, true), Qt::AlignHCenter);
    makeLine(client, layout::kLine1, palette().color(QPalette::WindowText), "Line1");

    auto* image = new QLabel(client);
    image->setObjectName("Image1");
    image->setGeometry(toPixels(layout::kImage1));
    image->setPixmap(resistorPicture(devicePixelRatioF()));
    image->setToolTip("Макет вашего резистора");

    const QFont slotFont = layoutFont("MS Sans Serif", 12, true);
    for (int k = 1; k <= 6; ++k) {
        const QByteArray name = "col" + QByteArray::number(k);
        QLabel* slot = makeLabel(client, layout::slot(k), name.constData(), "", slotFont, Qt::AlignHCenter);
        setBackColor(slot, toQColor(reading::kStartSlot));
        m_controls.bandSlots.at(static_cast<std::size_t>(k - 1)) = slot;
    }
}

void Form1::buildBandCount(QWidget* client)
{
    makeLabel(client, layout::kLabel2, "Label2", "Количество цветных полос на резисторе",
              layoutFont("MS Sans Serif", 8.25, true), Qt::AlignLeft);

    auto* combo = new BandCountList(client);
    combo->setObjectName("Combo1");
    combo->setGeometry(toPixels(layout::kCombo1));
    combo->addItems({"3", "4", "5", "6"});
    combo->setCurrentIndex(-1);
    combo->setToolTip("Число полосок");
    // Every choice by the user starts a reading, the same count chosen again
    // too. Chosen from the list, the keys go to row 1; a count typed into the
    // box leaves the focus there, to be typed again.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        if (combo->takeListChoice()) {
            newReading();
        } else {
            m_reading.Combo1_Click();
        }
    });
    m_controls.combo1 = combo;
}

void Form1::buildSwatchRows(QWidget* client)
{
    const QFont headingFont = layoutFont("Courier New", 9);
    for (int r = 1; r <= reading::kRowCount; ++r) {
        const QByteArray name = "lab" + QByteArray::number(r);
        m_controls.headings.at(static_cast<std::size_t>(r - 1)) =
            makeLabel(client, layout::heading(r), name.constData(),
                      QString::fromUtf8(reading::kRows.at(r - 1).heading.data()), headingFont, Qt::AlignHCenter);
    }

    const QFont swatchFont = layoutFont("MS Sans Serif", 9.75, true);
    for (int r = 1; r <= reading::kRowCount; ++r) {
        for (int index = 0; index <= reading::kMaxIndex; ++index) {
            const auto id = reading::colourAt(r, index);
            if (!id) {
                continue;
            }
            const reading::Colour& c = reading::colour(*id);
            auto* swatch = new ClickLabel(r, index, client);
            swatch->setObjectName(QString("color%1_%2").arg(r).arg(index));
            swatch->setGeometry(toPixels(layout::swatch(r, c.column)));
            swatch->setFont(swatchFont);
            swatch->setAlignment(Qt::AlignCenter);
            swatch->setToolTip(QString::fromStdString(reading::swatchName(*id)));
            std::optional<QColor> ink;
            switch (reading::captionInk(r, index)) {
            case reading::CaptionInk::Cyan: ink = toQColor(reading::kCyan); break;
            case reading::CaptionInk::Black: ink = toQColor(reading::kBlack); break;
            case reading::CaptionInk::Default: break;
            }
            swatch->setSwatchColours(toQColor(c.background), ink);
            swatch->setEnabled(false);
            if (r == 5 && !reading::row5Visible(reading::Row5Layout::Tolerance, index)) {
                swatch->hide();
            }
            connect(swatch, &ClickLabel::clicked, this, [this, r](int i) {
                const std::uint32_t answers = m_reading.answerCount();
                m_reading.colorClick(r, i);
                if (m_reading.answerCount() != answers) {
                    noteCompletedReading();
                }
            });
            m_controls.swatches[{r, index}] = swatch;
        }
    }
}

void Form1::buildAnswer(QWidget* client)
{
    // Strike lines lie above the headings and swatches they cross.
    m_controls.pol1 = makeLine(client, layout::kPol1, QColor(255, 0, 0), "pol1");
    m_controls.pol2 = makeLine(client, layout::kPol2, QColor(255, 0, 0), "pol2");
    m_controls.pol1->hide();
    m_controls.pol2->hide();

    auto* clear = new QPushButton("Очистить", client);
    clear->setObjectName("clear");
    clear->setGeometry(toPixels(layout::kClear));
    connect(clear, &QPushButton::clicked, this, [this] { newReading(); });

    const QFont answerFont = layoutFont("MS Sans Serif", 12, true);
    m_controls.labnom =
        makeLabel(client, layout::kLabnom, "labnom", "Номинал резистора:", answerFont, Qt::AlignHCenter);
    m_controls.labnom->setToolTip("Номинал резистора");
    m_controls.labnom->hide();
    m_controls.otvt = makeLabel(client, layout::kOtvt, "otvt", "", answerFont, Qt::AlignLeft);
    m_controls.otvt->setToolTip("Окончательный ответ");
    m_controls.otvt->setWordWrap(false);

    m_controls.warning =
        makeLabel(client, layout::kWarning, "warning", "", layoutFont("Garamond", 11.25), Qt::AlignHCenter);
    setForeColor(m_controls.warning, QColor(192, 0, 0));

    // Holds the TCR text for the answer; it lies below the client's edge.
    m_controls.tks = makeLabel(client, layout::kTks, "tks", "", client->font(), Qt::AlignLeft);
}

void Form1::buildClock(QWidget* client)
{
    m_clock = makeLabel(client, layout::kTimer, "timer", clockText(), layoutFont("Terminal", 13.5), Qt::AlignHCenter);
    m_clock->setWordWrap(false);
    setBackColor(m_clock, QColor(0, 0, 0));
    setForeColor(m_clock, QColor(0, 255, 0));
    m_clock->setToolTip("Системное время");

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName("Timer1");
    m_timer1->setInterval(200);
    connect(m_timer1, &QTimer::timeout, this, [this] { m_clock->setText(clockText()); });
    m_timer1->start();
}

void Form1::buildMenu()
{
    QMenu* file = menuBar()->addMenu("&Файл");
    file->setObjectName("mnuFile");
    mnuNew = file->addAction("&Новый подсчет");
    mnuNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addSeparator();
    mnuOptions = file->addAction("&Опции...");
    mnuOptions->setShortcut(QKeySequence(Qt::Key_F3));
    file->addSeparator();
    mnuExit = file->addAction("&Выход");
    mnuExit->setShortcut(QKeySequence(Qt::Key_F4));

    // Built when first opened, so that nothing of them weighs on the start.
    QMenu* service = menuBar()->addMenu("&Сервис");
    service->setObjectName("mnuService");
    mnuDetails = service->addAction("&Подробнее о номинале…");
    mnuDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuReadings = service->addAction("&Другие прочтения…");
    mnuReadings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuMarking = service->addAction("&Номинал → маркировка…");
    mnuMarking->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Ctrl+J: free in every key scheme Qt has (Ctrl+K deletes to the line's end on X11).
    mnuCombine = service->addAction("Подбо&р номинала…");
    mnuCombine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    service->addSeparator();
    mnuLog = service->addAction("&Журнал…");
    mnuLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuDetails->setObjectName("mnuDetails");
    mnuReadings->setObjectName("mnuReadings");
    mnuMarking->setObjectName("mnuMarking");
    mnuCombine->setObjectName("mnuCombine");
    mnuLog->setObjectName("mnuLog");
    const auto open = [this](void (Tools::*show)()) {
        if (Tools* windows = tools()) {
            (windows->*show)();
        }
    };
    connect(mnuDetails, &QAction::triggered, this, [open] { open(&Tools::showDetails); });
    connect(mnuReadings, &QAction::triggered, this, [open] { open(&Tools::showReadings); });
    connect(mnuMarking, &QAction::triggered, this, [open] { open(&Tools::showMarking); });
    connect(mnuCombine, &QAction::triggered, this, [open] { open(&Tools::showCombine); });
    connect(mnuLog, &QAction::triggered, this, [open] { open(&Tools::showLog); });

    QMenu* help = menuBar()->addMenu("&Помощь");
    help->setObjectName("mnuHelp");
    mnuSved = help->addAction("&Сведения о маркировке");
    mnuSved->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    mnuWeb = help->addAction("&Посетить Web-страницу Quorbel");
    nmuAbout = help->addAction("&О программе");
    nmuAbout->setShortcut(QKeySequence(Qt::Key_F2));

    mnuNew->setObjectName("mnuNew");
    mnuOptions->setObjectName("mnuOptions");
    mnuExit->setObjectName("mnuExit");
    mnuSved->setObjectName("mnuSved");
    mnuWeb->setObjectName("mnuWeb");
    nmuAbout->setObjectName("nmuAbout");

    // Alt with a menu's letter, F10 and the letters in an open menu; the
    // captions are drawn as before until Alt is held.
    new MenuCues(menuBar());

    connect(mnuNew, &QAction::triggered, this, [this] { newReading(); });
    // exit(), not quit(): quit() first asks every window to close, and the
    // options dialog refuses, which would keep the program running.
    connect(mnuExit, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    connect(mnuWeb, &QAction::triggered, this, [] { openWebPage(); });
    // Created when first shown, destroyed when closed.
    connect(mnuSved, &QAction::triggered, this, [this] {
        if (m_frmHelp == nullptr) {
            m_frmHelp = new frmHelp(this);
        }
        showModeless(m_frmHelp);
    });
    connect(nmuAbout, &QAction::triggered, this, [this] {
        if (m_frmAbout == nullptr) {
            m_frmAbout = new frmAbout(this);
        }
        showModeless(m_frmAbout);
    });
}

void Form1::placeOnScreen()
{
    // The layout places the client area's corner; the menu bar sits above it.
    const QPoint client(twipsToPixels(layout::kClientOnScreenTwips.x()),
                        twipsToPixels(layout::kClientOnScreenTwips.y()));
    // setGeometry() places the area inside the window frame. With the client corner at y 100 and a
    // menu bar 22 high the window starts at y 78, so the client lands on 100.
    setGeometry(QRect(QPoint(client.x(), client.y() - menuBar()->sizeHint().height()), size()));
    keepOnScreenWhenShown(this);
}

void Form1::setLogFile(const QString& path)
{
    // Deleting the old log, or null the first time, also drops its connection. The listeners are
    // held by the window, so they carry over to the new log; the switch itself does not call them.
    delete m_log;
    m_log = new ReadingLogFile(path, this);
    connect(m_log, &ReadingLogFile::changed, this, [this] {
        // A listener must not register another one while it runs: the vector could reallocate
        // under this loop.
        for (const auto& listener : m_logListeners) {
            listener();
        }
    });
}

Tools* Form1::tools()
{
    // Without a factory the result stays null. A factory that returns null is tried again on the
    // next call, because only a built object ends the attempts.
    if (m_tools == nullptr && m_toolsFactory) {
        installQtRussian(*QCoreApplication::instance());
        // The factory hands over a raw pointer, and m_tools owns it from here on.
        m_tools.reset(m_toolsFactory(*this));
    }
    return m_tools.get();
}

QList<QAction*> Form1::serviceActions() const
{
    return {mnuDetails, mnuReadings, mnuMarking, mnuCombine, mnuLog};
}

void Form1::onReadingCompleted(std::function<void(const CompletedReading&)> listener)
{
    m_readingListeners.push_back(std::move(listener));
}

const std::vector<log::LogEntry>& Form1::logEntries()
{
    static const std::vector<log::LogEntry> none;
    return m_log != nullptr ? m_log->entries() : none;
}

QString Form1::logNotice() const
{
    return m_log != nullptr ? m_log->notice() : QStringLiteral("Журнал не ведется.");
}

void Form1::clearLog()
{
    if (m_log != nullptr) {
        m_log->clear();
    }
}

void Form1::removeLogEntries(const std::vector<std::size_t>& indices)
{
    if (m_log != nullptr) {
        m_log->remove(indices);
    }
}

void Form1::setLogNote(std::size_t index, const std::string& note)
{
    if (m_log != nullptr) {
        m_log->setNote(index, note);
    }
}

// Kept in the window and not in the log object, so a listener may register before any log file is
// set.
void Form1::onLogChanged(std::function<void()> listener)
{
    m_logListeners.push_back(std::move(listener));
}

void Form1::noteCompletedReading()
{
    // Copies the texts while they still belong to this answer, since the next reading changes the
    // labels.
    CompletedReading reading{m_reading.answerBands(), QString::fromStdString(m_reading.resultText()),
                             m_controls.otvt->text().trimmed(), m_controls.warning->text()};
    // The log is written before the listeners run, and before the move below empties the local
    // copy that the entry is made from.
    if (m_log != nullptr) {
        m_log->append({QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(),
                       reading.bands,
                       reading.answerLine.toStdString(),
                       reading.verdict.toStdString(),
                       {}});
    }
    // Stored first, so a listener that calls lastReading() sees the same reading it was passed.
    m_lastReading = std::move(reading);
    for (const auto& listener : m_readingListeners) {
        listener(*m_lastReading);
    }
}

QString Form1::showBands(const std::vector<marking::BandColour>& bands)
{
    const std::optional<reading::MainWindowReading> entry = reading::mainWindowPicks(bands);
    if (!entry) {
        return QStringLiteral("Эти полосы не выбрать в главном окне: %1.")
            .arg(QString::fromStdString(reading::missingPickText(bands)));
    }
    QComboBox* combo = m_controls.combo1;
    if (!combo->isEnabled() && combo->currentText() != QString::fromStdString(entry->count)) {
        return QStringLiteral("В главном окне число полос закреплено проверкой по ряду E48: только 5 полос.");
    }
    // As the user would: choose the count (a new reading even when it stays
    // the same), then click the swatches row by row.
    combo->setCurrentText(QString::fromStdString(entry->count));
    newReading();
    const std::uint32_t answers = m_reading.answerCount();
    for (const reading::RowPick& pick : entry->picks) {
        const auto found = m_controls.swatches.find({pick.row, pick.index});
        if (found != m_controls.swatches.end()) {
            found->second->click();
        }
    }
    if (m_reading.answerCount() == answers) {
        return QStringLiteral("Главное окно не приняло эти полосы.");
    }
    raise();
    activateWindow();
    return {};
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing never asks and never saves: the program ends at once.
    event->accept();
    // The menu's exit action calls exit(0) directly and does not pass through here.
    QCoreApplication::exit(0);
}

} // namespace quorbel::ui
