#pragma once
// The About window: the program's name, version, description, authors, web
// page link, disclaimer, and the button that starts the system information
// tool. Modeless and destroyed when it closes.

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace quorbel::sysinfo {
class Locator;
class Programs;
class Messages;
} // namespace quorbel::sysinfo

namespace quorbel::ui {

class frmAbout : public QDialog {
    Q_OBJECT

public:
    // Without a locator, this system's own lookup serves, and without a
    // starter, Qt starts the tool; tests pass theirs so that nothing real is
    // started.
    explicit frmAbout(QWidget* parent, sysinfo::Locator* locator = nullptr, sysinfo::Programs* programs = nullptr);
    ~frmAbout() override;
    frmAbout(const frmAbout&) = delete;
    frmAbout& operator=(const frmAbout&) = delete;
    frmAbout(frmAbout&&) = delete;
    frmAbout& operator=(frmAbout&&) = delete;

    void StartSysInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<sysinfo::Locator> m_ownLocator;
    std::unique_ptr<sysinfo::Programs> m_ownPrograms;
    std::unique_ptr<sysinfo::Messages> m_messages;
    sysinfo::Locator* m_locator;
    sysinfo::Programs* m_programs;
    QLabel* m_link = nullptr;
    bool m_linkPressed = false;
    QPushButton* m_cmdOK = nullptr;
};

} // namespace quorbel::ui
