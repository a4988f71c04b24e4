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

}  // namespace kavorin::db::test
