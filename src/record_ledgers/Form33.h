#pragma once
// The spare-device card: one spare device added, changed or deleted. Opened by the spare-device
// list `Form32` with the device's key (SpareCardHandOver; it goes into `Text8`, "0" for a new
// device); after a save or a deletion it asks the list to reload, and whenever it closes it
// enables the list again.
//
// Before it writes, the card reads the device's row again, so a lending or a return made
// meanwhile is neither overwritten nor deleted.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::record_ledgers {

class Form33 : public forms::Form, public program::TakesHandOver<SpareCardHandOver> {
  public:
    explicit Form33(forms::App& app);
    ~Form33() override;

    void TakeHandOver(const SpareCardHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Timer2_Timer();  // loads the card
    void Combo3_Click();  // a brand chosen: its models
    void Combo2_Click();
    void Entry_KeyPress(int& keyAscii);
    void Command1_Click();   // save
    void Command14_Click();  // "YEDEK CİHAZI SİL"

    forms::Frame Frame1{*this, "Frame1"};
    forms::ComboBox Combo3{*this, "Combo3"};  // brand
    forms::Frame Frame2{*this, "Frame2"};
    forms::ComboBox Combo2{*this, "Combo2"};  // model
    forms::Frame Frame3{*this, "Frame3"};
    forms::TextBox Text1{*this, "Text1"};  // serial number
    forms::Frame Frame4{*this, "Frame4"};
    forms::Label Label1{*this, "Label1"};  // state word
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command1{*this, "Command1"};
    // Hidden: the device's key ("0" new), the record number read when the card loaded.
    forms::TextBox Text8{*this, "Text8"};
    forms::TextBox Text2{*this, "Text2"};
    forms::Timer Timer2{*this, "Timer2", 100, false};

    // Data1: the model query; Data2: the device's row.
    db::Database Data1;
    std::optional<db::Recordset> Data2;

  private:
    bool IsNewDevice() const;
    // Reads the device's row again (Data2); false when it is gone.
    bool ReadDeviceAgain();
    // Shows the stored state of a device's row (Data2's by default): Label1 and Text2.
    void ShowState();
    void ShowState(const db::Recordset& row);
    // Cuts a drop-down box's text to 20 characters.
    static void CutTo20(forms::ComboBox& box);
    // Asks the list to reload and closes.
    void Finish();

    SpareCardHandOver handOver_;
    // The device row's change counter as the card loaded it: a save of a device changed
    // elsewhere since is refused.
    std::int64_t loadedChangeCount_ = 0;
    // The device's row as the card loaded it: a card whose row was not read saves nothing.
    forms::LoadedRow loaded_;
};

}  // namespace kavorin::record_ledgers
