#include "record_ledgers/Form72.h"

#include <array>
#include <cmath>

#include "common/Dates.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataGridSource.h"
#include "record/Form7.h"
#include "record_ledgers/LedgerSupport.h"
#include "shell/MainDatabase.h"

namespace kavorin::record_ledgers {

namespace {

struct Column {
    const char* header;
    int width;
};
constexpr std::array<Column, 9> kColumns{{{"", 0},
                                          {"", 0},
                                          {"ÖDEME GİRİŞİNİ YAPAN", 3000},
                                          {"ÖDEME TARİHİ", 2000},
                                          {"ÖDENEN TUTAR", 2000},
                                          {"ÖDEME ŞEKLİ", 2450},
                                          {"", 0},
                                          {"", 0},
                                          {"", 0}}};

struct PaymentKind {
    const char* code;
    const char* word;
};
constexpr std::array<PaymentKind, 3> kKinds{
    {{"P", "NAKIT ODEME"}, {"K", "KREDI KARTI"}, {"B", "BANKA"}}};

// The two kinds of service a payment is booked under.
struct ServiceKind {
    const char* caption;
    const char* islem;
    const char* turu;
    const char* note;
};
constexpr ServiceKind kNormal{"Normal Servis Ödeme Girişi", "NSG", "NORMAL SERVIS",
                              "NORMAL SERVİS ÖDEME GİRİŞİ KN : "};
constexpr ServiceKind kOnSite{"Dış Servis Ödeme Girişi", "DSG", "DIS SERVIS",
                              "DIŞ SERVİS ÖDEME GİRİŞİ - KN : "};

double TextNumber(std::string_view text) {
    return common::ReadRegional(text).value_or(0);
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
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
    SetCaption(kNormal.caption);
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::Manual);
    SetClientSize(10080, 5100);

    Frame1.SetCaption("Ödeme Tarihi");
    Frame1.Move(120, 120, 1900, 780);
    DT1.Place(Frame1, 120, 330, 1660, 330);

    Frame2.SetCaption("Ödeme Şekli");
    Frame2.Move(2140, 120, 3820, 780);
    struct Option {
        forms::OptionButton& button;
        const char* caption;
        int left;
        int width;
    };
    for (const Option& o : {Option{Option1, "Nakit", 120, 1000},
                            {Option2, "Kredi Kartı", 1200, 1400},
                            {Option3, "Banka", 2680, 1020}}) {
        o.button.SetContainer(Frame2);
        o.button.SetCaption(o.caption);
        o.button.Move(o.left, 340, o.width, 300);
    }

    Frame3.SetCaption("Ödenen Tutar");
    Frame3.Move(6080, 120, 1780, 780);
    M2.Place(Frame3, 120, 330, 1540, 330);
    M2.SetAlignment(forms::Align::Right);

    Command21.SetCaption("ÖDEMEYİ KAYDET");
    Command21.Move(7980, 120, 1980, 360);
    Command11.SetCaption("CARİ HESABA KAYDET");
    Command11.Move(7980, 540, 1980, 360);

    Frame4.Move(120, 1000, 7740, 720);
    struct Figure {
        forms::Label& title;
        const char* caption;
        forms::Label& value;
        int left;
    };
    for (const Figure& f : {Figure{lblLabel1, "TOPLAM ÜCRET", Label1, 120},
                            {lblLabel2, "ÖDENEN", Label2, 2660},
                            {lblLabel3, "KALAN", Label3, 5200}}) {
        f.title.SetContainer(Frame4);
        f.title.SetCaption(f.caption);
        f.title.Move(f.left, 180, 2400, 240);
        f.title.SetAlignment(forms::Align::Center);
        f.value.Place(Frame4, f.left, 420, 2400, 255);
        f.value.SetAlignment(forms::Align::Center);
        f.value.SetFontBold(true);
    }
    Command2.SetCaption("KAPAT");
    Command2.Move(7980, 1180, 1980, 420);

    Grid1.Move(120, 1840, 9840, 3140);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(" ÖDEME GİRİŞİNİ SİLMEK İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN ");
    for (int i = 0;
         auto* c : std::array<forms::Control*, 9>{&DT1, &Option1, &Option2, &Option3, &M2,
                                                  &Command21, &Command11, &Command2, &Grid1})
        c->SetTabIndex(i++);
}

std::string Form72::RecordKey() const {
    auto* record = app().IfLoaded<record::Form7>();
    const std::string text = record ? common::Trimmed(record->Text12.Text()) : std::string();
    // The number as typed; anything else is joined as the number it begins with.
    return AllDigits(text) ? text : std::to_string(std::llround(common::Val(text)));
}

void Form72::Form_Load() {
    auto& g = app().Globals();
    M2.SetFormat(g.gMoneyFormat);
    try {
        Data1.SetDatabase(shell::OpenMainDb(app()));
        Data1.SetRecordSource(
            "SELECT kasaid,kasakayno,kasauser,kasatarih,kasatutar,kasaodeme,kasaislem,kasaturu,"
            "kasabilgi FROM Kasa WHERE kasakayno =" +
            RecordKey() + " ORDER BY kasaid;");
        Data1.Refresh();
    } catch (const db::DbError&) {
        Grid1.SetRows(1);
    }
    auto* record = app().IfLoaded<record::Form7>();
    SetCaption(record && !record->Option1.Value() ? kOnSite.caption : kNormal.caption);

    if (Grid1.Cols() < static_cast<int>(kColumns.size()))
        Grid1.SetCols(static_cast<int>(kColumns.size()));
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        Grid1.SetColWidth(static_cast<int>(c), kColumns[c].width);
        Grid1.SetTextMatrix(0, static_cast<int>(c), kColumns[c].header);
    }
    for (int r = 1; r < Grid1.Rows(); ++r) {
        for (const PaymentKind& k : kKinds)
            if (Grid1.TextMatrix(r, 5) == k.code) Grid1.SetTextMatrix(r, 5, k.word);
    }
    for (int c = 3; c <= 5; ++c) Grid1.SetColAlignment(c, forms::flexAlignCenterCenter);

