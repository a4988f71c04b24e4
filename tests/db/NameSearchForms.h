#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/ContainsSearch.h"

namespace kavorin::db::test {

// The texts the screens send for one typed name: the intake's finder (grouped, TOP 200) and the
// device search (TOP 250) in each order it offers, both directions, over every record and over
// the open ones. The columns are those of the order alone, so that rows tied in it look alike.
inline std::vector<std::string> NameSearchForms(std::string_view typed) {
    const std::string finder = "Gelyer,adsoy,Adres,Ceptel,Evtel,istel,email,mustcno";
    const std::string like = ContainsCondition("adsoy", typed);
    std::vector<std::string> texts = {"SELECT TOP 200 " + finder + " FROM Kayit WHERE " + like +
                                      " GROUP BY " + finder};
    for (const char* order : {"Kayitno", "adsoy", "Geltar", "SeriNo"})
        for (const char* direction : {" ASC", " DESC"})
            for (const char* open : {"", " AND Durumu <> 'TAMAMLANDI'"}) {
                const std::string list =
                    std::string(order) == "adsoy" ? "adsoy" : std::string(order) + ", adsoy";
                texts.push_back("SELECT TOP 250 " + list + " FROM Kayit WHERE " + like + open +
                                " ORDER BY " + order + direction);
            }
    return texts;
}

// The name, place and address of record i of both engines' fixtures: the letters of the terms
// in many places, repeated, in either case and Null.
inline constexpr std::string_view kFixtureNamePlaceAddress =
    "CASE i % 11 WHEN 0 THEN 'ALİ YILMAZ' WHEN 1 THEN 'ali yılmaz' WHEN 2 THEN "
    "'ZEYNEP ÖZER' WHEN 3 THEN 'yılmaz ışık' WHEN 4 THEN 'IŞIK KAYA' WHEN 5 THEN NULL "
    "WHEN 6 THEN 'ÇAĞLA ŞEN ' || (i % 7) WHEN 7 THEN 'AB' WHEN 8 THEN 'ZEKİ ' || (i % 5) "
    "WHEN 9 THEN 'MEHMET X' ELSE 'HÜLYA ÜNAL' END, "
    "CASE i % 5 WHEN 0 THEN 'MÜŞTERİ' WHEN 1 THEN 'müşteri' WHEN 2 THEN 'BAYİ 1' "
    "WHEN 3 THEN NULL ELSE 'ZİRVE BAYİ' END, "
    "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 'ANKARA' ELSE 'ankara' END";

}  // namespace kavorin::db::test
