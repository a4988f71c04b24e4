// The intake save: the checks of the entries, the new service record and the hand-over.
#include <array>
#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/StoredNumbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "intake/Form1.h"
#include "intake/ServiceRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/SaveEnd.h"
#include "program/FileGuard.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::intake {

namespace {

// The refusals of the checks, in the order the checks run.
enum Refusal {
    // Each value indexes kRefusalText, so both lists keep the same order, which is the order the
    // checks run; kNoDealerOrCustomer is 0 and kBadInvoiceDate is 9.
    kNoDealerOrCustomer,
    kShortPhone,
    kShortMobile,
    kShortFax,
    kNoDeviceType,
    kNoBrand,
    kNoModel,
    kNoSerial,
    kNoComplaint,
    kBadInvoiceDate,
};
constexpr std::array<std::string_view, 10> kRefusalText = {
    "Bayi Adı veya Müşteri Adını Belirtmelisiniz...",
    "Telefon Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız...",
    "GSM Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız...",
    "Faks Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız...",
    "Cihaz Türünü Belirtmediniz...",
    "Cihazın Markasını Belirtmediniz...",
    "Cihazın Modelini Belirtmediniz...",
    "Cihazın Seri Numarasını Belirtmediniz...",
    "Şikayeti - Arıza Bilgisini Belirtmediniz...",
    kInvoiceDateRefusal,
};

// ShowSavedRecord shows this after a save in which WriteNewRecord found the chosen spare already
// holding another record number.
constexpr std::string_view kSpareNotFree =
    "Seçilen Yedek Cihaz Başka Bir Kayıtta Müşteriye Verilmiş. Yedek Cihaz Verilmedi...";
constexpr std::string_view kSaveFailureTitle = "KAYDETME HATASI";

bool Blank(std::string_view text) {
    return common::TrimBlanks(text).empty();
}

// Counts code points of the ToU32 form rather than bytes, so a cut never splits a multi-byte
// letter; text within the limit comes back unchanged.
std::string FirstChars(const std::string& text, std::size_t count) {
    const std::u32string chars = common::ToU32(text);
    return chars.size() <= count ? text : common::ToUtf8(chars.substr(0, count));
}

// The ISO form of a typed date; nothing when the text is no date.
std::optional<std::string> IsoDate(std::string_view text) {
    const auto date = common::ReadDate(text);
    if (!date) return std::nullopt;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(date->date.year()),
                  static_cast<unsigned>(date->date.month()),
                  static_cast<unsigned>(date->date.day()));
    return std::string(buf);
}

}  // namespace

// The checks run first because they also correct the entries the write reads: the cut list texts,
// the filled dealer or customer, the completed invoice date and the default warranty box.
void Form1::SaveIntakeRecord() {
    if (!CheckIntakeEntries()) return;
    WriteIntakeRecord();
}

// Stops at the first failing check and shows only that check's text. A false return from
// TakeAmount also stops the save, with no refusal text shown here. List texts are first cut to 50
// characters for the dealer and to 20 for the other lists.
bool Form1::CheckIntakeEntries() {
    const auto refuse = [this](Refusal r) {
        MsgBox(kRefusalText[r], forms::vbOKOnly | forms::vbExclamation);
        return false;
    };
    // List texts longer than their fields are cut.
    const auto cut = [](forms::ComboBox& list, std::size_t count) {
        const std::string text = list.Text();
        if (common::CharCount(text) > count) list.SetText(FirstChars(text, count));
    };
    cut(Combo1, 50);
    for (forms::ComboBox* list : {&Combo2, &Combo3, &Combo4, &Combo6, &Combo8, &Combo9})
        cut(*list, 20);

    if (Blank(Combo1.Text()) && Blank(Text2.Text())) return refuse(kNoDealerOrCustomer);
    // A blank dealer with a customer of two or more characters becomes the walk-in dealer, and a
    // blank customer copies a dealer of two or more characters. A single character in one box
    // passes the first check but fills nothing.
    if (Blank(Combo1.Text()) && common::CharCount(common::Trimmed(Text2.Text())) > 1)
        Combo1.SetText(kWalkInCustomer);
    if (Blank(Text2.Text()) && common::CharCount(common::Trimmed(Combo1.Text())) > 1)
        Text2.SetText(Combo1.Text());

    // Each number that is not blank must keep 10 characters after CleanNumber, so a 7-digit phone
    // is refused while an empty one passes.
    if (program::Values(app()).OptionOn(program::Option::PhoneWithAreaCode)) {
        const std::pair<const forms::TextBox*, Refusal> numbers[] = {
            {&Text32, kShortPhone}, {&Text33, kShortMobile}, {&Text34, kShortFax}};
        for (const auto& [box, refusal] : numbers)
            if (!Blank(box->Text()) && common::CharCount(common::CleanNumber(box->Text())) < 10)
                return refuse(refusal);
    }
    // The device checks apply only to a workshop intake; a missing serial passes when Check1 marks
    // the device as having none.
    if (Option1.Value()) {
        if (Blank(Combo4.Text())) return refuse(kNoDeviceType);
        if (Blank(Combo3.Text())) return refuse(kNoBrand);
        if (Blank(Combo2.Text())) return refuse(kNoModel);
        if (Blank(Text1.Text()) && !Check1.Checked()) return refuse(kNoSerial);
    }
    if (Blank(Text8.Text())) return refuse(kNoComplaint);
    // A typed invoice date is completed as its box completes it; one that gives no date would be
    // lost, so the user corrects it.
    const auto invoiceDate = common::CompleteDate(Text24.Text());
    if (!invoiceDate) return refuse(kBadInvoiceDate);
    if (*invoiceDate != Text24.Text()) Text24.SetText(*invoiceDate);
    if (!common::TakeAmount(M6)) return false;
    // With neither warranty box ticked, C32 is ticked, so CollectIntakeRow records no warranty.
    if (!C30.Checked() && !C31.Checked()) C32.SetValue(forms::vbChecked);
    return true;
}

