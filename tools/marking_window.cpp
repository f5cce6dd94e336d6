/*
 * Converts both ways between a resistor's value and its markings, in two halves that do not affect
 * each other. Any change of the value, band count, tolerance or TCR runs encode(), which wipes the
 * results and builds them anew; a change of the SMD code runs decodeSmd(). The halves meet only in
 * plainText(), which gathers both for copying. m_bands links encode() to the show button: it is
 * filled only when the bands could be encoded and is empty otherwise. The constructor fills and
 * places the fields before connecting them, then runs both conversions once for the opening state.
 */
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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quorbel::tools {

namespace {

// Tolerances that a band carries, tightest first, and ±20 %: no band.
constexpr std::array<int, 10> kTolerances{2, 5, 10, 25, 50, 100, 200, 500, 1000, 2000};
// In ppm/K. marking::kDefaultTcrPpm has to be among them, or setUpFields() finds no entry to
// select.
constexpr std::array<int, 9> kTcrs{1, 5, 10, 15, 20, 25, 50, 100, 250};

// A refusal or notice under what it answers, said when the Tab key reaches it.
void setMessage(QLabel* label, const std::string& message)
{
    showMessage(label, qtext(message));
}

// Begins with an empty fact, the state clearResults() returns to; plainText() leaves out a label
// whose text is empty.
QLabel* resultLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    makeFactLabel(label);
    setFact(label, {}, {});
    return label;
}

// Each caption is used twice, on screen beside the result and in the fact given to setFact(), so
// both are changed here together.
const QString kNames = QStringLiteral("Цвета полос");
const QString kRkm = QStringLiteral("Код RKM");
const QString kSmd3 = QStringLiteral("Код SMD из 3 цифр");
const QString kSmd4 = QStringLiteral("Код SMD из 4 цифр");
const QString kEia96 = QStringLiteral("Код EIA-96");

} // namespace

MarkingWindow::MarkingWindow(ui::ToolHost& host)
    : ToolWindow(host, QStringLiteral("Номинал → маркировка"), "MarkingWindow"), m_host(host),
      m_value(new QLineEdit(this)), m_valueError(messageLabel(this, "valueError")), m_bandCount(new QComboBox(this)),
      m_tolerance(new QComboBox(this)), m_tcr(new QComboBox(this)), m_picture(new BandPicture(this)),
      m_names(resultLabel(this, "colourNames")), m_rkm(resultLabel(this, "rkm")), m_smd3(resultLabel(this, "smd3")),
      m_smd4(resultLabel(this, "smd4")), m_eia96(resultLabel(this, "eia96")),
      m_cmdShow(new QPushButton(QStringLiteral("Показать в &главном окне"), this)),
      m_showError(messageLabel(this, "showError")), m_smd(new QLineEdit(this)), m_smdReadings(new FactList(this, 4)),
      m_smdError(messageLabel(this, "smdError")), m_facts(new FactList(this, 8))
{
    setUpFields();
    // The value and, right under it, all it gives, scrolled where it is long.
    QFormLayout* valueForm = captionedField(QStringLiteral("&Номинал:"), m_value);
    QScrollArea* results = resultsArea();
    QFormLayout* settings = settingsForm();
    auto* showBox = new QVBoxLayout;
    showBox->addWidget(m_cmdShow, 0, Qt::AlignLeft);
    showBox->addWidget(m_showError);
    QFormLayout* smdForm = captionedField(QStringLiteral("Код &SMD:"), m_smd);
    QWidget* smdResults = smdResultsArea();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(valueForm);
    // The only stretch in the window's layout: extra height goes to the value's results, and the
    // other rows keep theirs.
    layout->addWidget(results, 1);
    layout->addLayout(settings);
    layout->addLayout(showBox);
    layout->addLayout(smdForm);
    layout->addWidget(smdResults);
    // The text is asked for through the lambda, so it is made from what the window shows at that
    // time, not from the empty fields of now.
    addButtonRow(layout, {}, [this] { return plainText(); });
    setTabChain(tabChain());
    // Connected only now because adding the first item to an empty combo box changes its current
    // index, which would run encode() while the other fields are still being filled.
    connectFields();
    encode();
    decodeSmd();
    setOpeningSize({500, 600});
}

