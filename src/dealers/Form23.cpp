/*
 * Enters a dealer's payment on its current account. Form_Load fills the dealer list with dealers
 * that have an open record, and fills the payment kinds. Picking a dealer runs DealerRefresh; its
 * ReadDealer loads the dealer's payments for the chosen date's year into the lower grid, its open
 * records into the upper grid, and its remaining total into remaining_, which also decides whether
 * the spread box is offered. Command1 checks the inputs, passes a DealerPayment to
 * RecordDealerPayment and reads the dealer again afterwards. Hidden Text3 and Text5 carry the year
 * and the cash book letter between handlers.
 */
#include "dealers/Form23.h"

#include <array>
#include <chrono>
#include <span>
#include <string_view>
#include <utility>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "common/WheelGrid.h"
#include "dealers/DealerData.h"
#include "dealers/DealerPayment.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "record_ledgers/LedgerSupport.h"

namespace kavorin::dealers {

namespace {

constexpr int kClientWidth = 14400;
constexpr int kClientHeight = 9600;
constexpr int kTitleHeight = 450;
constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kEntryBack = 0x00C0FFFF;

// Grid1 shows Data5's carihesap query, whose seven fields match these columns one to one; width 0
// hides the row key and the dealer, which the combo already shows.
constexpr forms::GridColumn kPaymentColumns[] = {
    {"C.H.K.N", 0},
    {"GELDİĞİ YER", 0, forms::flexAlignCenterCenter},
    {"ÖDEME TARİHİ", 1500, forms::flexAlignCenterCenter},
    {"ÖDEMEYİ KAYDEDEN", 2000, forms::flexAlignCenterCenter},
    {"ÖDENEN TUTAR", 1500, forms::flexAlignCenterCenter},
    {"ÖDEME ŞEKLİ", 1500},
    {"AÇIKLAMA", 7300},
};

// The fields of Data3's Kayit query in its order; the dealer, the record number and the three
// dates are hidden by width 0.
constexpr forms::GridColumn kRecordColumns[] = {
    {"GELDİĞİ YER", 0},
    {"KAYIT NO", 0},
    {"MÜŞTERİ ADI", 3700},
    {"SERİ NO", 2400},
    {"MARKA", 1800},
    {"MODEL", 2000},
    {"GELİŞ TARİHİ", 0, forms::flexAlignCenterCenter},
    {"TOPLAM", 1300, forms::flexAlignCenterCenter},
    {"ÖDENEN", 1300, forms::flexAlignCenterCenter},
    {"KALAN", 1300, forms::flexAlignCenterCenter},
    {"ONARIM T.", 0, forms::flexAlignCenterCenter},
    {"TESLİM T.", 0, forms::flexAlignCenterCenter},
};

// The payment kinds in the order of the list, with the cash book's letter.
struct PaymentKind {
    std::string_view word;
    std::string_view letter;
};
// A payment to be spread whose dealer has no open record left when it is written.
constexpr std::string_view kNothingToSpread =
    "Bayinin Ödenmemiş Cihazı Kalmadı (Başka Bir Bilgisayarda Ödenmiş Olabilir); Ödeme "
    "Kaydedilmedi. Cari Hesaptaki Cihazları Kontrol Edip Yeniden Kaydedin";

constexpr std::array<PaymentKind, 3> kKinds{
    {{"BANKA", "B"}, {"NAKIT ODEME", "P"}, {"KREDI KARTI", "K"}}};

// Called after every query as well as at load, so the titles and the 450-high title row come back
// each time a grid is refilled.
void Decorate(forms::FlexGrid& grid, std::span<const forms::GridColumn> columns) {
    forms::SetColumnHeaders(grid, columns);
    grid.SetRowHeight(0, kTitleHeight);
}

}  // namespace

Form23::Form23(forms::App& app) : forms::Form(app, "Form23") {
    forms::SetWindow(*this, forms::WindowKind::Screen, "Cari Hesap Ödeme Girişi", kClientWidth,
                     kClientHeight);
    SetBackColor(kWindowBack);
    forms::LayOut({
        {Frame1, "", 120, 60, 14160, 1620},
        {Label1, "Ödemeyi Yapan Bayi", 120, 180, 5400, 240, &Frame1},
        {Combo1, "", 120, 420, 5400, 330, &Frame1},
        {Label2, "Ödeme Tarihi", 120, 900, 1800, 240, &Frame1},
        {DT1, "", 120, 1140, 1800, 330, &Frame1},
        {Label4, "Ödeme Şekli", 2040, 900, 1800, 240, &Frame1},
        {Combo2, "", 2040, 1140, 1800, 330, &Frame1},
        {Label5, "Ödenen Tutar", 3960, 900, 1560, 240, &Frame1},
        {M2, "", 3960, 1140, 1560, 330, &Frame1},
        {C1, "Ödemeyi Cari Hesaptaki Cihazlarından Düş", 5760, 420, 4080, 330, &Frame1},
        {Label3, "Kalan Alacak", 5760, 1140, 4080, 330, &Frame1},
        {Command1, "ÖDEMEYİ KAYDET", 10080, 420, 2280, 600, &Frame1},
        {Command2, "KAPAT", 12480, 420, 1560, 600, &Frame1},
        {Frame4, "Cari Hesaptaki Cihazlar", 120, 1800, 14160, 3780},
        {Grid2, "", 120, 270, 13920, 3390, &Frame4},
        {Frame3, "Yapılan Ödemeler", 120, 5700, 14160, 3780},
        {Grid1, "", 120, 270, 13920, 3390, &Frame3},
    });
    for (forms::Frame* f : {&Frame1, &Frame4, &Frame3}) f->SetBackColor(kWindowBack);
    for (forms::Label* l : {&Label1, &Label2, &Label4, &Label5}) l->SetBackColor(kWindowBack);
    C1.SetBackColor(kWindowBack);
    Label3.SetFontBold(true);
    Label3.SetBackColor(kWindowBack);
    // Shown only once a dealer's remaining total has been read.
    Label3.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Combo1, &Combo2, &M2})
        c->SetBackColor(kEntryBack);
    Combo1.SetSorted(true);
    M2.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M2, "Ödenen Tutar");
    // Text3 holds DT1's year for the payments query, and Text5 holds the cash book letter of the
    // chosen kind.
    for (forms::TextBox* t : {&Text3, &Text5}) {
        t->SetVisible(false);
        t->SetTabStop(false);
    }
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo1, &DT1, &Combo2, &M2, &C1, &Command1, &Command2, &Grid2, &Grid1})
        c->SetTabIndex(tab++);
    for (forms::FlexGrid* g : {&Grid1, &Grid2}) {
        g->SetFixedCols(0);
        g->SetSelectionMode(forms::GridSelection::ByRow);
    }
    // Each grid shows its own data control's record source; Form_Load points both controls at one
    // connection.
    paymentsSource_ = forms::BindToData(Grid1, Data5);
    recordsSource_ = forms::BindToData(Grid2, Data3);

    Combo1.Click = [this] { Combo1_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    Combo2.KeyPress = [this](int& k) { Combo2_KeyPress(k); };
    M2.KeyPress = [this](int& k) { M2_KeyPress(k); };
    DT1.Change = [this] { DT1_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

Form23::~Form23() = default;

void Form23::Form_Load() {
    const std::string& money = app().Globals().gMoneyFormat;
    M2.SetFormat(money);
    Data2 = program::MainDbOrFailure(app());
    Data3.SetDatabase(Data2);
    Data5.SetDatabase(Data2);
    DT1.SetValue(app().Now().DateOnly());
    try {
        // Only dealers with an open record are offered, and NULL names are left out, so a dealer
        // whose records are all paid cannot be picked here.
        db::Recordset dealers(Data2,
                              db::DistinctNamesQuery("Kayit", "Gelyer", "Kayitno", "kalan > 0"));
        for (; !dealers.Eof(); dealers.MoveNext())
            if (!dealers.IsNull(0)) Combo1.AddItem(dealers.Text(0));
    } catch (const db::DbError& e) {
        // The dealers could not be read: told, not shown as a workshop without open accounts.
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    for (const PaymentKind& k : kKinds) Combo2.AddItem(k.word);
    // The choice made while the screen opens sets the letter only: the focus stays on the dealer
    // list, where the work begins.
    loading_ = true;
    Combo2.SetListIndex(1);  // "NAKIT ODEME"
    loading_ = false;
    // Both grids hold only their header row until a dealer is picked.
    for (auto [grid, columns] :
         {std::pair{&Grid1, std::span<const forms::GridColumn>(kPaymentColumns)},
          std::pair{&Grid2, std::span<const forms::GridColumn>(kRecordColumns)}}) {
        grid->SetRows(1);
        forms::SetColumnWidths(*grid, columns);
        Decorate(*grid, columns);
    }
    // Text3 must hold the year before the first ReadDealer, which builds its payments query from
    // it.
    SetYear();
}

bool Form23::Form_Unload() {
    forms::ReleaseBoundData(Grid1, Data5);
    forms::ReleaseBoundData(Grid2, Data3);
    Data2 = db::Database();
    program::ShowMainScreen(app());
    return false;
}

void Form23::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form23::SetYear() {
    const auto day = common::FromForms(DT1.Value());
    // A date box without a valid date leaves the year empty.
    Text3.SetText(day ? std::to_string(static_cast<int>(day->date.year())) : std::string());
}

void Form23::DT1_Change() {
    // Only the year changes; the payments grid keeps the old year's rows until the dealer is read
    // again.
    SetYear();
}

void Form23::Combo1_Click() {
    DealerRefresh();
}

void Form23::Combo2_Click() {
    // Example: "KREDI KARTI" gives "K". A text that matches no kind leaves the previous letter in
    // place.
    for (const PaymentKind& k : kKinds)
        if (Combo2.Text() == k.word) Text5.SetText(k.letter);
    // After a pick the focus moves on, except for the pick Form_Load makes.
    if (!loading_) common::PressKey(app(), common::kVkTab);
}

void Form23::Combo2_KeyPress(int& keyAscii) {
    // Enter is swallowed by setting it to 0 and is replaced by a Tab press.
    if (keyAscii != static_cast<int>(common::kKeyEnter)) return;
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void Form23::M2_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::NumericKeyFilter(M2.Text(), static_cast<char32_t>(keyAscii),
                                                         app().Globals().gDecimalSep));
}

void Form23::DealerRefresh() {
    // With an empty dealer text nothing is read and remaining_ stays 0, not unknown; Command1
    // refuses an empty dealer in any case.
    M2.SetText("");
    remaining_ = 0.0;
    if (!Combo1.Text().empty()) {
        if (const auto failure = ReadDealer())
            MsgBox(forms::FailureText(*failure), forms::vbExclamation);
    }
    // A chosen dealer moves the focus on to the next field.
    common::PressKey(app(), common::kVkTab);
}

std::optional<db::DbError> Form23::ReadDealer() {
    const std::string dealer = Combo1.Text();
    Grid1.SetRedraw(false);
    Grid2.SetRedraw(false);
    // When AllDigits rejects the text, the query asks for year 0.
    const std::string year = common::Trimmed(Text3.Text());
    Data5.SetRecordSource(
        "SELECT chkn,chgelyer,chtarih,chuser,chodenen,chodesek,chack FROM carihesap WHERE "
        "YEAR(chtarih)=" +
        std::to_string(common::AllDigits(year) ? std::stoi(year) : 0) + " AND chgelyer='" +
        db::SqlText(dealer) + "' ORDER BY chtarih Desc;");
    // The three reads fail together when the database cannot be reached: one message tells.
    std::optional<db::DbError> failure = forms::TryGridQuery(Grid1, Data5);
    Decorate(Grid1, kPaymentColumns);
    Data3.SetRecordSource(
        "SELECT Gelyer,Kayitno,adsoy,SeriNo,Marka,Model,Geltar,toplam,odenen,kalan,Onarbittar,"
        "Teslimtar FROM Kayit WHERE kalan > 0 AND Gelyer='" +
        db::SqlText(dealer) + "' ORDER BY Kayitno;");
    // Only the first failure of the three reads is kept and returned.
    if (auto e = forms::TryGridQuery(Grid2, Data3); e && !failure) failure = std::move(e);
    Decorate(Grid2, kRecordColumns);
    // ReadRemaining also sets C1 and shows Label3, even when a grid could not be read.
    if (auto e = ReadRemaining(); e && !failure) failure = std::move(e);
    Frame3.SetCaption(dealer + " - " + year + " Yılı Yapılan Ödemeleri");
    Frame4.SetCaption(dealer + " - Cari Hesaptaki Cihazları");
    Grid1.SetRedraw(true);
    Grid2.SetRedraw(true);
    return failure;
}

std::optional<db::DbError> Form23::ReadRemaining() {
    std::optional<db::DbError> failure;
    try {
        // On a database error remaining_ becomes empty, the state in which Command1 refuses to
        // save.
        remaining_ = DealerRemaining(Data2, Combo1.Text());
    } catch (const db::DbError& e) {
        remaining_.reset();
        failure = e;
    }
    // The spread box is offered and ticked only for a positive total; a total of 0, a negative
    // total or an unread total leaves it disabled and unticked.
    const bool open = remaining_ && *remaining_ > 0;
    C1.SetEnabled(open);
    C1.SetValue(open ? forms::vbChecked : forms::vbUnchecked);
    // A read total is shown in the invariant form, so 1250.5 appears as "Kalan Toplam : 1250.5
    // TL".
    Label3.SetCaption("Kalan Toplam : " + forms::FigureText(remaining_, [](double v) {
                          return InvariantNumber(v) + " TL";
                      }));
    Label3.SetVisible(true);
    return failure;
}

void Form23::Command1_Click() {
    if (Combo1.Text().empty()) {
        MsgBox("Ödemeyi Yapan Bayi Adını Belirtin", forms::vbExclamation);
        return;
    }
    const auto amount = common::TakeAmount(M2);
    // TakeAmount gives nothing for a box it cannot take, and this handler then stops without a
    // message of its own.
    if (!amount) return;
    if (*amount <= 0) {
        MsgBox("Ödenen Tutarı Kontrol Edin", forms::vbExclamation);
        return;
    }
    // Whether the payment is spread hangs on the dealer's remaining total: while it could not be
    // read nothing is saved. The dealer is read again now, the amount kept, for the user to see
    // the total, the open records and the box first.
    if (!remaining_) {
        // remaining_ is left empty only by ReadRemaining's catch, which also returns its error, so
        // failure is set whenever remaining_ is still empty below.
        const auto failure = ReadDealer();
        if (!remaining_) {
            MsgBox("Bayinin Kalan Toplamı Okunamadı; Ödeme Kaydedilmedi.\n" +
                       forms::FailureText(*failure),
                   forms::vbExclamation);
        } else {
            // The total was read this time, but this click saves nothing, so the user sees the
            // total and the spread box before saving.
            MsgBox("Bayinin Kalan Toplamı Okundu. Ödemeyi Kontrol Edip Yeniden Kaydedin",
                   forms::vbExclamation);
        }
        return;
    }
    const auto day = common::FromForms(DT1.Value());
    DealerPayment payment;
    payment.dealer = Combo1.Text();
    // When the box gives no date, today's date text is used.
    payment.date = day ? common::DateText(day->date) : record_ledgers::TodayText(app());
    payment.amount = *amount;
    payment.user = app().Globals().gUserName;
    payment.kind = Combo2.Text();
    payment.kindLetter = Text5.Text();
    // Ticked only when ReadRemaining found a positive total; RecordDealerPayment reads the total
    // again inside its transaction.
    payment.spread = C1.Value() == forms::vbChecked;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // No note comes back only for a spread payment whose dealer has nothing open left; a
            // database error is thrown instead and propagates out of this step into RunSave.
            if (RecordDealerPayment(Data2, payment)) return true;
            // The open records were paid meanwhile (on another computer): nothing was written;
            // the dealer is read again, so the user sees what is left before saving again.
            MsgBox(kNothingToSpread, forms::vbExclamation, "KAYDETME HATASI");
            if (auto failure = ReadDealer())
                MsgBox(forms::FailureText(*failure), forms::vbExclamation);
            return false;
        },
        [&] {
            // The read after the save throws its first failure rather than showing it.
            if (auto failure = ReadDealer()) throw *std::move(failure);
        },
        "KAYDETME HATASI");
    // Not written, or not known whether: the amount stays.
    if (!forms::Written(end)) return;
    // The payment is booked: its amount goes, and the next payment is typed from the first
    // field on (a Tab would land on "KAPAT").
    M2.SetText("");
    FocusFirstTabStop();
}

void Form23::Command2_Click() {
    Unload();
}

}  // namespace kavorin::dealers