// Reads every saved value from the screen after the checks. The visit count comes from Label27,
// which CountEarlierVisits sets just before. It relies on TodayText always reading as a date,
// because that IsoDate result is taken unchecked.
ServiceRecordRow Form1::CollectIntakeRow() const {
    ServiceRecordRow row;
    row.onSite = Option2.Value();
    row.status = row.onSite ? kStatusOnSite : kStatusInWorkshop;
    const std::string today = *IsoDate(TodayText());
    const std::string dateTyped = IsoDate(Text21.Text()).value_or(today);
    // On site, the intake is stamped now, and the typed date and the Text4 time belong to the
    // service; in the workshop they are the arrival's. An unreadable typed date falls back to
    // today.
    if (row.onSite) {
        row.arrivalDate = today;
        row.arrivalTime = NowTimeText();
        row.serviceDate = dateTyped;
        row.serviceTime = Text4.Text();
        row.serviceRegion = common::Trimmed(Combo8.Text());
    } else {
        row.arrivalDate = dateTyped;
        row.arrivalTime = Text4.Text();
    }
    row.backUpData = Check3.Checked();
    // An unreadable invoice date is saved as an empty text; toplam is set only when M6 is not
    // blank.
    row.invoiceDate = IsoDate(Text24.Text()).value_or(std::string());
    if (!Blank(M6.Text())) row.toplam = common::ShownAmount(M6).value_or(0);
    row.customer = common::Trimmed(Text2.Text());
    row.phone = common::Trimmed(Text32.Text());
    row.mobile = common::Trimmed(Text33.Text());
    row.fax = common::Trimmed(Text34.Text());
    row.address = common::Trimmed(Text6.Text());
    row.email = common::Trimmed(Text12.Text());
    row.identityNo = common::Trimmed(Text13.Text());
    row.serialNo = common::Trimmed(Text1.Text());
    row.caseNo = common::Trimmed(Text47.Text());
    row.brand = common::Trimmed(Combo3.Text());
    row.model = common::Trimmed(Combo2.Text());
    row.complaint = common::Trimmed(Text8.Text());
    row.dealer = common::Trimmed(Combo1.Text());
    row.addedBy = row.lastChangedBy = app().Globals().gUserName;
    row.visit = static_cast<long long>(common::Val(common::Trimmed(Label27.Caption())));
    row.cargoCompany = common::Trimmed(Text26.Text());
    row.cargoTrackingNo = common::Trimmed(Text22.Text());
    row.deviceType = common::Trimmed(Combo4.Text());
    row.trackingNo = common::Trimmed(Text23.Text());
    row.seller = common::Trimmed(Combo6.Text());
    row.damage = common::Trimmed(Text25.Text());
    row.accessories = common::Trimmed(Text20.Text());
    row.technician = common::Trimmed(Combo9.Text());
    row.byCargo = Check4.Checked();
    row.newDevice = C13.Checked();
    row.oldDevice = C14.Checked();
    row.tampered = C15.Checked();
    // The last ticked box wins.
    Warranty warranty = Warranty::NoWarranty;
    if (C30.Checked()) warranty = Warranty::Warranted;
    if (C31.Checked()) warranty = Warranty::ServiceWarranty;
    if (C32.Checked()) warranty = Warranty::NoWarranty;
    row.warranty = WarrantyCode(warranty);
    // True only when the value at index 1 of WebSettings reads as exactly 1.
    row.webPending = common::Val(program::Values(app()).WebSettings[1]) == 1;
    return row;
}

