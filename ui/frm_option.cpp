/*
 * Lets the user choose a check mode and whether the clock shows, then announces and stores the
 * choice on OK. The state lives in m_selected and m_clockTicked until the first show, when build()
 * copies it into the controls; from then on the controls hold it. optionValue and clockTicked hide
 * this switch by testing m_built, so callers get the same answers before and after.
 */
#include "ui/frm_option.h"

#include "ui/fonts.h"
#include "ui/layout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace quorbel::ui {

namespace {

inline constexpr Twips kDialogOnScreen{1755, 1650, 3030, 2085};
inline constexpr Twips kFrame1{0, 0, 3015, 1335};
// Relative to the group box, which is the buttons' parent; the last one ends at 960 + 255 = 1215,
// inside the frame's height of 1335.
inline constexpr std::array<Twips, 4> kOptionPlaces{{
    {120, 240, 2295, 255},
    {120, 480, 2800, 255},
    {120, 720, 2775, 255},
    {120, 960, 2775, 255},
}};
inline constexpr Twips kVisibtime{120, 1440, 2895, 255};
inline constexpr Twips kCmdOK{0, 1800, 3015, 255};

} // namespace

frmOption::frmOption(QWidget* parent, settings::SettingsLocation settings)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_settings(std::move(settings))
{
    setObjectName("frmOption");
    setWindowTitle("Настройки");
    setModal(false);
    // The dialog's default font. The stand-in family runs wider than the one
    // the layout was drawn for; a slight condensing keeps every caption whole.
    QFont font = layoutFont("MS Sans Serif", 8.25);
    font.setStretch(95);
    setFont(font);
    const QRect place = toPixels(kDialogOnScreen);
    setFixedSize(place.size());
    move(place.topLeft());
}

void frmOption::setVisible(bool visible)
{
    if (visible) {
        // Must come before the base call: Qt leaves child widgets hidden when they are added to a
        // window already visible.
        build();
        // The dialog opens on the check in force; Tab stops at the selected
        // option of the group, as Qt does for exclusive option buttons.
        const auto selected = std::find_if(m_options.begin(), m_options.end(),
                                           [](const QRadioButton* option) { return option->isChecked(); });
        (selected != m_options.end() ? *selected : m_options.front())->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void frmOption::build()
{
    // Later shows keep the existing controls, and with them the user's last choices.
    if (m_built) {
        return;
    }
    m_built = true;
    m_frame1 = new QGroupBox("Проверка номиналов", this);
    m_frame1->setObjectName("Frame1");
    m_frame1->setGeometry(toPixels(kFrame1));
    static constexpr std::array<const char*, 4> kCaptions{
        "Не производить проверку",
        "Проверка номинала по ряду Е12",
        "Проверять номинал по ряду Е24",
        "Проверять номинал по ряду Е48",
    };
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        auto* option = new QRadioButton(kCaptions.at(i), m_frame1);
        option->setObjectName(QString("Option%1").arg(i + 1));
        option->setGeometry(toPixels(kOptionPlaces.at(i)));
        m_options.at(i) = option;
    }
    if (m_selected) {
        // The mode must be 0 to 3, as at() throws for anything else.
        m_options.at(static_cast<std::size_t>(*m_selected))->setChecked(true);
    }

    m_visibtime = new QCheckBox("Показывать системное время", this);
    m_visibtime->setObjectName("visibtime");
    m_visibtime->setGeometry(toPixels(kVisibtime));
    m_visibtime->setChecked(m_clockTicked);

    m_cmdOK = new QPushButton("OK", this);
    m_cmdOK->setObjectName("cmdOK");
    m_cmdOK->setGeometry(toPixels(kCmdOK));
    // Keeps QDialog from making OK the default button, which Enter would press from elsewhere in
    // the dialog.
    m_cmdOK->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmOption::cmdOK_Click);

    // Order of creation would put the check box before OK; these calls put it last.
    setTabOrder(m_frame1, m_options[0]);
    for (std::size_t i = 1; i < m_options.size(); ++i) {
        setTabOrder(m_options.at(i - 1), m_options.at(i));
    }
    setTabOrder(m_options[3], m_cmdOK);
    setTabOrder(m_cmdOK, m_visibtime);
}

bool frmOption::optionValue(int option) const
{
    if (option < 1 || option > 4) {
        return false;
    }
    if (!m_built) {
        // An empty m_selected equals no number, so with nothing selected each option reports
        // false.
        return m_selected == option - 1;
    }
    return m_options.at(static_cast<std::size_t>(option - 1))->isChecked();
}

bool frmOption::clockTicked() const
{
    return m_built ? m_visibtime->isChecked() : m_clockTicked;
}

void frmOption::applyStored(const settings::StoredSettings& stored)
{
    // Before the dialog is first shown, its state is kept here.
    m_selected = stored.checkMode;
    m_clockTicked = stored.showClock;
}

void frmOption::cmdOK_Click()
{
    std::optional<int> selected;
    for (int i = 0; i < 4 && !selected; ++i) {
        // Options count from 1 and modes from 0, so Option3 gives mode 2. With no option selected,
        // m_checkMode keeps its earlier value.
        if (optionValue(i + 1)) {
            selected = i;
            m_checkMode = static_cast<std::uint8_t>(i);
        }
    }
    m_showClock = clockTicked();
    Q_EMIT confirmed(selected, m_showClock);

    const settings::SettingsWrite written = writeSettings(m_settings, m_checkMode, m_showClock);
    // A failed write is reported, but the choice has already been announced and the dialog still
    // hides.
    if (!written.saved) {
        QMessageBox::warning(this, "Quorbel", QString::fromStdString(written.failure));
    }
    hide();
}

void frmOption::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open; hide() in cmdOK_Click does not pass through
    // here.
    event->ignore();
}

} // namespace quorbel::ui
