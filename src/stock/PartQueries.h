#pragma once
// The queries of the parts lists (the parts list screen and the part label printing screen):
// every query selects the same ten fields in the same order; the views are fixed texts, the
// searches a fixed head, the box's text trimmed and a fixed tail.

#include <string>
#include <string_view>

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

// Codes that begin with the text (no row cap).
std::string CodeSearch(std::string_view text);
// At most 200 names that contain the text.
std::string NameSearch(std::string_view text);
// Drawers that begin with the text (no row cap).
std::string DrawerSearch(std::string_view text);

}  // namespace kavorin::stock
