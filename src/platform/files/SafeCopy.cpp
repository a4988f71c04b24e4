/*
 * Carries out copies that a user cannot steer through a symbolic link or into a protected place,
 * and creates files and folders with fixed group modes whatever the umask. CopyGuard records
 * protected trees, folders and files by device and inode, so Check compares identities rather than
 * spellings. CopyFileSafely asks the guard first, writes the bytes into a freshly created
 * temporary file in the target's folder through descriptors opened relative to that folder, and
 * syncs it. It then asks the guard again and renames the temporary over the target. Descriptor
 * closes each descriptor on every exit, including the throws from Fail.
 */
#include "platform/files/SafeCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>

namespace kavorin::files {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLinkRefusal = "Sembolik Bağlantının Üzerine Kayıt Yapılamaz..";

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// A file descriptor, closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes its own descriptor before taking the other's, and leaves the other empty, so the
    // retry loop in CopyFileSafely can assign each new open result over a failed one.
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    // Closes now; false when the close reports a failure (a write the disk could not take).
    bool Close() {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

  private:
    int fd_;
};

// Writes every byte of the source into the target.
bool CopyBytes(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        // An interrupted read is retried; zero bytes read means the end of the source.
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked, so the loop continues from where it stopped: if
        // got is 65536 and put is 40000, the next write sends the remaining 25536 bytes from
        // offset 40000.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

std::string TemporaryName() {
    // Each thread has one generator, seeded once; the 12 hex digits come from the low 48 bits of a
    // single draw, least significant digit first.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = ".kvtmp-";
    auto bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4) name += kHex[bits & 0xF];
    return name;
}

}  // namespace

