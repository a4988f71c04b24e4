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
    // Opens a saved workbook with the desktop's spreadsheet program without making the screen
    // wait; `answer` is told once whether it could be opened (ShellService::OpenFile).
    virtual void Open(const std::filesystem::path& path, shell::OpenAnswer answer) = 0;
};

// Writes with libxlsxwriter and opens through the shell (which must outlive the service).
std::unique_ptr<ExcelService> MakeXlsxExcel(shell::ShellService& shell);

// An Excel service for tests: it keeps a copy of every saved workbook and the opened paths.
class RecordingExcel : public ExcelService {
  public:
    std::filesystem::path Save(const Workbook& workbook, const std::filesystem::path& folder,
                               std::string_view fileName) override;
    // Records the path and answers with the set result at once.
    void Open(const std::filesystem::path& path, shell::OpenAnswer answer) override;

    const std::vector<std::pair<std::filesystem::path, Workbook>>& Saved() const { return saved_; }
    const std::vector<std::filesystem::path>& Opened() const { return opened_; }
    // The answer of every later Open (nothing: opened).
    void SetResult(std::optional<Failure> result) { result_ = std::move(result); }

  private:
    std::optional<Failure> result_;
    std::vector<std::pair<std::filesystem::path, Workbook>> saved_;
    std::vector<std::filesystem::path> opened_;
};

}  // namespace kavorin::excel
