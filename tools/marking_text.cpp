/*
 * Builds the lines of facts about a value: the tolerance's range first, then one verdict for each
 * entry of kAllSeries. The separator is passed down to every number text, so one list never mixes
 * two styles. Nothing is kept between calls.
 */
#include "tools/marking_text.h"

#include "marking/series.h"

#include <QLocale>

namespace quorbel::tools {

std::string decimalSeparator()
{
    // The system locale, which QLocale::setDefault() does not change.
    return QLocale::system().decimalPoint().toStdString();
}

namespace {

QString seriesVerdict(marking::Series series, marking::Ohms value, const std::string& separator)
{
    // Membership goes first, so neighbours are sought only for a value outside the series.
    if (marking::inSeries(series, value)) {
        return QStringLiteral("входит");
    }
    const auto near = marking::nearest(series, value, separator);
    if (!near) {
        // A refusal becomes the verdict itself.
        return qtext(near.message);
    }
    QStringList sides;
    // Either side may be missing. For 5 kΩ in E12 both exist: 4.7 kΩ, then 5.6 kΩ.
    if (near->below) {
        sides << QStringLiteral("ниже %1 (%2)")
                     .arg(qtext(marking::valueLine(near->below->value, separator)),
                          qtext(marking::deviationText(near->below->deviationHundredths, separator)));
    }
    if (near->above) {
        sides << QStringLiteral("выше %1 (%2)")
                     .arg(qtext(marking::valueLine(near->above->value, separator)),
                          qtext(marking::deviationText(near->above->deviationHundredths, separator)));
    }
    return QStringLiteral("не входит; ближайшие: ") + sides.join(QStringLiteral(", "));
}

} // namespace

QList<ValueFact> valueFacts(marking::Ohms value, marking::Tolerance tolerance, const std::string& separator)
{
    const QString toleranceText = qtext(marking::toleranceText(tolerance, separator));
    const marking::ToleranceRange range = marking::toleranceRange(value, tolerance);
    QList<ValueFact> facts;
    facts.append({QStringLiteral("Допуск %1: от %2 до %3")
                      .arg(toleranceText, qtext(marking::exactLine(range.minimum, separator)),
                           qtext(marking::exactLine(range.maximum, separator))),
                  false});
    const unsigned called = marking::seriesForTolerance(tolerance);
    for (const marking::Series series : marking::kAllSeries) {
        // The series' enum number picks its bit: number 2 is emphasised when the mask contains 4.
        const bool emphasised = (called & (1U << static_cast<unsigned>(series))) != 0;
        const QString name = qtext(marking::seriesName(series));
        // One arg() call fills both places in a single pass, so a percent sign inside
        // toleranceText cannot be taken for a place marker.
        const QString caption = emphasised ? QStringLiteral("Ряд %1 (для допуска %2)").arg(name, toleranceText)
                                           : QStringLiteral("Ряд %1").arg(name);
        facts.append({caption + QStringLiteral(": ") + seriesVerdict(series, value, separator), emphasised});
    }
    return facts;
}

} // namespace quorbel::tools
