/*
 * Builds tool windows on demand and brings them to the front. Each show method passes its own
 * pointer to one shared helper, which constructs the window only if that pointer is null. The
 * getters read the same pointers and build nothing, so they give null before the first show.
 */
#include "ui/tool_windows.h"

#include "ui/fonts.h"
#include "ui/form1.h"
#include "ui/frm_details.h"
#include "ui/frm_log.h"
#include "ui/frm_marking.h"
#include "ui/frm_readings.h"

#include <QApplication>

namespace quorbel::ui {

namespace {

template <typename W> void showBuilt(QPointer<W>& window, Form1& form)
{
    // A QPointer turns null when its window is destroyed, so a deleted window is built anew here.
    if (window == nullptr) {
        window = new W(form);
    }
    window->show();
    // For a window already open, show() changes nothing; these two calls bring it forward.
    window->raise();
    window->activateWindow();
}

} // namespace

ToolWindow::ToolWindow(Form1& form, const QString& title, const char* name)
    : QDialog(&form, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setWindowIcon(QApplication::windowIcon());
    setModal(false);
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
}

ToolWindows::ToolWindows(Form1& form) : QObject(&form), m_form(form)
{
}

frmDetails* ToolWindows::details() const
{
    return m_details;
}

frmReadings* ToolWindows::readings() const
{
    return m_readings;
}

frmMarking* ToolWindows::marking() const
{
    return m_marking;
}

frmLog* ToolWindows::log() const
{
    return m_log;
}

void ToolWindows::showDetails()
{
    showBuilt(m_details, m_form);
}

void ToolWindows::showReadings()
{
    showBuilt(m_readings, m_form);
}

void ToolWindows::showMarking()
{
    showBuilt(m_marking, m_form);
}

void ToolWindows::showLog()
{
    showBuilt(m_log, m_form);
}

} // namespace quorbel::ui
