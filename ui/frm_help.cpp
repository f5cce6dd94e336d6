/*
 * Shows the help text in a fixed-size window, with a close button laid over the text box. Key
 * presses in the box pass through eventFilter first, which turns Enter into a click of the button;
 * keys that reach the dialog itself go to keyPressEvent, which swallows Esc. Button and Enter thus
 * share one route, from the clicked signal to close().
 */
#include "ui/frm_help.h"

#include "ui/fonts.h"
#include "ui/help_text.h"
#include "ui/layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quorbel::ui {

namespace {

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

frmHelp::frmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_Text1(new QPlainTextEdit(this)), m_Command1(new QPushButton(QStringLiteral("Закрыть"), this))
{
    // Closing deletes the object, so it must be created with new and not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Помощь по работе с программой Quorbel"));
    setWindowIcon(QApplication::windowIcon());
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(twipsToPixels(7335), twipsToPixels(7515));

    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_Text1->setGeometry(toPixels({0, 0, 7335, 7455}));
    m_Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_Text1->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    m_Text1->setPalette(palette);
    m_Text1->setPlainText(helpText());
    m_Text1->setAccessibleName(QStringLiteral("Текст помощи"));
    // Tab goes on to "Закрыть" rather than into the text.
    m_Text1->setTabChangesFocus(true);
    // The box would take Enter as a new line; here it closes the window.
    m_Text1->installEventFilter(this);

    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_Command1->setGeometry(toPixels({5740, 7050, 1335, 375}));
    m_Command1->setDefault(true);
    // The button lies within the box's area, from 7050 to 7425 twips down while the box ends at
    // 7455, so it must be stacked on top to be seen and clicked.
    m_Command1->raise();
    connect(m_Command1, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(m_Text1, m_Command1);
    m_Text1->setFocus();
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Text1 && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // The deletion that follows close() is deferred to the event loop, so this object still
        // exists when the filter returns.
        m_Command1->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc leaves the help window open
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace quorbel::ui
