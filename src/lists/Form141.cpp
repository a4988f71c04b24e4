/*
 * Lists the records whose status is SERVİSİNE GÖNDERİLDİ, ordered by Sergontar, the date sent out,
 * through DeviceList. The filter lists narrow by dealer, brand, outside service centre (Gonyer),
 * device type and technician. Each condition begins with " AND" so it follows the fixed status
 * condition that ends the head.
 */
#include "lists/Form141.h"

namespace kavorin::lists {

namespace {

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo2", " GELDİĞİ YER - BAYİ ADI", FilterSource::Dealers, " AND Gelyer='", FilterUse::Text, {}, {}, 0, 120, 5000},
    {"Combo3", " MARKA", FilterSource::Brands, " AND Marka='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo1", " GÖNDERİLDİĞİ SERVİS", FilterSource::OutsideServices, " AND Gonyer='", FilterUse::Text, {}, {}, 1, 7680, 2800},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND kategori='", FilterUse::Text, {}, {}, 1, 5160, 2400},
    {"Combo6", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen='", FilterUse::Text, {}, {}, 1, 2640, 2400},
};

constexpr int C = forms::flexAlignCenterCenter;
// Thirteen columns, one per selected field in select order. The sort field Sergontar lands in the
// last column, which has zero width.
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1200, C}, {"MÜŞTERİ ADI", 3400}, {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1400, C}, {"CİHAZ TÜRÜ", 2200}, {"MARKA", 1800}, {"MODEL", 1800},
    {"SERİ NO", 2000}, {"SERVİSTEKİ DURUMU", 0}, {"TEKNİSYEN", 0}, {"GÖNDERİLDİĞİ SERVİS", 2450},
    {"GÖNDERİLDİĞİ TARİH", 0},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "141",
    .title = "SERVİSİNE GÖNDERİLEN CİHAZLAR",
    .head =
        "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
        "Teknisyen,Gonyer,Sergontar FROM Kayit WHERE Durumu='SERVİSİNE GÖNDERİLDİ'",
    .filters = kFilters,
    .orderBy = " ORDER BY Sergontar;",
    .columns = kColumns,
};

}  // namespace

// Build runs in the body, once the derived Combo members exist.
Form141::Form141(forms::App& app) : DeviceList(app, "Form141", kDesign) {
    Build();
}

}  // namespace kavorin::lists
