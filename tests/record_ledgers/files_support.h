#pragma once
// Fixtures of the file dialogs' tests: a program folder, stand-ins for the record and intake
// screens (the controls the dialogs read and write), files on disk and a file system whose
// temporary folder the test chooses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "platform/forms/Forms.h"
#include "platform/shell/Shell.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record_ledgers::testing {

namespace fs = std::filesystem;
using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// The record screen as the file browser sees it: the record number and the status box.
class RecordScreenStandIn : public forms::Form {
  public:
    explicit RecordScreenStandIn(forms::App& app) : forms::Form(app, "Form7") {}
    forms::TextBox Text12{*this, "Text12"};
    forms::ComboBox Combo8{*this, "Combo8"};
};

// The intake screen as its file dialog sees it: the queue grid.
class IntakeScreenStandIn : public forms::Form {
  public:
    explicit IntakeScreenStandIn(forms::App& app) : forms::Form(app, "Form1") {
        Grid1.SetCols(3);
        Grid1.SetRows(1);
    }
    forms::FlexGrid Grid1{*this, "Grid1"};
};

// The local file system with a temporary folder of the test's choice.
class TempFolderFileSystem : public files::FileSystem {
  public:
    explicit TempFolderFileSystem(fs::path temp) : temp_(std::move(temp)) {}
    bool FileExists(const fs::path& p) const override { return local_->FileExists(p); }
    bool FolderExists(const fs::path& p) const override { return local_->FolderExists(p); }
    void CreateFolder(const fs::path& p) override { local_->CreateFolder(p); }
    void CopyFile(const fs::path& from, const fs::path& to,
                  const files::CopyGuard& guard) override {
        local_->CopyFile(from, to, guard);
    }
    void DeleteFile(const fs::path& p) override { local_->DeleteFile(p); }
    fs::path TempFolder() const override { return temp_; }
    std::vector<std::string> ListFiles(const fs::path& folder,
                                       std::string_view pattern) const override {
        return local_->ListFiles(folder, pattern);
    }

  private:
    fs::path temp_;
    std::unique_ptr<files::FileSystem> local_ = files::MakeLocalFileSystem();
};

// A few bytes that read as a JPEG, a BMP, or as no picture at all.
inline const std::string kJpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg body";
inline const std::string kBmpBytes = "BM bitmap body";
inline const std::string kOtherBytes = "plain content";

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct FilesFixture : ::testing::Test {
    FilesFixture() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        fs::create_directories(TempDir());
        auto fsys = std::make_unique<TempFolderFileSystem>(TempDir());
        kit.app.SetService<files::FileSystem>(std::move(fsys));
        auto sh = std::make_unique<shell::RecordingShell>();
        shellFake = sh.get();
        kit.app.SetService<shell::ShellService>(std::move(sh));
    }

    fs::path Pictures() const { return folder.Dir() / "Resimler"; }
    fs::path Outside() const { return folder.Dir() / "Disarida"; }
    fs::path TempDir() const { return folder.Dir() / "Gecici"; }

    // A file outside the program's folders, as a user would choose it.
    std::string OutsideFile(const std::string& name, const std::string& bytes = kJpegBytes) {
        WriteFile(Outside() / name, bytes);
        return (Outside() / name).string();
    }
    void Picture(const std::string& name, const std::string& bytes = kJpegBytes) {
        WriteFile(Pictures() / name, bytes);
    }

    std::string NextMessage() {
        auto m = kit.PopMessage();
        return m ? m->text : std::string("<none>");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    shell::RecordingShell* shellFake = nullptr;
};

}  // namespace kavorin::record_ledgers::testing
