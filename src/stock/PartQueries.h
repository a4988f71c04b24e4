#pragma once
// The queries of the parts lists (the parts list screen and the part label printing screen):
// every query selects the same ten fields in the same order; the views are fixed texts, the
// searches look for the box's text trimmed.

#include <string>
#include <string_view>

#include "platform/db/NameSearch.h"

namespace kavorin::stock {

inline constexpr const char* kAllParts =
    "SELECT parcaid,parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,parminuyar,"
    "parminstok,parkutu FROM Parca ORDER BY parcakodu;";
inline constexpr const char* kPartsInStock =
    "SELECT parcaid,parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,parminuyar,"
    "parminstok,parkutu FROM Parca WHERE paradet > 0 ORDER BY parcakodu;";
inline constexpr const char* kPartsAtMinimum =
    "SELECT parcaid,parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,parminuyar,"
    "parminstok,parkutu FROM Parca WHERE parminuyar = True AND paradet <= parminstok ORDER BY "
    "parcakodu;";

// Codes that begin with the text (no row cap), in their order.
db::NameSearch CodeSearch(std::string_view text);
// At most 200 names that contain the text, in their order.
db::NameSearch NameSearch(std::string_view text);
// Drawers that begin with the text (no row cap), in their order.
db::NameSearch DrawerSearch(std::string_view text);

}  // namespace kavorin::stock
