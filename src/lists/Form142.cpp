/*
 * Lists open records that arrived on or before a cut-off some working days back, through
 * DeviceList. LoadExtras fills the day list Combo6 from OverdueDayEntries and the settings'
 * warning period. Head turns that day count into the cut-off with WorkingDaysBack and adds the
 * status choice. AfterFill replaces the last date column with the working days since arrival, and
 * RewriteTitle shows the day count in the title.
 */
#include "lists/Form142.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "program/ProgramValues.h"

namespace kavorin::lists {

namespace {

// Geltar is selected twice: the first feeds GELİŞ TARİHİ, and the second, at position kDaysColumn,
// is the date AfterFill turns into GÜN.
constexpr std::string_view kSelect =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Teknisyen,Durumu,"
    "Geltar FROM Kayit WHERE ";
// The twelfth selected field, counting gseveservis as 0.
constexpr int kDaysColumn = 11;
// A warning period of millions would make the day list unusable; the cut-off stops at 999 anyway.
constexpr int kMostDayEntries = 9999;

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo5", " SERVİSTEKİ DURUMU", FilterSource::OpenStatuses, {}, FilterUse::Head, {}, {}, 1, 7680, 3000},
    {"Combo2", " GELDİĞİ YER - BAYİ ADI", FilterSource::Dealers, " AND Gelyer = '", FilterUse::Text, {}, {}, 0, 120, 5000},
    {"Combo3", " MARKA", FilterSource::Brands, " AND Marka='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND kategori='", FilterUse::Text, {}, {}, 1, 5160, 2400},
    {"Combo1", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen = '", FilterUse::Text, {}, {}, 1, 2640, 2400},
};

constexpr int C = forms::flexAlignCenterCenter;
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1200, C}, {"MÜŞTERİ ADI", 3000}, {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1400, C}, {"CİHAZ TÜRÜ", 2000}, {"MARKA", 1800}, {"MODEL", 1800},
    {"SERİ NO", 2100}, {"TEKNİSYEN", 0}, {"SERVİSTEKİ DURUMU", 2200}, {"GÜN", 750, C},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "142",
    .title = "TAMAMLANMAYAN CİHAZLAR",
    .head = {},
    .filters = kFilters,
    .orderBy = " ORDER BY Geltar;",
    .columns = kColumns,
};

}  // namespace

// For "7", the first loop gives 3 to 7 and the second gives 12, 17, ..., 97. A period below 3
// gives nothing from the first loop, and a period above 95 gives nothing from the second.
std::vector<std::string> OverdueDayEntries(std::string_view warningDays) {
    const double n = common::Val(warningDays);
    std::vector<std::string> entries;
    for (int day = 3; day <= n && static_cast<int>(entries.size()) < kMostDayEntries; ++day)
        entries.push_back(std::to_string(day));
    for (double day = n + 5; day <= 100; day += 5) entries.push_back(common::NumberText(day));
    return entries;
}

Form142::Form142(forms::App& app) : DeviceList(app, "Form142", kDesign) {
    Build();
    // The day label and list sit kRowHeight below FiltersTop(), at the right of the designed
    // filters.
    forms::LayOut({
        {Label6, " İŞ GÜNÜ", 10800, FiltersTop() + kRowHeight, 1100, 240},
        {Combo6, "", 10800, FiltersTop() + kRowHeight + 240, 1100, 315},
    });
    Label6.SetFont({"Verdana", 8.25, true});
    Label6.SetForeColor(forms::vbBlue);
    // Tabbing moves from the status list straight to the day list.
    Combo6.SetTabIndex(Combo5.TabIndex() + 1);
    Combo6.KeyPress = [this](int& k) { Combo6_KeyPress(k); };
    Combo6.Click = [this] { FilterChosen(); };
}

void Form142::Combo6_KeyPress(int& keyAscii) {
    keyAscii = 0;
}

// Clearing first keeps a repeated load from duplicating entries. The text is then set to the
// warning period as stored, even when that text is not one of the entries.
void Form142::LoadExtras() {
    Combo6.Clear();
    for (const std::string& entry : OverdueDayEntries(program::Values(app()).warningDays))
        Combo6.AddItem(entry);
    Combo6.SetText(program::Values(app()).warningDays);
}

// The cut-off is inserted exactly as WorkingDaysBack returns it, with no quotes added, so that
// text must already be a complete date for the SQL. With the all entry, records waiting delivery
// or completed are left out; otherwise only the chosen status, escaped, is kept.
std::string Form142::Head() const {
    const std::string cutOff =
        common::WorkingDaysBack(Combo6.Text(), program::Values(app()).optionFlags, Today());
    const std::string status = FilterText("Combo5");
    if (status == kAll)
        return std::string(kSelect) + "Geltar<=" + cutOff +
               " AND Durumu <> 'TESLİM EDİLECEK' AND Durumu <> 'TAMAMLANDI'";
    return std::string(kSelect) + "Geltar <=" + cutOff + " AND Durumu='" + db::SqlText(status) +
           "'";
}

// flags and today are copied into the lambda once, so every row counts up to the same day. The
// column check skips the rewrite when the grid has fewer than twelve columns.
void Form142::AfterFill() {
    const std::string& flags = program::Values(app()).optionFlags;
    const auto today = Today();
    if (kDaysColumn < Grid1.Cols())
        Grid1.RewriteColumn(kDaysColumn, 1, [flags, today](const std::string& arrived) {
            return common::WorkingDaysSince(arrived, flags, today);
        });
}

// The title shows the day list's current text, which Head also uses for the cut-off.
void Form142::RewriteTitle() {
    Label55.SetCaption("TAMAMLANMAYAN CİHAZLAR  -  " + Combo6.Text() + "  İŞ GÜNÜ");
}

}  // namespace kavorin::lists
