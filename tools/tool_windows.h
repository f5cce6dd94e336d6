#pragma once
// The windows of the "Сервис" menu: each built when it is first opened, then
// kept, hidden when closed, so that it opens again as the user left it. They
// follow the main window's completed readings and hand a reading back only
// through their host, the main window.

#include "tools/tool_host.h"

#include <QDialog>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace quorbel::ui {

class CombineWindow;
class DetailsWindow;
class LogWindow;
class MarkingWindow;
class ReadingsWindow;

// A modeless window beside the main one, a window of its own with its own
// task-bar button (ui/tool_placement.h): Esc closes it; Return and Enter
// press the focused button, else its default button if it has one; the
// «Сервис» menu's keys open the other windows from it.
class ToolWindow : public QDialog {
    Q_OBJECT

public:
    ToolWindow(ToolHost& host, const QString& title, const char* name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The size a tool window opens at: `wanted`, or less on a screen too small
// for it with its frame, so that it opens wholly on the main window's screen.
[[nodiscard]] QSize openingSize(QSize wanted, const QWidget* main);

// A message line in dark red, as the main window gives its verdicts: wrapped,
// hidden until it has something to say, then reached by Tab and read whole
// by a screen reader, in the Tab order where it stands.
[[nodiscard]] QLabel* messageLabel(QWidget* parent, const char* name);
// Shows `text` in a message line, or hides the line when it is empty.
void showMessage(QLabel* label, const QString& text);

// Tab goes through `chain` in its order, each control after the one before
// it; lines that take the focus only when they have something to say are
// ordered too, empty or not.
void setTabChain(const QList<QWidget*>& chain);

// «Копировать» at the left and «Закрыть» at the right. Neither is a default
// button, so Enter closes nothing unless it is pressed on «Закрыть»;
// «Копировать» takes the focus by Tab only, so a click leaves the focus, and
// its selection, where it was.
struct CopyCloseRow {
    QHBoxLayout* layout;
    QPushButton* copy;
    QPushButton* close;
};
[[nodiscard]] CopyCloseRow copyCloseRow(QWidget* window);

class ToolWindows final : public Tools {
public:
    explicit ToolWindows(ToolHost& host);
    // Deletes the windows built, while their host is still whole: a window
    // may hand it what the user was typing.
    ~ToolWindows() override;
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;
    ToolWindows(ToolWindows&&) = delete;
    ToolWindows& operator=(ToolWindows&&) = delete;

    void showDetails() override;
    void showReadings() override;
    void showMarking() override;
    void showCombine() override;
    void showLog() override;

    // Each window once built, else null.
    [[nodiscard]] DetailsWindow* details() const;
    [[nodiscard]] ReadingsWindow* readings() const;
    [[nodiscard]] MarkingWindow* marking() const;
    [[nodiscard]] CombineWindow* combine() const;
    [[nodiscard]] LogWindow* log() const;

private:
    ToolHost& m_host;
    QPointer<DetailsWindow> m_details;
    QPointer<ReadingsWindow> m_readings;
    QPointer<MarkingWindow> m_marking;
    QPointer<CombineWindow> m_combine;
    QPointer<LogWindow> m_log;
};

// What the tool library hands the main window.
[[nodiscard]] Tools* makeToolWindows(ToolHost& host);

} // namespace quorbel::ui