void MarkingWindow::setUpFields()
{
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setPlaceholderText(QStringLiteral("например, 4k7, 4,7 кОм, 0R47"));
    m_value->setMaxLength(static_cast<int>(marking::kMaxValueTextBytes));
    m_value->setAccessibleName(QStringLiteral("Номинал"));
    m_bandCount->setObjectName(QStringLiteral("bandCount"));
    // The data 0 is no band count: encode() takes it as a request for marking::defaultBandCount().
    m_bandCount->addItem(QStringLiteral("по номиналу"), 0);
    for (int count = marking::kMinBands; count <= marking::kMaxBands; ++count) {
        m_bandCount->addItem(QString::number(count), count);
    }
    m_tolerance->setObjectName(QStringLiteral("tolerance"));
    // The data -1 fails the test for a positive number in encode(), so the request carries no
    // tolerance of its own.
    m_tolerance->addItem(QStringLiteral("обычный для числа полос"), -1);
    for (const int hundredths : kTolerances) {
        // Data in hundredths of a percent: 500 is 5 %, 2000 is 20 %.
        m_tolerance->addItem(qtext(marking::toleranceText(marking::Tolerance{hundredths})), hundredths);
    }
    m_tcr->setObjectName(QStringLiteral("tcr"));
    for (const int ppm : kTcrs) {
        m_tcr->addItem(QStringLiteral("%1 ppm/K").arg(ppm), ppm);
    }
    // findData() gives -1 for a number not in the list, which would leave the box with nothing
    // selected.
    m_tcr->setCurrentIndex(m_tcr->findData(marking::kDefaultTcrPpm));
    m_picture->setObjectName(QStringLiteral("picture"));
    m_cmdShow->setObjectName(QStringLiteral("cmdShow"));
    // Enter in the value field shows the bands; no button is the default, so
    // Enter elsewhere neither shows nor closes.
    m_cmdShow->setAutoDefault(false);
    m_smd->setObjectName(QStringLiteral("smd"));
    m_smd->setPlaceholderText(QStringLiteral("например, 472, 4702, 01C"));
    m_smd->setMaxLength(16);
    m_smd->setAccessibleName(QStringLiteral("Код SMD"));
    m_smdReadings->setObjectName(QStringLiteral("smdReadings"));
    m_facts->setObjectName(QStringLiteral("facts"));
}

QFormLayout* MarkingWindow::captionedField(const QString& caption, QLineEdit* field)
{
    auto* form = new QFormLayout;
    auto* label = new QLabel(caption, this);
    // The buddy lets Alt with the letter after the ampersand move the focus to the field. addRow()
    // sets one itself only when given the caption as text, not as a label.
    label->setBuddy(field);
    form->addRow(label, field);
    return form;
}

QScrollArea* MarkingWindow::resultsArea()
{
    // Has no parent until setWidget() below hands it to the scroll area, which then owns it.
    auto* results = new QWidget;
    results->setObjectName(QStringLiteral("results"));
    auto* resultsBox = new QVBoxLayout(results);
    // A grid, not a form: each result's name carries its caption, which a
    // form's label would have said a second time.
    auto* codes = new QGridLayout;
    codes->setColumnStretch(1, 1);
    resultsBox->addWidget(m_valueError);
    resultsBox->addWidget(m_picture, 0, Qt::AlignLeft);
    int row = 0;
    for (const auto& [caption, label] : {std::pair{kNames, m_names}, std::pair{kRkm, m_rkm}, std::pair{kSmd3, m_smd3},
                                         std::pair{kSmd4, m_smd4}, std::pair{kEia96, m_eia96}}) {
        codes->addWidget(new QLabel(caption + QLatin1Char(':'), results), row, 0, Qt::AlignLeft | Qt::AlignTop);
        codes->addWidget(label, row, 1);
        ++row;
    }
    // The result labels were created as children of the window. Adding the grid to this box moves
    // them under the results widget, so they scroll with it.
    resultsBox->addLayout(codes);
    resultsBox->addWidget(m_facts);
    resultsBox->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("resultsScroll"));
    scroll->setWidget(results);
    // The content takes the viewport's width. With the horizontal bar off, a text too wide for it
    // has to wrap to be seen whole.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll area takes the focus by default and would be an extra Tab stop before the results.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Keeps about four lines of results in sight when the window is made small.
    scroll->setMinimumHeight(fontMetrics().lineSpacing() * 4);
    return scroll;
}

QFormLayout* MarkingWindow::settingsForm()
{
    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("Число &полос:"), m_bandCount);
    settings->addRow(QStringLiteral("&Допуск:"), m_tolerance);
    settings->addRow(QStringLiteral("&ТКС (при 6 полосах):"), m_tcr);
    // Each field's caption names it for screen readers, as the label does on screen.
    for (QWidget* field : std::initializer_list<QWidget*>{m_bandCount, m_tolerance, m_tcr}) {
        if (auto* caption = qobject_cast<QLabel*>(settings->labelForField(field))) {
            caption->setBuddy(field);
            // The mnemonic mark and the colon are for the eye only: «&Допуск:» becomes «Допуск».
            field->setAccessibleName(caption->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        }
    }
    return settings;
}

