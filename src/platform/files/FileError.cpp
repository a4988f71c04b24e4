/*
 * Turns a failed file operation into a thrown FileError that carries one of the file failure
 * numbers and a message made of that number's fixed description, a colon and the path. The
 * error_code overload first maps the error onto a number, so both overloads end in the same throw.
 */
#include "platform/files/FileError.h"

namespace kavorin::files {

namespace {

int ErrorNumber(const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory) return kFileNotFound;
    if (error == std::errc::no_space_on_device) return kDiskFull;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
        error == std::errc::read_only_file_system)
        return kPermissionDenied;
    if (error == std::errc::not_a_directory) return kPathNotFound;
    // Any condition not matched above, whatever its cause, falls to the general kFileError.
    return kFileError;
}

std::string Description(int number) {
    switch (number) {
        case kFileNotFound:
            return "Dosya bulunamadı";
        case kDiskFull:
            return "Diskte yer kalmadı";
        case kPermissionDenied:
            return "İzin verilmedi";
        case kPathNotFound:
            return "Yol bulunamadı";
        default:
            return "Dosya/yol erişim hatası";
    }
}

}  // namespace

void Fail(int number, const std::filesystem::path& path) {
    throw FileError(number, Description(number) + ": " + path.string());
}

void Fail(const std::error_code& error, const std::filesystem::path& path) {
    Fail(ErrorNumber(error), path);
}

}  // namespace kavorin::files
