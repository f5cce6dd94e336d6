#pragma once
// The windows of the "Сервис" menu: each built when it is first opened, then
// kept, hidden when closed, so that it opens again as the user left it. They
// follow the main window's completed readings and hand a reading back only
// through their host, the main window.

#include "ui/tool_host.h"

#include <QDialog>
#include <QPointer>

class QLabel;

namespace quorbel::ui {

class frmDetails;
class frmLog;
class frmMarking;
class frmReadings;

// A modeless window beside the main one, a window of its own with its own
// task-bar button (ui/tool_placement.h): Esc closes it, Enter presses its
// default button.
class ToolWindow : public QDialog {
    Q_OBJECT

public:
    ToolWindow(ToolHost& host, const QString& title, const char* name);
};

// A message line in dark red, as the main window gives its verdicts: wrapped,
// hidden until it has something to say.
[[nodiscard]] QLabel* messageLabel(QWidget* parent, const char* name);
// Shows `text` in a message line, or hides the line when it is empty.
void showMessage(QLabel* label, const QString& text);

class ToolWindows final : public Tools {
public:
    explicit ToolWindows(ToolHost& host);

    void showDetails() override;
    void showReadings() override;
    void showMarking() override;
    void showLog() override;

    // Each window once built, else null.
    [[nodiscard]] frmDetails* details() const;
    [[nodiscard]] frmReadings* readings() const;
    [[nodiscard]] frmMarking* marking() const;
    [[nodiscard]] frmLog* log() const;

private:
    ToolHost& m_host;
    QPointer<frmDetails> m_details;
    QPointer<frmReadings> m_readings;
    QPointer<frmMarking> m_marking;
    QPointer<frmLog> m_log;
};

// What the tool library hands the main window.
[[nodiscard]] Tools* makeToolWindows(ToolHost& host);

} // namespace quorbel::ui
