#pragma once
// The command line's --combine, --divider and --feedback: their answers to
// one value, the settings only they take (--parts, --range, --stock, --total,
// --current, --temperature, --rank, --vref-tolerance), and what the whole
// call shares, checked and built once before the first value.

#include "cli/arguments.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::cli {

struct Settings;
struct Input;
class Answers;

// Stock files larger than this are refused unread: a drawer's values fit in
// far less.
inline constexpr std::size_t kMaxStockBytes = 1U << 20U;

std::string combine(const Input& input, const Settings& settings, Answers& answers);
std::string divider(const Input& input, const Settings& settings, Answers& answers);
std::string feedback(const Input& input, const Settings& settings, Answers& answers);

// The combiner for the call, from the stock or the series and range, and the
// parts' limits; the refusal when it cannot answer any value.
std::string prepareCombine(Settings& settings);
// The parts' limits of the call's pairs; the refusal for options that do not
// go together.
std::string preparePairs(Settings& settings);

std::string applyParts(std::string_view text, Settings& settings);
std::string applyRange(std::string_view text, Settings& settings);
std::string applyStock(std::string_view text, Settings& settings);
std::string applyTotal(std::string_view text, Settings& settings);
std::string applyCurrent(std::string_view text, Settings& settings);
std::string applyTemperature(std::string_view text, Settings& settings);
std::string applyRank(std::string_view text, Settings& settings);
std::string applyReferenceTolerance(std::string_view text, Settings& settings);

// Arguments of one voltage each taken two at a time, "12" "3,3" as one value
// "12 3,3", the first's number kept; an argument that holds both voltages is
// a value of its own, and so is "-". A voltage left without its pair stays
// alone, to be refused as it is read.
[[nodiscard]] std::vector<Argument> pairedVoltages(std::span<const Argument> values);

} // namespace quorbel::cli
