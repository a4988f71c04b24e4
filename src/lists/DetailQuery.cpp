#include "lists/DetailQuery.h"

#include <array>
#include <stdexcept>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/SqlText.h"

namespace kavorin::lists {

namespace {

// The select list, in the order of the report's grid columns, and the condition every record
// meets. It ends in a blank; every fragment after it begins with one.
constexpr std::string_view kSelect =
    "SELECT gseveservis,Kayitno,adsoy,Adres,evtel,ceptel,istel,email,"
    "Gelyer,Geltar,Kategori,Marka,Model,SeriNo,"
    "Gonyer,Sergontar,Sergeltar,Onarbittar,Teslimtar,onarbilgi,Durumu,"
    "Sikayet,Yapislem,Teknisyen,partop,iscilik,nakliye,artespit,toplam,"
    "ustsertop,takipno,teslimsekli,gelsay FROM Kayit WHERE Kayitno > 0 ";

// The filter lists that add their own text, each with the fragment before the text.
struct ListFilter {
    std::string DetailChoices::*text;
    std::string_view fragment;
};

constexpr std::array<ListFilter, 8> kListFilters{{
    {&DetailChoices::dealer, " AND Gelyer ='"},
    {&DetailChoices::status, " AND Durumu ='"},
    {&DetailChoices::deviceType, " AND kategori ='"},
    {&DetailChoices::brand, " AND Marka ='"},
    {&DetailChoices::outsideService, " AND Gonyer ='"},
    {&DetailChoices::repairResult, " AND onarbilgi ='"},
    {&DetailChoices::model, " AND Model ='"},
    {&DetailChoices::delivery, " AND teslimsekli ='"},
}};
// The technician's fragment has no blank before "=".
constexpr ListFilter kTechnician{&DetailChoices::technician, " AND Teknisyen='"};

// The warranty list adds a code of its own, never its text.
struct Entry {
    std::string_view text;
    std::string_view appended;
};
constexpr std::array<Entry, 3> kWarranties{{
    {"GARANTİLİ", " AND garantibilgi = 'YG'"},
    {"GARANTİSİZ", " AND garantibilgi = 'NG'"},
    {"SERVİS GARANTİLİ", " AND garantibilgi = 'SG'"},
}};

constexpr std::array<std::string_view, 3> kServiceKinds{"", " AND gseveservis = True",
                                                        " AND gseveservis = False"};

// The fragments of each date field: month, year, lower and upper bound, and the bound before
// which a month or a year written as a range of days ends.
struct DateFragments {
    std::string_view month, year, lower, upper, before;
};
constexpr std::array<DateFragments, 5> kDateFields{{
    {" AND MONTH(Geltar)=", " AND YEAR(Geltar)=", " AND Geltar >= ", " AND Geltar <= ",
     " AND Geltar < "},
    {" AND MONTH(Onarbittar)=", " AND YEAR(Onarbittar)=", " AND Onarbittar >= ",
     " AND Onarbittar <= ", " AND Onarbittar < "},
    {" AND MONTH(Teslimtar)=", " AND YEAR(Teslimtar)=", " AND Teslimtar >= ", " AND Teslimtar <= ",
     " AND Teslimtar < "},
    {" AND MONTH(Sergontar)=", " AND YEAR(Sergontar)=", " AND Sergontar >= ", " AND Sergontar <= ",
     " AND Sergontar < "},
    {" AND MONTH(Sergeltar)=", " AND YEAR(Sergeltar)=", " AND Sergeltar >= ", " AND Sergeltar <= ",
     " AND Sergeltar < "},
}};

// The sort list's entries in the order it offers them, and what each appends.
constexpr std::array<Entry, 11> kSortOrders{{
    {"Müşteri Adına Göre", " ORDER BY adsoy;"},
    {"Geliş Tarihine Göre", " ORDER BY Geltar;"},
    {"Teslim Tarihine Göre", " ORDER BY Teslimtar;"},
    {"Geldiği Yere Göre", " ORDER BY Gelyer;"},
    {"Servisteki Durumuna Göre", " ORDER BY Durumu;"},
    {"Cihaz Türüne Göre", " ORDER BY kategori;"},
    {"Markaya Göre", " ORDER BY Marka;"},
    {"Modele Göre", " ORDER BY Model;"},
    {"Gönderildiği Servise Göre", " ORDER BY Gonyer;"},
    {"Teknisyene Göre", " ORDER BY Teknisyen;"},
    {"Kayıt Numarasına Göre", " ORDER BY Kayitno;"},
}};

constexpr std::array<std::string_view, 11> kSortTexts{
    kSortOrders[0].text, kSortOrders[1].text, kSortOrders[2].text, kSortOrders[3].text,
    kSortOrders[4].text, kSortOrders[5].text, kSortOrders[6].text, kSortOrders[7].text,
    kSortOrders[8].text, kSortOrders[9].text, kSortOrders[10].text};

bool IsSet(std::string_view listText) {
    return common::TrimBlanks(listText) != kAllEntries;
}

void AppendList(std::string& sql, const DetailChoices& c, const ListFilter& filter) {
    const std::string& text = c.*filter.text;
    if (!IsSet(text)) return;
    sql += filter.fragment;
    sql += db::SqlText(text);
    sql += '\'';
}

// A year joins the text as a number: only digits may stand there.
const std::string& Year(const std::string& year) {
    if (!common::AllDigits(year)) throw std::invalid_argument("no year: \"" + year + "\"");
    return year;
}

// The range of days from `first` up to, not including, `next`.
void AppendRange(std::string& sql, const DateFragments& f, std::chrono::year_month_day first,
                 std::chrono::year_month_day next) {
    sql += f.lower;
    sql += common::JetDate(first);
    sql += f.before;
    sql += common::JetDate(next);
}

void AppendDateCondition(std::string& sql, const DetailChoices& c, DateForm form) {
    using namespace std::chrono;
    const DateFragments& f = kDateFields.at(static_cast<std::size_t>(c.dateField));
    switch (c.period) {
        case DetailPeriod::Month: {
            if (c.month < 1 || c.month > 12)
                throw std::invalid_argument("no month: " + std::to_string(c.month));
            const std::string& y = Year(c.monthYear);
            if (form == DateForm::Range) {
                const year_month first = year{std::stoi(y)} / month{c.month};
                AppendRange(sql, f, first / 1, (first + months{1}) / 1);
                break;
            }
            sql += f.month;
            sql += std::to_string(c.month);
            sql += f.year;
            sql += y;
            break;
        }
        case DetailPeriod::Range:
            sql += f.lower;
            sql += common::JetDate(c.firstDay);
            sql += f.upper;
            sql += common::JetDate(c.lastDay);
            break;
        case DetailPeriod::Year: {
            const std::string& y = Year(c.year);
            if (form == DateForm::Range) {
                const year first{std::stoi(y)};
                AppendRange(sql, f, first / January / 1, (first + years{1}) / January / 1);
                break;
            }
            sql += f.year;
            sql += y;
            break;
        }
    }
}

}  // namespace

std::span<const std::string_view> DetailSortOrders() {
    return kSortTexts;
}

std::string DetailQuery(const DetailChoices& c, DateForm form) {
    std::string sql(kSelect);
    for (const ListFilter& filter : kListFilters) AppendList(sql, c, filter);
    for (const Entry& w : kWarranties)
        if (common::TrimBlanks(c.warranty) == w.text) sql += w.appended;
    AppendList(sql, c, kTechnician);
    if (c.serviceKind > 0 && c.serviceKind < static_cast<int>(kServiceKinds.size()))
        sql += kServiceKinds[static_cast<std::size_t>(c.serviceKind)];
    if (c.repeated) sql += " AND gelsay > 1";
    if (c.byCargo) sql += " AND gskargo = True";
    AppendDateCondition(sql, c, form);
    for (const Entry& order : kSortOrders)
        if (c.sort == order.text) return sql + std::string(order.appended);
    throw std::invalid_argument("no sort order \"" + c.sort + "\"");
}

}  // namespace kavorin::lists
