#pragma once
// The window as the reading logic sees it: the named controls of the main
// window and the few operations on them that a reading performs, plus the beep
// and the clipboard. The Qt main window implements it; tests use a view that
// only records what each control shows. Nothing in the core reads a widget
// any other way.

#include "reading/palette.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorbel::reading {

enum class StrikeLine : std::uint8_t { pol1, pol2 };

class View {
public:
    virtual ~View() = default;

    // Swatch `index` of row `row` (color1..color5). Addressing an index that the
    // row lacks fails: these return false and change nothing.
    virtual bool setSwatchEnabled(int row, int index, bool enabled) = 0;
    virtual bool setSwatchVisible(int row, int index, bool visible) = 0;
    virtual bool setSwatchCaption(int row, int index, std::string_view caption) = 0;
    [[nodiscard]] virtual std::optional<Rgb> swatchBackColor(int row, int index) const = 0;

    // Band slots col1..col6.
    virtual void setSlotBackColor(int slot, Rgb colour) = 0;
    virtual void setSlotCaption(int slot, std::string_view caption) = 0;

    // Row headings lab1..lab5.
    virtual void setHeadingBold(int row, bool bold) = 0;
    virtual void setHeadingCaption(int row, std::string_view caption) = 0;

    virtual void setStrikeVisible(StrikeLine line, bool visible) = 0;
    virtual void setLabnomVisible(bool visible) = 0;

    virtual void setOtvtCaption(std::string_view caption) = 0;
    [[nodiscard]] virtual std::string otvtCaption() const = 0;
    virtual void setWarningCaption(std::string_view caption) = 0;
    virtual void setWarningColor(Rgb colour) = 0;
    virtual void setTksCaption(std::string_view caption) = 0;
    [[nodiscard]] virtual std::string tksCaption() const = 0;

    // Combo1: the band count as text, "" before any choice.
    [[nodiscard]] virtual std::string combo1Text() const = 0;
    virtual void setCombo1Enabled(bool enabled) = 0;

    // Option1..Option4 of the options dialog: which check follows a reading.
    [[nodiscard]] virtual bool optionValue(int option) const = 0;

    virtual void beep() = 0;
    virtual void setClipboardText(std::string_view text) = 0;

    // What centring the answer line needs, in pixels of the client area.
    [[nodiscard]] virtual double clientWidth() const = 0;
    [[nodiscard]] virtual double labnomWidth() const = 0;
    virtual void setLabnomLeft(float left) = 0;
    virtual void setOtvtLeft(float left) = 0;
};

} // namespace quorbel::reading
