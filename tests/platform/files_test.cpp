/*
 * Tests the local file layer: Windows-style name matching, listing, copying, deleting, folder
 * creation and the error numbers that failures carry. FileSystemTest gives each test a fresh
 * folder under the temp directory and a MakeLocalFileSystem instance. SafeCopyTest builds a small
 * program tree on top of it, with a CopyGuard over the database file, the Data folder and one
 * named program file. It checks that CopyFileSafely refuses targets reached through symlinks, hard
 * links, dot-dot paths and bind mounts, and that it replaces files by name without leaving
 * temporaries. The last test checks the modes of group files and folders under several umasks.
 */
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/files/FileSystem.h"
#include "support/PrivateMounts.h"

namespace kavorin::files {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and the test name make the folder distinct for each test, so runs and
        // tests do not trip over each other's files.
        root_ =
            fs::temp_directory_path() /
            ("kavorin-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // remove_all needs write and search rights on folders, so owner rights are added back on
        // the root before it is removed.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }
    // The temporary ofstream writes and closes at once. A path that cannot be opened gets nothing
    // written and raises no error.
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_;
    // Each test gets its own file-system object, created with the fixture.
    std::unique_ptr<FileSystem> files_ = MakeLocalFileSystem();
};

TEST(MatchesPattern, WindowsStylePatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // Matching ignores case, Turkish dotted capitals included, and ? takes exactly one character.
    // A trailing .* also matches a name with no dot, yet 57_1x fails 57_1.*, because after 57_1
    // the name must end or go on with a dot.
    const Case cases[] = {
        {"57_1.jpg", "57_*.*", true},
        {"57_1", "57_*.*", true},  // no dot needed
        {"57_A.JPG", "57_*.jpg", true},
        {"57_a.jpg", "57_A.JPG", true},
        {"571.jpg", "57_*.*", false},
        {"157_1.jpg", "57_*.*", false},
        {"a.tar.gz", "*.gz", true},
        {"abc", "a?c", true},
        {"abbc", "a?c", false},
        {"anything", "*", true},
        {"", "*.*", true},
        {"57_ÇİZİM.jpg", "57_çİzİm.*", true},
        {"rapor.csv", "*.xlsx", false},
        {"a.b", "a.b.*", true},
        {"57_1x", "57_1.*", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
    }
}

TEST_F(FileSystemTest, ListsMatchingFilesSortedByName) {
    // 157_a.jpg fails because it does not start with 57_. The 57_folder folder is left out because
    // only files are listed.
    for (const char* name : {"57_b.jpg", "57_A.png", "57_c", "58_a.jpg", "157_a.jpg"}) {
        Write(root_ / name, "x");
    }
    fs::create_directory(root_ / "57_folder");
    EXPECT_EQ(files_->ListFiles(root_, "57_*.*"),
              (std::vector<std::string>{"57_A.png", "57_b.jpg", "57_c"}));
    EXPECT_TRUE(files_->ListFiles(root_, "99_*.*").empty());
    // A missing folder is an error rather than an empty list.
    EXPECT_THROW(files_->ListFiles(root_ / "missing", "*.*"), FileError);
}

TEST_F(FileSystemTest, CopiesOverAnExistingReadOnlyFileAndDeletesReadOnlyFiles) {
    Write(root_ / "new.txt", "yeni");
    Write(root_ / "old.txt", "eski");
    // owner_read alone makes the target read-only, and CopyFile must still overwrite it.
    fs::permissions(root_ / "old.txt", fs::perms::owner_read, fs::perm_options::replace);
    files_->CopyFile(root_ / "new.txt", root_ / "old.txt", {});
    EXPECT_EQ(Read(root_ / "old.txt"), "yeni");

    // The file is made read-only again before deletion, which must still succeed.
    fs::permissions(root_ / "old.txt", fs::perms::owner_read, fs::perm_options::replace);
    files_->DeleteFile(root_ / "old.txt");
    EXPECT_FALSE(files_->FileExists(root_ / "old.txt"));
}

TEST_F(FileSystemTest, ExistenceFoldersAndFailures) {
    files_->CreateFolder(root_ / "Raporlar" / "Alt");
    files_->CreateFolder(root_ / "Raporlar");  // an existing folder is fine
    EXPECT_TRUE(files_->FolderExists(root_ / "Raporlar" / "Alt"));
    // FileExists is false for a folder, and FolderExists is false for a missing path.
    EXPECT_FALSE(files_->FileExists(root_ / "Raporlar"));
    EXPECT_FALSE(files_->FolderExists(root_ / "yok"));
    EXPECT_TRUE(files_->FolderExists(files_->TempFolder()));

    // Returns the number of the FileError the action throws, or 0 when the action succeeds.
    const auto number = [](auto&& action) {
        try {
            action();
        } catch (const FileError& error) {
            return error.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { files_->CopyFile(root_ / "yok.txt", root_ / "a.txt", {}); }),
              kFileNotFound);
    Write(root_ / "a.txt", "a");
    // A missing source gives kFileNotFound, but a missing target folder gives kPathNotFound.
    EXPECT_EQ(number([&] { files_->CopyFile(root_ / "a.txt", root_ / "yok" / "a.txt", {}); }),
              kPathNotFound);
    EXPECT_EQ(number([&] { files_->DeleteFile(root_ / "yok.txt"); }), kFileNotFound);
    Write(root_ / "Raporlar" / "b.txt", "b");
    if (::geteuid() != 0) {  // root may write anywhere
        // With read and search rights but no write right on Raporlar, its entries cannot be
        // removed, so deleting b.txt must report kPermissionDenied. Rights are added back
        // afterwards so that the folder can be cleaned up.
        fs::permissions(root_ / "Raporlar", fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
        EXPECT_EQ(number([&] { files_->DeleteFile(root_ / "Raporlar" / "b.txt"); }),
                  kPermissionDenied);
        fs::permissions(root_ / "Raporlar", fs::perms::owner_all, fs::perm_options::add);
    }
}

// A program folder in small: Data/ with a database file, the support program's folder without the
// program, a folder outside, and a guard of those places.
class SafeCopyTest : public FileSystemTest {
  protected:
    void SetUp() override {
        FileSystemTest::SetUp();
        fs::create_directories(root_ / "Data");
        fs::create_directories(root_ / "Dosyalar");
        fs::create_directories(root_ / "Resimler");
        Write(Db(), "veri");
        Write(root_ / "resim.jpg", "resim");
        // Each label is what a refused copy reports: one for the database file, one for anything
        // under Data, and one for destek.exe, which is protected even though it does not exist.
        guard_.ProtectFile(Db(), "dosya");
        guard_.ProtectTree(root_ / "Data", "klasör");
        guard_.ProtectFile(root_ / "Dosyalar" / "destek.exe", "destek");
    }
    fs::path Db() const { return root_ / "Data" / "PRODATA.mdb"; }
    // The refusal of a copy of the picture to `target` ("" when it was copied).
    std::string CopyTo(const fs::path& target) {
        // Copies the picture to the target. Exceptions other than CopyRefused propagate and fail
        // the test.
        try {
            CopyFileSafely(root_ / "resim.jpg", target, guard_);
        } catch (const CopyRefused& e) {
            return e.Description();
        }
        return "";
    }
    // Names left in a folder by the copies (temporary files included).
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    CopyGuard guard_;
};

TEST_F(SafeCopyTest, NeverWritesThroughALinkNorIntoTheDataFolderByAnyPath) {
    const std::string link = "Sembolik Bağlantının Üzerine Kayıt Yapılamaz..";
    // These set up four ways to reach protected places: a symlink onto the database, a folder
    // symlink into Data, a folder symlink onto Dosyalar, and a hard link that shares the
    // database's bytes under an unprotected name.
    fs::create_symlink(Db(), root_ / "Resimler" / "4_1resim.jpg");
    fs::create_directory_symlink(root_ / "Data", root_ / "Resimler" / "veri");
    fs::create_directory_symlink(root_ / "Dosyalar", root_ / "dosyalar2");
    fs::create_hard_link(Db(), root_ / "Resimler" / "kopya.mdb");
    // A symlink target is refused with its own message, whatever it points to. The others are
    // refused with the label of what they reach: kopya.mdb by the file it shares rather than by
    // its name, and destek.exe through dosyalar2 although it does not exist. Plain new names in
    // Resimler and Dosyalar are copied.
    const struct {
        fs::path target;
        std::string refusal;
    } cases[] = {
        {root_ / "Resimler" / "4_1resim.jpg", link},
        {root_ / "Resimler" / "veri" / "4_2resim.jpg", "klasör"},
        {root_ / "Resimler" / ".." / "Data" / "yeni.jpg", "klasör"},
        {root_ / "Resimler" / "kopya.mdb", "dosya"},
        {root_ / "dosyalar2" / "destek.exe", "destek"},
        {root_ / "Resimler" / "4_3resim.jpg", ""},
        {root_ / "Dosyalar" / "destek2.exe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        EXPECT_EQ(CopyTo(c.target), c.refusal);
        if (c.refusal.empty()) EXPECT_EQ(Read(c.target), "resim");
    }
    // The database keeps its bytes, destek.exe is never created, and neither folder holds a stray
    // temporary. The symlink and the hard link are still in place.
    EXPECT_EQ(Read(Db()), "veri");
    EXPECT_FALSE(fs::exists(root_ / "Dosyalar" / "destek.exe"));
    EXPECT_EQ(Names(root_ / "Data"), (std::vector<std::string>{"PRODATA.mdb"}));
    EXPECT_EQ(Names(root_ / "Resimler"),
              (std::vector<std::string>{"4_1resim.jpg", "4_3resim.jpg", "kopya.mdb", "veri"}));
}

TEST_F(SafeCopyTest, ABindMountOfTheDataFolderIsTheDataFolder) {
    // The bind mount needs a private mount namespace, and without one the test is skipped.
    if (!kavorin::testing::EnterPrivateMounts()) GTEST_SKIP() << "no private mount namespace";
    fs::create_directories(root_ / "Resimler" / "baglanti");
    ASSERT_EQ(::mount((root_ / "Data").c_str(), (root_ / "Resimler" / "baglanti").c_str(), nullptr,
                      MS_BIND, nullptr),
              0);
    // Through the mount the Data folder appears under Resimler, and the guard must still recognise
    // both the database and the folder there.
    EXPECT_EQ(CopyTo(root_ / "Resimler" / "baglanti" / "PRODATA.mdb"), "dosya");
    EXPECT_EQ(CopyTo(root_ / "Resimler" / "baglanti" / "yeni.jpg"), "klasör");
    ::umount((root_ / "Resimler" / "baglanti").c_str());
    // This check runs after unmounting, on the real path.
    EXPECT_EQ(Read(Db()), "veri");
}

TEST_F(SafeCopyTest, ReplacingAFileReplacesItsNameOnlyAndLeavesNoTemporaryFile) {
    // The old target shares its bytes with a file elsewhere: that file keeps them.
    Write(root_ / "baska.txt", "başka");
    // The target is a hard link to baska.txt, so writing into it in place would change that file
    // too.
    fs::create_hard_link(root_ / "baska.txt", root_ / "Resimler" / "4_1a.jpg");
    EXPECT_EQ(CopyTo(root_ / "Resimler" / "4_1a.jpg"), "");
    // The new name gets the picture while baska.txt keeps its text. This shows the copy replaced
    // the directory entry rather than the file's contents.
    EXPECT_EQ(Read(root_ / "Resimler" / "4_1a.jpg"), "resim");
    EXPECT_EQ(Read(root_ / "baska.txt"), "başka");
    // A failing copy leaves nothing behind.
    EXPECT_THROW(CopyFileSafely(root_ / "yok.jpg", root_ / "Resimler" / "4_2a.jpg", guard_),
                 FileError);
    // Only the first copy's file remains. Names would also list any temporary left by the failed
    // copy.
    EXPECT_EQ(Names(root_ / "Resimler"), (std::vector<std::string>{"4_1a.jpg"}));
}

TEST_F(FileSystemTest, GroupFilesAndFoldersAreNotWorldReadableWhateverTheUmask) {
    // Each umask is tried in turn. The folder name carries the mask in decimal, so 022 gives
    // Yedekler18.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE(mask);
        const fs::path folder = root_ / ("Yedekler" + std::to_string(mask));
        // umask applies to the whole process, so it is reset right after the calls and before any
        // assertion can leave the loop.
        const mode_t old = ::umask(mask);
        CreateGroupFolder(folder / "alt");
        const bool created = CreateGroupFile(folder / "a.dat");
        // Creating a file that already exists returns false instead of replacing it.
        const bool again = CreateGroupFile(folder / "a.dat");
        ::umask(old);
        EXPECT_TRUE(created);
        EXPECT_FALSE(again);
        struct stat st {};
        ASSERT_EQ(::stat((folder / "alt").c_str(), &st), 0);
        // Masking with 07777 keeps the permission and special bits. Equal modes under all three
        // umasks show that the modes are set whatever the umask is.
        EXPECT_EQ(st.st_mode & 07777, kGroupFolderMode);
        ASSERT_EQ(::stat((folder / "a.dat").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, kGroupFileMode);
    }
}

}  // namespace
}  // namespace kavorin::files
