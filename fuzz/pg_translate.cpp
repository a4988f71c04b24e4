// The PostgreSQL writer of the Jet translation on any text, with column facts and row keys that
// vary with the names: what TranslationChecks.h says of every translation.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TranslationChecks.h"
#include "platform/db/PgDialect.h"

namespace {

using namespace kavorin;

// The key of most tables, none of some (a table without one is read by its order alone).
std::string RowKeyOf(std::string_view table) {
    return std::hash<std::string_view>{}(table) % 4 == 0 ? std::string() : "\"kayitno\"";
}

// No index, a full one or a partial one of the open records, by the column's name.
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view jet(reinterpret_cast<const char*>(data), size);
    const auto translate = [&] {
        return db::TranslateJetPg(jet, fuzz::FactsOf, RowKeyOf);
    };
    const auto tr = fuzz::Translated(translate);
    if (!tr) return 0;
    fuzz::CheckWritten(jet, tr->sql);
    fuzz::CheckSame(*tr, translate());
    return 0;
}
