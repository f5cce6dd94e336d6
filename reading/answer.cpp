#include "reading/answer.h"

namespace quorbel {

NominalText nominalText(int digits, int exponent, std::string_view decimalSeparator)
{
    // The window's digits and multipliers are always whole milliohms and far
    // below the largest value held: there is no reading without a value.
    const std::optional<marking::Ohms> value = marking::fromDigits(digits, exponent);
    return marking::valueText(value.value_or(marking::Ohms{}), decimalSeparator);
}

} // namespace quorbel
