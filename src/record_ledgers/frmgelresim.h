#pragma once
// The intake's file dialog: the user chooses files one at a time, sees a preview of pictures
// and queues each file in the intake screen's hidden queue (its grid Grid1: "R", the full path
// and the name tail "_" index name; IntakeFilesHandOver). The intake save copies the queued files
// into the pictures folder under the new record's number; this dialog copies nothing.

#include <memory>

#include "platform/forms/Forms.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::files {
class FileSystem;
}

namespace kavorin::record_ledgers {

class frmgelresim : public forms::Form, public program::TakesHandOver<IntakeFilesHandOver> {
  public:
    explicit frmgelresim(forms::App& app);
    ~frmgelresim() override;

    void TakeHandOver(const IntakeFilesHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;

    void Command1_Click();  // DOSYA YÜKLE
    void Command2_Click();  // EKRANI KAPAT
    void Command3_Click();  // DOSYA KAYDET
    void Text1_Change();

    forms::Image resimkutu1{*this, "resimkutu1"};
    forms::Label Label1{*this, "Label1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command2{*this, "Command2"};
    // The chosen file's full path (hidden).
    forms::TextBox Text1{*this, "Text1"};

  private:
    files::FileSystem& Fso();

    std::unique_ptr<files::FileSystem> ownFso_;
    files::FileSystem* fso_ = nullptr;
    IntakeFilesHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
