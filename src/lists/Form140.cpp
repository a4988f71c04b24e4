/*
 * Lists the records whose status is TESLİM EDİLECEK, oldest arrival first, with contact fields and
 * repair details. Beside the designed filter lists, the checkbox C17 is laid out after Build and
 * feeds Tail, which adds its condition to the query. Clicking the checkbox reruns the filtering at
 * once.
 */
#include "lists/Form140.h"

#include "platform/forms/Design.h"

namespace kavorin::lists {

namespace {

// Used with FilterUse::Text, so the chosen text itself fills the teslimsekli condition.
constexpr std::string_view kDeliveryMethods[] = {"ELDEN", "KARGO", "KURYE", "ADRESE"};

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo2", " GELDİĞİ YER - BAYİ ADI", FilterSource::Dealers, " AND Gelyer='", FilterUse::Text, {}, {}, 0, 120, 5000},
    {"Combo3", " MARKA", FilterSource::Brands, " AND Marka='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND kategori='", FilterUse::Text, {}, {}, 1, 7680, 2800},
    {"Combo5", " TESLİM ŞEKLİ", FilterSource::Fixed, " AND teslimsekli='", FilterUse::Text, kDeliveryMethods, {}, 1, 5160, 2400},
    {"Combo6", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen='", FilterUse::Text, {}, {}, 1, 2640, 2400},
};

constexpr int C = forms::flexAlignCenterCenter;
// Seventeen columns, one per selected field in the same order; the address, phone, technician,
// dealer and arrival date columns have zero width.
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1200, C}, {"MÜŞTERİ ADI", 3250}, {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 0, C}, {"ADRESİ", 0}, {"GSM", 0}, {"FAKS", 0}, {"TELEFON", 0},
    {"CİHAZ TÜRÜ", 2000}, {"MARKA", 1800}, {"MODEL", 1800}, {"SERİ NO", 1800},
    {"TEKNİSYEN", 0}, {"ONARIM BİTİŞ", 1400, C}, {"ONARIM BİLGİSİ", 2000}, {"TOPLAM", 1000, C},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "140",
    .title = "TESLİM EDİLECEK CİHAZLAR",
    .head =
        "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Adres,ceptel,istel,evtel,"
        "Kategori,Marka,Model,SeriNo,Teknisyen,Onarbittar,onarbilgi,Toplam FROM Kayit WHERE "
        "Durumu = 'TESLİM EDİLECEK'",
    .filters = kFilters,
    .orderBy = " ORDER BY Geltar;",
    .columns = kColumns,
};

}  // namespace

Form140::Form140(forms::App& app) : DeviceList(app, "Form140", kDesign) {
    Build();
    // The checkbox is laid out after Build, with its top 240 below FiltersTop().
    forms::LayOut({{C17, "Kargo ile Gelen Cihazları Göster", 5360, FiltersTop() + 240, 4200, 315}});
    C17.SetTabIndex(1);
    C17.Click = [this] { FilterChosen(); };
}

// Unchecked, Tail gives an empty string and the query is unchanged; checked, it adds " AND gskargo
// = True".
std::string Form140::Tail() const {
    return C17.Checked() ? " AND gskargo = True" : "";
}

}  // namespace kavorin::lists
