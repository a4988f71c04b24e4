#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/SafeCopy.h"

namespace kavorin::files {

// A name matches a Windows-style pattern: `*` any run of characters, `?` one character, letter
// case ignored (letter by letter); a final ".*" also matches the end of the name ("57_*.*"
// matches "57_1").
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The file system as the program uses it. Failures are thrown as FileError.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual bool FileExists(const std::filesystem::path& path) const = 0;
    virtual bool FolderExists(const std::filesystem::path& path) const = 0;
    // Creates the folder (and missing parents); an existing folder is left as it is.
    virtual void CreateFolder(const std::filesystem::path& path) = 0;
    // Copies a file, replacing an existing target, the safe way (CopyFileSafely): never through a
    // link and never into a place the guard protects.
    virtual void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                          const CopyGuard& guard) = 0;
    // Deletes a file, a read-only one too.
    virtual void DeleteFile(const std::filesystem::path& path) = 0;
    virtual std::filesystem::path TempFolder() const = 0;
    // Names of the files (not folders) in a folder that match the pattern, sorted by name.
    virtual std::vector<std::string> ListFiles(const std::filesystem::path& folder,
                                               std::string_view pattern) const = 0;
};

std::unique_ptr<FileSystem> MakeLocalFileSystem();

}  // namespace kavorin::files
