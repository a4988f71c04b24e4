// The record save: the checks of the record, then the row written with its hand-overs.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/StoredNumbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "intake/ServiceRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "program/CommonHandOvers.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/RowSaveTold.h"
#include "record/Form7.h"
#include "record/RecordFields.h"
#include "record/RecordText.h"
#include "record/StatusWords.h"

namespace kavorin::record {

namespace {

bool Empty(std::string_view s) {
    return common::Trimmed(s).empty();
}

void CutTo(forms::ComboBox& box, std::size_t limit) {
    if (CharCount(box.Text()) > limit) box.SetText(FirstChars(box.Text(), limit));
}

// The date and time a text denotes, for ordering; nothing when it is no date.
std::optional<std::tuple<std::chrono::year_month_day, std::chrono::seconds>> When(
    std::string_view text) {
    const auto d = common::ReadDate(text);
    if (!d) return std::nullopt;
    return std::make_tuple(d->date, d->time);
}

// True when both texts are dates and the later one lies before the earlier one.
bool Before(std::string_view later, std::string_view earlier) {
    const auto a = When(later);
    const auto b = When(earlier);
    return a && b && *a < *b;
}

// The text the database is given for a date: the short date, with the time when it has one.
std::string StoredDate(std::string_view text) {
    const auto d = common::ReadDate(text);
    std::string s = common::DateText(d->date);
    if (d->time.count() != 0) s += " " + common::FormatTime(*d);
    return s;
}

// A date field as the row stores it: the stored date form of a date, "" (Null) for any other text.
std::string DateOrNull(std::string_view text) {
    return common::ReadRecordDate(text) ? StoredDate(text) : std::string();
}

bool PhoneTooShort(std::string_view text) {
    return !Empty(text) && CharCount(common::CleanNumber(text)) < 10;
}

}  // namespace

void Form7::SaveRecord() {
    if (!forms::MayWrite(*this, loaded_)) return;
    bool returnSpare = false;
    bool smsTookOver = false;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            if (!CheckRecord()) return false;
            returnSpare = common::Val(txtyedek.Text()) > 0 && Combo8.Text() == kCompleted;
            return WriteRecord(returnSpare);
        },
        [&] { smsTookOver = HandOverSavedRecord(returnSpare); }, "KAYDETME HATASI");
    if (forms::Written(end) && !smsTookOver) Unload();
}

bool Form7::CheckRecord() {
    NormalizeEntries();
    // The paid and remaining boxes first hold the cash book's amounts, also where they showed it
    // unread; then every fee box is read.
    RecomputePaid();
    forms::MaskedBox* const feeRefused = ReadFeeBoxes();
    CutListTexts();

    auto refuse = [this](std::string_view message) {
        MsgBox(message, forms::vbExclamation);
        return false;
    };
    if (Empty(Combo1.Text()) && Empty(Text2.Text()))
        return refuse("Bayi Adı veya Müşteri Adını Belirtmelisiniz...");
    if (Empty(Combo1.Text()) && CharCount(common::Trimmed(Text2.Text())) > 1)
        Combo1.SetText("MÜŞTERİ");
    if (Empty(Text2.Text()) && CharCount(common::Trimmed(Combo1.Text())) > 1)
        Text2.SetText(Combo1.Text());
    if (const auto broken = BrokenRule()) return refuse(*broken);
    if (feeRefused) {
        common::RefuseBox(*feeRefused);
        return false;
    }

    if (!PaymentBooked()) {
        refuse("Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini Yapmalısınız");
        // The payment screen opens even when the user may not use "KASA HESABI" itself: the
        // record must be paid before it can be completed.
        OpenPayments(program::Door::OpenToAll);
        return false;
    }
    return true;
}

void Form7::NormalizeEntries() {
    for (forms::TextBox* t :
         {&Text1, &Text22, &Text26, &Text32, &Text34, &Text37, &Text39, &Text23, &Text47})
        t->SetText(common::NormalizeText(t->Text()));
    Combo1.SetText(common::NormalizeUpper(Combo1.Text()));
    for (forms::TextBox* t : {&Text2, &Text6, &Text10, &Text8, &Text20, &Text25})
        t->SetText(common::NormalizeUpper(t->Text()));
}

