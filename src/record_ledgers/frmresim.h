#pragma once
// The files attached to a service record: every file of the pictures folder whose name begins
// with the record number and an underscore, shown one at a time with a preview; files can be
// added, opened with the desktop's program, saved elsewhere and deleted. Opened by the record
// screen, whose record number and status it reads while loading.

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::files {
class FileSystem;
}

namespace kavorin::record_ledgers {

// The record's files in the pictures folder, in ascending name order, with a selection.
class RecordFileList {
  public:
    // Reads the folder again; a missing or unreadable folder gives an empty list.
    void Read(files::FileSystem& fs, const std::string& folder, const std::string& pattern);
    int Count() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& Names() const { return names_; }
    // Selects entry i; false when there is no such entry.
    bool Select(int i);
    // The selected name, "" when none.
    std::string Selected() const;

  private:
    std::vector<std::string> names_;
    int selected_ = -1;
};

class frmresim : public forms::Form, public program::TakesHandOver<RecordFilesHandOver> {
  public:
    explicit frmresim(forms::App& app);
    ~frmresim() override;

    // The record whose files are shown.
    void TakeHandOver(const RecordFilesHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Command1_Click();  // DOSYA YÜKLE
    void Command2_Click();  // EKRANI KAPAT
    void Command3_Click();  // DOSYA KAYDET
    void Command4_Click();  // previous file
    void Command5_Click();  // next file
    void Command6_Click();  // DOSYAYI ÇALIŞTIR
    void Command7_Click();  // FARKLI KAYDET
    void Command8_Click();  // SİL
    void Text1_Change();
    void Text3_Change();
    void Text5_Change();
    void Timer1_Timer();

    // The record number and the pattern of its files ("57_*.*").
    const std::string& RecordNo() const { return recordNo_; }
    const RecordFileList& File1() const { return file1_; }

    forms::Image resimkutu1{*this, "resimkutu1"};
    forms::Label Label1{*this, "Label1"};

    forms::CommandButton Command8{*this, "Command8"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command4{*this, "Command4"};
    forms::Label Label2{*this, "Label2"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::CommandButton Command7{*this, "Command7"};
    forms::CommandButton Command6{*this, "Command6"};
    forms::CommandButton Command2{*this, "Command2"};

    // Working fields (hidden).
    forms::TextBox Text1{*this, "Text1"};    // path of the list's current file
    forms::TextBox Text2{*this, "Text2"};    // index of the last file, "-1" when none
    forms::TextBox Text3{*this, "Text3"};    // index of the current file
    forms::TextBox Text4{*this, "Text4"};    // temporary copy made for opening
    forms::TextBox Text5{*this, "Text5"};    // file chosen for adding
    forms::TextBox Text6{*this, "Text6"};    // target of the file being added
    forms::TextBox Text7{*this, "Text7"};    // the program folder
    forms::TextBox Text8{*this, "Text8"};    // folder part of a target path
    forms::TextBox Text12{*this, "Text12"};  // extension of the file previewed last

    forms::Timer Timer1{*this, "Timer1", 100};

  private:
    files::FileSystem& Fso();
    void ReadList();
    void ShowFailure(int number, const std::string& description);

    std::unique_ptr<files::FileSystem> ownFso_;
    files::FileSystem* fso_ = nullptr;
    RecordFileList file1_;
    std::string recordNo_;
    RecordFilesHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
