#pragma once
// The marking core's texts as the tool windows show them, and the facts about
// a value that both the details and the marking window list.

#include "marking/ohms.h"

#include <QList>
#include <QString>

#include <string>
#include <string_view>

namespace quorbel::tools {

// The user's decimal separator, as the main window's answer uses it.
[[nodiscard]] std::string decimalSeparator();

[[nodiscard]] inline QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One line of facts about a value, plain text, whole as a screen reader says it.
struct ValueFact {
    QString text;
    bool emphasised = false; // a series that parts of the tolerance are made in
};
// The range the tolerance allows, then each series E3..E192: whether the value
// is in it, or its nearest values below and above with their deviations.
[[nodiscard]] QList<ValueFact> valueFacts(marking::Ohms value, marking::Tolerance tolerance,
                                          const std::string& separator);

} // namespace quorbel::tools
