#pragma once
// Whether a folder lies on a network file system. The engine's locks are not kept across the
// computers that share such a folder, so a data file there can be damaged by two programs that
// write it at once: the data files are opened only from a local disk.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace kavorin::db {

// The type number of the file system a folder lies on, as the kernel reports it (statfs); nothing
// when it cannot be read.
std::optional<std::uint32_t> FileSystemType(const std::filesystem::path& folder);

// The name of the network file system a type number stands for ("NFS", "SMB/CIFS", ...), or
// nothing for a local one. Every FUSE file system counts as a network one: sshfs cannot be told
// apart from a local FUSE mount without more than one call.
std::optional<std::string_view> NetworkFileSystemName(std::uint32_t type);

// Reads a folder's file system type: FileSystemType unless the application object holds another
// one (a test's).
struct FileSystemTypeReader {
    std::function<std::optional<std::uint32_t>(const std::filesystem::path&)> read;
};

}  // namespace kavorin::db