QWidget* MarkingWindow::smdResultsArea()
{
    // The code's readings right under its field, as tall as they are (a
    // heading and three at most, or a refusal): the value's results above
    // take all the height left.
    auto* smdResults = new QWidget(this);
    smdResults->setObjectName(QStringLiteral("smdResults"));
    auto* smdBox = new QVBoxLayout(smdResults);
    smdBox->setContentsMargins(0, 0, 0, 0);
    m_smdError->setParent(smdResults);
    m_smdReadings->setParent(smdResults);
    smdBox->addWidget(m_smdError);
    smdBox->addWidget(m_smdReadings);
    smdBox->setSpacing(2);
    m_smdReadings->layout()->setSpacing(2);
    return smdResults;
}

// Called once, in the constructor, before any fact is set: a label that a fact list made later
// would not be in the chain. The picture is left out; its colours are in m_names as text.
QList<QWidget*> MarkingWindow::tabChain() const
{
    // Each answer right after the field it answers.
    QList<QWidget*> chain{m_value, m_valueError, m_names, m_rkm, m_smd3, m_smd4, m_eia96};
    for (QLabel* label : m_facts->allLabels()) {
        chain << label;
    }
    chain << m_bandCount << m_tolerance << m_tcr << m_cmdShow << m_showError << m_smd << m_smdError;
    for (QLabel* label : m_smdReadings->allLabels()) {
        chain << label;
    }
    chain << copyButton() << closeButton();
    return chain;
}

void MarkingWindow::connectFields()
{
    connect(m_value, &QLineEdit::textChanged, this, &MarkingWindow::encode);
    // Enter goes through click(), so it takes the same path as the mouse, and does nothing while
    // there are no bands to show.
    connect(m_value, &QLineEdit::returnPressed, m_cmdShow, [this] {
        if (m_cmdShow->isEnabled()) {
            m_cmdShow->click();
        }
    });
    connect(m_bandCount, &QComboBox::currentIndexChanged, this, &MarkingWindow::encode);
    connect(m_tolerance, &QComboBox::currentIndexChanged, this, &MarkingWindow::encode);
    connect(m_tcr, &QComboBox::currentIndexChanged, this, &MarkingWindow::encode);
    connect(m_smd, &QLineEdit::textChanged, this, &MarkingWindow::decodeSmd);
    // Reads m_bands at the click, not at connection. The text showBands() returns goes under the
    // button and stays until encode() next clears it.
    connect(m_cmdShow, &QPushButton::clicked, this, [this] { showMessage(m_showError, m_host.showBands(m_bands)); });
}

QString MarkingWindow::plainText() const
{
    QStringList lines;
    if (!m_value->text().trimmed().isEmpty()) {
        lines << QStringLiteral("Номинал: ") + m_value->text().trimmed();
    }
    // The text only tells whether there is a result; the line copied is the accessible name, which
    // carries the caption too, so it can be understood without the grid.
    for (const QLabel* label : {m_valueError, m_names, m_rkm, m_smd3, m_smd4, m_eia96}) {
        if (!label->text().isEmpty()) {
            lines << label->accessibleName();
        }
    }
    if (!m_facts->text().isEmpty()) {
        lines << m_facts->text();
    }
    if (!m_smd->text().trimmed().isEmpty()) {
        lines << QStringLiteral("Код SMD: ") + m_smd->text().trimmed();
    }
    for (const QLabel* label : {m_smdError}) {
        if (!label->text().isEmpty()) {
            lines << label->text();
        }
    }
    if (!m_smdReadings->text().isEmpty()) {
        lines << m_smdReadings->text();
    }
    return lines.join(QLatin1Char('\n'));
}

// Leaves m_valueError alone: encode() sets or empties it on every way out. Clearing m_bands and
// disabling the button belong together, so that a click cannot show the bands of an earlier value.
void MarkingWindow::clearResults()
{
    m_bands.clear();
    m_picture->setBands({});
    for (QLabel* label : {m_names, m_rkm, m_smd3, m_smd4, m_eia96}) {
        setFact(label, {}, {});
    }
    m_facts->clear();
    m_cmdShow->setEnabled(false);
    setMessage(m_showError, {});
}

