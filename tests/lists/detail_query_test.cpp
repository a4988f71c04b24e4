// The query text of the detailed query report.
#include <chrono>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "lists/DetailQuery.h"

namespace kavorin::lists {
namespace {

using namespace std::chrono;

// kSelect ends in a space and every condition starts with " AND", so expected texts contain two
// spaces after "Kayitno > 0".
const std::string kSelect =
    "SELECT gseveservis,Kayitno,adsoy,Adres,evtel,ceptel,istel,email,"
    "Gelyer,Geltar,Kategori,Marka,Model,SeriNo,"
    "Gonyer,Sergontar,Sergeltar,Onarbittar,Teslimtar,onarbilgi,Durumu,"
    "Sikayet,Yapislem,Teknisyen,partop,iscilik,nakliye,artespit,toplam,"
    "ustsertop,takipno,teslimsekli,gelsay FROM Kayit WHERE Kayitno > 0 ";

// Month 3 of 2024 and a one-day range on 15 March. Tests change only the fields they check, so any
// difference in output comes from those fields.
DetailChoices Defaults() {
    DetailChoices c;
    c.month = 3;
    c.monthYear = "2024";
    c.year = "2024";
    c.firstDay = 2024y / March / 15;
    c.lastDay = 2024y / March / 15;
    return c;
}

// The defaults add a month condition on the arrival date and order by arrival date.
TEST(DetailQuery, EveryDefaultListsTheMonthsArrivalsByArrivalDate) {
    EXPECT_EQ(DetailQuery(Defaults()),
              kSelect + " AND MONTH(Geltar)=3 AND YEAR(Geltar)=2024 ORDER BY Geltar;");
}

// Conditions follow a fixed order with uneven spacing. Most read "field ='v'", the warranty reads
// "= 'SG'", and the technician has no space before "=".
TEST(DetailQuery, EveryFilterSetStandsInItsOrderWithItsOwnSpacing) {
    DetailChoices c = Defaults();
    c.dealer = "MÜŞTERİ";
    c.status = "TAMAMLANDI";
    c.deviceType = "TELEVİZYON";
    c.brand = "VESTEL";
    c.outsideService = "MERKEZ";
    c.repairResult = "ONARILDI";
    c.model = "V100";
    c.delivery = "KARGO";
    c.warranty = "SERVİS GARANTİLİ";
    c.technician = "ALİ";
    c.serviceKind = 1;
    c.repeated = true;
    c.byCargo = true;
    c.sort = "Teknisyene Göre";
    EXPECT_EQ(DetailQuery(c),
              kSelect +
                  " AND Gelyer ='MÜŞTERİ' AND Durumu ='TAMAMLANDI' AND kategori ='TELEVİZYON'"
                  " AND Marka ='VESTEL' AND Gonyer ='MERKEZ' AND onarbilgi ='ONARILDI'"
                  " AND Model ='V100' AND teslimsekli ='KARGO' AND garantibilgi = 'SG'"
                  " AND Teknisyen='ALİ' AND gseveservis = True AND gelsay > 1"
                  " AND gskargo = True AND MONTH(Geltar)=3 AND YEAR(Geltar)=2024"
                  " ORDER BY Teknisyen;");
}

// Warranty texts map to codes: GARANTİLİ is YG, SERVİS GARANTİLİ is SG, GARANTİSİZ is NG and HEPSİ
// adds nothing. Service kind 0 adds nothing, 1 means True and 2 means False.
TEST(DetailQuery, WarrantyAddsItsCodeAndServiceKindGoesByPosition) {
    struct Case {
        std::string warranty;
        int kind;
        std::string fragments;
    };
    const Case cases[] = {
        {"GARANTİLİ", 0, " AND garantibilgi = 'YG'"},
        {"GARANTİSİZ", 2, " AND garantibilgi = 'NG' AND gseveservis = False"},
        {"HEPSİ", 1, " AND gseveservis = True"},
        {"HEPSİ", 0, ""},
    };
    for (const Case& k : cases) {
        DetailChoices c = Defaults();
        c.warranty = k.warranty;
        c.serviceKind = k.kind;
        c.sort = "Kayıt Numarasına Göre";
        EXPECT_EQ(DetailQuery(c), kSelect + k.fragments +
                                      " AND MONTH(Geltar)=3 AND YEAR(Geltar)=2024"
                                      " ORDER BY Kayitno;")
            << k.warranty << " " << k.kind;
    }
}

// Range dates are written as #month/day/year# without leading zeros, so 5 January 2024 becomes
// #1/5/2024#. Month and year periods use MONTH() and YEAR() on the chosen field.
TEST(DetailQuery, OneDateConditionOnTheChosenFieldInTheChosenForm) {
    struct Case {
        DetailDateField field;
        DetailPeriod period;
        std::string condition;
    };
    const Case cases[] = {
        {DetailDateField::Arrival, DetailPeriod::Range,
         " AND Geltar >= #1/5/2024# AND Geltar <= #12/31/2024#"},
        {DetailDateField::RepairEnd, DetailPeriod::Month,
         " AND MONTH(Onarbittar)=1 AND YEAR(Onarbittar)=2023"},
        {DetailDateField::Delivery, DetailPeriod::Year, " AND YEAR(Teslimtar)=2021"},
        {DetailDateField::SentOut, DetailPeriod::Range,
         " AND Sergontar >= #1/5/2024# AND Sergontar <= #12/31/2024#"},
        {DetailDateField::BackIn, DetailPeriod::Month,
         " AND MONTH(Sergeltar)=1 AND YEAR(Sergeltar)=2023"},
    };
    for (const Case& k : cases) {
        DetailChoices c = Defaults();
        c.dateField = k.field;
        c.period = k.period;
        c.month = 1;
        c.monthYear = "2023";
        c.year = "2021";
        c.firstDay = 2024y / January / 5;
        c.lastDay = 2024y / December / 31;
        c.sort = "Modele Göre";
        EXPECT_EQ(DetailQuery(c), kSelect + k.condition + " ORDER BY Model;");
    }
}

// DateForm::Range rewrites a month or year as a half-open span of days. December 2024 runs from
// #12/1/2024# up to, but not including, #1/1/2025#. A day range is unchanged by it.
TEST(DetailQuery, AMonthOrAYearCanBeWrittenAsItsRangeOfDays) {
    DetailChoices c = Defaults();
    c.month = 12;
    EXPECT_EQ(DetailQuery(c, DateForm::Range),
              kSelect + " AND Geltar >= #12/1/2024# AND Geltar < #1/1/2025# ORDER BY Geltar;");
    c.period = DetailPeriod::Year;
    c.dateField = DetailDateField::BackIn;
    EXPECT_EQ(DetailQuery(c, DateForm::Range),
              kSelect + " AND Sergeltar >= #1/1/2024# AND Sergeltar < #1/1/2025# ORDER BY Geltar;");
    c.period = DetailPeriod::Range;
    EXPECT_EQ(DetailQuery(c, DateForm::Range), DetailQuery(c));
}

// Each of the 11 sort entries maps to one ORDER BY column, and DetailSortOrders lists them with
// "Geliş Tarihine Göre" at index 1.
TEST(DetailQuery, EachSortEntryAppendsItsOrder) {
    const std::pair<const char*, const char*> orders[] = {
        {"Geldiği Yere Göre", " ORDER BY Gelyer;"},
        {"Servisteki Durumuna Göre", " ORDER BY Durumu;"},
        {"Cihaz Türüne Göre", " ORDER BY kategori;"},
        {"Markaya Göre", " ORDER BY Marka;"},
        {"Gönderildiği Servise Göre", " ORDER BY Gonyer;"},
        {"Teknisyene Göre", " ORDER BY Teknisyen;"},
        {"Müşteri Adına Göre", " ORDER BY adsoy;"},
        {"Geliş Tarihine Göre", " ORDER BY Geltar;"},
        {"Teslim Tarihine Göre", " ORDER BY Teslimtar;"},
        {"Kayıt Numarasına Göre", " ORDER BY Kayitno;"},
        {"Modele Göre", " ORDER BY Model;"},
    };
    for (const auto& [entry, appended] : orders) {
        DetailChoices c = Defaults();
        c.period = DetailPeriod::Year;
        c.sort = entry;
        EXPECT_EQ(DetailQuery(c), kSelect + " AND YEAR(Geltar)=2024" + appended);
    }
    EXPECT_EQ(DetailSortOrders().size(), 11u);
    EXPECT_EQ(DetailSortOrders()[1], "Geliş Tarihine Göre");
}

// A quote inside a list text is doubled, so O'NEIL becomes 'O''NEIL'. An unknown sort entry or a
// year that is not a plain number throws std::invalid_argument instead of producing SQL.
TEST(DetailQuery, AnApostropheInAListTextCannotEndTheLiteral) {
    DetailChoices c = Defaults();
    c.dealer = "O'NEIL";
    EXPECT_EQ(DetailQuery(c), kSelect +
                                  " AND Gelyer ='O''NEIL' AND MONTH(Geltar)=3"
                                  " AND YEAR(Geltar)=2024 ORDER BY Geltar;");
    c.sort = "Rengine Göre";
    EXPECT_THROW(DetailQuery(c), std::invalid_argument);
    c = Defaults();
    c.monthYear = "2024 OR 1=1";
    EXPECT_THROW(DetailQuery(c), std::invalid_argument);
}

}  // namespace
}  // namespace kavorin::lists
