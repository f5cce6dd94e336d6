#pragma once
// The help window: the fixed help text in an editable box and a close button.
// Modeless, destroyed when it closes, so the next one shows the stored text.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace quorbel::ui {

class frmHelp : public QDialog {
    Q_OBJECT

public:
    explicit frmHelp(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_Text1;
    QPushButton* m_Command1;
};

} // namespace quorbel::ui
