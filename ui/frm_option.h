#pragma once
// The options dialog: which preferred-series check follows a reading, and
// whether the clock is shown. Its option buttons and check box are the live
// settings for the whole run; OK reports them to the main window, which
// applies them, and stores them. Created hidden with the main window, shown
// modeless, hidden by OK.
// Its controls are built when it is first shown: until then the settings are
// kept as plain values, which costs the program's start nothing.

#include "ui/settings_store.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace quorbel::ui {

class frmOption final : public QDialog {
    Q_OBJECT

public:
    // `settings`: where OK stores the settings.
    frmOption(QWidget* parent, settings::SettingsLocation settings);

    // Start-up: sets the controls from the stored settings.
    void applyStored(const settings::StoredSettings& stored);

    // Option1..Option4: whether that button is selected.
    [[nodiscard]] bool optionValue(int option) const;
    // Whether visibtime is ticked.
    [[nodiscard]] bool clockTicked() const;

    void setVisible(bool visible) override;

    void cmdOK_Click();

    [[nodiscard]] std::uint8_t checkMode() const { return m_checkMode; }

Q_SIGNALS:
    // OK, before the settings are written: the mode of the option selected
    // then (none when no option is), and whether the clock is to be shown.
    void confirmed(std::optional<int> selectedMode, bool showClock);

protected:
    // No close box and no Cancel: only OK puts the dialog away.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void build();

    settings::SettingsLocation m_settings;
    QGroupBox* m_frame1 = nullptr;
    std::array<QRadioButton*, 4> m_options{};
    QCheckBox* m_visibtime = nullptr;
    QPushButton* m_cmdOK = nullptr;
    bool m_built = false;
    std::optional<int> m_selected; // the option (0..3) selected while not built
    bool m_clockTicked = true;     // visibtime while not built
    std::uint8_t m_checkMode = 0;
    bool m_showClock = false;
};

} // namespace quorbel::ui
