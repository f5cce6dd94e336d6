#include "tools/combine_window.h"

#include "marking/divider.h"
#include "marking/value_text.h"
#include "tools/fact_list.h"
#include "tools/marking_text.h"
#include "tools/network_picture.h"
#include "tools/spoken.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace quorbel::ui {

namespace {

QLineEdit* field(QWidget* parent, const char* name, const QString& text, const QString& placeholder)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(static_cast<int>(marking::kMaxValueTextBytes));
    return edit;
}

QComboBox* seriesBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const marking::Series series : marking::kAllSeries) {
        box->addItem(qtext(marking::seriesName(series)), static_cast<int>(series));
    }
    box->setCurrentIndex(box->findData(static_cast<int>(marking::Series::E24)));
    return box;
}

// A field with its message line under it, as one row of a form; the caption
// names the field for screen readers.
void addFieldRow(QFormLayout* form, const QString& caption, QWidget* field, QLabel* message = nullptr)
{
    auto* box = new QVBoxLayout;
    box->addWidget(field);
    if (message != nullptr) {
        box->addWidget(message);
    }
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    form->addRow(label, box);
    field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
}

// A page of the tabs: the form above, the results below in a scrolling area
// that itself takes no focus (its pictures do).
QWidget* page(QFormLayout* form, QVBoxLayout*& results)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addLayout(form);
    auto* inner = new QWidget;
    results = new QVBoxLayout(inner);
    results->setContentsMargins(0, 0, 0, 0);
    results->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);
    return widget;
}

QLabel* resultLine(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Before the stretch at the end of the results; shown at once, so that Tab
// reaches it before the next event.
void addResult(QVBoxLayout* results, QWidget* widget)
{
    results->insertWidget(results->count() - 1, widget);
    widget->show();
}

void clearResults(QVBoxLayout* results)
{
    while (results->count() > 1) {
        QLayoutItem* item = results->takeAt(0);
        delete item->widget();
        delete item;
    }
}

} // namespace

