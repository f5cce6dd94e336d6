#pragma once
// The windows of the "Сервис" menu: each built when it is first opened, then
// kept, hidden when closed, so that it opens again as the user left it. They
// follow the main window's completed readings and hand a reading back only
// through their host, the main window.

#include "ui/tool_host.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace quorbel::tools {

class CombineWindow;
class DetailsWindow;
class LogWindow;
class MarkingWindow;
class ReadingsWindow;

// A modeless window beside the main one, a window of its own with its own
// task-bar button (tools/tool_placement.h): Esc closes it; Return and Enter
// press the focused button, else its default button if it has one; the
// «Сервис» menu's keys open the other windows from it. Every tool window has
// the same frame: the button row at its foot and the rule for its opening size.
class ToolWindow : public QDialog {
    Q_OBJECT

public:
    ToolWindow(ui::ToolHost& host, const QString& title, const char* name);

    // The button row's «Копировать» and «Закрыть»; null until it is built.
    [[nodiscard]] QPushButton* copyButton() const { return m_copy; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }

protected:
    // Adds the button row to the foot of `layout`: «Копировать» at the left,
    // the window's own `buttons` after it in their order, «Закрыть» at the
    // right. None is a default button, so Enter presses only the focused
    // one, unless the window makes one of its own the default. «Копировать»
    // takes the focus by Tab only, so a click leaves the focus, and its
    // selection, where it was. It and Ctrl+C anywhere in the window copy the
    // focused line's selected text, or else `everything()`.
    void addButtonRow(QBoxLayout* layout, const QList<QPushButton*>& buttons, std::function<QString()> everything);
    // Opens at `wanted` (every window asks for a size that fits 1024 × 768
    // with its frame), or less on a screen too small for it, so that it
    // opens wholly on the main window's screen.
    void setOpeningSize(QSize wanted);

    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_main;
    QPushButton* m_copy = nullptr;
    QPushButton* m_close = nullptr;
};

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

class ToolWindows final : public ui::Tools {
public:
    explicit ToolWindows(ui::ToolHost& host);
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
    ui::ToolHost& m_host;
    QPointer<DetailsWindow> m_details;
    QPointer<ReadingsWindow> m_readings;
    QPointer<MarkingWindow> m_marking;
    QPointer<CombineWindow> m_combine;
    QPointer<LogWindow> m_log;
};

// What the tool library hands the main window.
[[nodiscard]] ui::Tools* makeToolWindows(ui::ToolHost& host);

} // namespace quorbel::tools
