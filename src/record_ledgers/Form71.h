#pragma once
// "Operasyonel Bilgiler - Hareketler": the operational log of the service record open on the
// record screen. Lists the record's `oprhar` entries, adds a note (one entry per 50 characters,
// at most three) and deletes a note.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::record_ledgers {

// The note cut into three pieces of 50 characters (characters 1-50, 51-100, 101-150), as it
// stands, leading blanks included; what lies beyond the 150th character is not in any piece.
std::array<std::string, 3> SplitNote(std::string_view note);

class Form71 : public forms::Form, public program::TakesHandOver<RecordSideHandOver> {
  public:
    explicit Form71(forms::App& app);
    ~Form71() override;

    // The record whose log is listed.
    void TakeHandOver(const RecordSideHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Combo1_Click();
    void Combo1_KeyPress(int& keyAscii);
    void Command1_Click();  // "KAYDET"
    void Command2_Click();  // "KAPAT"
    void Grid1_DblClick();  // deletes a note

    // The longest note the box takes: three entries of 50 characters.
    static constexpr int kNoteLength = 150;

    forms::Label lblCombo1{*this, "lblCombo1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label lblDT1{*this, "lblDT1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label lblDT2{*this, "lblDT2"};
    forms::TimePicker DT2{*this, "DT2"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::TextBox Text4{*this, "Text4"};
    forms::TextBox Text5{*this, "Text5"};
    forms::TextBox Text6{*this, "Text6"};
    forms::FlexGrid Grid1{*this, "Grid1"};

    db::DataControl Data1;

  private:
    void LayOut();
    void RefreshList();
    void SetNoteColumnWidth();
    void FillPhrases();

    std::shared_ptr<forms::GridSource> source_;
    RecordSideHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
