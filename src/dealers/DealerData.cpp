/*
 * Maps dealer entries to the musteri table, where dealers are the rows whose mstrkod is "S".
 * WriteDealer fills a record's fields from an entry, DealerNameSearch builds the name search over
 * those rows, and InvariantNumber formats a number as text.
 */
#include "dealers/DealerData.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/Recordset.h"

namespace kavorin::dealers {

void WriteDealer(db::Recordset& row, const DealerEntry& entry) {
    // The "S" code is what DealerNameSearch's condition selects on, so a row written here is found
    // by that search.
    row.Set("mstrkod", std::string("S"));
    row.Set("mstrunvan", common::NormalizeUpper(entry.name));
    row.Set("mstradres", common::NormalizeUpper(entry.address));
    // Phone numbers are stored as plain digits; a number that reads as 0 becomes an empty field.
    row.Set("mstrev", common::CleanNumber(entry.phone));
    row.Set("mstrcep", common::CleanNumber(entry.gsm));
    row.Set("mstris", common::CleanNumber(entry.fax));
    // The e-mail address is only trimmed, keeping its case and characters.
    row.Set("mstrmail", common::Trimmed(entry.email));
    row.Set("mstrverda", common::NormalizeUpper(entry.taxOffice));
    row.Set("mstrverno", common::NormalizeUpper(entry.taxNo));
}

db::NameSearch DealerNameSearch(std::vector<std::string> fields, std::string_view text) {
    db::NameSearch search;
    search.table = "musteri";
    search.columns = std::move(fields);
    search.column = "mstrunvan";
    search.term = std::string(text);
    search.wildcards = db::NameSearch::Wildcards::Literal;
    search.condition = "mstrkod='S'";
    // Results are ordered by the dealer's name field.
    search.order = {{"mstrunvan"}};
    return search;
}

std::string InvariantNumber(double value) {
    return common::Trimmed(common::Str(value));
}

}  // namespace kavorin::dealers
