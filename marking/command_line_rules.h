#pragma once
// The command line's own rules, apart from the marking codes it answers with:
// reading the texts its options take beside a value (band count, tolerance,
// TCR, series), the note that follows an encoded ±0,05 %, the bound on any one
// value, how an input is echoed before its answers, and the deviations of
// the tab-separated output that scripts read (its values and tolerances are
// plainOhms and plainPercent, marking/ohms.h).

#include "marking/bands.h"
#include "marking/ohms.h"
#include "marking/outcome.h"
#include "marking/series.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel::marking {

// A value, given as an argument or as a line of standard input, longer than
// this is refused unread; the longest colour list is about 150 bytes.
inline constexpr std::size_t kMaxInputBytes = 1024;

// A whole number of at most four figures, no sign, not above limit.
[[nodiscard]] std::optional<int> parseWhole(std::string_view text, int limit);

// "5", "0,5", "0.25", "±1%", "0,050": whole hundredths of a per cent. Figures
// after the hundredths are accepted when they are zeros, since they change
// nothing; any other is refused, as no band carries it.
[[nodiscard]] std::optional<Tolerance> parseTolerance(std::string_view text);

// The option texts with the Russian refusal that quotes them.
[[nodiscard]] Outcome<int> parseBandCountOption(std::string_view text);
[[nodiscard]] Outcome<Tolerance> parseToleranceOption(std::string_view text, std::string_view decimalSeparator = ",");
[[nodiscard]] Outcome<int> parseTcrOption(std::string_view text);
[[nodiscard]] Outcome<Series> parseSeriesOption(std::string_view text);

// The note after encoded bands whose tolerance is ±0,05 % (given, or the
// default of the band count): the band is orange, where the main window reads
// ±0,05 % from grey. None for any other request.
[[nodiscard]] std::optional<std::string> encodeNote(const EncodeRequest& request);

// The text is valid UTF-8.
[[nodiscard]] bool isUtf8(std::string_view text);
// The text is valid UTF-8 of printable ASCII and two-byte letters past the C1
// controls (Cyrillic among them), as nearly every input is: its echo is the
// text itself, blanks around it dropped. False says nothing either way.
[[nodiscard]] bool isPlainText(std::string_view text);

// An input as it is echoed before its answers and in a table's first column:
// blanks and tabs around it dropped, control characters (tabs inside
// included) and bytes that are no UTF-8 shown as '?', so that the echo can
// neither split a column nor reach the terminal as an escape sequence. Not cut:
// inputs are bounded by kMaxInputBytes.
[[nodiscard]] std::string echoedInput(std::string_view text);
// The same appended to out, for an echo kept from one input to the next.
void appendEchoedInput(std::string& out, std::string_view text);

// A deviation, (value - asked) / asked, in per cent as a plain decimal to
// the six significant figures a table for programs can use: "-2.08333",
// "-0.00350467"; "0" only for none at all.
inline constexpr int kTableDeviationFigures = 6;
[[nodiscard]] std::string plainDeviation(double deviation);
// The deviation of near from asked, as above.
[[nodiscard]] std::string plainDeviation(Ohms asked, Ohms near);

} // namespace quorbel::marking
