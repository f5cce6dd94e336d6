/*
 * Turns the argument vector into answers and an exit status. The arguments are scanned once
 * against a table built from commands() and settings(); help and version are answered first, then
 * exactly one action must remain. Its settings fill one Settings object, the action's preparation
 * may complete it, and each value is then answered with it. A refusal before the value loop ends
 * the call, while one inside it is only remembered for the status.
 */
#include "cli/run.h"

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/network_commands.h"
#include "cli/output.h"
#include "cli/value_source.h"

#include <algorithm>
#include <span>
#include <vector>

namespace quorbel::cli {

namespace {

constexpr OptionSpec kHelp{"help", 'h', Takes::Nothing};
constexpr OptionSpec kVersion{"version", 'v', Takes::Nothing};

std::vector<OptionSpec> optionSpecs()
{
    std::vector<OptionSpec> specs{kHelp, kVersion};
    for (const Command& command : commands()) {
        specs.push_back(command.option);
    }
    for (const Setting& setting : settings()) {
        specs.push_back(setting.option);
    }
    return specs;
}

std::string actionList()
{
    std::string list;
    const std::span<const Command> all = commands();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Three names join as "--a, --b или --c"; a single one gets no joiner because i == 0 is
        // tested first.
        list += i == 0 ? "" : (i + 1 == all.size() ? " или " : ", ");
        list += "--" + std::string(all[i].option.name);
    }
    return list;
}

// The flush comes first, since buffered output may fail only now. A failed write outranks the
// given status: a call that refused a value (2) and then lost its output ends with 1.
int ended(Output& out, int status)
{
    out.flush();
    return out.failed() ? kWriteFailed : status;
}

} // namespace

int runCommandLine(Output& out, int argc, char* argv[], const std::string& separator, const char* version)
{
    const std::vector<OptionSpec> specs = optionSpecs();
    const ScannedArguments scan = scanArguments(std::span<char* const>(argv, static_cast<std::size_t>(argc)), specs);
    if (!scan.refusal.empty()) {
        out.message(scan.refusal);
        return ended(out, kRefused);
    }
    if (scan.find(kHelp.name) != nullptr) {
        out.text(helpText());
        return ended(out, kAnswered);
    }
    if (scan.find(kVersion.name) != nullptr) {
        out.line(std::string("quorbel ") + version);
        return ended(out, kAnswered);
    }

    const Command* chosen = nullptr;
    const GivenOption* values = nullptr;
    // Counts the distinct actions found. Any count but 1 is refused below, which also keeps chosen
    // and values from being used while null.
    int actions = 0;
    for (const Command& command : commands()) {
        if (const GivenOption* given = scan.find(command.option.name)) {
            chosen = &command;
            values = given;
            ++actions;
        }
    }
    if (actions != 1) {
        out.message("Ожидается одно действие: " + actionList() + ". Параметры: quorbel --help.");
        return ended(out, kRefused);
    }
    Settings chosenSettings;
    chosenSettings.separator = separator;
    // Settings are applied in the order of settings(), not in the order typed, and the first
    // refusal ends the call.
    for (const Setting& setting : settings()) {
        const GivenOption* given = scan.find(setting.option.name);
        if (given == nullptr) {
            continue;
        }
        if (!refines(setting, chosen->option.name)) {
            out.message("Параметр --" + std::string(setting.option.name) + " действует только с " +
                        actionNames(setting.action) + ".");
            return ended(out, kRefused);
        }
        const std::string refusal = setting.apply(given->values.front().text, chosenSettings);
        if (!refusal.empty()) {
            out.message(refusal);
            return ended(out, kRefused);
        }
    }

    if (chosenSettings.stock && chosenSettings.seriesGiven) {
        out.message("Параметры --stock и --series вместе не задаются: цепь собирается либо из запаса, либо из ряда.");
        return ended(out, kRefused);
    }
    // Runs after every given setting has been applied, so it sees them together whatever their
    // order.
    if (chosen->prepare != nullptr) {
        const std::string refusal = chosen->prepare(chosenSettings);
        if (!refusal.empty()) {
            out.message(refusal);
            return ended(out, kRefused);
        }
    }
    // Pairing comes before the count of values: "12" "3,3" becomes one value, so its answer stays
    // bare.
    const std::vector<Argument> given =
        chosen->pairedVoltages ? pairedVoltages(values->values) : std::vector<Argument>(values->values);

    // A single value is answered bare, as a script of one call reads it; several, or standard input, lead each
    // line with the input.
    const bool prefixed =
        given.size() > 1 || std::ranges::any_of(given, [](const Argument& a) { return a.text == "-"; });
    chosenSettings.severalValues = prefixed;
    Answers answers(out, chosenSettings.tsv, prefixed);
    if (chosenSettings.tsv) {
        out.line("input\t" + std::string(chosen->columns));
    }
    bool refused = false;
    forEachValue(given, out, [&](const Input& input) {
        answers.start(input);
        // A value its source refused never reaches the command; both kinds of refusal share the
        // path below.
        std::string refusal =
            input.refusal.empty() ? chosen->answer(input, chosenSettings, answers) : std::string(input.refusal);
        if (refusal.empty()) {
            return;
        }
        refused = true;
        if (prefixed) {
            refusal.insert(0, (input.fromLine ? "строка " : "аргумент ") + std::to_string(input.number) + ": ");
        }
        out.message(refusal);
    });
    return ended(out, refused ? kRefused : kAnswered);
}

} // namespace quorbel::cli
