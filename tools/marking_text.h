#pragma once
// The marking core's texts as the tool windows show them.

#include <QString>

#include <string>
#include <string_view>

namespace quorbel::ui {

// The user's decimal separator, as the main window's answer uses it.
[[nodiscard]] std::string decimalSeparator();

[[nodiscard]] inline QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quorbel::ui
