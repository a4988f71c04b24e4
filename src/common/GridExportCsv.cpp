/*
 * Writes export rows to a new CSV file. The folder is checked first, then a unique name is chosen,
 * then each line is written and flushed in turn; each failure is thrown as ExportError.
 */
#include <fstream>

#include "common/GridExport.h"

namespace kavorin::common {
inline namespace Module7 {
namespace {

constexpr int kPathNotFound = 76;
constexpr int kFileAccessError = 75;
constexpr int kWriteError = 61;

}  // namespace

std::filesystem::path WriteCsvReport(const std::vector<std::vector<std::string>>& rows,
                                     const std::filesystem::path& folder,
                                     std::string_view separator, const DateTime& now) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw ExportError(kPathNotFound, "Yol bulunamadı");
    const std::filesystem::path path = UniqueReportPath(folder, CsvFileName(now));
    // Binary mode writes the CR LF ending exactly as CsvLine builds it; trunc empties any file
    // already at the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ExportError(kFileAccessError, "Yol/dosya erişim hatası");
    for (const auto& cells : rows) {
        const std::string line = CsvLine(cells, separator);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        // A flush after each line makes a write failure show at the line reached.
        out.flush();
        if (!out) throw ExportError(kWriteError, "Dosyaya yazılamadı");
    }
    out.close();
    // close flushes what is left, and a failure there is reported as a write failure.
    if (!out) throw ExportError(kWriteError, "Dosyaya yazılamadı");
    return path;
}

}  // namespace Module7
}  // namespace kavorin::common
