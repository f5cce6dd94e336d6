#pragma once
// The command line's arguments against a table of options, read from the raw
// bytes of argv with the argument number of each value kept, so that a
// refusal can say where the value stood. One rule for every option:
//  - long options take two dashes (--encode); one dash is for the one-letter
//    forms (-h, -v) only, so "-decode" is refused, naming --decode;
//  - an option is given at most once: several values follow one option;
//  - a value may be attached with '=' (--bands=6, --decode=...);
//  - an option of one value takes the next argument, whatever it is;
//  - an option of several values takes every plain argument after it, "-"
//    included, and after "--" every argument;
//  - a plain argument that no option takes is refused.
// Each refusal is Russian and echoes what it names cut and made harmless.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::cli {

enum class Takes : std::uint8_t { Nothing, One, Several };

struct OptionSpec {
    std::string_view name; // without the dashes
    char letter;           // the one-dash form, or 0
    Takes takes;
};

struct Argument {
    std::string text;
    int number = 0; // its place among the arguments, the first after the program's name being 1
};

struct GivenOption {
    const OptionSpec* spec = nullptr;
    std::vector<Argument> values;
};

struct ScannedArguments {
    std::vector<GivenOption> given; // in the order given
    std::string refusal;            // empty when the arguments are read

    [[nodiscard]] const GivenOption* find(std::string_view name) const;
};

[[nodiscard]] ScannedArguments scanArguments(std::span<char* const> arguments, std::span<const OptionSpec> options);

} // namespace quorbel::cli
