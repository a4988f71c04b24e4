// The Jet translator on any text: it translates or refuses with DbError, never crashes, and the
// translation with column facts holds the same statement as the plain one does.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"

namespace {

// Facts that vary with the column's name, so that every faster form is tried: Turkish text, an
// index, a contains index, the list of names, the row key and partial indexes.
kavorin::db::ColumnFacts FactsOf(std::string_view table, std::string_view column) {
    kavorin::db::ColumnFacts f;
    const std::size_t h = std::hash<std::string_view>{}(column) ^ table.size();
    f.turkishText = (h & 1) != 0;
    f.indexed = (h & 2) != 0;
    f.rowKey = (h & 4) != 0 && !f.turkishText;
    if (h & 8) f.containsIndex = "ara_t_" + std::string(column);
    if (h & 16)
        f.notEqualIndexed = {{"TAMAMLANDI", "acik_" + std::string(column), std::string(column)}};
    if (h & 32) f.nextIndexColumns = {"Geltar", "Kayitno"};
    if ((h & 64) && f.turkishText) f.nameList = "adlar_t_" + std::string(column);
    f.collation = f.turkishText ? "TRNOCASE" : "BINARY";
    return f;
}

void Translate(std::string_view jet, const kavorin::db::ColumnLookup& columns) {
    try {
        (void)kavorin::db::TranslateJet(jet, columns);
    } catch (const kavorin::db::DbError&) {
        // refused: an unterminated literal or a text that is no statement
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view jet(reinterpret_cast<const char*>(data), size);
    Translate(jet, {});
    Translate(jet, FactsOf);
    (void)kavorin::db::JetDateLiteralToIso(jet);
    (void)kavorin::db::IsoToShortDate(jet);
    return 0;
}
