#include "log/log_csv.h"

#include "marking/colour_code.h"

namespace quorbel {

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
    std::string csv = "\xEF\xBB\xBF" + csvRow({"Время", "Полосы", "Ответ", "Проверка"});
    for (const LogEntry& entry : entries) {
        std::string bands;
        for (const marking::BandColour id : entry.bands) {
            if (!bands.empty()) {
                bands += ' ';
            }
            bands += marking::colourName(id);
        }
        csv += csvRow({entry.time, bands, entry.answer, entry.verdict});
    }
    return csv;
}

} // namespace quorbel
