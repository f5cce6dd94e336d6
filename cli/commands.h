#pragma once
// The command line's options as tables: the actions, each one row with its
// help, its example, its table columns and the one function that answers a
// value; the settings that refine an action (--bands, --series, --format...),
// each one row with the function that reads its text. A new option is a new
// row here.

#include "cli/arguments.h"
#include "cli/output.h"
#include "cli/value_source.h"
#include "marking/bands.h"
#include "marking/divider.h"
#include "marking/network.h"
#include "marking/ohms.h"
#include "marking/series.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorbel::cli {

struct Settings {
    std::string separator = ","; // the locale's decimal separator
    bool tsv = false;
    bool severalValues = false; // more than one value argument, or "-"
    std::optional<int> bandCount;
    std::optional<marking::Tolerance> tolerance;
    std::optional<int> tcrPpm;
    marking::Series series = marking::Series::E24;
    bool seriesGiven = false;
    int parts = 3;
    std::optional<marking::ValueRange> range;
    std::optional<std::vector<marking::Ohms>> stock;
    marking::ValueRange total = marking::kDefaultDividerTotal;
    bool totalGiven = false;
    std::optional<marking::CurrentRange> current;
    std::optional<marking::TemperatureRange> temperature;
    std::optional<marking::Tolerance> referenceTolerance;
    marking::PairRank rank = marking::PairRank::Nominal;
    // What the parts of a network or pair may be, from the options above and
    // the series, checked once before the first value.
    marking::PartLimits limits;
    // Built once for the call before the first value; its searches keep
    // tables that the next value reuses.
    std::shared_ptr<marking::Combiner> combiner;
};

// What the answer to one value is built in, kept from one value to the next
// so that a long list on standard input allocates nothing per value.
struct Workspace {
    std::vector<marking::BandColour> bands;
    marking::BandReading reading;
    std::string line;
    std::string greyNote; // the same for every value of the call: written once
};

// Where the answers to one value go: human lines, each led by the input and a
// tab when the call has several values, or table rows, led by the input.
class Answers {
public:
    Answers(Output& out, bool tsv, bool prefixed) : m_out(out), m_tsv(tsv), m_prefixed(prefixed) {}

    void start(const Input& input);
    // The answers are table rows: lines are not asked for.
    [[nodiscard]] bool table() const { return m_tsv; }
    // A line of the human output; nothing in a table.
    void line(std::string_view text);
    // A row of the table after the input's column; nothing in the human output.
    void row(std::initializer_list<std::string_view> cells);
    [[nodiscard]] Workspace& workspace() { return m_workspace; }

private:
    Output& m_out;
    bool m_tsv;
    bool m_prefixed;
    std::string m_echo;
    std::string m_buffer;
    Workspace m_workspace;
};

// Answers one value; the Russian refusal, or empty when it was answered.
using Answer = std::string (*)(const Input& input, const Settings& settings, Answers& answers);
// Checks the settings as a whole and builds what every value shares, before
// the first value; the Russian refusal, or empty.
using Prepare = std::string (*)(Settings& settings);

struct Command {
    OptionSpec option;
    std::string_view usage;      // "--decode ЦВЕТА..."
    std::string_view summary;    // the help line
    std::string_view example;    // a call, as typed
    std::string_view columns;    // the table's columns after "input", tab-separated
    std::string_view columnHelp; // what they hold, for the help
    Answer answer;
    Prepare prepare;     // none when there is nothing to share
    bool pairedVoltages; // two arguments of one voltage each make one value
};

// Reads a setting's text into the settings; the Russian refusal, or empty.
using Apply = std::string (*)(std::string_view text, Settings& settings);
// Keeps what a setting's text was read as, or none when it was refused;
// the refusal, or empty.
template <class T> std::string kept(std::optional<T>& into, marking::Outcome<T> read)
{
    into = std::move(read.value);
    return std::move(read.message);
}

struct Setting {
    OptionSpec option;
    std::string_view usage;
    std::string_view summary;
    std::string_view example;
    std::string_view action; // the actions it refines, blank-separated; empty: any
    Apply apply;
};

[[nodiscard]] std::span<const Command> commands();
[[nodiscard]] std::span<const Setting> settings();
// The setting refines the action.
[[nodiscard]] bool refines(const Setting& setting, std::string_view action);
// A setting's actions as a refusal names them: "--nearest, --combine или --divider".
[[nodiscard]] std::string actionNames(std::string_view actions);

// The help, from the tables.
[[nodiscard]] std::string helpText();

} // namespace quorbel::cli
