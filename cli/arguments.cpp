/*
 * Turns the raw argv into options with their values, checked against the caller's table, or into
 * one refusal message. scanArguments walks the arguments once from left to right: a plain argument
 * goes to the option that is collecting values, and one with a dash goes through namedOption to
 * its table entry, whose Takes decides where its values come from. A last pass refuses options
 * left without a value. The results point into the caller's table, which must outlive them. A
 * refusal empties the list of options, so a result never carries both.
 */
#include "cli/arguments.h"

#include "marking/value_text.h"

#include <algorithm>
#include <optional>

namespace quorbel::cli {

using quorbel::marking::quotedText;

// The pointer goes into `given`, so it lasts until that vector grows or is destroyed. Null means
// the option was not given.
const GivenOption* ScannedArguments::find(std::string_view name) const
{
    const auto found = std::ranges::find(given, name, [](const GivenOption& option) { return option.spec->name; });
    return found == given.end() ? nullptr : &*found;
}

namespace {

std::string longName(const OptionSpec& spec)
{
    return "--" + std::string(spec.name);
}

std::string unknown(std::string_view argument)
{
    return "Неизвестный параметр " + quotedText(argument) + "; параметры: quorbel --help.";
}

// Names match whole: "--enc" does not find "encode". The result is the table's own element, not a
// copy.
const OptionSpec* optionNamed(std::span<const OptionSpec> options, std::string_view name)
{
    const auto found = std::ranges::find(options, name, &OptionSpec::name);
    return found == options.end() ? nullptr : &*found;
}

// The option an argument that starts with a dash names, and the value
// attached to it with '='; the refusal where it names none.
struct NamedOption {
    // Null exactly when `refusal` is set.
    const OptionSpec* spec = nullptr;
    // "--bands=" attaches an empty text, which still counts as a value; no '=' at all leaves this
    // unset.
    std::optional<std::string_view> attached;
    std::string refusal;
};

// Expects an argument that starts with a dash and is neither "-" nor "--"; scanArguments takes
// those two out first.
NamedOption namedOption(std::string_view argument, std::span<const OptionSpec> options)
{
    if (argument.starts_with("--")) {
        std::string_view name = argument.substr(2);
        std::optional<std::string_view> attached;
        // The first '=' splits, so "--decode=a=b" gives the name "decode" and the value "a=b".
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            attached = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionSpec* spec = optionNamed(options, name);
        if (spec == nullptr) {
            // Echoes the dashes and the name without the attached value: "--foo=bar" is refused as
            // "--foo".
            return {nullptr, std::nullopt, unknown(argument.substr(0, 2 + name.size()))};
        }
        return {spec, attached, {}};
    }
    const std::string_view word = argument.substr(1);
    // The word must be exactly one character long, so letters cannot be joined ("-hv") or given a
    // value ("-h=1").
    const auto letter = std::ranges::find_if(
        options, [word](const OptionSpec& o) { return o.letter != 0 && word.size() == 1 && word[0] == o.letter; });
    if (letter != options.end()) {
        return {&*letter, std::nullopt, {}};
    }
    if (const OptionSpec* meant = optionNamed(options, word.substr(0, word.find('='))); meant != nullptr) {
        return {nullptr, std::nullopt,
                "Неизвестный параметр " + quotedText(argument) + ": длинные параметры пишутся с двумя дефисами, " +
                    longName(*meant) + ". Параметры: quorbel --help."};
    }
    return {nullptr, std::nullopt, unknown(argument)};
}

} // namespace

ScannedArguments scanArguments(std::span<char* const> arguments, std::span<const OptionSpec> options)
{
    ScannedArguments scan;
    // Returns a copy of the emptied scan, so that find() on a refused result gives null for any
    // name.
    const auto refuse = [&scan](std::string message) {
        scan.given.clear();
        scan.refusal = std::move(message);
        return scan;
    };
    GivenOption* collecting = nullptr; // the option of several values that takes plain arguments
    bool onlyValues = false;           // after "--"
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const int number = static_cast<int>(i);
        // After "--" this holds for everything that follows, a second "--" included.
        const bool plain = onlyValues || argument == "-" || !argument.starts_with('-');
        if (plain) {
            if (collecting == nullptr) {
                return refuse("Лишний аргумент " + quotedText(argument) +
                              ": значения пишутся после своего параметра. Параметры: quorbel --help.");
            }
            collecting->values.push_back({std::string(argument), number});
            continue;
        }
        if (argument == "--") {
            onlyValues = true;
            continue;
        }
        NamedOption named = namedOption(argument, options);
        if (named.spec == nullptr) {
            return refuse(std::move(named.refusal));
        }
        const OptionSpec* spec = named.spec;
        // Compared by table name, so "-h --help" counts as the same option twice.
        if (scan.find(spec->name) != nullptr) {
            return refuse("Параметр " + longName(*spec) + " задан больше одного раза" +
                          (spec->takes == Takes::Several
                               ? ": несколько значений пишутся после одного параметра, например --encode 4k7 10k."
                               : "."));
        }
        scan.given.push_back({spec, {}});
        GivenOption& given = scan.given.back();
        switch (spec->takes) {
        case Takes::Nothing:
            if (named.attached) {
                return refuse("Параметр «" + longName(*spec) + "» значения не принимает; параметры: quorbel --help.");
            }
            break;
        case Takes::One:
            if (named.attached) {
                // An attached value bears the number of the argument it is part of.
                given.values.push_back({std::string(*named.attached), number});
            } else if (i + 1 < arguments.size()) {
                // Skips the value in the outer loop, dashes and all: "--temperature -40..85" needs
                // no "--". At the end of the line there is nothing to take, and the last pass
                // refuses the option.
                ++i;
                given.values.push_back({arguments[i], static_cast<int>(i)});
            }
            break;
        case Takes::Several:
            if (named.attached) {
                given.values.push_back({std::string(*named.attached), number});
            }
            break;
        }
        // The vector may move: the collecting option is found again by name.
        collecting = nullptr;
        // The last option of several values wins, and an option of another kind does not end its
        // list: in "--encode 4k7 --bands 5 10k" the value 10k still goes to --encode.
        for (GivenOption& option : scan.given) {
            if (option.spec->takes == Takes::Several) {
                collecting = &option;
            }
        }
    }
    for (const GivenOption& given : scan.given) {
        if (given.spec->takes != Takes::Nothing && given.values.empty()) {
            return refuse("У параметра «" + longName(*given.spec) + "» не задано значение; параметры: quorbel --help.");
        }
    }
    return scan;
}

} // namespace quorbel::cli
