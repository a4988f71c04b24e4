/*
 * Asks the kernel for a folder's file system type through statfs and looks that number up in a
 * fixed table of network file systems, where several numbers share one name.
 */
#include "platform/db/NetworkShare.h"

#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace kavorin::db {
namespace {

struct NetworkType {
    std::uint32_t type;
    std::string_view name;
};

// The kernel's type numbers of the network file systems.
constexpr std::array kNetworkTypes{
    NetworkType{0x6969, "NFS"},
    NetworkType{0x517B, "SMB/CIFS"},
    NetworkType{0xFF534D42, "SMB/CIFS"},
    NetworkType{0xFE534D42, "SMB/CIFS"},
    NetworkType{0x65735546, "FUSE (sshfs vb.)"},
    NetworkType{0x01021997, "9p"},
    NetworkType{0x5346414F, "AFS"},
    NetworkType{0x6B414653, "AFS"},
    NetworkType{0x00C36400, "Ceph"},
    NetworkType{0x73757245, "Coda"},
    NetworkType{0x564C, "NetWare"},
    NetworkType{0x0BD00BD0, "Lustre"},
};

}  // namespace

std::optional<std::uint32_t> FileSystemType(const std::filesystem::path& folder) {
    struct statfs info {};
    // Any failure of statfs gives nothing rather than a type.
    if (::statfs(folder.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(info.f_type);
}

std::optional<std::string_view> NetworkFileSystemName(std::uint32_t type) {
    // A linear search on the type field; a number absent from the table counts as a local file
    // system.
    const auto* it = std::ranges::find(kNetworkTypes, type, &NetworkType::type);
    if (it == kNetworkTypes.end()) return std::nullopt;
    return it->name;
}

}  // namespace kavorin::db
