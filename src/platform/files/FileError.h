#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/PlatformError.h"

namespace kavorin::files {

// Failure numbers of the file operations.
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathNotFound = 76;
inline constexpr int kFileError = 75;  // any other failure of the file system

class FileError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

// The failure of a file operation on `path` as the program reports it.
[[noreturn]] void Fail(int number, const std::filesystem::path& path);
[[noreturn]] void Fail(const std::error_code& error, const std::filesystem::path& path);

}  // namespace kavorin::files
