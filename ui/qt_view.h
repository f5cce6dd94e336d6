#pragma once
// The main window's controls as the reading logic sees them: the Qt side of
// the view interface. It only sets and reads what the widgets show.

#include "reading/view.h"

#include <QColor>

#include <array>
#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QWidget;

namespace quorbel::ui {

class ClickLabel;

// The controls of Form1 that a reading touches.
struct Form1Controls {
    QWidget* client = nullptr;
    std::map<std::pair<int, int>, ClickLabel*> swatches; // (row, index)
    std::array<QLabel*, 6> bandSlots{};
    std::array<QLabel*, 5> headings{};
    QWidget* pol1 = nullptr;
    QWidget* pol2 = nullptr;
    QLabel* labnom = nullptr;
    QLabel* otvt = nullptr;
    QLabel* warning = nullptr;
    QLabel* tks = nullptr;
    QComboBox* combo1 = nullptr;
};

[[nodiscard]] QColor toQColor(reading::Rgb colour);
[[nodiscard]] reading::Rgb toRgb(const QColor& colour);
// Background of a label, kept through its palette in every state.
void setBackColor(QWidget* widget, const QColor& colour);
void setForeColor(QWidget* widget, const QColor& colour);

class QtView final : public reading::View {
public:
    explicit QtView(Form1Controls& controls) : m_controls(controls) {}

    // Who answers for Option1..Option4; none selected until one is given.
    void setOptionSource(std::function<bool(int)> source) { m_optionSource = std::move(source); }
    // Told after a band slot's colour is set or the answer or warning line's
    // text, even when the value stays the same: names for screen readers follow.
    void setChangeObserver(std::function<void(QWidget*)> observer) { m_changeObserver = std::move(observer); }

    bool setSwatchEnabled(int row, int index, bool enabled) override;
    bool setSwatchVisible(int row, int index, bool visible) override;
    bool setSwatchCaption(int row, int index, std::string_view caption) override;
    [[nodiscard]] std::optional<reading::Rgb> swatchBackColor(int row, int index) const override;
    void setSlotBackColor(int slot, reading::Rgb colour) override;
    void setSlotCaption(int slot, std::string_view caption) override;
    void setHeadingBold(int row, bool bold) override;
    void setHeadingCaption(int row, std::string_view caption) override;
    void setStrikeVisible(reading::StrikeLine line, bool visible) override;
    void setLabnomVisible(bool visible) override;
    void setOtvtCaption(std::string_view caption) override;
    [[nodiscard]] std::string otvtCaption() const override;
    void setWarningCaption(std::string_view caption) override;
    void setWarningColor(reading::Rgb colour) override;
    void setTksCaption(std::string_view caption) override;
    [[nodiscard]] std::string tksCaption() const override;
    [[nodiscard]] std::string combo1Text() const override;
    void setCombo1Enabled(bool enabled) override;
    [[nodiscard]] bool optionValue(int option) const override;
    void beep() override;
    void setClipboardText(std::string_view text) override;
    [[nodiscard]] double clientWidth() const override;
    [[nodiscard]] double labnomWidth() const override;
    void setLabnomLeft(float left) override;
    void setOtvtLeft(float left) override;

    // The left edges as last set, before they are rounded to whole pixels.
    [[nodiscard]] float labnomLeft() const { return m_labnomLeft; }
    [[nodiscard]] float otvtLeft() const { return m_otvtLeft; }

private:
    [[nodiscard]] ClickLabel* swatch(int row, int index) const;
    void changed(QWidget* widget) const;

    Form1Controls& m_controls;
    std::function<bool(int)> m_optionSource;
    std::function<void(QWidget*)> m_changeObserver;
    float m_labnomLeft = 0;
    float m_otvtLeft = 0;
};

} // namespace quorbel::ui
