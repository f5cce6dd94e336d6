/*
 * Spells out the last completed reading as fact lines in a scrolling tool window. A new reading
 * sets m_stale; showReading, run at once if the window is visible and otherwise from showEvent,
 * asks the host for the reading, clears the mark and hands the lines to the FactList. detailsLines
 * builds the text, decoding the bands afresh, and returns at least one line even without a
 * reading, so there is something to focus and copy.
 */
#include "tools/details_window.h"

#include "marking/bands.h"
#include "marking/decimal.h"
#include "marking/rkm.h"
#include "tools/marking_text.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorbel::tools {

namespace {

// "×100", "×1", "×0,01"
QString multiplierText(int exponent, const std::string& separator)
{
    return QStringLiteral("×") + qtext(marking::decimalText(marking::Decimal{"1", exponent}, {separator}));
}

// What each band of the reading stands for, in words.
QStringList bandMeanings(const marking::BandReading& reading, const std::string& separator)
{
    const std::size_t count = reading.bands.size();
    // Four bands read as digits at 0 and 1, multiplier at 2 and tolerance at 3; six as digits at 0
    // to 2, multiplier at 3, tolerance at 4 and TCR at 5.
    const std::size_t digits = count >= 5 ? 3 : 2;
    QStringList lines;
    for (std::size_t i = 0; i < count; ++i) {
        const marking::ColourCode& code = marking::code(reading.bands[i]);
        QString meaning;
        if (i < digits) {
            meaning = QStringLiteral("цифра %1").arg(code.digit.value_or(0));
        } else if (i == digits) {
            meaning = QStringLiteral("множитель ") + multiplierText(reading.exponent, separator);
        } else if (i == digits + 1) {
            meaning = QStringLiteral("допуск ") + qtext(marking::toleranceText(reading.tolerance, separator));
        } else {
            meaning = QStringLiteral("ТКС %1 ppm/K").arg(reading.tcrPpm.value_or(0));
        }
        // The two strings fill %2 and %3 in one pass, so a percent sign inside a name or a meaning
        // is not taken for a place marker.
        lines << QStringLiteral("%1-я полоса: %2 — %3").arg(i + 1).arg(qtext(code.name), meaning);
    }
    return lines;
}

} // namespace

DetailsWindow::DetailsWindow(ui::ToolHost& host)
    : ToolWindow(host, QStringLiteral("Подробнее о номинале"), "DetailsWindow"), m_host(host),
      m_scroll(new QScrollArea(this)), m_facts(new FactList(m_scroll, 20))
{
    auto* layout = new QVBoxLayout(this);
    m_facts->setObjectName(QStringLiteral("facts"));
    m_scroll->setObjectName(QStringLiteral("scroll"));
    m_scroll->setWidget(m_facts);
    // The list follows the viewport's width, so its lines wrap there; with no horizontal bar, text
    // beyond the edge could not be reached.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the lines take the focus, not their frame
    m_scroll->setBackgroundRole(QPalette::Base);
    m_facts->layout()->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_scroll, 1);

    addButtonRow(layout, {}, [this] { return plainText(); });

    // The reading passed in is not used: showReading asks the host for it, so the host must have
    // stored it before calling.
    host.onReadingCompleted([this](const ui::CompletedReading& /*reading*/) {
        m_stale = true;
        if (isVisible()) {
            showReading();
        }
    });
    setOpeningSize({480, 460});
    showReading();
}

QString DetailsWindow::plainText() const
{
    return m_facts->text();
}

void DetailsWindow::showEvent(QShowEvent* event)
{
    // Refilled before the focus is set below, so that the first label already carries the new
    // value.
    if (m_stale) {
        showReading();
    }
    ToolWindow::showEvent(event);
    // The value is the first thing a screen reader says.
    const QList<QLabel*> labels = m_facts->labels();
    if (!labels.isEmpty()) {
        labels.first()->setFocus(Qt::OtherFocusReason);
        m_scroll->ensureWidgetVisible(labels.first());
    }
}

void DetailsWindow::showReading()
{
    m_stale = false;
    m_facts->setLines(detailsLines(m_host.lastReading()));
}

QList<FactLine> DetailsWindow::detailsLines(const std::optional<ui::CompletedReading>& reading)
{
    if (!reading) {
        return {{QStringLiteral("Прочтений еще не было: выберите цвета полос в главном окне."), false}};
    }
    const std::vector<marking::BandColour>& bands = reading->bands;
    const auto decoded = marking::decodeBands(bands);
    if (!decoded) {
        return {{qtext(decoded.message), false}};
    }
    const std::string separator = decimalSeparator();
    const marking::BandReading& r = *decoded;

    QList<FactLine> lines{{qtext(marking::answerLine(r, separator)), true}};
    for (const QString& meaning : bandMeanings(r, separator)) {
        lines.append({meaning, false});
    }
    lines.append({QStringLiteral("Номинал: ") + qtext(marking::valueLine(r.value, separator)), false});
    // The first fact goes above the RKM code, the others to the end, from index 1; first() needs a
    // list that is not empty.
    const QList<ValueFact> facts = valueFacts(r.value, r.tolerance, separator);
    lines.append({facts.first().text, false});
    // Three digits from five bands up, else two, as bandMeanings counts them.
    lines.append(
        {QStringLiteral("Код RKM: ") + qtext(marking::rkmText(r.value, bands.size() >= 5 ? 3 : 2, r.tolerance)),
         false});
    if (r.tcrPpm) {
        lines.append({QStringLiteral("ТКС: %1 ppm/K").arg(*r.tcrPpm), false});
    }
    if (marking::hasGreyTolerance(r)) {
        lines.append({qtext(marking::greyToleranceNote(separator)), false});
    }
    for (qsizetype i = 1; i < facts.size(); ++i) {
        lines.append({facts[i].text, facts[i].emphasised});
    }
    return lines;
}

} // namespace quorbel::tools
