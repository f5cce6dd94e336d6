#pragma once
// The windows of the "Сервис" menu: each built when it is first opened, then
// kept, hidden when closed, so that it opens again as the user left it. They
// follow the main window's completed readings through its signal and hand a
// reading back only through Form1::showBands.

#include <QDialog>
#include <QObject>
#include <QPointer>

namespace quorbel::ui {

class Form1;
class frmDetails;
class frmLog;
class frmMarking;
class frmReadings;

// A modeless window beside the main one: no task-bar button of its own, Esc
// closes it, Enter presses its default button.
class ToolWindow : public QDialog {
    Q_OBJECT

public:
    ToolWindow(Form1& form, const QString& title, const char* name);
};

class ToolWindows final : public QObject {
    Q_OBJECT

public:
    explicit ToolWindows(Form1& form);

    void showDetails();
    void showReadings();
    void showMarking();
    void showLog();

    // Each window once built, else null.
    [[nodiscard]] frmDetails* details() const;
    [[nodiscard]] frmReadings* readings() const;
    [[nodiscard]] frmMarking* marking() const;
    [[nodiscard]] frmLog* log() const;

private:
    Form1& m_form;
    QPointer<frmDetails> m_details;
    QPointer<frmReadings> m_readings;
    QPointer<frmMarking> m_marking;
    QPointer<frmLog> m_log;
};

} // namespace quorbel::ui
