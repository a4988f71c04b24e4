#pragma once
// The per-user printer file in `Dosyalar`: one record of 500 bytes with five printer names of
// 100 bytes each (labels, service form, invoice, waybill, letterhead forms), UTF-8, padded with
// blanks.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace kavorin::shell {

inline constexpr std::size_t kPrinterRecordLength = 500;
inline constexpr std::size_t kPrinterFieldLength = 100;
inline constexpr std::size_t kPrinterFieldCount = 5;

using PrinterNames = std::array<std::string, kPrinterFieldCount>;

// The user name made fit for a file name: every character that a file name cannot hold (a path
// separator, a drive colon, wildcards, quotes, angle brackets, the pipe and control characters)
// becomes "_", so the name never leaves its folder.
std::string SafeFileName(std::string_view userName);
// `filesDir`/<safe user name>.dat
std::filesystem::path PrinterFilePath(const std::filesystem::path& filesDir,
                                      std::string_view userName);

// Reads record 1; the file is created empty when it does not exist. Fields beyond the end of a
// shorter file are empty; blanks at both ends are removed. A file that cannot be opened gives
// five empty names.
PrinterNames ReadPrinterFile(const std::filesystem::path& file);
// Writes record 1 from the names (trimmed, cut to 100 bytes at a character boundary, padded with
// blanks). Returns false when the file cannot be written.
bool WritePrinterFile(const std::filesystem::path& file, const PrinterNames& names);

}  // namespace kavorin::shell
