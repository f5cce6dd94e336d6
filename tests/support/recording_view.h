/*
 * Keeps the state of the window in plain public members: the code under test writes through the
 * View setters, and a test then reads the members or asks the queries. Input goes the other way:
 * combo and options have no setter here, so a test assigns them directly before the code reads
 * them through combo1Text and optionValue. RecordingChecks shares the view, reading its answer
 * line and writing its warning, which ties each recorded check to what was shown at that moment.
 * Rows, slots and options are numbered from 1 but stored from 0.
 */
#pragma once
// A view that only records what each control of the main window shows, in the
// start state of a freshly opened window, and a series-check double that
// records its calls. Core tests run whole readings against them.

#include "reading/series_checks.h"
#include "reading/view.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorbel::test {

struct SwatchState {
    // Disabled although visible by default, so no swatch is clickable until setSwatchEnabled turns
    // it on.
    bool enabled = false;
    bool visible = true;
    std::string caption;
};

struct SlotState {
    reading::Rgb back = reading::kStartSlot;
    std::string caption;
};

class RecordingView final : public reading::View {
public:
    RecordingView();

    bool setSwatchEnabled(int row, int index, bool enabled) override;
    bool setSwatchVisible(int row, int index, bool visible) override;
    bool setSwatchCaption(int row, int index, std::string_view caption) override;
    [[nodiscard]] std::optional<reading::Rgb> swatchBackColor(int row, int index) const override;
    // Slots run from 1 to 6. For others at() throws std::out_of_range, slot 0 included, since its
    // -1 turns into a huge unsigned index.
    void setSlotBackColor(int slot, reading::Rgb colour) override { slotStates.at(slot - 1).back = colour; }
    void setSlotCaption(int slot, std::string_view caption) override { slotStates.at(slot - 1).caption = caption; }
    void setHeadingBold(int row, bool bold) override { headingBold.at(row - 1) = bold; }
    void setHeadingCaption(int row, std::string_view caption) override { headingCaption.at(row - 1) = caption; }
    // Any line other than pol1 lands in pol2.
    void setStrikeVisible(reading::StrikeLine line, bool visible) override
    {
        (line == reading::StrikeLine::pol1 ? pol1 : pol2) = visible;
    }
    void setLabnomVisible(bool visible) override { labnom = visible; }
    void setOtvtCaption(std::string_view caption) override { otvt = caption; }
    [[nodiscard]] std::string otvtCaption() const override { return otvt; }
    void setWarningCaption(std::string_view caption) override { warning = caption; }
    void setWarningColor(reading::Rgb colour) override { warningColor = colour; }
    void setTksCaption(std::string_view caption) override { tks = caption; }
    [[nodiscard]] std::string tksCaption() const override { return tks; }
    [[nodiscard]] std::string combo1Text() const override { return combo; }
    void setCombo1Enabled(bool enabled) override { comboEnabled = enabled; }
    [[nodiscard]] bool optionValue(int option) const override { return options.at(option - 1); }
    void beep() override { ++beeps; }
    // The count tells a second copy of the same text, or a copy of empty text, from no copy at
    // all.
    void setClipboardText(std::string_view text) override
    {
        clipboard = text;
        ++clipboardWrites;
    }
    // Both widths are constants, so positions computed from them do not vary with fonts or screen.
    [[nodiscard]] double clientWidth() const override { return 562; }
    [[nodiscard]] double labnomWidth() const override { return 177; }
    void setLabnomLeft(float left) override { labnomLeft = left; }
    void setOtvtLeft(float left) override { otvtLeft = left; }

    // Throws std::out_of_range for a pair that has no swatch, where clickable answers false.
    [[nodiscard]] const SwatchState& swatch(int row, int index) const { return swatches.at({row, index}); }
    // A swatch the user can click: enabled and shown.
    [[nodiscard]] bool clickable(int row, int index) const;
    // Indices of row `row` that can be clicked, in order.
    [[nodiscard]] std::vector<int> clickableIndices(int row) const;
    // Rows with at least one clickable swatch.
    [[nodiscard]] std::vector<int> openRows() const;
    // The bold headings' rows.
    [[nodiscard]] std::vector<int> boldRows() const;

    std::map<std::pair<int, int>, SwatchState> swatches;
    std::array<SlotState, 6> slotStates{};
    std::array<bool, 5> headingBold{};
    std::array<std::string, 5> headingCaption{};
    bool pol1 = false;
    bool pol2 = false;
    bool labnom = false;
    std::string otvt;
    std::string warning;
    reading::Rgb warningColor{192, 0, 0};
    std::string tks;
    std::string combo;
    bool comboEnabled = true;
    std::array<bool, 4> options{};
    int beeps = 0;
    std::string clipboard;
    int clipboardWrites = 0;
    float labnomLeft = 0;
    float otvtLeft = 0;
};

class RecordingChecks final : public reading::SeriesChecks {
public:
    // Only a reference is kept, so the view must outlive this object.
    explicit RecordingChecks(RecordingView& view) : m_view(view) {}

    struct Call {
        std::string name;
        std::vector<int> digits;
        std::string otvtAtCall; // what the answer line showed when the check ran
    };

    void CheckE12(std::uint8_t digit1, std::uint8_t digit2) override { record("E12", {digit1, digit2}); }
    void CheckE24(std::uint8_t digit1, std::uint8_t digit2) override { record("E24", {digit1, digit2}); }
    void CheckE48(std::uint8_t digit1, std::uint8_t digit2, std::uint8_t digit3) override
    {
        record("E48", {digit1, digit2, digit3});
    }
    // Goes into the same list as the other checks, with no digits, so its place in their order is
    // kept.
    void E48NeedsThreeDigits() override { record("E48-two-digits", {}); }

    std::vector<Call> calls;

private:
    void record(std::string name, std::vector<int> digits)
    {
        // The answer line is copied here, before the verdict is written. The name is copied rather
        // than moved because the next statement still needs it: a CheckE12 call leaves "verdict
        // E12" as the warning.
        calls.push_back({name, std::move(digits), m_view.otvt});
        m_view.setWarningCaption("verdict " + name); // a check always leaves a verdict
    }
    RecordingView& m_view;
};

} // namespace quorbel::test