// Opens the main database on first need and keeps it in mainDb_. AutomaticSmsDue uses mainDb_
// directly after the save has opened it here, while FillModels just skips while it is closed.
db::Database& Form1::MainDb() {
    if (!mainDb_.IsOpen()) {
        mainDb_ = program::OpenMainDb(app());
    }
    return mainDb_;
}

void Form1::ShowSaveFailure(int number, std::string_view description) {
    MsgBox(forms::ErrorText(number, description), forms::vbOKOnly | forms::vbExclamation,
           kSaveFailureTitle);
}

// Command1 stays disabled through the save so a second save cannot start. RunSave runs the first
// step, and the second only after the first went through; record, spareRefused and toSms carry
// results between them. After a written save, Command1 stays off and the screen stays disabled
// until PrintDialogClosed; a failed save only re-enables Command1.
void Form1::WriteIntakeRecord() {
    Command1.SetEnabled(false);
    program::RecordNumber record;
    bool spareRefused = false;
    bool toSms = false;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // A save that does not go through leaves the numbers as the user typed them.
            common::StoredNumbers numbers{&Text32, &Text33, &Text34};
            PrepareEntriesForSaving();
            const db::Database& db = MainDb();
            // Everything the save writes to the database stands or falls together.
            db::Transaction tx(db);
            // Must run before WriteNewRecord, since CollectIntakeRow saves Label27's count.
            CountEarlierVisits(db);
            AddNewListEntries(db);
            record = WriteNewRecord(db, spareRefused);
            tx.Commit();
            numbers.Keep();
            return true;
        },
        [&] {
            // ShowSavedRecord sets Label14, which RecordForPrint and HandOverToSms read.
            ShowSavedRecord(record, spareRefused);
            CopyAttachments(record);
            // From here the record is written: the screen stays closed to a second save of this
            // device until the hand-over ends in the reset.
            SetEnabled(false);
            toSms = AutomaticSmsDue(record);
        },
        kSaveFailureTitle);
    if (!forms::Written(end)) {
        Command1.SetEnabled(true);
        return;
    }
    if (toSms)
        HandOverToSms();
    else
        HandOverToPrint();
}

// With Check1 ticked, Text1 holds only the prefix during the save; WriteNewRecord then stores the
// prefix plus the record number, and ShowSavedRecord shows the same.
void Form1::PrepareEntriesForSaving() {
    if (Check1.Checked()) Text1.SetText(kNoSerialPrefix);
}

// Label27 starts at "1". When serial and model are known and CountVisits finds earlier visits, it
// shows one more, so 2 earlier visits give "3".
void Form1::CountEarlierVisits(const db::Database& db) {
    const std::string serial = common::Trimmed(Text1.Text());
    const std::string model = common::Trimmed(Combo2.Text());
    Label27.SetCaption("1");
    if (serial.empty() || model.empty()) return;
    if (const long visits = CountVisits(db, serial, model); visits > 0)
        Label27.SetCaption(std::to_string(visits + 1));
}

// Adds a brand and model pair to Model, which FillModels later lists, only when both are given and
// the pair is not there yet. Brand and seller go to tblgeneltan under their list codes, skipped
// when empty or already present.
void Form1::AddNewListEntries(const db::Database& db) {
    const std::string model = common::Trimmed(Combo2.Text());
    const std::string brand = common::Trimmed(Combo3.Text());
    const std::string seller = common::Trimmed(Combo6.Text());
    if (!brand.empty() && !model.empty()) {
        db::Recordset pair =
            db.OpenRecordset("SELECT * FROM Model WHERE Marka='" + db::SqlText(brand) +
                             "' AND Model='" + db::SqlText(model) + "';");
        if (pair.Eof()) {
            pair.AddNew();
            pair.Set("Marka", brand);
            pair.Set("Model", model);
            pair.Update();
        }
    }
    const auto addListEntry = [&db](std::string_view code, const std::string& entry) {
        if (entry.empty()) return;
        db::Recordset rs =
            db.OpenRecordset("SELECT * FROM tblgeneltan WHERE genkod='" + std::string(code) +
                             "' AND gentan='" + db::SqlText(entry) + "';");
        if (!rs.Eof()) return;
        rs.AddNew();
        rs.Set("genkod", code);
        rs.Set("gentan", entry);
        rs.Update();
    };
    addListEntry(kBrandListCode, brand);
    addListEntry(kSellerListCode, seller);
}

