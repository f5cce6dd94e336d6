#pragma once
// The preferred-series checks: whether the significant digits of a finished
// reading belong to the E12, E24 or E48 series. Each check builds a number
// from the digits, scans its series file in the data folder line by line for
// an equal value and writes the verdict into the warning line: green when the
// value is in the series, dark red when it is not, and dark red with the
// reason when the file is missing or damaged, since a check that could not be
// made must not call a correct resistor wrong. The file is opened and closed
// within the check; nothing is read after a match or beyond the series' size.

#include "reading/series_checks.h"
#include "reading/view.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorbel::series {

inline constexpr reading::Rgb kVerdictGreen{0, 192, 0};
inline constexpr reading::Rgb kVerdictDarkRed{192, 0, 0};

class prover final : public reading::SeriesChecks {
public:
    // The longest series has 48 lines; one entry more is kept and never used.
    static constexpr std::size_t kSeriesLineCount = 49;

    prover(reading::View& view, std::filesystem::path dataFolder);

    void CheckE12(std::uint8_t digit1, std::uint8_t digit2) override;
    void CheckE24(std::uint8_t digit1, std::uint8_t digit2) override;
    void CheckE48(std::uint8_t digit1, std::uint8_t digit2, std::uint8_t digit3) override;
    void E48NeedsThreeDigits() override;

    // Lines of the last series files read: line k+1 at index k. A check
    // overwrites the entries up to the line where it stopped.
    [[nodiscard]] const std::array<std::string, kSeriesLineCount>& seriesLines() const { return m_seriesLines; }
    // How many lines the last check read.
    [[nodiscard]] int linesRead() const { return m_linesRead; }
    [[nodiscard]] float codeValue() const { return m_codeValue; }
    // The number of the series line read last.
    [[nodiscard]] float seriesValue() const { return m_seriesValue; }

private:
    struct Series {
        std::string_view name;     // as the texts cite it, with a Cyrillic "Е"
        std::string_view fileName; // in the data folder
        std::size_t lines;
    };

    void check(const Series& series, float codeValue);
    void verdict(std::string_view text, reading::Rgb colour);

    reading::View& m_view;
    std::filesystem::path m_dataFolder;
    std::array<std::string, kSeriesLineCount> m_seriesLines;
    float m_codeValue = 0;
    float m_seriesValue = 0;
    int m_linesRead = 0;
};

} // namespace quorbel::series
