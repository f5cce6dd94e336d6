#include "log/log_csv.h"

#include "marking/bands.h"
#include "marking/colour_code.h"
#include "marking/ohms.h"

#include <string_view>

namespace quorbel::log {

namespace {

// A text cell that a spreadsheet would take for a formula: its first
// character = + - @, a tab or a CR. It begins with an apostrophe, which
// makes it text.
std::string textCell(std::string text)
{
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        text.insert(text.begin(), '\'');
    }
    return text;
}

} // namespace

std::string csvRow(const std::vector<std::string>& fields)
{
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            row += ';';
        }
        const std::string& field = fields[i];
        if (field.find_first_of(";\"\r\n") == std::string::npos) {
            row += field;
            continue;
        }
        row += '"';
        for (const char c : field) {
            row += c;
            if (c == '"') {
                row += '"';
            }
        }
        row += '"';
    }
    return row + "\r\n";
}

std::string logCsv(const std::vector<LogEntry>& entries)
{
    // The byte-order mark tells spreadsheet programs that the file is UTF-8.
    std::string csv =
        "\xEF\xBB\xBF" + csvRow({"Время", "Полосы", "Ответ", "Номинал, Ом", "Допуск, %", "Проверка", "Заметка"});
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const LogEntry& entry = *it;
        std::string bands;
        for (const marking::BandColour id : entry.bands) {
            if (!bands.empty()) {
                bands += ' ';
            }
            bands += marking::colourName(id);
        }
        std::string ohms;
        std::string tolerance;
        if (const auto reading = marking::decodeBands(entry.bands)) {
            ohms = marking::plainOhms(reading->value);
            tolerance = marking::plainPercent(reading->tolerance);
        }
        csv += csvRow({textCell(entry.time), textCell(bands), textCell(entry.answer), ohms, tolerance,
                       textCell(entry.verdict), textCell(entry.note)});
    }
    return csv;
}

} // namespace quorbel::log
