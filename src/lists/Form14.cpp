/*
 * Lists the records of one status, oldest arrival first, through StatusList, with five lists
 * narrowing by dealer, brand, model, device type and technician. The design's head stops inside an
 * open quote after Durumu=', so the status text and its closing quote must come before any filter
 * condition, each of which begins with " AND".
 */
#include "lists/Form14.h"

namespace kavorin::lists {

namespace {

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo2", " GELDİĞİ YER - BAYİ ADI", FilterSource::Dealers, " AND Gelyer='", FilterUse::Text, {}, {}, 0, 120, 5000},
    {"Combo3", " MARKA", FilterSource::Brands, " AND Marka='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo7", " MODEL", FilterSource::Models, " AND Model='", FilterUse::Text, {}, {}, 1, 2640, 2400},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND kategori='", FilterUse::Text, {}, {}, 1, 7680, 2800},
    {"Combo6", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen='", FilterUse::Text, {}, {}, 1, 5160, 2400},
};

constexpr int C = forms::flexAlignCenterCenter;
// Twelve columns, one per selected field in select order; the dealer and status columns have zero
// width.
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1000, C}, {"MÜŞTERİ ADI", 3000}, {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1400, C}, {"CİHAZ TÜRÜ", 2050}, {"MARKA", 1800}, {"MODEL", 2000},
    {"SERİ NO", 2000}, {"SERVİSTEKİ DURUMU", 0}, {"TEKNİSYEN", 2000}, {"TOPLAM", 1000, C},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "14",
    .title = "TEKNİK SERVİSTEKİ CİHAZLAR",
    .head =
        "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
        "Teknisyen,Toplam FROM Kayit WHERE Durumu='",
    .filters = kFilters,
    .orderBy = " ORDER BY Geltar;",
    .columns = kColumns,
};

}  // namespace

// Build runs in the body, once the derived Combo members are constructed.
Form14::Form14(forms::App& app) : StatusList(app, "Form14", kDesign) {
    Build();
}

}  // namespace kavorin::lists
