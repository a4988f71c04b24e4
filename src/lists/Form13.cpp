/*
 * Lists the open records of table Kayit, oldest arrival first, through DeviceList. The design's
 * head is empty because Head builds the start of the query from the status list, Combo5. Every
 * other filter condition begins with " AND", so it can follow that status condition. RewriteTitle
 * puts the chosen status text into the title label.
 */
#include "lists/Form13.h"

#include "platform/db/SqlText.h"

namespace kavorin::lists {

namespace {

// The twelve selected fields line up one to one with kColumns. The text stops right after WHERE,
// so Head must always add a condition after it.
constexpr std::string_view kSelect =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,Teknisyen,"
    "Toplam FROM Kayit WHERE ";

// Paired by position with kWarrantyConditions: choosing the second entry, GARANTİSİZ CİHAZ, adds
// the second condition, garantibilgi = 'NG'. The two arrays must therefore keep the same order and
// length.
constexpr std::string_view kWarranties[] = {"GARANTİLİ CİHAZ", "GARANTİSİZ CİHAZ",
                                            "SERVİS GARANTİLİ"};
constexpr std::string_view kWarrantyConditions[] = {
    " AND garantibilgi = 'YG'", " AND garantibilgi = 'NG'", " AND garantibilgi = 'SG'"};

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo5", " SERVİSTEKİ DURUMU", FilterSource::Statuses, {}, FilterUse::Head, {}, {}, 0, 8280, 3400},
    {"Combo2", " GELDİĞİ YER - BAYİ ADI", FilterSource::Dealers, " AND Gelyer='", FilterUse::Text, {}, {}, 0, 120, 5000},
    {"Combo3", " MARKA", FilterSource::Brands, " AND Marka='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo6", " MODEL", FilterSource::Models, " AND Model ='", FilterUse::Text, {}, {}, 1, 2640, 2400},
    {"Combo1", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen='", FilterUse::Text, {}, {}, 1, 7680, 2400},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND kategori='", FilterUse::Text, {}, {}, 0, 5240, 2920},
    {"Combo7", " GARANTİ BİLGİSİ", FilterSource::Fixed, {}, FilterUse::Position, kWarranties, kWarrantyConditions, 1, 5160, 2400},
    {"Combo8", " GÖNDERİLDİĞİ SERVİS", FilterSource::OutsideServices, " AND Gonyer='", FilterUse::Text, {}, {}, 1, 10200, 2600},
};

constexpr int C = forms::flexAlignCenterCenter;
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1000, C}, {"MÜŞTERİ ADI", 2800}, {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1400, C}, {"CİHAZ TÜRÜ", 2050}, {"MARKA", 1800}, {"MODEL", 2000},
    {"SERİ NO", 2000}, {"SERVİSTEKİ DURUMU", 2200}, {"TEKNİSYEN", 0}, {"TOPLAM", 1000, C},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "13",
    .title = "SERVİSTEKİ CİHAZLAR",
    .head = {},
    .filters = kFilters,
    .orderBy = " ORDER BY Geltar;",
    .columns = kColumns,
    .headersOnLoad = true,
};

}  // namespace

// Build runs in the body, when the Combo members declared in the derived class already exist.
Form13::Form13(forms::App& app) : DeviceList(app, "Form13", kDesign) {
    Build();
}

// The all entry keeps every status except TAMAMLANDI. Any other choice is escaped with SqlText, so
// TESLİM EDİLECEK gives "... WHERE Durumu ='TESLİM EDİLECEK'".
std::string Form13::Head() const {
    const std::string status = FilterText("Combo5");
    if (status == kAll) return std::string(kSelect) + "Durumu <> 'TAMAMLANDI'";
    return std::string(kSelect) + "Durumu ='" + db::SqlText(status) + "'";
}

void Form13::RewriteTitle() {
    // The caption takes the list's text as it stands, so choosing the all entry shows that entry's
    // text in the title.
    Label55.SetCaption("SERVİSTEKİ CİHAZLAR - " + Combo5.Text());
}

}  // namespace kavorin::lists