forms::MaskedBox* Form7::ReadFeeBoxes() {
    fees = FeeValues{};
    forms::MaskedBox* refused = nullptr;
    for (const FeeBox& f : FeeBoxes()) {
        // A blank box holds 0; a text that is no amount, or one beyond what the program keeps
        // to the kuruş, is never stored as another amount.
        const common::TypedValue read = common::ReadBox(f.box);
        if (read.read == common::Typed::Value)
            fees.*f.fee = read.value;
        else if (read.read != common::Typed::Blank && !refused)
            refused = &f.box;
    }
    return refused;
}

void Form7::CutListTexts() {
    CutTo(Combo1, 50);
    for (forms::ComboBox* c : {&Combo2, &Combo3, &Combo4, &Combo6}) CutTo(*c, 20);
    CutTo(Combo8, 25);
    for (forms::ComboBox* c : {&Combo9, &Combo10, &Combo11, &Combo12}) CutTo(*c, 20);
}

std::optional<std::string_view> Form7::BrokenRule() {
    const bool phones = OptionOn(2);
    const bool normal = Option1.Value();
    const std::string& status = Combo8.Text();
    const bool sentOut = status == kSentOut;
    const bool finished = status == kCompleted || status == kToDeliver;
    const bool completed = status == kCompleted;
    // A date box holds a date a record can hold (a year typed short or mistyped is none).
    auto isDate = [](const forms::TextBox& t) {
        return common::ReadRecordDate(t.Text()).has_value();
    };
    auto badDate = [&](const forms::TextBox& t) { return !Empty(t.Text()) && !isDate(t); };

    struct Rule {
        bool applies;
        std::function<bool()> fails;
        std::string_view message;
    };
    const Rule rules[] = {
        {phones, [&] { return PhoneTooShort(Text32.Text()); },
         "Telefon Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        {phones, [&] { return PhoneTooShort(Text34.Text()); },
         "GSM Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        {phones, [&] { return PhoneTooShort(Text37.Text()); },
         "Faks Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        {true, [&] { return !isDate(Text21); }, "Geliş Tarihini Belirtmediniz..."},
        {normal, [&] { return Empty(Combo4.Text()); }, "Cihaz Türünü Belirtmediniz..."},
        {normal, [&] { return Empty(Combo3.Text()); }, "Cihazın Markasını Belirtmediniz..."},
        {normal, [&] { return Empty(Combo2.Text()); }, "Cihazın Modelini Belirtmediniz..."},
        {normal, [&] { return Empty(Text1.Text()); }, "Cihazın Seri Numarasını Belirtmediniz..."},
        {true, [&] { return Empty(Text8.Text()); },
         "Şikayeti - Arıza Bilgisinini Belirtmediniz..."},
        {true, [&] { return Empty(Combo8.Text()); }, "Servis Durumunu Belirtmediniz..."},
        {sentOut, [&] { return Empty(Combo10.Text()); }, "Gönderildiği Servisi Belirtmediniz..."},
        {sentOut, [&] { return !isDate(Text42); }, "Servise Gönderildiği Tarihi Belirtmediniz..."},
        {finished, [&] { return Empty(Text10.Text()); }, "Yapılan İşlemi Belirtmediniz..."},
        {finished, [&] { return Empty(Combo9.Text()); },
         "Onarımı Yapan Teknisyeni Belirtmediniz..."},
        {finished, [&] { return Empty(Combo11.Text()); }, "Onarım Sonucunu Belirtmediniz..."},
        {finished, [&] { return !isDate(Text36); }, "Onarım Bitiş Tarihini Belirtmediniz..."},
        {completed, [&] { return !isDate(Text35); }, "Teslim Tarihini Belirtmediniz..."},
        {true, [&] { return badDate(Text24); }, "Satın Alma Tarihi Yanlış Girildi"},
        {true, [&] { return badDate(Text35); }, "Teslim Tarihi Yanlış Girildi"},
        {true, [&] { return badDate(Text36); }, "Onarım Bitiş Tarihi Yanlış Girildi"},
        // The outside service's dates, typed in its dialog: one that is no date is refused in
        // the dialog's words rather than stored as none.
        {true, [&] { return badDate(Text42); }, "Servise Gönderildiği Tarihi Belirtmediniz..."},
        {true, [&] { return badDate(Text43); }, "Servisten Geldiği Tarih Yanlış Girildi"},
        {true, [&] { return Before(Text36.Text(), Text21.Text()); },
         "Onarım Bitiş Tarihi , Geliş Tarihinden Önce Olamaz..."},
        {true, [&] { return Before(Text35.Text(), Text21.Text()); },
         "Teslim Tarihi , Geliş Tarihinden Önce Olamaz..."},
        {true, [&] { return Before(Text35.Text(), Text36.Text()); },
         "Teslim Tarihi , Onarım Bitiş Tarihinden Önce Olamaz..."},
        {true, [&] { return Before(Text35.Text(), Text42.Text()); },
         "Teslim Tarihi , Servise Gönderildiği Tarihinden Önce Olamaz..."},
        {true, [&] { return Before(Text35.Text(), Text43.Text()); },
         "Teslim Tarihi , Servisten Geldiği Tarihinden Önce Olamaz..."},
        {true, [&] { return !C30.Checked() && !C31.Checked() && !C32.Checked(); },
         "Garanti Bilgisini Belirtmediniz..."},
    };
    for (const Rule& r : rules)
        if (r.applies && r.fails()) return r.message;
    return std::nullopt;
}

// The payment must be booked: paid and remaining add up to the total, compared in kuruş.
bool Form7::PaymentBooked() {
    // The fee values fit (ReadFeeBoxes), so each has its kuruş.
    const auto total = common::ToKurus(fees.toplam).value_or(0);
    const auto paid = common::ToKurus(fees.odenen).value_or(0);
    const auto remaining = common::ToKurus(fees.kalan).value_or(0);
    return !(Combo8.Text() == kCompleted && OptionOn(4) && total > 0 && paid + remaining != total);
}

bool Form7::WriteRecord(bool returnSpare) {
    const program::RowSave saved = [&] {
        // A save that does not go through leaves the numbers as the user typed them.
        common::StoredNumbers numbers{&Text32, &Text34, &Text37};
        program::RowSave row = WriteRecordRow(returnSpare);
        if (row.Stored()) numbers.Keep();
        return row;
    }();
    if (saved.result == program::RowSaveResult::Missing) {
        MsgBox(RecordNumber().Text() + " NOLU KAYIT BULUNAMADI", forms::vbExclamation);
        return false;
    }
    // Changed elsewhere: the screen keeps what the user typed; opening the record again shows it
    // as it is. Saved before: the screen goes on as after this save.
    if (!program::TellRowSave(*this, saved.result)) return false;
    loadedChangeCount_ = saved.changeCount;
    frmkont.SetText("KAYDET");
    txtdurum.SetText(common::Trimmed(Combo8.Text()));
    return true;
}

intake::ServiceRecordRow Form7::CollectRecordRow() const {
    intake::ServiceRecordRow row;
    SavePlainFields(*this, row);
    row.arrivalDate = StoredDate(Text21.Text());
    if (common::IsDate(Text49.Text())) row.arrivalTime = Text49.Text();
    if (Option1.Value()) {
        row.serviceDate = "";
        row.serviceTime = "";
        row.serviceRegion = "";
        row.onSite = false;
    }
    if (Option2.Value()) {
        if (common::IsDate(Text5.Text())) row.serviceDate = StoredDate(Text5.Text());
        row.serviceTime = Text4.Text();
        row.serviceRegion = common::Trimmed(Combo12.Text());
        row.onSite = true;
    }
    row.invoiceDate = DateOrNull(Text24.Text());
    if (C30.Checked()) row.warranty = "YG";
    if (C31.Checked()) row.warranty = "SG";
    if (C32.Checked()) row.warranty = "NG";
    row.approval = common::Trimmed(Text60.Text());
    row.repairEnd = DateOrNull(Text36.Text());
    row.delivered = DateOrNull(Text35.Text());
    row.sentOut = DateOrNull(Text42.Text());
    row.cameBack = DateOrNull(Text43.Text());
    row.partop = fees.partop;
    row.iscilik = fees.iscilik;
    row.nakliye = fees.nakliye;
    row.artespit = fees.artespit;
    row.kdv = fees.kdv;
    row.toplam = fees.toplam;
    row.odenen = fees.odenen;
    row.kalan = fees.kalan;
    row.iskonto = fees.iskonto;
    row.ustsertop = fees.ustsertop;
    row.lastChangedBy = app().Globals().gUserName;
    row.visit = 1;
    row.webPending = common::Val(program::Values(app()).WebSettings[1]) == 1;
    row.changeCount = loadedChangeCount_;
    return row;
}

program::RowSave Form7::WriteRecordRow(bool returnSpare) {
    db::Transaction tx(mainDb);
    // The paid amount as the cash book holds it now: a payment booked at another workstation
    // since the check is counted, and no other save can book one before this one commits.
    RecomputePaid();
    const program::RowSave saved =
        intake::SaveServiceRecord(mainDb, RecordNumber(), CollectRecordRow());
    if (!saved.Saved()) return saved;  // the transaction rolls back: nothing is written
    if (returnSpare) {
        db::Recordset spare = mainDb.OpenRecordset("SELECT * FROM yedekcihaz WHERE yckayno='" +
                                                   RecordNumber().Text() + "';");
        if (!spare.Eof()) {
            spare.Edit();
            spare.Set("ycdurum", "SERVİSTE");
            spare.Set("yckayno", "");
            spare.Update();
        }
    }
    // Visits of the same device, numbered by arrival date.
    const std::string serial = common::Trimmed(Text1.Text());
    const std::string model = common::Trimmed(Combo2.Text());
    if (!serial.empty() && !model.empty()) intake::NumberVisits(mainDb, serial, model);
    tx.Commit();
    return saved;
}

bool Form7::HandOverSavedRecord(bool returnSpare) {
    if (returnSpare)
        MsgBox("MÜŞTERİYE VERİLEN YEDEK CİHAZI ALMAYI UNUTMAYIN", forms::vbInformation);
    auto& g = app().Globals();
    auto& sms = g.SmsContext;
    sms.gSmsStatus.clear();
    sms.gSmsTemplateText.clear();
    if (common::Val(program::Values(app()).SmsSettings[10]) <= 0 || CharCount(Text34.Text()) != 10)
        return false;
    db::Recordset templ = mainDb.OpenRecordset("SELECT * FROM tblsmssablon WHERE sblad = '" +
                                               db::SqlText(common::Trimmed(Combo8.Text())) + "';");
    if (!templ.Eof()) {
        sms.gSmsStatus = common::Trimmed(Combo8.Text());
        sms.gSmsTemplateText = templ.Text("sblbilgi");
    }
    if (sms.gSmsTemplateText.empty() || sms.gSmsStatus.empty()) return false;
    Data2 = program::OpenSmsDb(app());
    const bool sent =
        !Data2
             .OpenRecordset("SELECT * FROM tblsmsdata WHERE smskno=" + RecordNumber().Text() +
                            " AND smsdurum = '" + db::SqlText(sms.gSmsStatus) + "';")
             .Eof();
    if (sent) return false;
    ShareWithSms();
    if (program::OpenScreen(app(), "frm_oto_sms",
                            program::CallerHandOver{*this, "7", Text34.Text()}))
        SetEnabled(false);
    else
        TimerSms.SetEnabled(true);  // as if the window had closed at once
    return true;
}

}  // namespace kavorin::record
