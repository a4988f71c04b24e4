/*
 * Shows the record's payments in the cash book (`Kasa`) and changes them. TakeHandOver chooses the
 * normal or on-site caption from the record and lists its rows. Timer1, enabled by Form_Load,
 * fires once: it copies the record's money texts into the labels and proposes an amount. Saving a
 * payment and deleting one both go through WriteCashBook, which runs the change and
 * SettleRecordPayments in one transaction; once that is written, it asks the record screen to sum
 * the payments again and closes the dialog. Rights 55, 56 and 59 control saving, deleting and
 * changing the payment date.
 */
#include "record_ledgers/Form72.h"

#include <array>
#include <cmath>

#include "common/Dates.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/RecordPayments.h"

namespace kavorin::record_ledgers {

namespace {

// Zero-width columns hide the key (column 0), the record number (column 1) and kasaislem, kasaturu
// and kasabilgi (columns 6 to 8). The double click reads the key from column 0.
constexpr forms::GridColumn kColumns[] = {{"", 0},
                                          {"", 0},
                                          {"ÖDEME GİRİŞİNİ YAPAN", 3000},
                                          {"ÖDEME TARİHİ", 2000, forms::flexAlignCenterCenter},
                                          {"ÖDENEN TUTAR", 2000, forms::flexAlignCenterCenter},
                                          {"ÖDEME ŞEKLİ", 2450, forms::flexAlignCenterCenter},
                                          {"", 0},
                                          {"", 0},
                                          {"", 0}};

struct PaymentKind {
    const char* code;
    const char* word;
};
// The one-letter payment codes stored in kasaodeme and the words column 5 shows for them.
// Command21 writes the same codes from the option buttons.
constexpr std::array<PaymentKind, 3> kKinds{
    {{"P", "NAKIT ODEME"}, {"K", "KREDI KARTI"}, {"B", "BANKA"}}};

// The two kinds of service a payment is booked under.
struct ServiceKind {
    // caption is the window title. islem and turu are stored in kasaislem and kasaturu, and note,
    // followed by the record number, is stored in kasabilgi.
    const char* caption;
    const char* islem;
    const char* turu;
    const char* note;
};
constexpr ServiceKind kNormal{"Normal Servis Ödeme Girişi", "NSG", "NORMAL SERVIS",
                              "NORMAL SERVİS ÖDEME GİRİŞİ KN : "};
constexpr ServiceKind kOnSite{"Dış Servis Ödeme Girişi", "DSG", "DIS SERVIS",
                              "DIŞ SERVİS ÖDEME GİRİŞİ - KN : "};

// Text that is empty or not a number counts as 0.
double TextNumber(std::string_view text) {
    return common::ReadRegional(text).value_or(0);
}

}  // namespace

Form72::Form72(forms::App& app) : forms::Form(app, "Form72") {
    LayOut();
    source_ = forms::BindToData(Grid1, Data1);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command21.Click = [this] { Command21_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    M2.KeyPress = [this](int& k) { M2_KeyPress(k); };
}

Form72::~Form72() = default;

void Form72::LayOut() {
    // The window starts with the normal caption; TakeHandOver changes it when the record is
    // on-site service.
    forms::SetWindow(*this, forms::WindowKind::Dialog, kNormal.caption, 10080, 5100);
    forms::LayOut({
        {Frame1, "Ödeme Tarihi", 120, 120, 1900, 780},
        {DT1, "", 120, 330, 1660, 330, &Frame1},
        {Frame2, "Ödeme Şekli", 2140, 120, 3820, 780},
        {Option1, "Nakit", 120, 340, 1000, 300, &Frame2},
        {Option2, "Kredi Kartı", 1200, 340, 1400, 300, &Frame2},
        {Option3, "Banka", 2680, 340, 1020, 300, &Frame2},
        {Frame3, "Ödenen Tutar", 6080, 120, 1780, 780},
        {M2, "", 120, 330, 1540, 330, &Frame3},
        {Command21, "ÖDEMEYİ KAYDET", 7980, 120, 1980, 360},
        {Command11, "CARİ HESABA KAYDET", 7980, 540, 1980, 600},  // two lines of caption
        {Frame4, "", 120, 1000, 7740, 720},
        {lblLabel1, "TOPLAM ÜCRET", 120, 180, 2400, 240, &Frame4},
        {Label1, "", 120, 420, 2400, 255, &Frame4},
        {lblLabel2, "ÖDENEN", 2660, 180, 2400, 240, &Frame4},
        {Label2, "", 2660, 420, 2400, 255, &Frame4},
        {lblLabel3, "KALAN", 5200, 180, 2400, 240, &Frame4},
        {Label3, "", 5200, 420, 2400, 255, &Frame4},
        {Command2, "KAPAT", 7980, 1180, 1980, 420},
        {Grid1, "", 120, 1840, 9840, 3140},
    });
    M2.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M2, "Ödenen Tutar");
    for (forms::Label* l : {&lblLabel1, &lblLabel2, &lblLabel3, &Label1, &Label2, &Label3})
        l->SetAlignment(forms::Align::Center);
    for (forms::Label* l : {&Label1, &Label2, &Label3}) l->SetFontBold(true);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(" ÖDEME GİRİŞİNİ SİLMEK İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN ");
    // The tab order follows the order of the array, starting at 0.
    for (int i = 0;
         auto* c : std::array<forms::Control*, 9>{&DT1, &Option1, &Option2, &Option3, &M2,
                                                  &Command21, &Command11, &Command2, &Grid1})
        c->SetTabIndex(i++);
}

void Form72::Form_Load() {
    auto& g = app().Globals();
    M2.SetFormat(g.gMoneyFormat);
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    Option1.SetValue(true);
    DT1.SetValue(app().Now().DateOnly());
    // Right 55 enables saving a payment. Without right 59 the date picker stays on today, so the
    // payment is dated today.
    Command21.SetEnabled(g.HasRight(55));
    DT1.SetEnabled(g.HasRight(59));
    // The timer handler turns Timer1 off again, so the figures are read once after loading.
    Timer1.SetEnabled(true);
}

void Form72::TakeHandOver(const RecordSideHandOver& handOver) {
    handOver_ = handOver;
    const RecordSide* record = handOver.record.get();
    // When the record is missing, the normal caption is kept.
    SetCaption(record && !record->NormalService() ? kOnSite.caption : kNormal.caption);
    ListPayments();
}

void Form72::ListPayments() {
    Data1.SetRecordSource(
        "SELECT kasaid,kasakayno,kasauser,kasatarih,kasatutar,kasaodeme,kasaislem,kasaturu,"
        "kasabilgi FROM Kasa WHERE kasakayno =" +
        handOver_.number.Text() + " ORDER BY kasaid;");
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    // Row 0 is the header, so only data rows are translated. A code other than the three stays as
    // it is stored.
    for (int r = 1; r < Grid1.Rows(); ++r) {
        for (const PaymentKind& k : kKinds)
            if (Grid1.TextMatrix(r, 5) == k.code) Grid1.SetTextMatrix(r, 5, k.word);
    }
}

bool Form72::Form_Unload() {
    Timer1.SetEnabled(false);
    handOver_.record.Enable();
    return false;
}

void Form72::Timer1_Timer() {
    if (const RecordSide* record = handOver_.record.get()) {
        const RecordSide::PaymentTexts figures = record->Payments();
        const std::string& totalText = figures.total;
        const std::string& paidText = figures.paid;
        const std::string& remainingText = figures.remaining;
        const double total = TextNumber(totalText);
        const double paid = TextNumber(paidText);
        // A total that reads as 0, or is blank, is shown as "0".
        Label1.SetCaption(total == 0 ? std::string("0") : totalText);
        Label2.SetCaption(paidText);
        Label3.SetCaption(remainingText);
        if (!remainingText.empty()) {
            const double remaining = TextNumber(remainingText);
            // Example: total 150, paid 100 and remaining 50 proposes "50". Total 150, paid 0 and
            // remaining 0 proposes 150 written by NumberText. A total of 0 proposes nothing, and
            // an empty remaining text leaves M2 as it is.
            if (remaining > 0 && total > 0)
                M2.SetText(remainingText);
            else if (remaining == 0 && paid == 0 && total > 0)
                M2.SetText(common::NumberText(total));
        }
    }
    // The timer is turned off whether or not a record is there, so it runs once each time it is
    // enabled.
    Timer1.SetEnabled(false);
}

void Form72::M2_KeyPress(int& keyAscii) {
    // The filter gets the box's current text and the decimal separator from the globals, and its
    // result replaces the key.
    keyAscii = static_cast<int>(common::NumericKeyFilter(M2.Text(), static_cast<char32_t>(keyAscii),
                                                         app().Globals().gDecimalSep));
}

void Form72::StartRecompute() {
    if (RecordSide* record = handOver_.record.get()) record->PaymentsChanged();
}

void Form72::Command21_Click() {
    const auto amount = common::TakeAmount(M2);
    // An amount that TakeAmount cannot read stops here, and nothing is written.
    if (!amount) return;
    if (*amount <= 0) {
        MsgBox("Ödenen Tutarı Belirtmediniz", forms::vbExclamation);
        return;
    }
    const RecordSide* record = handOver_.record.get();
    if (record == nullptr) return;
    const ServiceKind& kind = record->NormalService() ? kNormal : kOnSite;
    // Credit card is checked before bank. When neither Option2 nor Option3 is set, the code is
    // "P".
    const char* code = Option2.Value() ? "K" : Option3.Value() ? "B" : "P";
    const auto day = common::FromForms(DT1.Value());
    const std::string recordText = handOver_.number.Text();
    // A payment that was not booked leaves the amount in the box for another try.
    WriteCashBook(
        [&](const db::Database& db) {
            // The dialog's own list query gives the recordset its columns for AddNew.
            db::Recordset rows = db.OpenRecordset(Data1.RecordSource());
            rows.AddNew();
            rows.Set("kasakayno", handOver_.number.Value());
            // A picker value that FromForms cannot read falls back to today's date.
            rows.SetDate("kasatarih", day ? common::DateText(day->date) : TodayText(app()));
            rows.Set("kasatutar", *amount);
            rows.Set("kasauser", app().Globals().gUserName);
            rows.Set("kasaislem", kind.islem);
            rows.Set("kasaturu", kind.turu);
            // Example: a normal-service payment on record 1234 stores "NORMAL SERVİS ÖDEME GİRİŞİ
            // KN : 1234".
            rows.Set("kasabilgi", std::string(kind.note) + recordText);
            rows.Set("kasaodeme", code);
            rows.Update();
        },
        "KAYDETME HATASI");
}

void Form72::WriteCashBook(const std::function<void(const db::Database&)>& change,
                           std::string_view title) {
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            const db::Database& db = Data1.database();
            db::Transaction tx(db);
            // The change runs before the settlement, so the paid and remaining amounts already
            // include the added or deleted row.
            change(db);
            // The remaining amount is the stored total's less the cash book's: a total changed
            // at another workstation since the record screen loaded counts.
            SettleRecordPayments(db, handOver_.number);
            tx.Commit();
            return true;
        },
        {}, title);
    if (!forms::Written(end)) return;
    StartRecompute();
    Unload();
}

void Form72::Command11_Click() {
    // Writes nothing itself. It only asks the record screen to sum the payments again, then
    // closes.
    StartRecompute();
    Unload();
}

void Form72::Command2_Click() {
    Unload();
}

void Form72::Grid1_DblClick() {
    // Without right 56, or with no data row, the double click does nothing and asks no question.
    if (!app().Globals().HasRight(56) || Grid1.Rows() < 2) return;
    if (!AskToDelete("BU ÖDEME GİRİŞİ SİLİNSİNMİ ?")) return;
    const std::string key = common::Trimmed(Grid1.TextMatrix(Grid1.Row(), 0));
    // A key that is not all digits closes the dialog without touching the database, because the
    // key is joined into the SQL below.
    if (!common::AllDigits(key)) {
        Unload();
        return;
    }
    // A deletion that fails is told and the dialog stays, its payment still listed.
    WriteCashBook(
        [&](const db::Database& db) {
            db::Recordset row = db.OpenRecordset("SELECT * FROM Kasa WHERE kasaid =" + key + ";");
            // A row that is already gone is skipped, and the payments are still settled and
            // committed.
            if (!row.Eof()) row.Delete();
        },
        "SİLME HATASI");
}

}  // namespace kavorin::record_ledgers
