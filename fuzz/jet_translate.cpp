// The SQLite writer of the Jet translation on any text, without column facts and with facts that
// try every faster form: what TranslationChecks.h says of every translation.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TranslationChecks.h"
#include "platform/db/JetSql.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kavorin;
    const std::string_view jet(reinterpret_cast<const char*>(data), size);
    for (const db::ColumnLookup& columns : {db::ColumnLookup{}, db::ColumnLookup{fuzz::FactsOf}}) {
        const auto tr = fuzz::Translated([&] { return db::TranslateJet(jet, columns); });
        if (!tr) continue;
        fuzz::CheckWritten(jet, tr->sql);
        fuzz::CheckSame(*tr, db::TranslateJet(jet, columns));
    }
    (void)db::JetDateLiteralToIso(jet);
    (void)db::IsoToShortDate(jet);
    return 0;
}
