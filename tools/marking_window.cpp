#include "tools/marking_window.h"

#include "marking/bands.h"
#include "marking/rkm.h"
#include "marking/smd.h"
#include "marking/value_text.h"
#include "reading/main_window_picks.h"
#include "tools/band_picture.h"
#include "tools/marking_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quorbel::ui {

namespace {

// Tolerances that a band carries, tightest first, and ±20 %: no band.
constexpr std::array<int, 10> kTolerances{2, 5, 10, 25, 50, 100, 200, 500, 1000, 2000};
constexpr std::array<int, 9> kTcrs{1, 5, 10, 15, 20, 25, 50, 100, 250};

void setMessage(QLabel* label, const std::string& message)
{
    showMessage(label, qtext(message));
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

MarkingWindow::MarkingWindow(ToolHost& host)
    : ToolWindow(host, QStringLiteral("Номинал → маркировка"), "MarkingWindow"), m_host(host),
      m_value(new QLineEdit(this)), m_valueError(messageLabel(this, "valueError")), m_bandCount(new QComboBox(this)),
      m_tolerance(new QComboBox(this)), m_tcr(new QComboBox(this)), m_picture(new BandPicture(this)),
      m_names(valueLabel(this, "colourNames")), m_rkm(valueLabel(this, "rkm")), m_smd3(valueLabel(this, "smd3")),
      m_smd4(valueLabel(this, "smd4")), m_eia96(valueLabel(this, "eia96")),
      m_cmdShow(new QPushButton(QStringLiteral("Показать в &главном окне"), this)),
      m_showError(messageLabel(this, "showError")), m_smd(new QLineEdit(this)),
      m_smdReadings(valueLabel(this, "smdReadings")), m_smdError(messageLabel(this, "smdError"))
{
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setPlaceholderText(QStringLiteral("например, 4k7, 4,7 кОм, 0R47"));
    m_value->setMaxLength(static_cast<int>(marking::kMaxValueTextBytes));
    m_bandCount->setObjectName(QStringLiteral("bandCount"));
    m_bandCount->addItem(QStringLiteral("по номиналу"), 0);
    for (int count = marking::kMinBands; count <= marking::kMaxBands; ++count) {
        m_bandCount->addItem(QString::number(count), count);
    }
    m_tolerance->setObjectName(QStringLiteral("tolerance"));
    m_tolerance->addItem(QStringLiteral("обычный для числа полос"), -1);
    for (const int hundredths : kTolerances) {
        m_tolerance->addItem(qtext(marking::toleranceText(marking::Tolerance{hundredths})), hundredths);
    }
    m_tcr->setObjectName(QStringLiteral("tcr"));
    for (const int ppm : kTcrs) {
        m_tcr->addItem(QStringLiteral("%1 ppm/K").arg(ppm), ppm);
    }
    m_tcr->setCurrentIndex(m_tcr->findData(marking::kDefaultTcrPpm));
    m_picture->setObjectName(QStringLiteral("picture"));
    m_cmdShow->setObjectName(QStringLiteral("cmdShow"));
    // Enter hands the bands to the main window, where a user compares them.
    m_cmdShow->setDefault(true);
    m_smd->setObjectName(QStringLiteral("smd"));
    m_smd->setPlaceholderText(QStringLiteral("например, 472, 4702, 01C"));
    m_smd->setMaxLength(16);

    auto* form1 = new QFormLayout;
    auto* valueBox = new QVBoxLayout;
    valueBox->addWidget(m_value);
    valueBox->addWidget(m_valueError);
    form1->addRow(QStringLiteral("&Номинал:"), valueBox);
    form1->addRow(QStringLiteral("Число &полос:"), m_bandCount);
    form1->addRow(QStringLiteral("&Допуск:"), m_tolerance);
    form1->addRow(QStringLiteral("&ТКС (6 полос):"), m_tcr);
    form1->addRow(QString(), m_picture);
    form1->addRow(QStringLiteral("Цвета полос:"), m_names);
    form1->addRow(QStringLiteral("Код RKM:"), m_rkm);
    form1->addRow(QStringLiteral("SMD, 3 цифры:"), m_smd3);
    form1->addRow(QStringLiteral("SMD, 4 цифры:"), m_smd4);
    form1->addRow(QStringLiteral("SMD, EIA-96:"), m_eia96);
    auto* showBox = new QVBoxLayout;
    showBox->addWidget(m_cmdShow, 0, Qt::AlignLeft);
    showBox->addWidget(m_showError);
    form1->addRow(QString(), showBox);
    auto* smdBox = new QVBoxLayout;
    smdBox->addWidget(m_smd);
    smdBox->addWidget(m_smdError);
    smdBox->addWidget(m_smdReadings);
    form1->addRow(QStringLiteral("Код &SMD:"), smdBox);
    // Each field's caption names it for screen readers, as the label does on screen.
    for (QWidget* field : std::initializer_list<QWidget*>{m_value, m_bandCount, m_tolerance, m_tcr, m_smd}) {
        if (auto* caption = qobject_cast<QLabel*>(form1->labelForField(field))) {
            caption->setBuddy(field);
            field->setAccessibleName(caption->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        }
    }
    // The fields in boxes with their messages have their captions named here.
    for (const auto& [box, field] : {std::pair<QLayout*, QWidget*>{valueBox, m_value}, {smdBox, m_smd}}) {
        if (auto* caption = qobject_cast<QLabel*>(form1->labelForField(box))) {
            caption->setBuddy(field);
        }
    }
    m_value->setAccessibleName(QStringLiteral("Номинал"));
    m_smd->setAccessibleName(QStringLiteral("Код SMD"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form1);
    auto* buttons = new QHBoxLayout;
    auto* cmdClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(m_value, &QLineEdit::textChanged, this, &MarkingWindow::encode);
    connect(m_bandCount, &QComboBox::currentIndexChanged, this, &MarkingWindow::encode);
    connect(m_tolerance, &QComboBox::currentIndexChanged, this, &MarkingWindow::encode);
    connect(m_tcr, &QComboBox::currentIndexChanged, this, &MarkingWindow::encode);
    connect(m_smd, &QLineEdit::textChanged, this, &MarkingWindow::decodeSmd);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdShow, &QPushButton::clicked, this, [this] { showMessage(m_showError, m_host.showBands(m_bands)); });
    encode();
    decodeSmd();
}

void MarkingWindow::clearResults()
{
    m_bands.clear();
    m_picture->setBands({});
    for (QLabel* label : {m_names, m_rkm, m_smd3, m_smd4, m_eia96}) {
        label->clear();
    }
    m_cmdShow->setEnabled(false);
    setMessage(m_showError, {});
}

void MarkingWindow::encode()
{
    clearResults();
    const QString text = m_value->text().trimmed();
    const int count = m_bandCount->currentData().toInt();
    m_tcr->setEnabled(count == 6 || count == 0);
    if (text.isEmpty()) {
        setMessage(m_valueError, {});
        return;
    }
    const auto value = marking::parseValue(text.toStdString());
    if (!value) {
        setMessage(m_valueError, value.message);
        return;
    }
    const std::string separator = decimalSeparator();
    const int bands = count == 0 ? marking::defaultBandCount(*value) : count;
    m_tcr->setEnabled(bands == 6);

    marking::EncodeRequest request{*value, bands, std::nullopt, std::nullopt, separator};
    if (const int hundredths = m_tolerance->currentData().toInt(); hundredths > 0) {
        request.tolerance = marking::Tolerance{hundredths};
    }
    if (bands == 6) {
        request.tcrPpm = m_tcr->currentData().toInt();
    }

    // The codes of the value stand whatever the bands make of it.
    const auto digits = marking::significand(*value).digits;
    const int needed = static_cast<int>(std::to_string(digits).size());
    const auto tolerance = request.tolerance.value_or(marking::defaultTolerance(bands));
    m_rkm->setText(qtext(marking::rkmText(*value, std::max({2, needed, bands >= 5 ? 3 : 2}), tolerance)));
    QStringList three;
    QStringList four;
    QStringList eia;
    for (const marking::SmdCode& code : marking::smdCodes(*value)) {
        switch (code.kind) {
        case marking::SmdKind::ThreeDigit:
        case marking::SmdKind::ZeroOhm: three << qtext(code.code); break;
        case marking::SmdKind::FourDigit: four << qtext(code.code); break;
        case marking::SmdKind::Eia96: eia << qtext(code.code); break;
        }
    }
    const QString none = QStringLiteral("нет");
    m_smd3->setText(three.isEmpty() ? none : three.join(QStringLiteral(", ")));
    m_smd4->setText(four.isEmpty() ? none : four.join(QStringLiteral(", ")));
    if (eia.isEmpty()) {
        const auto refused = marking::eia96Code(*value);
        m_eia96->setText(refused ? qtext(*refused) : qtext(refused.message));
    } else {
        m_eia96->setText(eia.join(QStringLiteral(", ")));
    }

    const auto encoded = marking::encodeBands(request);
    if (!encoded) {
        setMessage(m_valueError, encoded.message);
        return;
    }
    setMessage(m_valueError, {});
    m_bands = *encoded;
    m_picture->setBands(m_bands);
    m_names->setText(bandNamesText(m_bands));
    const bool showable = mainWindowPicks(m_bands).has_value();
    m_cmdShow->setEnabled(showable);
    if (!showable) {
        setMessage(m_showError,
                   "Главное окно не может показать эти полосы: в его рядах нет таких цветов на этих местах.");
    }
}

void MarkingWindow::decodeSmd()
{
    const QString code = m_smd->text().trimmed();
    m_smdReadings->clear();
    if (code.isEmpty()) {
        setMessage(m_smdError, {});
        return;
    }
    const auto readings = marking::readSmd(code.toStdString());
    if (!readings) {
        setMessage(m_smdError, readings.message);
        return;
    }
    setMessage(m_smdError, {});
    const std::string separator = decimalSeparator();
    QStringList lines;
    for (const marking::SmdReading& reading : *readings) {
        lines << QStringLiteral("%1 (%2)").arg(qtext(marking::valueLine(reading.value, separator)),
                                               qtext(marking::smdKindName(reading.kind)));
    }
    if (lines.size() > 1) {
        lines.prepend(QStringLiteral("Код читается по-разному:"));
    }
    m_smdReadings->setText(lines.join(QLatin1Char('\n')));
}

} // namespace quorbel::ui
