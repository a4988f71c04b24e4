// The data folder's file system: network ones are known by the kernel's type number.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/db/NetworkShare.h"

namespace kavorin::db {
namespace {

TEST(NetworkShare, NetworkFileSystemsAreKnownByTheirTypeAndLocalOnesPass) {
    struct Case {
        std::uint32_t type;
        std::optional<std::string_view> name;
    };
    const Case cases[] = {
        {0x6969, "NFS"},
        {0x517B, "SMB/CIFS"},              // smbfs
        {0xFF534D42, "SMB/CIFS"},          // cifs
        {0xFE534D42, "SMB/CIFS"},          // smb3
        {0x65735546, "FUSE (sshfs vb.)"},  // sshfs and every other FUSE mount
        {0x01021997, "9p"},
        {0x6B414653, "AFS"},
        {0x00C36400, "Ceph"},
        {0xEF53, std::nullopt},      // ext2/3/4
        {0x58465342, std::nullopt},  // xfs
        {0x9123683E, std::nullopt},  // btrfs
        {0x01021994, std::nullopt},  // tmpfs
        {0x794C7630, std::nullopt},  // overlayfs
        {0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkFileSystemName(c.type), c.name) << std::hex << c.type;
}

TEST(NetworkShare, TheTypeIsReadForAFolderAndNothingForAMissingOne) {
    EXPECT_TRUE(FileSystemType(std::filesystem::temp_directory_path()).has_value());
    EXPECT_FALSE(FileSystemType(std::filesystem::temp_directory_path() / "yok-boyle-bir-klasor"));
}

}  // namespace
}  // namespace kavorin::db
