/*
 * Builds each tool window on its first request and gives the windows a shared frame, keys, message
 * lines and Tab order. A request goes through showBuilt, which creates the window if its pointer
 * is null and passes it to showToolWindow to be placed and raised. The pointers are QPointers, so
 * a window deleted along with the main window reads as null here and is not deleted twice.
 */
#include "tools/tool_windows.h"

#include "tools/combine_window.h"
#include "tools/details_window.h"
#include "tools/fact_list.h"
#include "tools/log_window.h"
#include "tools/marking_window.h"
#include "tools/readings_window.h"
#include "tools/tool_placement.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace quorbel::tools {

namespace {

template <typename W> void showBuilt(QPointer<W>& window, ui::ToolHost& host)
{
    if (window == nullptr) {
        window = new W(host);
    }
    showToolWindow(window, host.mainWindow());
}

// Each dimension is cut on its own: with 1024 × 768 available the room is 1008 × 704, so a wanted
// 1100 × 600 becomes 1008 × 600. With no screen to measure, the wanted size is returned as it is.
QSize openingSize(QSize wanted, const QWidget* main)
{
    const QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return wanted;
    }
    // Room for a title bar and borders of any window manager.
    const QSize room = screen->availableGeometry().size() - QSize(16, 64);
    return wanted.boundedTo(room);
}

} // namespace

ToolWindow::ToolWindow(ui::ToolHost& host, const QString& title, const char* name)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_main(host.mainWindow())
{
    // The window's place is stored under this name, so it must differ between windows and stay the
    // same from run to run.
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setWindowIcon(QApplication::windowIcon());
    setModal(false);
    setFont(ui::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The menu's own actions, so that a key opens what the menu opens.
    addActions(host.serviceActions());
}

void ToolWindow::keyPressEvent(QKeyEvent* event)
{
    // A push button that is no default button leaves Return to its window,
    // which would press the default one instead.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Shift,
    // Ctrl or Alt held the key goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void ToolWindow::addButtonRow(QBoxLayout* layout, const QList<QPushButton*>& buttons,
                              std::function<QString()> everything)
{
    m_copy = new QPushButton(QStringLiteral("&Копировать"), this);
    m_close = new QPushButton(QStringLiteral("&Закрыть"), this);
    m_copy->setObjectName(QStringLiteral("cmdCopy"));
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_copy->setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : QList<QPushButton*>{m_copy} + buttons) {
        // A window's own default button is its own choice.
        if (!button->isDefault()) {
            // QDialog would otherwise treat an auto-default button as its default, and Enter in a
            // field would press it.
            button->setAutoDefault(false);
        }
        row->addWidget(button);
    }
    row->addStretch();
    m_close->setAutoDefault(false);
    row->addWidget(m_close);
    layout->addLayout(row);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_copy, &QPushButton::clicked, this,
            [this, everything] { QGuiApplication::clipboard()->setText(selectionOr(this, everything())); });
    // Moved only here, after the click handler has taken its own copy; the other order could leave
    // that handler an empty function.
    copyOnCtrlC(this, std::move(everything));
}

void ToolWindow::setOpeningSize(QSize wanted)
{
    // An explicit resize also marks the window as sized, so its first placement keeps this size
    // instead of calling adjustSize.
    resize(openingSize(wanted, m_main));
}

QLabel* messageLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    label->setPalette(palette);
    makeFactLabel(label);
    // Starts in the state showMessage gives for empty text: no words and hidden.
    setFact(label, {}, {});
    label->hide();
    return label;
}

void showMessage(QLabel* label, const QString& text)
{
    setFact(label, {}, text);
    label->setVisible(!text.isEmpty());
}

void setTabChain(const QList<QWidget*>& chain)
{
    // Qt orders only controls that take the focus.
    QList<Qt::FocusPolicy> policies;
    // Policies are saved by position and put back below, so a control should be listed once: a
    // NoFocus one listed twice would end up with StrongFocus.
    for (QWidget* widget : chain) {
        policies << widget->focusPolicy();
        if (widget->focusPolicy() == Qt::NoFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
    }
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
    for (qsizetype i = 0; i < chain.size(); ++i) {
        chain[i]->setFocusPolicy(policies[i]);
    }
}

ToolWindows::ToolWindows(ui::ToolHost& host) : m_host(host)
{
}

// Deleting needs the complete window types, which the header only declares; the includes above
// supply them.
ToolWindows::~ToolWindows()
{
    delete m_details;
    delete m_readings;
    delete m_marking;
    delete m_combine;
    delete m_log;
}

ui::Tools* makeToolWindows(ui::ToolHost& host)
{
    // No pointer is kept here, so the caller has to delete the result.
    return new ToolWindows(host);
}

DetailsWindow* ToolWindows::details() const
{
    return m_details;
}

ReadingsWindow* ToolWindows::readings() const
{
    return m_readings;
}

MarkingWindow* ToolWindows::marking() const
{
    return m_marking;
}

CombineWindow* ToolWindows::combine() const
{
    return m_combine;
}

LogWindow* ToolWindows::log() const
{
    return m_log;
}

void ToolWindows::showDetails()
{
    showBuilt(m_details, m_host);
}

void ToolWindows::showReadings()
{
    showBuilt(m_readings, m_host);
}

void ToolWindows::showMarking()
{
    showBuilt(m_marking, m_host);
}

void ToolWindows::showCombine()
{
    showBuilt(m_combine, m_host);
}

void ToolWindows::showLog()
{
    showBuilt(m_log, m_host);
}

} // namespace quorbel::tools