// The status goes into txtdurum, where AutomaticSmsDue reads it to pick the SMS template. A spare
// is lent only when Check2 is ticked, the id is above 0 and its row has a blank yckayno. A taken
// spare sets spareRefused, and a missing row does neither. The id is truncated, so 12.7 looks up
// 12.
program::RecordNumber Form1::WriteNewRecord(const db::Database& db, bool& spareRefused) {
    ServiceRecordRow row = CollectIntakeRow();
    txtdurum.SetText(row.status);

    // The spare device is lent only while it is still free.
    std::optional<db::Recordset> spare;
    const double spareId = common::Val(txtyedek.Text());
    if (Check2.Checked() && spareId > 0) {
        db::Recordset rs = db.OpenRecordset("SELECT * FROM yedekcihaz WHERE ycid = " +
                                            std::to_string(static_cast<long long>(spareId)) + ";");
        if (!rs.Eof()) {
            if (Blank(rs.Text("yckayno")))
                spare.emplace(std::move(rs));
            else
                spareRefused = true;
        }
    }
    row.spareLent = spare.has_value();

    const program::RecordNumber record = AddServiceRecord(db, row);
    if (Check1.Checked()) WriteSerialNo(db, record, std::string(kNoSerialPrefix) + record.Text());
    // Writing the record number into yckayno marks the spare as taken, so a later save refuses it.
    if (spare) {
        spare->Edit();
        spare->Set("ycdurum", "MÜŞTERİDE");
        spare->Set("yckayno", record.Text());
        spare->Update();
    }
    return record;
}

void Form1::ShowSavedRecord(program::RecordNumber record, bool spareRefused) {
    Label3.SetCaption("KAYIT ALINDI");
    Label14.SetCaption(record.Text());
    Frame2.SetVisible(true);
    if (Check1.Checked()) Text1.SetText(std::string(kNoSerialPrefix) + record.Text());
    if (spareRefused) MsgBox(kSpareNotFree, forms::vbOKOnly | forms::vbExclamation);
}

// Clears the SMS status and template first, so a previous record's values never carry over. An SMS
// is due only when SmsSettings[10] reads above 0, Text33 has exactly 10 characters, a template
// named by the status has text, and the SMS database holds no row for this record and status. An
// 11-character mobile therefore goes straight to print.
bool Form1::AutomaticSmsDue(program::RecordNumber record) {
    auto& ctx = app().Globals().SmsContext;
    ctx.gSmsStatus.clear();
    ctx.gSmsTemplateText.clear();
    const std::string status = txtdurum.Text();
    if (!(common::Val(program::Values(app()).SmsSettings[10]) > 0 &&
          common::CharCount(Text33.Text()) == 10))
        return false;
    db::Recordset tpl = mainDb_.OpenRecordset("SELECT * FROM tblsmssablon WHERE sblad = '" +
                                              db::SqlText(status) + "';");
    if (!tpl.Eof()) {
        ctx.gSmsStatus = status;
        ctx.gSmsTemplateText = tpl.Text("sblbilgi");
    }
    if (ctx.gSmsStatus.empty() || ctx.gSmsTemplateText.empty()) return false;
    smsDb_ = program::OpenSmsDb(app());
    db::Recordset sent =
        smsDb_.OpenRecordset("SELECT * FROM tblsmsdata WHERE smskno=" + record.Text() +
                             " AND smsdurum = '" + db::SqlText(status) + "';");
    return sent.Eof();
}

// Row 0 of Grid1 is skipped. Each later row's column-1 file, when it exists, is copied to the
// pictures folder as record number plus column 2; a refused or failing copy shows its message and
// the loop goes on. The grid is then cut to one row, and the two boxes keep the last row's paths.
void Form1::CopyAttachments(program::RecordNumber record) {
    txtgelresim.SetText("");
    txtkopyaresim.SetText("");
    const std::string folder = app().Globals().gPicturesDir;
    const files::CopyGuard guard = program::CopyGuardOf(app());
    for (int i = 1; i < Grid1.Rows(); ++i) {
        txtgelresim.SetText(Grid1.TextMatrix(i, 1));
        txtkopyaresim.SetText(folder + "/" + record.Text() + std::string(Grid1.TextMatrix(i, 2)));
        try {
            if (files_->FileExists(txtgelresim.Text()))
                files_->CopyFile(txtgelresim.Text(), txtkopyaresim.Text(), guard);
        } catch (const files::CopyRefused& e) {
            MsgBox(e.Description(), forms::vbExclamation);
        } catch (const PlatformError& e) {
            ShowSaveFailure(e.Number(), e.Description());
        }
    }
    Grid1.SetRows(1);
}

}  // namespace kavorin::intake
