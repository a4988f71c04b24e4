#pragma once
// The intake screen: every device that arrives at the workshop is registered here, with its
// customer or dealer, the device, the complaint, the warranty, the kind of service and what came
// with it. One save creates one service record; after the print dialog closes the screen clears
// itself for the next device.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "program/CommonHandOvers.h"
#include "program/HandOver.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "record_ledgers/LedgerHandOvers.h"
#include "service_print/PrintHandOver.h"

namespace kavorin::files {
class FileSystem;
}

namespace kavorin::intake {

struct ServiceRecordRow;
struct PartyFieldsHandOver;

// An invoice date that gives no date, refused by its box and by the save.
inline constexpr std::string_view kInvoiceDateRefusal = "Satın Alma Tarihi Yanlış Girildi";

class Form1 : public forms::Form,
              public record_ledgers::SpareLendOpener,
              public service_print::PrintDialogOpener,
              public program::AutoSmsOpener,
              public program::PickListCopier {
  public:
    explicit Form1(forms::App& app);
    ~Form1() override;

    void Form_Load() override;
    bool Form_Unload() override;
    // The lists take the reloaded cache (and the chosen brand's models the table); what is
    // chosen or typed in them stays.
    void PickListsReloaded() override;

    // The lend dialog's pick, kept until the save lends it under the new record.
    void SparePicked(const record_ledgers::SparePick* pick) override;
    // The record just saved as the screen shows it, for the print dialog; its closing enables
    // the screen and starts the reset for the next device (Timer1).
    service_print::OpenerRecord RecordForPrint() const override;
    void PrintDialogClosed() override;

    // The save (" CİHAZI KAYDET"): checks the entries, then writes the record and hands over to
    // the automatic SMS window or the print dialog.
    void SaveIntakeRecord();
    // Clears the screen for the next device (Timer1).
    void ResetIntakeScreen();
    // The focus on the first device field after a dealer or customer pick (Timer2).
    void FocusDeviceFields();
    // Opens the print dialog after the automatic SMS window (TimerSms).
    void OpenPrintAfterSms();
    // The automatic SMS window has closed: the screen takes input again and TimerSms starts.
    void AutoSmsClosed() override;

    // Event handlers.
    void Command1_Click() { SaveIntakeRecord(); }
    void Command5_Click();
    void Command6_Click();
    void Command12_Click();
    void Command13_Click();
    void Command20_Click();
    void Command30_Click();
    void Command40_Click();
    void Command41_Click();
    void Command42_Click();
    void Command60_Click();
    void Command61_Click();
    void Command62_Click();
    void Command63_Click();
    void Option1_Click();
    void Option2_Click();
    void Check2_Click();
    void Check4_Click();
    void Combo3_Click();
    void Label1_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void TimerSms_Timer();

    // Customer or dealer.
    forms::Frame Frame18{*this, "Frame18"};
    forms::Label Label30{*this, "Label30"};  // "Bayi Adı"
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::CommandButton Command6{*this, "Command6"};
    forms::Label Label31{*this, "Label31"};  // "Müş. Adı"
    forms::TextBox Text2{*this, "Text2"};
    forms::Label Label32{*this, "Label32"};  // "Adresi"
    forms::TextBox Text6{*this, "Text6"};
    forms::Label Label33{*this, "Label33"};  // "Gsm No"
    forms::TextBox Text33{*this, "Text33"};
    forms::Label Label34{*this, "Label34"};  // "Telefon"
    forms::TextBox Text32{*this, "Text32"};
    forms::Label Label35{*this, "Label35"};  // "Faks"
    forms::TextBox Text34{*this, "Text34"};
    forms::Label Label36{*this, "Label36"};  // "E-Mail"
    forms::TextBox Text12{*this, "Text12"};
    forms::Label Label1{*this, "Label1"};  // "T.C No"; a click writes a mail
    forms::TextBox Text13{*this, "Text13"};

    // Kind of service.
    forms::Frame Frame6{*this, "Frame6"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::Label Label16{*this, "Label16"};  // "Geliş Tarihi" / "Servis Tarihi"
    forms::TextBox Text21{*this, "Text21"};
    forms::TextBox Text4{*this, "Text4"};
    forms::CommandButton Command13{*this, "Command13"};
    forms::Label Label37{*this, "Label37"};  // "İlgili Teknisyen"
    forms::ComboBox Combo9{*this, "Combo9"};
    forms::Label Label12{*this, "Label12"};  // "Dış Servis Bölgesi"
    forms::ComboBox Combo8{*this, "Combo8"};
    forms::CheckBox Check4{*this, "Check4"};
    forms::CommandButton Command42{*this, "Command42"};

    // Device.
    forms::Frame Frame19{*this, "Frame19"};
    forms::Label Label6{*this, "Label6"};  // the lent spare device
    forms::Frame Frame2{*this, "Frame2"};  // "KAYIT NO :" and the record number
    forms::Label Label38{*this, "Label38"};
    forms::Label Label14{*this, "Label14"};
    forms::Label Label39{*this, "Label39"};  // "Cihaz Türü"
    forms::ComboBox Combo4{*this, "Combo4"};
    forms::CommandButton Command60{*this, "Command60"};
    forms::Label Label40{*this, "Label40"};  // "Marka"
    forms::ComboBox Combo3{*this, "Combo3"};
    forms::CommandButton Command61{*this, "Command61"};
    forms::Label Label41{*this, "Label41"};  // "Model"
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::CommandButton Command62{*this, "Command62"};
    forms::Label Label42{*this, "Label42"};  // "Seri No"
    forms::TextBox Text1{*this, "Text1"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::Label Label43{*this, "Label43"};  // "Fatura Tarihi"
    forms::TextBox Text24{*this, "Text24"};
    forms::CommandButton Command12{*this, "Command12"};
    forms::Label Label44{*this, "Label44"};  // "Satıcı Firma"
    forms::ComboBox Combo6{*this, "Combo6"};
    forms::CommandButton Command63{*this, "Command63"};
    forms::Label Label45{*this, "Label45"};  // "Takip No - Özel Kod"
    forms::TextBox Text23{*this, "Text23"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::Frame Frame20{*this, "Frame20"};  // "Garanti Bilgisi"
    forms::CheckBox C30{*this, "C30"};
    forms::CheckBox C32{*this, "C32"};
    forms::CheckBox C31{*this, "C31"};
    forms::Frame Frame21{*this, "Frame21"};  // "Genel Durumu"
    forms::CheckBox C13{*this, "C13"};
    forms::CheckBox C14{*this, "C14"};
    forms::CheckBox C15{*this, "C15"};
    forms::CheckBox Check3{*this, "Check3"};
    forms::Frame Frame22{*this, "Frame22"};  // "Şikayeti - Arıza Bilgisi"
    forms::TextBox Text8{*this, "Text8"};
    forms::CommandButton Command41{*this, "Command41"};
    forms::Frame Frame23{*this, "Frame23"};  // "Cihazla Gelen Aksesuarlar"
    forms::TextBox Text20{*this, "Text20"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::Frame Frame24{*this, "Frame24"};  // "Fiziksel Hasar - Dış Görünüm"
    forms::TextBox Text25{*this, "Text25"};
    forms::CommandButton Command30{*this, "Command30"};
    forms::CommandButton Command40{*this, "Command40"};
    forms::Frame Frame25{*this, "Frame25"};  // the fee
    forms::Label Label46{*this, "Label46"};  // "Toplam Ücret"
    forms::MaskedBox M6{*this, "M6"};

    // The save button.
    forms::CommandButton Command1{*this, "Command1"};

    // Hidden holder.
    forms::Frame Frame55{*this, "Frame55"};
    forms::TextBox Text26{*this, "Text26"};  // cargo company
    forms::TextBox Text22{*this, "Text22"};  // cargo tracking number
    forms::TextBox txtyedek{*this, "txtyedek"};
    forms::TextBox Text47{*this, "Text47"};
    forms::TextBox txtdurum{*this, "txtdurum"};
    forms::Label Label27{*this, "Label27"};  // visit ordinal
    forms::TextBox txtgelresim{*this, "txtgelresim"};
    forms::TextBox txtkopyaresim{*this, "txtkopyaresim"};
    forms::Label Label3{*this, "Label3"};   // the save's notice
    forms::FlexGrid Grid1{*this, "Grid1"};  // queue of files to attach

    forms::Timer Timer1{*this, "Timer1", 100};
    forms::Timer Timer2{*this, "Timer2", 150};
    forms::Timer TimerSms{*this, "TimerSms", 100};

  private:
    void LayOut();
    void WireEvents();
    void WireKeys();
    void SelectService(bool onSite);
    void ExclusiveClick(forms::CheckBox& clicked, std::initializer_list<forms::CheckBox*> group);
    void FillListsFromCache();
    // Adds the models of the brand in Combo3 to the model list.
    void FillModels();

    // Opens a dialog with its hand-over (placed over this screen when a place is given), shows
    // it and disables this screen; false when the dialog is not built yet.
    template <class H>
    bool OpenDialog(std::string_view name, const H& handOver,
                    std::optional<program::Placement> place) {
        if (!program::OpenScreen(app(), name, handOver, place)) return false;
        SetEnabled(false);
        return true;
    }
    void OpenCalendar(forms::TextBox Form1::*field, int top, int left);
    // The customer block that the dealer and customer finders fill.
    PartyFieldsHandOver PartyFields();
    void OpenCargoDialog();
    void HandOverToSms();
    void HandOverToPrint();

    // The save: the checks, then the record written in steps, then the hand-over.
    bool CheckIntakeEntries();
    void WriteIntakeRecord();
    void PrepareEntriesForSaving();
    void CountEarlierVisits(const db::Database& db);
    void AddNewListEntries(const db::Database& db);
    ServiceRecordRow CollectIntakeRow() const;
    program::RecordNumber WriteNewRecord(const db::Database& db, bool& spareRefused);
    void ShowSavedRecord(program::RecordNumber record, bool spareRefused);
    void CopyAttachments(program::RecordNumber record);
    // Whether the saved record's status has an automatic SMS that the log does not hold yet
    // for it (the SMS context is filled for the window); throws db::DbError when that cannot
    // be read.
    bool AutomaticSmsDue(program::RecordNumber record);
    void ShowSaveFailure(int number, std::string_view description);
    db::Database& MainDb();

    std::string TodayText() const;
    std::string NowTimeText() const;

    // Data1 and Data5: the main database; Data2: the SMS database, opened by the save.
    db::Database mainDb_;
    db::Database smsDb_;
    std::unique_ptr<files::FileSystem> ownFiles_;
    files::FileSystem* files_ = nullptr;
};

}  // namespace kavorin::intake