    Option1.SetValue(true);
    DT1.SetValue(app().Now().DateOnly());
    Command21.SetEnabled(g.HasRight(55));
    DT1.SetEnabled(g.HasRight(59));
    Timer1.SetEnabled(true);
}

bool Form72::Form_Unload() {
    Timer1.SetEnabled(false);
    if (auto* record = app().IfLoaded<record::Form7>()) record->SetEnabled(true);
    return false;
}

void Form72::Timer1_Timer() {
    auto* record = app().IfLoaded<record::Form7>();
    if (record != nullptr) {
        const std::string& totalText = record->M6.Text();
        const std::string& paidText = record->M7.Text();
        const std::string& remainingText = record->M8.Text();
        const double total = TextNumber(totalText);
        const double paid = TextNumber(paidText);
        Label1.SetCaption(total == 0 ? std::string("0") : totalText);
        Label2.SetCaption(paidText);
        Label3.SetCaption(remainingText);
        if (!remainingText.empty()) {
            const double remaining = TextNumber(remainingText);
            if (remaining > 0 && total > 0)
                M2.SetText(remainingText);
            else if (remaining == 0 && paid == 0 && total > 0)
                M2.SetText(common::NumberText(total));
        }
    }
    Timer1.SetEnabled(false);
}

void Form72::M2_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::NumericKeyFilter(M2.Text(), static_cast<char32_t>(keyAscii),
                                                         app().Globals().gDecimalSep));
}

void Form72::StartRecompute() {
    if (auto* record = app().IfLoaded<record::Form7>()) record->Timer6.SetEnabled(true);
}

void Form72::Command21_Click() {
    const double amount = BoxAmount(M2.Text());
    if (amount <= 0) {
        MsgBox("Ödenen Tutarı Belirtmediniz", forms::vbExclamation);
        return;
    }
    auto* record = app().IfLoaded<record::Form7>();
    if (record == nullptr) return;
    const ServiceKind& kind = record->Option1.Value() ? kNormal : kOnSite;
    const char* code = Option2.Value() ? "K" : Option3.Value() ? "B" : "P";
    const auto day = common::FromForms(DT1.Value());
    const std::string recordText = common::Trimmed(record->Text12.Text());
    try {
        db::Recordset rows = Data1.database().OpenRecordset(Data1.RecordSource());
        rows.AddNew();
        rows.Set("kasakayno", static_cast<long long>(std::llround(common::Val(recordText))));
        rows.SetDate("kasatarih", day ? common::DateText(day->date) : TodayText(app()));
        rows.Set("kasatutar", amount);
        rows.Set("kasauser", app().Globals().gUserName);
        rows.Set("kasaislem", kind.islem);
        rows.Set("kasaturu", kind.turu);
        rows.Set("kasabilgi", std::string(kind.note) + recordText);
        rows.Set("kasaodeme", code);
        rows.Update();
    } catch (const db::DbError& e) {
        // Nothing was booked: the amount stays in the box for another try.
        ShowFailure(*this, "KAYDETME HATASI", e.Number(), e.Description());
        return;
    }
    StartRecompute();
    Unload();
}

void Form72::Command11_Click() {
    StartRecompute();
    Unload();
}

void Form72::Command2_Click() {
    Unload();
}

void Form72::Grid1_DblClick() {
    if (!app().Globals().HasRight(56) || Grid1.Rows() < 2) return;
    if (MsgBox("BU ÖDEME GİRİŞİ SİLİNSİNMİ ?", forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
        return;
    const std::string key = common::Trimmed(Grid1.TextMatrix(Grid1.Row(), 0));
    if (AllDigits(key)) {
        try {
            db::Recordset row =
                Data1.database().OpenRecordset("SELECT * FROM Kasa WHERE kasaid =" + key + ";");
            if (!row.Eof()) row.Delete();
        } catch (const db::DbError&) {
            // The recompute sums whatever the cash book holds.
        }
    }
    StartRecompute();
    Unload();
}

}  // namespace kavorin::record_ledgers
