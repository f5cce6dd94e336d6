#include "tools/details_window.h"

#include "marking/bands.h"
#include "marking/rkm.h"
#include "marking/series.h"
#include "tools/band_picture.h"
#include "tools/marking_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace quorbel::ui {

namespace {

QString esc(const std::string& text)
{
    return qtext(text).toHtmlEscaped();
}

// "×100", "×1", "×0,01"
QString multiplierText(int exponent, const std::string& separator)
{
    if (exponent >= 0) {
        return QStringLiteral("×1") + QString(exponent, QLatin1Char('0'));
    }
    return QStringLiteral("×0") + qtext(separator) + QString(-exponent - 1, QLatin1Char('0')) + QLatin1Char('1');
}

// What each band of the reading stands for, in words.
QStringList bandMeanings(const marking::BandReading& reading, const std::string& separator)
{
    const std::size_t count = reading.bands.size();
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
        lines << QStringLiteral("полоса %1: %2 — %3").arg(i + 1).arg(qtext(code.name), meaning);
    }
    return lines;
}

QString seriesRow(marking::Series series, const marking::BandReading& reading, const std::string& separator)
{
    QString verdict;
    if (marking::inSeries(series, reading.value)) {
        verdict = QStringLiteral("входит");
    } else if (const auto near = marking::nearest(series, reading.value)) {
        QStringList sides;
        if (near->below) {
            sides << QStringLiteral("ниже %1 (%2)")
                         .arg(esc(marking::valueLine(near->below->value, separator)),
                              esc(marking::deviationText(near->below->deviationHundredths, separator)));
        }
        if (near->above) {
            sides << QStringLiteral("выше %1 (%2)")
                         .arg(esc(marking::valueLine(near->above->value, separator)),
                              esc(marking::deviationText(near->above->deviationHundredths, separator)));
        }
        verdict = QStringLiteral("не входит; ближайшие: ") + sides.join(QStringLiteral(", "));
    } else {
        verdict = esc(near.message);
    }
    const bool called = (marking::seriesForTolerance(reading.tolerance) & (1U << static_cast<unsigned>(series))) != 0;
    QString name = qtext(marking::seriesName(series));
    if (called) {
        return QStringLiteral("<tr><td><b>%1</b></td><td><b>%2</b></td></tr>").arg(name, verdict);
    }
    return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(name, verdict);
}

} // namespace

DetailsWindow::DetailsWindow(ToolHost& host)
    : ToolWindow(host, QStringLiteral("Подробнее о номинале"), "DetailsWindow"), m_text(new QTextBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setOpenLinks(false);
    m_text->setTabChangesFocus(true); // Tab leads on to the buttons
    m_text->setAccessibleName(QStringLiteral("Подробности о номинале"));
    layout->addWidget(m_text);

    auto* buttons = new QHBoxLayout;
    auto* cmdCopy = new QPushButton(QStringLiteral("&Копировать"), this);
    auto* cmdClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdCopy->setAutoDefault(false);
    cmdClose->setDefault(true);
    buttons->addWidget(cmdCopy);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(plainText()); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    host.onReadingCompleted([this](const CompletedReading& reading) { showReading(reading); });
    resize(560, 470);
    showReading(host.lastReading());
}

QString DetailsWindow::plainText() const
{
    return m_text->toPlainText();
}

void DetailsWindow::showReading(const std::optional<CompletedReading>& reading)
{
    m_text->setHtml(detailsHtml(reading));
}

QString DetailsWindow::detailsHtml(const std::optional<CompletedReading>& reading)
{
    if (!reading) {
        return QStringLiteral("<p>Прочтений еще не было: выберите цвета полос в главном окне.</p>");
    }
    const std::vector<marking::BandColour>& bands = reading->bands;
    const auto decoded = marking::decodeBands(bands);
    if (!decoded) {
        return QStringLiteral("<p>%1</p>").arg(esc(decoded.message));
    }
    const std::string separator = decimalSeparator();
    const marking::BandReading& r = *decoded;
    const marking::ToleranceRange range = marking::toleranceRange(r.value, r.tolerance);

    QString html = QStringLiteral("<h3>%1</h3>").arg(esc(marking::answerLine(r, separator)));
    html += QStringLiteral("<p>%1</p>").arg(bandMeanings(r, separator).join(QStringLiteral("<br>")));
    html += QStringLiteral("<p>Номинал: %1<br>").arg(esc(marking::valueLine(r.value, separator)));
    html += QStringLiteral("Допуск: %1, от %2 до %3<br>")
                .arg(esc(marking::toleranceText(r.tolerance, separator)), esc(marking::exactLine(range.minimum, separator)),
                     esc(marking::exactLine(range.maximum, separator)));
    html += QStringLiteral("Код RKM: %1").arg(esc(marking::rkmText(r.value, bands.size() >= 5 ? 3 : 2, r.tolerance)));
    if (r.tcrPpm) {
        html += QStringLiteral("<br>ТКС: %1").arg(esc(marking::tcrText(*r.tcrPpm)));
    }
    html += QStringLiteral("</p>");
    if (marking::hasGreyTolerance(r)) {
        html += QStringLiteral("<p>%1</p>").arg(esc(marking::greyToleranceNote(separator)));
    }
    html += QStringLiteral("<p>Ряды номиналов (жирным — ряд, которого требует допуск):</p><table cellspacing=\"4\">");
    for (const marking::Series series : marking::kAllSeries) {
        html += seriesRow(series, r, separator);
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace quorbel::ui
