#pragma once
// Writing files where a user can point a path elsewhere: copies that never write through a
// symbolic link or over a protected file, and files and folders readable by their owner and
// group only.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileError.h"

namespace kavorin::files {

// A file's identity: the device and the inode, the same under every path that leads to it (a
// symbolic link, a bind mount, a hard link).
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};
// The identity of what the path leads to (links followed); nothing when it does not exist.
std::optional<FileId> IdOf(const std::filesystem::path& path);

// A copy refused before anything was written; the description tells the user why.
class CopyRefused : public FileError {
  public:
    explicit CopyRefused(std::string description)
        : FileError(kPermissionDenied, std::move(description)) {}
};

// The places a copy may not be written to, each with the words that refuse it. Places are
// compared by identity, so no other spelling of them gets through.
class CopyGuard {
  public:
    // The folder and everything below it.
    void ProtectTree(const std::filesystem::path& folder, std::string refusal);
    // Files directly inside the folder (not those of its sub-folders).
    void ProtectFolder(const std::filesystem::path& folder, std::string refusal);
    // The file under any of its names, and its own name in its folder while it is missing.
    void ProtectFile(const std::filesystem::path& file, std::string refusal);

    // Why a copy may not be written to `target`: the target is a symbolic link, or lies in a
    // protected place. Nothing when it may be written.
    std::optional<std::string> Check(const std::filesystem::path& target) const;

  private:
    struct Place {
        FileId id;
        std::string name;  // a missing file's name in the folder `id`
        std::string refusal;
    };
    std::vector<Place> trees_, folders_, files_;
};

// Copies `from` to `to`, replacing a file of that name, without ever writing through `to`: the
// bytes go to a new file of a temporary name in the target folder, which is then renamed into
// place. A target the guard refuses throws CopyRefused; other failures throw FileError.
void CopyFileSafely(const std::filesystem::path& from, const std::filesystem::path& to,
                    const CopyGuard& guard);

// The modes of the data files, the backups and the per-user files: readable and writable by
// their owner and group only (the workshop's workstations share a group).
inline constexpr mode_t kGroupFileMode = 0660;
inline constexpr mode_t kGroupFolderMode = 0770;

// Makes the folder with kGroupFolderMode whatever the umask (its missing parents as usual); an
// existing folder is left as it is. Throws FileError.
void CreateGroupFolder(const std::filesystem::path& folder);
// Makes a new empty file with kGroupFileMode whatever the umask; false when a file (or a link)
// of that name exists, which is left as it is. Throws FileError on other failures.
bool CreateGroupFile(const std::filesystem::path& file);

}  // namespace kavorin::files
