/*
 * Lists records with a mobile number among all customers, narrowed by an optional status, the
 * shared picks and a date range on the record date chosen in Combo10. The two date pickers are
 * kept in order: a change that would turn the range backwards pulls the other picker along. Both
 * pickers, like the lists, call FilterChanged to empty the shown list. ListQuery sorts by mobile
 * number so that RunFilter, a fresh stateful filter for each run, can keep only the first row of
 * each number.
 */
#include "sms/Form148.h"

#include <array>
#include <tuple>

#include "common/Dates.h"
#include "common/Utf8.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "program/ProgramValues.h"

namespace kavorin::sms {

namespace {

// The date kinds and the record date each one ranges over.
struct DateKind {
    std::string_view entry;
    std::string_view field;
};
// Combo10's positions index this table; ListQuery falls back to entry 0 (Geltar) for a position
// outside 0 to 4.
constexpr std::array<DateKind, 5> kDateKinds = {{
    {"GELİŞ TARİHİ", "Geltar"},
    {"ONARIM TARİHİ", "Onarbittar"},
    {"TESLİMAT TARİHİ", "Teslimtar"},
    {"SERVİSE GÖND. TARİH", "Sergontar"},
    {"SERVİSTEN GELD. TARİH", "Sergeltar"},
}};

// Compares year, month and day only, so two values on the same day are never before one another.
bool Before(const forms::DateTime& a, const forms::DateTime& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace

Form148::Form148(forms::App& app)
    : RecipientList(app, "Form148", "148", "TOPLU SMS GÖNDER - TÜM MÜŞTERİLER") {
    // Two filter rows: the shared lists stand in row 0 from column 1, after the status list, and
    // row 1 holds the date kind and the two ends of the range.
    LayOutShared(2, 1);
    forms::LayOut({
        {Label10, " RAPOR TARİHİ SEÇİMİ", FilterLeft(0), FilterTop(1), kFilterWidth, 240, &Frame2},
        {Combo10, "", FilterLeft(0), FilterTop(1) + 240, kFilterWidth, 360, &Frame2},
        {Label11, " RAPOR TARİHİ ARALIĞI", FilterLeft(1), FilterTop(1), kFilterWidth, 240, &Frame2},
        {DT1, "", FilterLeft(1), FilterTop(1) + 240, kFilterWidth, 360, &Frame2},
        {DT2, "", FilterLeft(2), FilterTop(1) + 240, kFilterWidth, 360, &Frame2},
    });
    for (forms::Label* l : {&Label10, &Label11}) l->SetFontBold(true);
    SetFilterFont(Combo10);
    const std::vector<forms::Control*> order = {&Combo5,   &Combo4,   &Combo9,   &Combo7,
                                                &Combo3,   &Combo10,  &DT1,      &DT2,
                                                &Command3, &Command1, &Command2, &Grid1};
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));
    Combo10.Click = [this] { FilterChanged(); };
    DT1.Change = [this] { DT1_Change(); };
    DT2.Change = [this] { DT2_Change(); };
}

void Form148::Form_Load() {
    LoadCommon();
    Combo5.Clear();
    // Position 0 is HEPSİ, which ListQuery leaves out of the query; TAMAMLANDI goes after the
    // program's statuses.
    Combo5.AddItem("HEPSİ");
    program::Values(app()).statuses.CopyTo(Combo5);
    Combo5.AddItem("TAMAMLANDI");
    Combo10.Clear();
    for (const DateKind& k : kDateKinds) Combo10.AddItem(k.entry);
    const auto today = common::FromForms(app().Now());
    // When now cannot be read as a date, the pickers keep what they hold; otherwise the range runs
    // from the start to the end of today's year.
    if (today) {
        DT1.SetValue(common::ToForms(common::ReadDate(common::YearStart(today->date))->date));
        DT2.SetValue(common::ToForms(common::ReadDate(common::YearEnd(today->date))->date));
    }
    for (forms::ComboBox* l : {&Combo5, &Combo4, &Combo9, &Combo7, &Combo3, &Combo10})
        l->SetListIndex(0);
    Timer1.SetEnabled(true);
}

bool Form148::Form_Unload() {
    CloseCommon();
    return false;
}

void Form148::DT1_Change() {
    // If DT1 moves past DT2, DT2 follows it to the same day: with DT2 on day 2 of a month, setting
    // DT1 to day 5 also sets DT2 to day 5.
    if (Before(DT2.Value(), DT1.Value())) DT2.SetValue(DT1.Value());
    FilterChanged();
}

void Form148::DT2_Change() {
    // If DT2 moves before DT1, DT1 is pulled back to DT2's day, so the range never runs backwards.
    if (Before(DT2.Value(), DT1.Value())) DT1.SetValue(DT2.Value());
    FilterChanged();
}

std::string Form148::ListQuery() const {
    std::string q =
        "SELECT onarbilgi,Kayitno,Geltar,adsoy,Ceptel,Marka,Model,SeriNo,Durumu,toplam FROM Kayit "
        "WHERE Ceptel LIKE '5*'";
    q += WarrantyCondition();
    // Position 0 (HEPSİ) adds no status condition.
    if (Combo5.ListIndex() > 0) q += " AND Durumu='" + db::SqlText(Combo5.Text()) + "'";
    q += PickConditions();
    const int kind = Combo10.ListIndex();
    const std::string field(
        kDateKinds[static_cast<std::size_t>(kind >= 0 && kind < 5 ? kind : 0)].field);
    // Both ends are inclusive and compare the field chosen in Combo10.
    q += " AND " + field + " >= " + common::JetDate(DT1.Value());
    q += " AND " + field + " <= " + common::JetDate(DT2.Value());
    // The sort by Ceptel puts the rows of one number next to each other, so RunFilter needs to
    // compare each row only with the row before it.
    q += " ORDER BY Ceptel;";
    return q;
}

std::optional<db::RowFilter> Form148::RunFilter() {
    // The rows come sorted by mobile number: each number is listed with its first row.
    return [last = std::string(), first = true](const db::ReadRow& row) mutable {
        const std::string_view gsm = row.Text(RecipientColumn::Gsm);
        // A row whose number equals the previous row's is dropped, so only the first row of each
        // number stays.
        if (!first && gsm == last) return false;
        first = false;
        last = gsm;
        return true;
    };
}

}  // namespace kavorin::sms
