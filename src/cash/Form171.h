#pragma once
// The cash entry edit dialog: one income or expense entry of the cash book, opened from the month
// list of the income (caller "170") or expense (caller "17") entry screen. The user who wrote the
// entry changes it ("GÜNCELLE"); a user with the deleting right of its kind deletes it ("GİRİŞİ
// SİL"). Whenever it closes, its opener is enabled again and reloads its list.

#include <optional>
#include <string>

#include "cash/CashHandOvers.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::cash {

class Form171 : public forms::Form, public program::TakesHandOver<CashEntryEditHandOver> {
  public:
    explicit Form171(forms::App& app);
    ~Form171() override;

    void TakeHandOver(const CashEntryEditHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Timer1_Timer();    // loads the entry
    void Command1_Click();  // "GÜNCELLE"
    void Command2_Click();  // "GİRİŞİ SİL"
    void M1_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);

    forms::Label Label1{*this, "Label1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label Label33{*this, "Label33"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label Label2{*this, "Label2"};
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::Label Label3{*this, "Label3"};
    forms::MaskedBox M1{*this, "M1"};
    forms::Label Label4{*this, "Label4"};
    forms::TextBox Text3{*this, "Text3"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::TextBox Text4{*this, "Text4"};  // hidden: the entry's key
    forms::TextBox Text5{*this, "Text5"};  // hidden: the caller code
    forms::TextBox Text2{*this, "Text2"};  // hidden: the entry's owner
    forms::TextBox Text1{*this, "Text1"};  // hidden: the payment code
    forms::Timer Timer1{*this, "Timer1", 150, false};

    db::Database Data2;

  private:
    bool Income() const { return Text5.Text() == "170"; }
    // The entry's key when the hidden key box holds one.
    std::optional<std::string> Key() const;

    CashEntryEditHandOver handOver_;
    forms::LoadedRow loaded_;             // the entry as the load step read it
    std::int64_t loadedChangeCount_ = 0;  // its change count as loaded
    bool saved_ = false;                  // the entry was changed or deleted
};

}  // namespace kavorin::cash
