#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/FileSystem.h"

namespace kavorin::files {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("kavorin-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path root_;
    std::unique_ptr<FileSystem> files_ = MakeLocalFileSystem();
};

TEST(MatchesPattern, WindowsStylePatterns) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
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
    for (const char* name : {"57_b.jpg", "57_A.png", "57_c", "58_a.jpg", "157_a.jpg"}) {
        Write(root_ / name, "x");
    }
    fs::create_directory(root_ / "57_folder");
    EXPECT_EQ(files_->ListFiles(root_, "57_*.*"),
              (std::vector<std::string>{"57_A.png", "57_b.jpg", "57_c"}));
    EXPECT_TRUE(files_->ListFiles(root_, "99_*.*").empty());
    EXPECT_THROW(files_->ListFiles(root_ / "missing", "*.*"), FileError);
}

TEST_F(FileSystemTest, CopiesOverAnExistingReadOnlyFileAndDeletesReadOnlyFiles) {
    Write(root_ / "new.txt", "yeni");
    Write(root_ / "old.txt", "eski");
    fs::permissions(root_ / "old.txt", fs::perms::owner_read, fs::perm_options::replace);
    files_->CopyFile(root_ / "new.txt", root_ / "old.txt");
    EXPECT_EQ(Read(root_ / "old.txt"), "yeni");

    fs::permissions(root_ / "old.txt", fs::perms::owner_read, fs::perm_options::replace);
    files_->DeleteFile(root_ / "old.txt");
    EXPECT_FALSE(files_->FileExists(root_ / "old.txt"));
}

TEST_F(FileSystemTest, ExistenceFoldersAndFailures) {
    files_->CreateFolder(root_ / "Raporlar" / "Alt");
    files_->CreateFolder(root_ / "Raporlar");  // an existing folder is fine
    EXPECT_TRUE(files_->FolderExists(root_ / "Raporlar" / "Alt"));
    EXPECT_FALSE(files_->FileExists(root_ / "Raporlar"));
    EXPECT_FALSE(files_->FolderExists(root_ / "yok"));
    EXPECT_TRUE(files_->FolderExists(files_->TempFolder()));

    const auto number = [](auto&& action) {
        try {
            action();
        } catch (const FileError& error) {
            return error.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { files_->CopyFile(root_ / "yok.txt", root_ / "a.txt"); }), kFileNotFound);
    Write(root_ / "a.txt", "a");
    EXPECT_EQ(number([&] { files_->CopyFile(root_ / "a.txt", root_ / "yok" / "a.txt"); }),
              kPathNotFound);
    EXPECT_EQ(number([&] { files_->DeleteFile(root_ / "yok.txt"); }), kFileNotFound);
    Write(root_ / "Raporlar" / "b.txt", "b");
    if (::geteuid() != 0) {  // root may write anywhere
        fs::permissions(root_ / "Raporlar", fs::perms::owner_read | fs::perms::owner_exec,
                        fs::perm_options::replace);
        EXPECT_EQ(number([&] { files_->DeleteFile(root_ / "Raporlar" / "b.txt"); }),
                  kPermissionDenied);
        fs::permissions(root_ / "Raporlar", fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace kavorin::files
