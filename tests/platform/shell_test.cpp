#include <gtest/gtest.h>

#include <fstream>

#include "platform/shell/Shell.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;

struct Launches {
    std::vector<std::vector<std::string>> argvs;
    Launcher launcher() {
        return [this](const std::vector<std::string>& argv) -> std::optional<Failure> {
            argvs.push_back(argv);
            return std::nullopt;
        };
    }
};

TEST(DesktopShell, OpensFilesAndWebAndMailAddressesThroughXdgOpen) {
    const fs::path file = fs::temp_directory_path() / "kavorin-shell-test RAPOR - 1.csv";
    std::ofstream(file) << "x";
    Launches launches;
    const auto shell = MakeDesktopShell(launches.launcher(), launches.launcher());

    struct Case {
        std::string target;
        std::optional<int> failure;  // nothing: opened
    };
    const Case cases[] = {
        {"http://example.com/a b?x=1;rm -rf /", std::nullopt},
        {"HTTPS://example.com", std::nullopt},
        {"mailto:servis@example.com", std::nullopt},
        {file.string(), std::nullopt},
        {"file:///etc/passwd", kNoAssociation},
        {"javascript:alert(1)", kNoAssociation},
        {"ftp://example.com", kNoAssociation},
        {"/yok/dosya.csv", kFileNotFound},
        {"", kFileNotFound},
        {"http://example.com/\nx", kFileNotFound},
    };
    for (const auto& c : cases) {
        const auto before = launches.argvs.size();
        const auto result = shell->Open(c.target);
        EXPECT_EQ(result ? std::optional<int>(result->number) : std::nullopt, c.failure)
            << c.target;
        if (!c.failure) {
            ASSERT_EQ(launches.argvs.size(), before + 1) << c.target;
            // One argument, passed as it stands: no shell ever reads it.
            EXPECT_EQ(launches.argvs.back(), (std::vector<std::string>{"xdg-open", c.target}));
        } else {
            EXPECT_EQ(launches.argvs.size(), before) << c.target;
        }
    }
    fs::remove(file);
}

TEST(DesktopShell, StartsOnlyExecutablePrograms) {
    Launches launches;
    const auto shell = MakeDesktopShell(launches.launcher(), launches.launcher());
    EXPECT_EQ(shell->Start("/bin/true"), std::nullopt);
    EXPECT_EQ(launches.argvs.at(0), (std::vector<std::string>{"/bin/true"}));
    EXPECT_EQ(shell->Start("/yok/beldaro_destek.exe")->number, kFileNotFound);
    const fs::path notProgram = fs::temp_directory_path() / "kavorin-shell-test.txt";
    std::ofstream(notProgram) << "x";
    fs::permissions(notProgram, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    EXPECT_EQ(shell->Start(notProgram)->number, kAccessDenied);
    fs::remove(notProgram);
    EXPECT_EQ(launches.argvs.size(), 1u);
}

TEST(SpawnLauncher, StartsAProcessOrReportsAMissingProgram) {
    const auto launch = SpawnLauncher();
    EXPECT_EQ(launch({"/bin/true"}), std::nullopt);
    const auto missing = launch({"/yok/program"});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, kFileNotFound);
}

// The desktop's opener is watched for a moment: one that gives up (no program for the file) is a
// failure in words; one that ends well, or runs on with the program it started, has opened.
TEST(OpenerLauncher, AnOpenerThatGivesUpSaysWhy) {
    const auto open = OpenerLauncher(std::chrono::milliseconds(2000));
    struct Case {
        const char* script;
        std::optional<int> failure;  // nothing: opened
        const char* description;
    };
    for (const Case& c :
         {Case{"exit 0", std::nullopt, ""},
          Case{"exit 3", kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"},
          Case{"exit 2", kFileNotFound, "Dosya bulunamadı"},
          Case{"exit 4", kNoAssociation, "Dosyayı açacak program çalıştırılamadı"}}) {
        const auto result = open({"/bin/sh", "-c", c.script});
        EXPECT_EQ(result ? std::optional<int>(result->number) : std::nullopt, c.failure)
            << c.script;
        EXPECT_EQ(result ? result->description : std::string(), c.description) << c.script;
    }
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(OpenerLauncher(std::chrono::milliseconds(200))({"/bin/sh", "-c", "sleep 3"}),
              std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(open({"/yok/xdg-open"})->number, kFileNotFound);
}

}  // namespace
}  // namespace kavorin::shell
