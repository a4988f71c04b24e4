#pragma once
// Mounts for a test (a bind mount, a read-only folder) in a mount namespace of the test's own,
// so that nothing the test mounts is seen by the machine or outlives the test process.

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>

namespace kavorin::testing {

// Enters the test thread's own mount namespace; false where that is not allowed (then the test
// skips what needs it).
inline bool EnterPrivateMounts() {
    static const bool entered = [] {
        if (::unshare(CLONE_NEWNS) != 0) return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

// Makes the folder read-only for everyone (root too) by a read-only bind mount of itself, as
// long as the object lives.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        if (!EnterPrivateMounts()) return;
        const char* p = folder_.c_str();
        mounted_ = ::mount(p, p, nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, p, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount(folder_.c_str());
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Made() const { return mounted_; }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace kavorin::testing