// Stops at one of three points. An empty or unreadable value leaves no results; a value whose
// bands are refused keeps its codes and facts but gets no picture or colour names; otherwise
// everything is filled.
void MarkingWindow::encode()
{
    clearResults();
    const QString text = m_value->text().trimmed();
    const int count = m_bandCount->currentData().toInt();
    // Until a value is read, the automatic count may still turn out to be 6, so the TCR stays open
    // to choice. Once the count is known, it is settled below.
    m_tcr->setEnabled(count == 6 || count == 0);
    if (text.isEmpty()) {
        setMessage(m_valueError, {});
        return;
    }
    const std::string separator = decimalSeparator();
    const auto value = marking::parseValue(text.toStdString(), separator);
    if (!value) {
        setMessage(m_valueError, value.message);
        return;
    }
    const int bands = count == 0 ? marking::defaultBandCount(*value) : count;
    m_tcr->setEnabled(bands == 6);

    marking::EncodeRequest request{*value, bands, std::nullopt, std::nullopt, separator};
    if (const int hundredths = m_tolerance->currentData().toInt(); hundredths > 0) {
        request.tolerance = marking::Tolerance{hundredths};
    }
    // Only a six-band request carries a TCR; for fewer bands the number still selected in the
    // disabled box is not passed on.
    if (bands == 6) {
        request.tcrPpm = m_tcr->currentData().toInt();
    }

    // The codes of the value stand whatever the bands make of it.
    const auto digits = marking::significand(*value).digits;
    // The digits the RKM code must hold: at least 2, at least 3 from five bands up, and never
    // fewer than the value has. Digits 47 give 2 with four bands and 3 with five; digits 475 give
    // 3 even with four.
    const int needed = static_cast<int>(std::to_string(digits).size());
    // When none is chosen, the usual tolerance for the band count serves both the RKM code and the
    // facts, so the two agree. request.tolerance itself stays empty.
    const auto tolerance = request.tolerance.value_or(marking::defaultTolerance(bands));
    setFact(m_rkm, kRkm, qtext(marking::rkmText(*value, std::max({2, needed, bands >= 5 ? 3 : 2}), tolerance)));
    // The range and the seven series from E3 to E192 make eight lines, the number m_facts was
    // created with.
    QList<FactLine> facts;
    for (const ValueFact& fact : tools::valueFacts(*value, tolerance, separator)) {
        facts.append({fact.text, fact.emphasised});
    }
    m_facts->setLines(facts);
    QStringList three;
    QStringList four;
    QStringList eia;
    for (const marking::SmdCode& code : marking::smdCodes(*value)) {
        // The zero-ohm code shares the line of the three-digit codes. There is no default case: a
        // new kind would appear on no line until it is given one here.
        switch (code.kind) {
        case marking::SmdKind::ThreeDigit:
        case marking::SmdKind::ZeroOhm: three << qtext(code.code); break;
        case marking::SmdKind::FourDigit: four << qtext(code.code); break;
        case marking::SmdKind::Eia96: eia << qtext(code.code); break;
        }
    }
    const QString none = QStringLiteral("нет");
    setFact(m_smd3, kSmd3, three.isEmpty() ? none : three.join(QStringLiteral(", ")));
    setFact(m_smd4, kSmd4, four.isEmpty() ? none : four.join(QStringLiteral(", ")));
    if (eia.isEmpty()) {
        // Instead of a bare «нет», the EIA-96 line gives the reason, which this call returns as
        // its message.
        const auto refused = marking::eia96Code(*value, separator);
        setFact(m_eia96, kEia96, refused ? qtext(*refused) : qtext(refused.message));
    } else {
        setFact(m_eia96, kEia96, eia.join(QStringLiteral(", ")));
    }

    // Done last, since a refusal returns at once. m_bands is then still empty and the button
    // disabled, as clearResults() left them.
    const auto encoded = marking::encodeBands(request);
    if (!encoded) {
        setMessage(m_valueError, encoded.message);
        return;
    }
    setMessage(m_valueError, {});
    m_bands = *encoded;
    m_picture->setBands(m_bands);
    setFact(m_names, kNames, bandNamesText(m_bands));
    // Bands can be valid and yet not be offered by the main window's pickers. They are still drawn
    // and named here; only the button stays disabled, with the missing picks named under it.
    const bool showable = reading::mainWindowPicks(m_bands).has_value();
    m_cmdShow->setEnabled(showable);
    if (!showable) {
        setMessage(m_showError, "Эти полосы главное окно не покажет: " + reading::missingPickText(m_bands) + ".");
    }
}

void MarkingWindow::decodeSmd()
{
    const QString code = m_smd->text().trimmed();
    // Cleared before anything is checked, so that readings of the previous code never stand beside
    // a refusal of the new one.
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
    QList<FactLine> lines;
    for (const marking::SmdReading& reading : *readings) {
        lines.append({QStringLiteral("%1 (%2)").arg(qtext(marking::valueLine(reading.value, separator)),
                                                    qtext(marking::smdKindName(reading.kind))),
                      false});
    }
    // The heading is added after counting, so a single reading stands alone, while three readings
    // make four lines.
    if (lines.size() > 1) {
        lines.prepend({QStringLiteral("Код читается по-разному:"), false});
    }
    m_smdReadings->setLines(lines);
}

} // namespace quorbel::tools