CombineWindow::CombineWindow(ToolHost& host)
    : ToolWindow(host, QStringLiteral("Подбор номинала"), "CombineWindow"), m_tabs(new QTabWidget(this)),
      m_target(field(this, "target", {}, QStringLiteral("например, 4k81, 86,6 кОм"))),
      m_series(seriesBox(this, "series")),
      m_range(field(this, "range", QStringLiteral("1..10M"), QStringLiteral("например, 10..1M"))),
      m_parts(new QComboBox(this)), m_networkError(messageLabel(this, "networkError")),
      m_rangeError(messageLabel(this, "rangeError")), m_networkResults(nullptr),
      m_input(field(this, "input", {}, QStringLiteral("например, 12 или 5 В"))),
      m_inputError(messageLabel(this, "inputError")),
      m_output(field(this, "output", {}, QStringLiteral("например, 3,3 или 500 мВ"))),
      m_dividerSeries(seriesBox(this, "dividerSeries")),
      m_total(field(this, "total", QStringLiteral("1k..1M"), QStringLiteral("например, 10k..100k"))),
      m_dividerError(messageLabel(this, "dividerError")), m_totalError(messageLabel(this, "totalError")),
      m_dividerResults(nullptr), m_cmdFind(new QPushButton(QStringLiteral("&Подобрать"), this)),
      m_cmdCopy(new QPushButton(QStringLiteral("&Копировать"), this))
{
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_parts->setObjectName(QStringLiteral("parts"));
    for (int parts = 1; parts <= marking::kMaxNetworkParts; ++parts) {
        m_parts->addItem(QString::number(parts), parts);
    }
    m_parts->setCurrentIndex(2);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    m_cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    // Enter runs the search, from any field; it never closes the window.
    m_cmdFind->setDefault(true);
    m_cmdCopy->setAutoDefault(false);
    m_cmdCopy->setEnabled(false);

    auto* networkForm = new QFormLayout;
    addFieldRow(networkForm, QStringLiteral("&Номинал:"), m_target, m_networkError);
    addFieldRow(networkForm, QStringLiteral("Р&яд:"), m_series);
    addFieldRow(networkForm, QStringLiteral("Ди&апазон номиналов:"), m_range, m_rangeError);
    addFieldRow(networkForm, QStringLiteral("Число &резисторов, не больше:"), m_parts);
    m_tabs->addTab(page(networkForm, m_networkResults), QStringLiteral("&Цепь"));

    auto* dividerForm = new QFormLayout;
    addFieldRow(dividerForm, QStringLiteral("&Входное напряжение:"), m_input, m_inputError);
    addFieldRow(dividerForm, QStringLiteral("Вы&ходное напряжение:"), m_output, m_dividerError);
    addFieldRow(dividerForm, QStringLiteral("Р&яд:"), m_dividerSeries);
    addFieldRow(dividerForm, QStringLiteral("&Сумма R1 + R2:"), m_total, m_totalError);
    m_tabs->addTab(page(dividerForm, m_dividerResults), QStringLiteral("&Делитель"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    auto* buttons = new QHBoxLayout;
    m_cmdClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setAutoDefault(false);
    buttons->addWidget(m_cmdFind);
    buttons->addWidget(m_cmdCopy);
    buttons->addStretch();
    buttons->addWidget(m_cmdClose);
    layout->addLayout(buttons);
    resize(460, 560);

    connect(m_cmdFind, &QPushButton::clicked, this, &CombineWindow::find);
    connect(m_cmdCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(plainText()); });
    copyOnCtrlC(this, [this] { return plainText(); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { m_cmdCopy->setEnabled(!plainText().isEmpty()); });
    setTabOrders();
    m_target->setFocus();
}

QString CombineWindow::plainText() const
{
    return (m_tabs->currentIndex() == 0 ? m_networkLines : m_dividerLines).join(QLatin1Char('\n'));
}

void CombineWindow::find()
{
    if (m_tabs->currentIndex() == 0) {
        findNetworks();
    } else {
        findDividers();
    }
    m_cmdCopy->setEnabled(!plainText().isEmpty());
    // The last result read in order after the fields: Tab from the last field
    // reaches the pictures, then the buttons.
    setTabOrders();
}

void CombineWindow::setTabOrders()
{
    // Each refusal right after its field; hidden, Tab passes it by.
    QList<QWidget*> chain{m_tabs, m_target, m_networkError, m_series, m_range, m_rangeError, m_parts};
    chain.append(QList<QWidget*>(m_networkPictures.begin(), m_networkPictures.end()));
    chain << m_input << m_inputError << m_output << m_dividerError << m_dividerSeries << m_total << m_totalError;
    chain.append(QList<QWidget*>(m_dividerPictures.begin(), m_dividerPictures.end()));
    chain << m_cmdFind << m_cmdCopy << m_cmdClose;
    setTabChain(chain);
}

void CombineWindow::clearNetworks()
{
    clearResults(m_networkResults);
    m_networkPictures.clear();
    m_networkLines.clear();
}

void CombineWindow::clearDividers()
{
    clearResults(m_dividerResults);
    m_dividerPictures.clear();
    m_dividerLines.clear();
}

void CombineWindow::refuse(QLabel* line, const std::string& why)
{
    showMessage(line, qtext(why));
    announce(this, line->text());
}

void CombineWindow::findNetworks()
{
    clearNetworks();
    showMessage(m_networkError, {});
    showMessage(m_rangeError, {});
    const std::string separator = decimalSeparator();
    const QString text = m_target->text().trimmed();
    if (text.isEmpty()) {
        refuse(m_networkError, "Введите номинал, например 4k81 или 86,6 кОм.");
        return;
    }
    const auto target = marking::parseValue(text.toStdString(), separator);
    if (!target) {
        refuse(m_networkError, target.message);
        return;
    }
    const auto range = marking::parseValueRange(m_range->text().trimmed().toStdString());
    if (!range) {
        refuse(m_rangeError, range.message);
        return;
    }
    const auto series = static_cast<marking::Series>(m_series->currentData().toInt());
    if (!m_combiner || m_combinerSeries != series || m_combinerRange.low != range->low ||
        m_combinerRange.high != range->high) {
        auto made = marking::Combiner::fromSeries(series, *range);
        if (!made) {
            m_combiner.reset();
            refuse(m_rangeError, made.message);
            return;
        }
        m_combiner = std::move(*made.value);
        m_combinerSeries = series;
        m_combinerRange = *range;
    }
    // Four parts of E192 take a moment; the window waits, as a save would.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto found = marking::nearestUpTo(*m_combiner, *target, m_parts->currentData().toInt());
    QApplication::restoreOverrideCursor();
    if (!found) {
        refuse(m_networkError, found.message);
        return;
    }
    const marking::Combination* nearest = nullptr;
    for (const marking::Combination& combination : *found) {
        const QString line = qtext(marking::combinationLine(combination, separator));
        auto* picture = new NetworkPicture(nullptr);
        picture->setObjectName(QStringLiteral("network%1").arg(combination.parts));
        picture->setNetwork(combination.network, line);
        addResult(m_networkResults, resultLine(line));
        addResult(m_networkResults, picture);
        m_networkPictures.push_back(picture);
        m_networkLines << line;
        if (nearest == nullptr || std::abs(combination.deviation) < std::abs(nearest->deviation)) {
            nearest = &combination;
        }
    }
    if (nearest != nullptr) {
        announce(this, QStringLiteral("Найдено цепей: %1; точнее всех — %2")
                           .arg(m_networkLines.size())
                           .arg(qtext(marking::combinationLine(*nearest, separator))));
    }
}

void CombineWindow::findDividers()
{
    clearDividers();
    for (QLabel* line : {m_inputError, m_dividerError, m_totalError}) {
        showMessage(line, {});
    }
    const std::string separator = decimalSeparator();
    const QString inputText = m_input->text().trimmed();
    if (inputText.isEmpty() || m_output->text().trimmed().isEmpty()) {
        refuse(inputText.isEmpty() ? m_inputError : m_dividerError,
               "Введите входное и выходное напряжение, например 12 и 3,3.");
        return;
    }
    const auto input = marking::parseVoltage(inputText.toStdString());
    if (!input) {
        refuse(m_inputError, input.message);
        return;
    }
    const auto output = marking::parseVoltage(m_output->text().trimmed().toStdString());
    if (!output) {
        refuse(m_dividerError, output.message);
        return;
    }
    const auto total = marking::parseValueRange(m_total->text().trimmed().toStdString());
    if (!total) {
        refuse(m_totalError, total.message);
        return;
    }
    const auto series = static_cast<marking::Series>(m_dividerSeries->currentData().toInt());
    const auto pairs = marking::bestDividers(*input, *output, series, *total);
    if (!pairs) {
        refuse(m_dividerError, pairs.message);
        return;
    }
    int rank = 0;
    for (const marking::DividerPair& pair : *pairs) {
        const QString line = qtext(marking::dividerLine(pair, separator));
        auto* picture = new DividerPicture(nullptr);
        picture->setObjectName(QStringLiteral("divider%1").arg(++rank));
        picture->setPair(pair.upper, pair.lower, line);
        addResult(m_dividerResults, resultLine(line));
        addResult(m_dividerResults, picture);
        m_dividerPictures.push_back(picture);
        m_dividerLines << line;
    }
    if (!m_dividerLines.isEmpty()) {
        // The best pair comes first.
        announce(this,
                 QStringLiteral("Найдено пар: %1; лучшая — %2").arg(m_dividerLines.size()).arg(m_dividerLines.first()));
    }
}

} // namespace quorbel::ui