std::optional<FileId> IdOf(const fs::path& path) {
    struct stat st {};
    // stat follows links, and any failure, not only a missing file, gives nullopt.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

void CopyGuard::ProtectTree(const fs::path& folder, std::string refusal) {
    // A folder that cannot be identified at the time of the call is not recorded and protects
    // nothing.
    if (const auto id = IdOf(folder)) trees_.push_back({*id, {}, std::move(refusal)});
}

void CopyGuard::ProtectFolder(const fs::path& folder, std::string refusal) {
    if (const auto id = IdOf(folder)) folders_.push_back({*id, {}, std::move(refusal)});
}

void CopyGuard::ProtectFile(const fs::path& file, std::string refusal) {
    // Two entries are made: the file's identity with an empty name, and its parent folder's
    // identity with the file name, so the name stays protected while no file has it. The refusal
    // is copied here because the second entry still needs it.
    if (const auto id = IdOf(file)) files_.push_back({*id, {}, refusal});
    const fs::path absolute = fs::absolute(file);
    if (const auto folder = IdOf(absolute.parent_path()))
        files_.push_back({*folder, absolute.filename().string(), std::move(refusal)});
}

std::optional<std::string> CopyGuard::Check(const fs::path& target) const {
    std::error_code ec;
    const fs::path absolute = fs::absolute(target, ec);
    if (ec) return std::nullopt;  // the copy itself reports the path
    // symlink_status does not follow the target, so a target that is itself a link is refused with
    // the link refusal, and a missing target is not treated as a link.
    if (fs::is_symlink(fs::symlink_status(absolute, ec))) return std::string(kLinkRefusal);
    // The folder as it really lies: a link to it leads to its identity all the same, and a
    // bind mount of a protected folder has that folder's identity.
    fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
    // When canonicalizing fails, the lexical parent is used.
    if (ec) folder = absolute.parent_path();
    const auto folderId = IdOf(folder);
    // When the folder cannot be identified, nothing is refused here; the copy's own open of the
    // folder reports the failure.
    if (!folderId) return std::nullopt;
    const auto targetId = IdOf(absolute);
    const std::string name = absolute.filename().string();
    // Entries without a name compare the target's identity, which never matches while the target
    // is missing; named entries need the same folder and the exact bytes of the name. Files are
    // checked before folders and folders before trees, and the first match's refusal is returned.
    for (const Place& f : files_) {
        if (f.name.empty() ? targetId == f.id : (*folderId == f.id && name == f.name))
            return f.refusal;
    }
    for (const Place& f : folders_)
        if (*folderId == f.id) return f.refusal;
    // Walks from the folder up to the root, checking each ancestor against the trees: for "/a/b"
    // it checks "/a/b", "/a" and "/", then stops because "/" has no relative part.
    for (fs::path p = folder;; p = p.parent_path()) {
        if (const auto id = IdOf(p))
            for (const Place& t : trees_)
                if (*id == t.id) return t.refusal;
        if (!p.has_relative_path()) break;
    }
    return std::nullopt;
}

void CopyFileSafely(const fs::path& from, const fs::path& to, const CopyGuard& guard) {
    if (auto refusal = guard.Check(to)) throw CopyRefused(*refusal);
    // The source's type is taken from the open descriptor, so the file checked is the file read; a
    // folder or device source gets kFileNotFound.
    const Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!source.Open()) Fail(LastError(), from);
    if (::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode)) Fail(kFileNotFound, from);

    const fs::path folder = to.parent_path().empty() ? fs::path(".") : to.parent_path();
    const std::string name = to.filename().string();
    // An empty, "." or ".." name, as for a path ending in a slash, cannot be a file target.
    if (name.empty() || name == "." || name == "..") Fail(kPathNotFound, to);
    // Every later create, rename and unlink is made relative to this descriptor, so a change of
    // the folder path between the steps does not redirect them.
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Open())
        Fail(errno == ENOENT || errno == ENOTDIR ? kPathNotFound : kPermissionDenied, folder);

    // A new file that nobody else can have prepared: created here, never opened through a link.
    std::string temporary;
    Descriptor out;
    // O_EXCL with O_NOFOLLOW makes the file new and never a link. EEXIST only means the random
    // name was taken, so another name is tried; any other error throws at once. The new file takes
    // the source's permission bits, less the umask.
    for (int attempt = 0; attempt < 100 && !out.Open(); ++attempt) {
        temporary = TemporaryName();
        out = Descriptor(::openat(dir.get(), temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  st.st_mode & 0777));
        if (!out.Open() && errno != EEXIST) Fail(LastError(), to);
    }
    if (!out.Open()) Fail(kFileError, to);
    // Closes and removes the temporary before throwing; because Fail does not return, nothing
    // after a discard call runs.
    const auto discard = [&](std::error_code error) {
        out.Close();
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        Fail(error, to);
    };
    // The data is synced before the rename, so the name never points at a file whose bytes are not
    // yet on disk.
    if (!CopyBytes(source.get(), out.get()) || ::fsync(out.get()) != 0) discard(LastError());
    // A failed close can report a write the disk did not take, so the copy fails instead of
    // installing a short file.
    if (!out.Close()) discard(LastError());
    // The name is looked at again just before it is replaced; the rename replaces the name
    // itself, never a file a link leads to.
    if (auto refusal = guard.Check(to)) {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        throw CopyRefused(*refusal);
    }
    // The rename replaces the directory entry in a single step; readers see either the old file or
    // the whole new one.
    if (::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0)
        discard(LastError());
    ::fsync(dir.get());
}

void CreateGroupFolder(const fs::path& folder) {
    std::error_code ec;
    // An existing folder, reached through a link too, is left with whatever mode it has.
    if (fs::is_directory(folder, ec)) return;
    // Missing parents are created with the usual umask-reduced modes; only the last folder gets
    // the group mode.
    if (folder.has_parent_path() && !fs::exists(folder.parent_path(), ec)) {
        fs::create_directories(folder.parent_path(), ec);
        if (ec) Fail(ec, folder.parent_path());
    }
    if (::mkdir(folder.c_str(), kGroupFolderMode) != 0) {
        // EEXIST with a folder in place means another process made it in the meantime, which
        // counts as success.
        if (errno == EEXIST && fs::is_directory(folder, ec)) return;
        Fail(LastError(), folder);
    }
    // The umask may have taken bits away.
    if (::chmod(folder.c_str(), kGroupFolderMode) != 0) Fail(LastError(), folder);
}

bool CreateGroupFile(const fs::path& file) {
    // O_EXCL with O_NOFOLLOW makes an existing file or any link, even a dangling one, fail with
    // EEXIST, so nothing existing is opened.
    Descriptor fd(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kGroupFileMode));
    if (!fd.Open()) {
        if (errno == EEXIST) return false;
        Fail(LastError(), file);
    }
    // The mode is set on the descriptor, so it applies to the file just created and to no other
    // file.
    if (::fchmod(fd.get(), kGroupFileMode) != 0) Fail(LastError(), file);
    return true;
}

}  // namespace kavorin::files
