#include "reading/answer.h"

namespace quorbel::reading {

NominalText nominalText(int digits, int exponent, std::string_view decimalSeparator)
{
    // The window's digits and multipliers are always whole milliohms and far
    // below the largest value held: there is no reading without a value.
    const std::optional<marking::Ohms> value = marking::fromDigits(digits, exponent);
    return marking::valueText(value.value_or(marking::Ohms{}), decimalSeparator);
}

std::string answerTolerance(std::string_view toleranceText, std::string_view decimalSeparator)
{
    std::string text(toleranceText);
    if (const std::size_t comma = text.find(','); comma != std::string::npos) {
        text.replace(comma, 1, decimalSeparator);
    }
    return text;
}

} // namespace quorbel::reading
