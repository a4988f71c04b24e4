#include "stock/PartQueries.h"

#include "common/Utf8.h"
#include "platform/db/SqlText.h"

namespace kavorin::stock {

namespace {

constexpr const char* kFields =
    "parcaid,parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,parminuyar,"
    "parminstok,parkutu FROM Parca WHERE ";

// The box's text trimmed, with a quote doubled so that it stays inside the pattern.
std::string Pattern(std::string_view text) {
    return db::SqlText(common::TrimBlanks(text));
}

}  // namespace

std::string CodeSearch(std::string_view text) {
    return std::string("SELECT ") + kFields + "parcakodu LIKE '" + Pattern(text) + "*'" +
           " ORDER BY parcakodu;";
}

std::string NameSearch(std::string_view text) {
    return std::string("SELECT TOP 200 ") + kFields + "parcaadi LIKE '*" + Pattern(text) + "*'" +
           " ORDER BY parcaadi;";
}

std::string DrawerSearch(std::string_view text) {
    return std::string("SELECT ") + kFields + "parkutu LIKE '" + Pattern(text) + "*'" +
           " ORDER BY parkutu;";
}

}  // namespace kavorin::stock
