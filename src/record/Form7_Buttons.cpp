// The record screen's buttons: the windows they open, the calendar and the deletion.

#include <cmath>
#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "intake/PickHandOvers.h"
#include "intake/ServiceRecord.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/forms/SaveEnd.h"
#include "program/CommonHandOvers.h"
#include "program/StockLedger.h"
#include "record/Form7.h"
#include "record/RecordText.h"
#include "record/StatusWords.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/UsedParts.h"

namespace kavorin::record {

// Form37, Form71 and the payments screen all get this screen and its record number through this
// one hand-over.
record_ledgers::RecordSideHandOver Form7::SideHandOver() {
    return {*this, RecordNumber()};
}

// The start day is today. It becomes the box's date only when startFromField holds and the text
// can be read as a date. The member pointer names the box the calendar writes into.
void Form7::OpenCalendar(forms::TextBox Form7::*field, int top, int left, bool startFromField) {
    forms::DateTime start = app().Now().DateOnly();
    if (startFromField) {
        if (const auto d = common::ReadDate((this->*field).Text()))
            start = common::ToForms(d->date);
    }
    OpenOver("Form65", intake::CalendarHandOver{*this, {*this, field}, start},
             program::Over(*this, top, left));
}

void Form7::Command17_Click() {
    OpenCalendar(&Form7::Text5, 400, 8400, common::IsDate(Text5.Text()));
}
void Form7::Command13_Click() {
    // Here a length test stands in for IsDate: any text of ten or more characters is tried as the
    // start, and the start stays today when ReadDate cannot read it.
    OpenCalendar(&Form7::Text21, 600, 8400, Text21.TextLength() > 9);
}
void Form7::Command12_Click() {
    OpenCalendar(&Form7::Text24, 1300, 100, common::IsDate(Text24.Text()));
}
void Form7::Command5_Click() {
    OpenCalendar(&Form7::Text36, 5700, 13600, common::IsDate(Text36.Text()));
}
void Form7::Command6_Click() {
    OpenCalendar(&Form7::Text35, 6500, 13600, common::IsDate(Text35.Text()));
}

void Form7::Command42_Click() {
    OpenOver("frmkargobilgi",
             intake::CargoHandOver{*this, {*this, &Form7::Text26}, {*this, &Form7::Text22}},
             program::Over(*this, 100, 8100));
}

void Form7::Command16_Click() {
    // The spare-device screen gets copies of the four boxes' texts, not links to the boxes.
    const record_ledgers::SparePick device{txtyedek.Text(), Text14.Text(), Text15.Text(),
                                           Text16.Text()};
    OpenOver("Form75", record_ledgers::SpareInfoHandOver{*this, device},
             program::Over(*this, 500, 8700));
}

void Form7::Command60_Click() {
    OpenOver("frm_cihturu_bul", intake::FinderHandOver{*this, {*this, &Form7::Combo4}},
             program::Over(*this, 600, 150));
}

void Form7::Command61_Click() {
    OpenOver("frm_marka_bul",
             intake::FinderHandOver{*this, {*this, &Form7::Combo3}, {*this, &Form7::Combo2}},
             program::Over(*this, 600, 2600));
}

void Form7::Command62_Click() {
    // Models are looked up by brand, so an empty or blank brand stops here with a warning.
    if (common::Trimmed(Combo3.Text()).empty()) {
        MsgBox("Marka Bilgisini Belirtmelisiniz", forms::vbExclamation);
        return;
    }
    OpenOver("frm_model_bul",
             intake::FinderHandOver{*this, {*this, &Form7::Combo2}, {}, Combo3.Text()},
             program::Over(*this, 600, 5000));
}

void Form7::Command10_Click() {
    OpenOver("frm_yapislem_ekle", intake::PhraseHandOver{*this, {*this, &Form7::Text10}},
             program::Over(*this, 1200, 150));
}

void Form7::Command7_Click() {
    OpenOver("Form37", SideHandOver(), program::Over(*this, 700, 150));
}

void Form7::Command33_Click() {
    // The pop-up follows the status text. Awaiting approval opens the approval dialog, which
    // writes into Text60. Sent out opens the outside-service dialog, which writes into its four
    // boxes. Any other status opens Form74 with copies of the same texts, for reading only.
    if (Combo8.Text() == kAwaitingApproval) {
        OpenOver("Form78", ApprovalHandOver{*this, {*this, &Form7::Text60}},
                 program::Over(*this, 5400, 10300));
    } else if (Combo8.Text() == kSentOut) {
        OpenOver("Form79",
                 OutsideServiceHandOver{*this,
                                        {*this, &Form7::Combo10},
                                        {*this, &Form7::Text42},
                                        {*this, &Form7::Text43},
                                        {*this, &Form7::M10}},
                 program::Over(*this, 5300, 9500));
    } else {
        OpenOver("Form74",
                 RecordInfoHandOver{*this, Text60.Text(), Combo10.Text(), Text42.Text(),
                                    Text43.Text(), M10.Text()},
                 program::Over(*this, 3800, 9500));
    }
}

void Form7::Command21_Click() {
    OpenPayments(program::Door::ByRight);
}

void Form7::OpenPayments(program::Door door) {
    OpenOver("Form72", SideHandOver(), program::Over(*this, 4700, 6650), true, door);
}

void Form7::Command11_Click() {
    OpenOver("Form53", VisitsHandOver{*this, Text1.Text(), Combo2.Text()},
             program::Over(*this, 1550, 6650), true);
}

void Form7::Command30_Click() {
    // The form prints the total the record would store: a text that is no amount is refused.
    if (!common::TakeAmount(M6)) return;
    OpenOver("frmformyaz", service_print::PrintHandOver{{*this}, "7"},
             program::Over(*this, 2300, 8000));
}

service_print::OpenerRecord Form7::RecordForPrint() const {
    service_print::OpenerRecord r = service_print::SharedRecordFields(*this);
    r.recordNumber = Label41.Caption();
    r.mobilePhone = Text34.Text();
    r.workDone = Text10.Text();
    r.deliveryDate = Text35.Text();
    // A fee that is no amount prints as 0 here; Command30 refuses that case before the print
    // screen opens.
    r.fee = common::ShownAmount(M6).value_or(0);
    return r;
}

void Form7::PrintDialogClosed() {
    SetEnabled(true);
}

void Form7::Command40_Click() {
    // The screen is disabled only when frmresim opens; if it fails to open, the screen stays
    // enabled.
    SetEnabled(!program::OpenScreen(
        app(), "frmresim",
        record_ledgers::RecordFilesHandOver{*this, RecordNumber(), Combo8.Text()}));
}

void Form7::Command27_Click() {
    OpenOver("Form71", SideHandOver(), program::Over(*this, 1650, 5800));
}

void Form7::ShareWithSms() {
    // Copies the record's trimmed texts into the app-wide SMS context; Command50 adds the status
    // after this call.
    auto& sms = app().Globals().SmsContext;
    sms.gSmsSerialNo = common::Trimmed(Text1.Text());
    sms.gSmsCustomer = common::Trimmed(Text2.Text());
    sms.gSmsBrand = common::Trimmed(Combo3.Text());
    sms.gSmsModel = common::Trimmed(Combo2.Text());
    sms.gSmsRecordNo = RecordNumber().Text();
    sms.gSmsFee = common::Trimmed(M6.FormattedText());
}

void Form7::Command50_Click() {
    ShareWithSms();
    app().Globals().SmsContext.gSmsStatus = common::Trimmed(Combo8.Text());
    OpenOver("frm_man_sms", program::CallerHandOver{*this, "7", Text34.Text()},
             program::Over(*this, 1400, 3900));
}

void Form7::Command20_Click() {
    // Deletion needs right 40; without it the click does nothing and shows no message.
    if (!app().Globals().HasRight(40)) return;
    if (AskToDelete("UYARI: SİLİNEN CİHAZ KAYDININ BİLGİLERİNİ DAHA SONRA GÖREMEZSİNİZ       \n\n" +
                    RecordNumber().Text() + " NOLU KAYIT SİLİNSİNMİ ?"))
        DeleteRecord();
}

void Form7::DeleteRecord() {
    const program::RecordNumber record = RecordNumber();
    const std::string recordText = record.Text();
    const auto& g = app().Globals();
    const auto now = common::FromForms(app().Now());
    const std::string today = TodayText();
    // C30 and C31 are read once, before the save, so every returned part gets the same warranted
    // flag.
    const bool warranted = C30.Checked() || C31.Checked();
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // All the steps below share this transaction, and nothing is committed before
            // tx.Commit at the end: the log row, the return of parts to stock, the release of the
            // spare device and the record's deletion.
            db::Transaction tx(mainDb);
            const auto row = intake::LoadServiceRecord(mainDb, record);
            if (row) {
                // The log row is written only when the record row could be loaded. It names the
                // customer and serial number, cut to 100 characters.
                db::Recordset log =
                    mainDb.OpenRecordset("SELECT * FROM oprhar WHERE opharno = 0 ;");
                log.AddNew();
                log.Set("opharkayno", record.Value());
                log.SetDate("ophartarih", today);
                log.Set("opharsaat", now ? common::FormatTime(*now) : std::string());
                log.Set("opharuser", g.gUserName);
                log.Set("opharack", FirstChars(common::Trimmed(row->customer) + " - " +
                                                   common::Trimmed(row->serialNo),
                                               100));
                // The log kind follows the row's onSite flag.
                log.Set("opharkod", row->onSite ? "DKS" : "CKS");
                log.Update();
            }

            // The record's used parts go back to stock, each with its movement row.
            {
                program::StockLedger ledger(mainDb, {today, g.gUserName});
                db::Recordset parts = mainDb.OpenRecordset("SELECT * FROM raporlar WHERE rapkn='" +
                                                           db::SqlText(recordText) + "';");
                // Each part row is deleted after its return movement has been built from it. The
                // ledger commits all the movements once the loop ends.
                for (; !parts.Eof(); parts.MoveNext()) {
                    ledger.AddMovement(
                        record_ledgers::ReturnMovement(ledger, parts, recordText, warranted));
                    parts.Delete();
                }
                ledger.Commit();
            }

            // A spare device lent with the record is free again.
            db::Recordset spare = mainDb.OpenRecordset("SELECT * FROM yedekcihaz WHERE yckayno='" +
                                                       db::SqlText(recordText) + "';");
            // Each spare device lent under this record number is marked back in service, and its
            // record number is cleared.
            for (; !spare.Eof(); spare.MoveNext()) {
                spare.Edit();
                spare.Set("ycdurum", "SERVİSTE");
                spare.Set("yckayno", "");
                spare.Update();
            }

            // The record is deleted only when it was found; the parts and spare steps run even
            // without it.
            if (row) intake::DeleteServiceRecord(mainDb, record);
            tx.Commit();
            return true;
        },
        {}, "SİLME HATASI");
    // When the save fails, the screen stays open and nothing on it changes.
    if (!forms::Written(end)) return;
    // The opener lists records: it runs its query again when the screen closes.
    frmkont.SetText("KAYDET");
    // The opener also gets the record's current status, trimmed.
    txtdurum.SetText(common::Trimmed(Combo8.Text()));
    Unload();
}

}  // namespace kavorin::record
