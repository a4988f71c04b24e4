/*
 * Lists the records of one status through StatusList, with phone numbers and the approval code;
 * the design's head stops in an open quote after Durumu='. The approval list uses FilterUse::Code
 * over kApprovalKinds. AfterFill rewrites the approval column so each stored code shows as its
 * kind's text through ApprovalText.
 */
#include "lists/Form143.h"

namespace kavorin::lists {

namespace {

// The kinds of approval; the position of a kind (from 1) is its stored code.
constexpr std::string_view kApprovalKinds[] = {"YÖNETİM ONAYI", "ÜCRET ONAYI", "DEĞİŞİM ONAYI",
                                               "GARANTİ ONAYI", "İADE ONAYI",  "DİĞER ONAY"};
// The position of onaybilgi in the select list, counting gseveservis as 0.
constexpr int kApprovalColumn = 14;

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo2", " GELDİĞİ YER - BAYİ ADI", FilterSource::Dealers, " AND Gelyer='", FilterUse::Text, {}, {}, 0, 120, 5000},
    {"Combo3", " MARKA", FilterSource::Brands, " AND Marka='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND kategori='", FilterUse::Text, {}, {}, 1, 5160, 2400},
    {"Combo6", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen='", FilterUse::Text, {}, {}, 1, 2640, 2400},
    {"Combo5", " ONAY BİLGİSİ", FilterSource::Fixed, " AND onaybilgi='", FilterUse::Code, kApprovalKinds, {}, 1, 7680, 2800},
};

constexpr int C = forms::flexAlignCenterCenter;
// Sixteen columns, one per selected field in select order; ONAY BİLGİSİ is the fifteenth, at
// kApprovalColumn.
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1200, C}, {"MÜŞTERİ ADI", 3200}, {"GELDİĞİ YER", 0},
    {"GELİŞ TARİHİ", 1400, C}, {"GSM", 0}, {"FAKS", 0}, {"TELEFON", 0}, {"CİHAZ TÜRÜ", 2200},
    {"MARKA", 1800}, {"MODEL", 1800}, {"SERİ NO", 2000}, {"TEKNİSYEN", 0}, {"ONARIM BİTİŞ", 0},
    {"ONAY BİLGİSİ", 1600}, {"TOPLAM", 1000, C},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "143",
    .title = "ONAY BEKLEYEN CİHAZLAR",
    .head =
        "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,ceptel,istel,evtel,"
        "Kategori,Marka,Model,SeriNo,Teknisyen,Onarbittar,onaybilgi,Toplam FROM Kayit WHERE "
        "Durumu='",
    .filters = kFilters,
    .orderBy = " ORDER BY Geltar;",
    .columns = kColumns,
};

}  // namespace

// The index is the digit minus '1', so "3" gives DEĞİŞİM ONAYI. Empty text, "7" or "12" are
// returned as they are, so codes outside the table still show.
std::string ApprovalText(std::string_view code) {
    if (code == "0") return {};
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '6')
        return std::string(kApprovalKinds[static_cast<std::size_t>(code[0] - '1')]);
    return std::string(code);
}

Form143::Form143(forms::App& app) : StatusList(app, "Form143", kDesign) {
    Build();
}

// The rewrite is skipped when the grid has no column 14, so a grid with fewer columns is left
// untouched.
void Form143::AfterFill() {
    if (kApprovalColumn < Grid1.Cols())
        Grid1.RewriteColumn(kApprovalColumn, 1,
                            [](const std::string& code) { return ApprovalText(code); });
}

}  // namespace kavorin::lists
