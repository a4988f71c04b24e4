/*
 * Holds the per-cell export rules and the text built around them. ExportCellText shapes each cell,
 * and CsvField and CsvLine turn rows into CSV text. The file name routines stamp a moment into a
 * name, and SheetValueOf decides how a worksheet cell takes an exported text.
 */
#include <algorithm>
#include <array>

#include "common/GridExport.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::common {
inline namespace Module7 {
namespace {

constexpr std::array<std::string_view, 3> kPhoneTitles{"GSM", "FAKS", "TELEFON"};

}  // namespace

std::string ExportCellText(std::string_view header, std::string_view text) {
    std::string out(text);
    for (const auto title : kPhoneTitles) {
        // Only an exact title match applies, and a cell equal to the title is left as it stands,
        // so the header row is not reformatted.
        if (header == title && out != title) out = FormatPhone(out);
    }
    // Example: "12345678901", eleven characters that read as a number, becomes "'12345678901"; a
    // ten-character number stays as it is.
    if (IsRegionalNumber(out) && CharCount(out) > 10) out.insert(out.begin(), '\'');
    return out;
}

std::string CsvField(std::string_view cell, std::string_view separator) {
    // An empty separator is not searched for, since find of an empty view returns 0 and would
    // quote every cell.
    const bool quote = (!separator.empty() && cell.find(separator) != std::string_view::npos) ||
                       cell.find_first_of("\"\r\n") != std::string_view::npos;
    if (!quote) return std::string(cell);
    std::string out = "\"";
    for (const char c : cell) {
        // Each double quote is doubled: a"b becomes "a""b" once the surrounding quotes are added.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CsvLine(const std::vector<std::string>& cells, std::string_view separator) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += CsvField(cells[i], separator);
    }
    line += "\r\n";
    return line;
}

std::string CsvFileName(const DateTime& when) {
    return ReportFileName(when, ".csv");
}

std::string ReportFileName(const DateTime& when, std::string_view extension) {
    return StampedFileName("RAPOR - ", when, extension);
}

std::string StampedFileName(std::string_view head, const DateTime& when,
                            std::string_view extension) {
    const std::chrono::hh_mm_ss t{when.time};
    // Example: 15.11.2024 at 14:30:05 gives "1511202414305".
    return std::string(head) + std::to_string(static_cast<unsigned>(when.date.day())) +
           std::to_string(static_cast<unsigned>(when.date.month())) +
           std::to_string(static_cast<int>(when.date.year())) + std::to_string(t.hours().count()) +
           std::to_string(t.minutes().count()) + std::to_string(t.seconds().count()) +
           std::string(extension);
}

std::filesystem::path UniqueReportPath(const std::filesystem::path& folder, std::string_view name) {
    // Building the path from a u8string makes the name's bytes read as UTF-8, whatever the native
    // encoding.
    const std::filesystem::path plain =
        folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
    std::error_code ec;
    // With an error code, exists returns false when the check fails, so such a path is taken as
    // free.
    if (!std::filesystem::exists(plain, ec)) return plain;
    const std::string stem = plain.stem().string();
    const std::string ext = plain.extension().string();
    for (int n = 2;; ++n) {
        const auto candidate = folder / (stem + " (" + std::to_string(n) + ")" + ext);
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

SheetValue SheetValueOf(std::string_view exportedText) {
    if (exportedText.empty()) return std::monostate{};
    if (exportedText.front() == '\'') return std::string(exportedText.substr(1));
    // Numbers are tried before dates, so a text that reads as both is written as a number.
    if (const auto n = ReadRegional(exportedText)) return *n;
    // The '.' check and the 1900 floor keep a time alone, which reads as 30.12.1899, as text.
    if (exportedText.find('.') != std::string_view::npos) {
        if (const auto d = ReadDate(exportedText); d && d->date.year() >= std::chrono::year(1900))
            return *d;
    }
    return std::string(exportedText);
}

std::string ExportFailureText(long long number, std::string_view description) {
    // Example: 75 gives "Hata No  : 75" and -1 gives "Hata No  :-1".
    return "Hata No  :" + std::string(number < 0 ? "" : " ") + std::to_string(number) +
           "\n\nAçıklama : " + std::string(description);
}

}  // namespace Module7
}  // namespace kavorin::common
