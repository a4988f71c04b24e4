/*
 * Keeps each user's printer names in a file named after the user. The file holds one fixed-length
 * record of kPrinterFieldCount fields, each kPrinterFieldLength bytes long and padded with blanks.
 * Reading and writing both create a missing file first, so the writer can open it for update
 * without truncating it. For example, the user "a/b" gets the file "a_b.dat" in filesDir.
 */
#include "shell/PrinterFile.h"

#include <fstream>
#include <string_view>

#include "common/Utf8.h"
#include "platform/files/SafeCopy.h"

namespace kavorin::shell {

namespace {

// Rejects control bytes, DEL, path separators and the characters that file names on Windows may
// not hold.
bool UnsafeInFileName(unsigned char c) {
    static constexpr std::string_view kUnsafe = "/\\:*?\"<>|";
    return c < 0x20 || c == 0x7F || kUnsafe.find(static_cast<char>(c)) != std::string_view::npos;
}

// The longest start of the text that fits into `bytes` without cutting a UTF-8 character.
std::string_view FitBytes(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // Starts at the first byte past the limit. While that byte is a UTF-8 continuation byte
    // (10xxxxxx), the cut steps back. For example, with "ab" followed by C3 A9 and bytes = 3,
    // text[3] is A9, so end becomes 2 and the result is "ab".
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// A missing file is made readable by its owner and group only; a failure shows when the file is
// opened.
void CreateWhenMissing(const std::filesystem::path& file) {
    try {
        files::CreateGroupFile(file);
    } catch (const files::FileError&) {
    }
}

}  // namespace

std::string SafeFileName(std::string_view userName) {
    std::string out(userName);
    // The test runs byte by byte, so bytes of multi-byte UTF-8 characters (0x80 and above) are
    // kept.
    for (char& c : out)
        if (UnsafeInFileName(static_cast<unsigned char>(c))) c = '_';
    return out;
}

std::filesystem::path PrinterFilePath(const std::filesystem::path& filesDir,
                                      std::string_view userName) {
    return filesDir / (SafeFileName(userName) + ".dat");
}

PrinterNames ReadPrinterFile(const std::filesystem::path& file) {
    PrinterNames names;
    CreateWhenMissing(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) return names;
    // A shorter file leaves the record cut to the bytes actually read. The fields past that point
    // stay default.
    std::string record(kPrinterRecordLength, ' ');
    in.read(record.data(), static_cast<std::streamsize>(record.size()));
    record.resize(static_cast<std::size_t>(in.gcount()));
    for (std::size_t i = 0; i < kPrinterFieldCount; ++i) {
        const std::size_t at = i * kPrinterFieldLength;
        // A field that is only partly present is taken up to the end of the record, because substr
        // clamps the length.
        if (at >= record.size()) break;
        names[i] = std::string(
            common::TrimBlanks(std::string_view(record).substr(at, kPrinterFieldLength)));
    }
    return names;
}

bool WritePrinterFile(const std::filesystem::path& file, const PrinterNames& names) {
    std::string record;
    record.reserve(kPrinterRecordLength);
    for (const std::string& name : names) {
        const std::string_view field = FitBytes(common::TrimBlanks(name), kPrinterFieldLength);
        record.append(field);
        // Blank padding puts field i at offset i * kPrinterFieldLength, the same offset the reader
        // uses.
        record.append(kPrinterFieldLength - field.size(), ' ');
    }
    CreateWhenMissing(file);
    // Opening with in|out keeps the existing file untruncated; this open fails when the file does
    // not exist.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) return false;
    out.seekp(0);
    out.write(record.data(), static_cast<std::streamsize>(record.size()));
    // Success means the stream is still good after the flush.
    return static_cast<bool>(out.flush());
}

}  // namespace kavorin::shell
