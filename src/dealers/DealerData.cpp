#include "dealers/DealerData.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace kavorin::dealers {

void WriteDealer(db::Recordset& row, const DealerEntry& entry) {
    row.Set("mstrkod", std::string("S"));
    row.Set("mstrunvan", common::NormalizeUpper(entry.name));
    row.Set("mstradres", common::NormalizeUpper(entry.address));
    row.Set("mstrev", common::CleanNumber(entry.phone));
    row.Set("mstrcep", common::CleanNumber(entry.gsm));
    row.Set("mstris", common::CleanNumber(entry.fax));
    row.Set("mstrmail", common::Trimmed(entry.email));
    row.Set("mstrverda", common::NormalizeUpper(entry.taxOffice));
    row.Set("mstrverno", common::NormalizeUpper(entry.taxNo));
}

std::string LikeText(std::string_view text) {
    std::string out;
    for (const char c : db::SqlText(text)) {
        if (c == '*' || c == '?' || c == '#' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::string InvariantNumber(double value) {
    return common::Trimmed(common::Str(value));
}

}  // namespace kavorin::dealers
