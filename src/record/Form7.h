#pragma once
// The service record screen: one service record opened by its number, worked on, moved through
// its statuses, checked and saved.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"
#include "program/CommonHandOvers.h"
#include "program/HandOver.h"
#include "program/RecordNumber.h"
#include "program/RowChanges.h"
#include "record/RecordHandOvers.h"
#include "record_ledgers/LedgerHandOvers.h"
#include "service_print/PrintHandOver.h"

namespace kavorin::intake {
struct ServiceRecordRow;
}

namespace kavorin::record {

// The screen's fee values, one per money field of the record (boxes M1 to M10).
struct FeeValues {
    double partop = 0;     // M1
    double iscilik = 0;    // M2
    double nakliye = 0;    // M3
    double artespit = 0;   // M4
    double kdv = 0;        // M5
    double toplam = 0;     // M6
    double odenen = 0;     // M7
    double kalan = 0;      // M8
    double iskonto = 0;    // M9
    double ustsertop = 0;  // M10
};

class Form7 : public forms::Form,
              public record_ledgers::RecordSide,
              public record_ledgers::SpareLendOpener,
              public record_ledgers::SpareInfoOpener,
              public service_print::PrintDialogOpener,
              public VisitOpener,
              public program::AutoSmsOpener {
  public:
    explicit Form7(forms::App& app);
    ~Form7() override;

    // The record number the screen shows (`Text12`).
    program::RecordNumber RecordNumber() const;

    // What the side dialogs read and ask of the screen.
    std::string DealerName() const override;
    bool Warranted() const override;
    bool NormalService() const override;
    PaymentTexts Payments() const override;
    void UsedPartsChanged() override;  // Timer3
    void PaymentsChanged() override;   // Timer6
    // The lend dialog's pick goes into the spare-device fields; Timer7 lends it.
    void SparePicked(const record_ledgers::SparePick* pick) override;
    // The spare-device information's cancellation; Timer7 takes the device back.
    void CancelSpareLending() override;
    // The record as the screen shows it, for the print dialog, and its closing.
    service_print::OpenerRecord RecordForPrint() const override;
    void PrintDialogClosed() override;
    // The earlier visits' double click: that visit is loaded (Timer1).
    void OpenVisit(program::RecordNumber visit) override;

    void Form_Load() override;
    bool Form_Unload() override;

    // One-shot steps.
    void LoadRecord();                // Timer1
    void LoadUsedParts();             // Timer3
    void Timer2_Timer();              // blinks the warning line
    void ComputeFees();               // Timer5
    void ComputePayments();           // Timer6
    void ApplySpareDeviceHandover();  // Timer7
    void CloseAfterSms();             // TimerSms
    // The automatic SMS window has closed: the screen takes input again and TimerSms starts.
    void AutoSmsClosed() override;

    // The save (click of "KAYDET").
    void SaveRecord();

    // Field behaviour and status automation.
    void Combo3_Click();
    void Combo8_Click();
    void Combo9_Click();
    void Combo11_Click();
    void Text36_Change();
    void Text35_Change();
    void Option1_Click();
    void Option2_Click();
    void Check2_Click();
    void Check4_Click();
    void Text39_DblClick();
    void DateBox_Click(forms::TextBox& box);
    void TimeBox_Click(forms::TextBox& box);

    // Buttons.
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command16_Click();
    void Command17_Click();
    void Command20_Click();
    void Command21_Click();
    void Command27_Click();
    void Command30_Click();
    void Command33_Click();
    void Command40_Click();
    void Command42_Click();
    void Command50_Click();
    void Command60_Click();
    void Command61_Click();
    void Command62_Click();

    // Used parts and fees (the record's side tables, Form7_Parts.cpp and Form7_Fees.cpp):
    // FillUsedPartsGrid fills Grid1 from Data10 (LoadUsedParts then hides the opener), the money
    // boxes M1-M4 and M9 start Timer5 from their key press, ComputeFees/ComputePayments/
    // ApplySpareDeviceHandover are the ticks of Timer5/Timer6/Timer7. The fee values are `fees`.
    void RemoveUsedPart();         // double click on Grid1
    void ChargeUsedParts();        // "ÜCRETLENDİR"
    void AppendUsedPartsToWork();  // "YAPILAN İŞLEME EKLE"
    void MoneyBox_KeyPress(forms::MaskedBox& box, int& keyAscii);
    void M8_Change();
    // Takes the paid amount from the cash book just before the record is written, so that a
    // payment booked meanwhile is kept; the remaining amount moves by the same difference (or is
    // the total's rest when the boxes show the cash book unread). A failed read throws: the
    // record is not written with a paid amount nobody read.
    void RecomputePaid();
    // The paid and remaining boxes, read from the cash book.
    void ShowPaid(double paid, double remaining);
    // The fee boxes' amounts (M1-M6, M9, M10); nothing for a box whose text is no amount.
    std::array<std::optional<double>, 8> ShownFees() const;
    // Each fee box with the fee value it gives, the record's column it shows and the name a
    // refusal of its text gives it.
    struct FeeBox {
        forms::MaskedBox& box;
        double FeeValues::*fee;
        db::Value intake::ServiceRecordRow::*column;
        std::string_view name;
    };
    std::array<FeeBox, 10> FeeBoxes();

    // The gate of the automatic field behaviour: open while frmkont is empty.
    bool GateOpen() const { return frmkont.Text().empty(); }

    // Data connections: the main database (the record row and short queries), the used-parts
    // grid, the SMS database.
    db::Database mainDb;
    db::DataControl Data10;
    db::Database Data2;
    FeeValues fees;

    // ---- Service kind ----
    forms::Frame Frame17{*this, "Frame17"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};
    forms::TextBox Text4{*this, "Text4"};
    forms::CommandButton Command17{*this, "Command17"};
    forms::Label lblCombo12{*this, "lblCombo12"};
    forms::ComboBox Combo12{*this, "Combo12"};
    forms::CheckBox Check4{*this, "Check4"};
    forms::CommandButton Command42{*this, "Command42"};

    // ---- Customer ----
    forms::Frame Frame18{*this, "Frame18"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::Label lblCombo1{*this, "lblCombo1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label lblText32{*this, "lblText32"};
    forms::TextBox Text32{*this, "Text32"};
    forms::Label lblText34{*this, "lblText34"};
    forms::TextBox Text34{*this, "Text34"};
    forms::Label lblText37{*this, "lblText37"};
    forms::TextBox Text37{*this, "Text37"};
    forms::Label lblText11{*this, "lblText11"};
    forms::TextBox Text11{*this, "Text11"};
    forms::Label lblText6{*this, "lblText6"};
    forms::TextBox Text6{*this, "Text6"};
    forms::Label lblText39{*this, "lblText39"};
    forms::TextBox Text39{*this, "Text39"};
    forms::Label lblText21{*this, "lblText21"};
    forms::TextBox Text21{*this, "Text21"};
    forms::TextBox Text49{*this, "Text49"};
    forms::CommandButton Command13{*this, "Command13"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::CommandButton Command16{*this, "Command16"};

    // ---- Device ----
    forms::Frame Frame19{*this, "Frame19"};
    forms::Label lblCombo4{*this, "lblCombo4"};
    forms::ComboBox Combo4{*this, "Combo4"};
    forms::CommandButton Command60{*this, "Command60"};
    forms::Label lblCombo3{*this, "lblCombo3"};
    forms::ComboBox Combo3{*this, "Combo3"};
    forms::CommandButton Command61{*this, "Command61"};
    forms::Label lblCombo2{*this, "lblCombo2"};
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::CommandButton Command62{*this, "Command62"};
    forms::Label lblText1{*this, "lblText1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label lblText23{*this, "lblText23"};
    forms::TextBox Text23{*this, "Text23"};
    forms::Label lblText24{*this, "lblText24"};
    forms::TextBox Text24{*this, "Text24"};
    forms::CommandButton Command12{*this, "Command12"};
    forms::Label lblCombo6{*this, "lblCombo6"};
    forms::ComboBox Combo6{*this, "Combo6"};
    forms::Label lblText8{*this, "lblText8"};
    forms::TextBox Text8{*this, "Text8"};
    forms::Frame FrameDurumu{*this, "FrameDurumu"};
    forms::CheckBox C13{*this, "C13"};
    forms::CheckBox C14{*this, "C14"};
    forms::CheckBox C15{*this, "C15"};
    forms::CheckBox Check3{*this, "Check3"};
    forms::Frame FrameGaranti{*this, "FrameGaranti"};
    forms::CheckBox C30{*this, "C30"};
    forms::CheckBox C31{*this, "C31"};
    forms::CheckBox C32{*this, "C32"};
    forms::Label lblText25{*this, "lblText25"};
    forms::TextBox Text25{*this, "Text25"};
    forms::Label lblText20{*this, "lblText20"};
    forms::TextBox Text20{*this, "Text20"};

    // ---- Work area ----
    forms::Frame Frame28{*this, "Frame28"};
    forms::Frame Frame29{*this, "Frame29"};
    forms::TextBox Text10{*this, "Text10"};
    forms::CommandButton Command10{*this, "Command10"};
    forms::Frame Frame23{*this, "Frame23"};
    forms::CommandButton Command9{*this, "Command9"};
    forms::CommandButton Command7{*this, "Command7"};
    forms::CommandButton Command8{*this, "Command8"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Label Label27{*this, "Label27"};
    forms::Frame Frame7{*this, "Frame7"};
    forms::Label lblCombo8{*this, "lblCombo8"};
    forms::ComboBox Combo8{*this, "Combo8"};
    forms::CommandButton Command33{*this, "Command33"};
    forms::Label lblCombo9{*this, "lblCombo9"};
    forms::ComboBox Combo9{*this, "Combo9"};
    forms::Label lblCombo11{*this, "lblCombo11"};
    forms::ComboBox Combo11{*this, "Combo11"};
    forms::Label lblText36{*this, "lblText36"};
    forms::TextBox Text36{*this, "Text36"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::Label lblText35{*this, "lblText35"};
    forms::TextBox Text35{*this, "Text35"};
    forms::CommandButton Command6{*this, "Command6"};
    forms::Label lblCombo5{*this, "lblCombo5"};
    forms::ComboBox Combo5{*this, "Combo5"};
    forms::Label lblText17{*this, "lblText17"};
    forms::TextBox Text17{*this, "Text17"};
    forms::Label lblText47{*this, "lblText47"};
    forms::TextBox Text47{*this, "Text47"};
    forms::Frame Frame45{*this, "Frame45"};
    forms::Label lblM1{*this, "lblM1"};
    forms::MaskedBox M1{*this, "M1"};
    forms::Label lblM2{*this, "lblM2"};
    forms::MaskedBox M2{*this, "M2"};
    forms::Label lblM4{*this, "lblM4"};
    forms::MaskedBox M4{*this, "M4"};
    forms::Label lblM3{*this, "lblM3"};
    forms::MaskedBox M3{*this, "M3"};
    forms::Label lblM9{*this, "lblM9"};
    forms::MaskedBox M9{*this, "M9"};
    forms::Label lblM6{*this, "lblM6"};
    forms::MaskedBox M6{*this, "M6"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command21{*this, "Command21"};

    // ---- Buttons ----
    forms::Frame Frame2{*this, "Frame2"};
    forms::CommandButton Command27{*this, "Command27"};
    forms::CommandButton Command11{*this, "Command11"};
    forms::CommandButton Command30{*this, "Command30"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command40{*this, "Command40"};
    forms::CommandButton Command50{*this, "Command50"};
    forms::Label Label41{*this, "Label41"};
    forms::CommandButton Command2{*this, "Command2"};

    // ---- Hidden working fields ----
    // The dialogs' hand-overs reach these: the approval-kind dialog Text60; the outside-service
    // dialog Combo10, Text42, Text43 and M10; the earlier visits Text12 and Timer1; the
    // spare-device dialogs Text13 to Text16, txtyedek, Check2 and Timer7.
    forms::Frame Frame55{*this, "Frame55"};
    forms::TextBox Text12{*this, "Text12"};
    forms::TextBox Text9{*this, "Text9"};
    forms::TextBox frmkont{*this, "frmkont"};
    forms::TextBox txtdurum{*this, "txtdurum"};
    forms::TextBox Text60{*this, "Text60"};
    forms::TextBox Text33{*this, "Text33"};
    forms::TextBox Text13{*this, "Text13"};
    forms::TextBox txtyedek{*this, "txtyedek"};
    forms::Frame Frame12{*this, "Frame12"};
    forms::TextBox Text14{*this, "Text14"};
    forms::TextBox Text15{*this, "Text15"};
    forms::TextBox Text16{*this, "Text16"};
    forms::TextBox Text26{*this, "Text26"};
    forms::TextBox Text22{*this, "Text22"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::ComboBox Combo10{*this, "Combo10"};
    forms::TextBox Text42{*this, "Text42"};
    forms::TextBox Text43{*this, "Text43"};
    forms::MaskedBox M10{*this, "M10"};
    forms::Frame Frame6{*this, "Frame6"};
    forms::MaskedBox M5{*this, "M5"};
    forms::MaskedBox M7{*this, "M7"};
    forms::MaskedBox M8{*this, "M8"};
    forms::CheckBox C3{*this, "C3"};
    forms::Label Label60{*this, "Label60"};
    forms::FileListBox File1{*this, "File1"};

    // ---- Timers ----
    forms::Timer Timer1{*this, "Timer1", 1};
    forms::Timer Timer2{*this, "Timer2", 750};
    forms::Timer Timer3{*this, "Timer3", 1};
    forms::Timer Timer5{*this, "Timer5", 1};
    forms::Timer Timer6{*this, "Timer6", 250};
    forms::Timer Timer7{*this, "Timer7", 250};
    forms::Timer TimerSms{*this, "TimerSms", 100};

  private:
    void LayOut();
    void WireEvents();

    // The loader's steps.
    void LeaveMissingRecord();
    void ShowRecordRow(const intake::ServiceRecordRow& row);
    void ShowWarnings(const intake::ServiceRecordRow& row);
    bool ShowLentSpareDevice();
    void ColourNotesAndFiles();
    bool LockForOtherTechnician();

    // The first phase of the save: false when a rule refuses the record.
    bool CheckRecord();
    void NormalizeEntries();
    // Takes the fee values from the boxes; the first box whose text the save does not take,
    // when one holds no amount.
    forms::MaskedBox* ReadFeeBoxes();
    void CutListTexts();
    // The message of the first rule the entries break; nothing when they break none.
    std::optional<std::string_view> BrokenRule();
    bool PaymentBooked();
    // The second phase: writes the record (true when it committed; false when the record
    // changed elsewhere or is gone, told), then hands over to the automatic SMS.
    bool WriteRecord(bool returnSpare);
    intake::ServiceRecordRow CollectRecordRow() const;
    // Writes the record row with its side rows in one transaction; false (nothing written) when
    // the record changed elsewhere since it was loaded or is gone.
    program::RowSave WriteRecordRow(bool returnSpare);
    // What follows a save that committed: the spare device reminder and the automatic SMS.
    // True when the SMS window took over (it closes the screen); throws a failed read.
    bool HandOverSavedRecord(bool returnSpare);
    // The record's fields the SMS windows take (all but the status).
    void ShareWithSms();
    // The fees differ from the ones the record was loaded with.
    bool FeesChanged() const;
    // The question of closing without saving, when something changed: true when the screen
    // may close.
    bool MayCloseUnsaved();
    void DeleteRecord();
    // Fills the used-parts grid from the record's parts (the first part of LoadUsedParts).
    void FillUsedPartsGrid();
    // Opens a dialog over the screen and disables the screen while it is open; a dialog not built
    // yet leaves the screen as if it had closed at once. `disableFirst` disables the screen
    // before the dialog loads.
    template <class H>
    void OpenOver(std::string_view dialog, const H& handOver, program::Placement place,
                  bool disableFirst = false, program::Door door = program::Door::ByRight) {
        if (disableFirst) SetEnabled(false);
        SetEnabled(program::OpenScreen(app(), dialog, handOver, place, door) == nullptr);
    }
    // The payment screen ("KASA HESABI"), through the door given.
    void OpenPayments(program::Door door);
    // The hand-over of the side dialogs: the screen itself and its record.
    record_ledgers::RecordSideHandOver SideHandOver();
    void OpenCalendar(forms::TextBox Form7::*field, int top, int left, bool startFromField);
    void MoveFocusOn();
    std::string TodayText() const;
    std::string NowTimeText() const;
    bool OptionOn(int n) const;

    // The record row as the loader left it: the payments are written into it at once, and a
    // record that was not read is never saved.
    forms::LoadedRow loaded_;
    // The fee boxes' amounts as loaded (M1-M6, M9, M10), for the question on closing.
    std::array<std::optional<double>, 8> loadedFees_{};
    // The payments changed: the next reading of the cash book follows a save.
    bool paymentsAfterSave_ = false;
    // The paid and remaining boxes show that the cash book could not be read.
    bool paidUnread_ = false;
    // The record's change counter as loaded: the save is refused when it moved since.
    std::int64_t loadedChangeCount_ = 0;
};

}  // namespace kavorin::record
