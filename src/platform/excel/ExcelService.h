#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/excel/Workbook.h"

#include "platform/shell/Shell.h"

namespace kavorin::excel {

// Writes a workbook as an .xlsx file (ExcelError on failure).
void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path);

// Saving workbooks and opening them with the desktop's spreadsheet program.
class ExcelService {
  public:
    virtual ~ExcelService() = default;

    // Writes the workbook into the folder under the name (".xlsx" added when it has no
    // extension) and returns the file's path. Throws ExcelError.
    virtual std::filesystem::path Save(const Workbook& workbook,
                                       const std::filesystem::path& folder,
                                       std::string_view fileName) = 0;
    // Opens a saved workbook with the desktop's program without waiting for it; the failure, or
    // nothing. A failure that comes later goes to `lateFailure` (ShellService::Open).
    virtual std::optional<Failure> Open(const std::filesystem::path& path,
                                        shell::LateFailure lateFailure = {}) = 0;
};

// Writes with libxlsxwriter and opens through the shell (which must outlive the service).
std::unique_ptr<ExcelService> MakeXlsxExcel(shell::ShellService& shell);

// An Excel service for tests: it keeps a copy of every saved workbook and the opened paths.
class RecordingExcel : public ExcelService {
  public:
    std::filesystem::path Save(const Workbook& workbook, const std::filesystem::path& folder,
                               std::string_view fileName) override;
    std::optional<Failure> Open(const std::filesystem::path& path,
                                shell::LateFailure lateFailure = {}) override;

    const std::vector<std::pair<std::filesystem::path, Workbook>>& Saved() const { return saved_; }
    const std::vector<std::filesystem::path>& Opened() const { return opened_; }
    // The opener of the last Open gives up late: its caller is told.
    void FailLate(const Failure& failure) const {
        if (lateFailure_) lateFailure_(failure);
    }

  private:
    shell::LateFailure lateFailure_;
    std::vector<std::pair<std::filesystem::path, Workbook>> saved_;
    std::vector<std::filesystem::path> opened_;
};

}  // namespace kavorin::excel
