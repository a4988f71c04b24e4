#pragma once
// The dealer table `musteri` as the dealer screens write it, and the search of the dealers by name.

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/NameSearch.h"

namespace kavorin::db {
class Recordset;
}

namespace kavorin::dealers {

// The eight boxes of a dealer as typed.
struct DealerEntry {
    std::string name;
    std::string address;
    std::string phone;
    std::string gsm;
    std::string fax;
    std::string email;
    std::string taxOffice;
    std::string taxNo;
};

// Sets every field of the recordset's current (added or edited) row from the boxes, cleaned as
// stored: the kind "S", the name, address, tax office and tax number in upper case on one line,
// the numbers as bare digits without a leading zero, the e-mail without outer blanks. An empty box
// is written as an empty text.
void WriteDealer(db::Recordset& row, const DealerEntry& entry);

// The dealers (kind "S") whose name holds the typed text, letter for letter, in the order of the
// name, with these fields.
db::NameSearch DealerNameSearch(std::vector<std::string> fields, std::string_view text);

// The invariant number form: "." before the decimals, no grouping, no zero before the point,
// up to 15 significant digits, without the leading blank of a number that is not negative.
std::string InvariantNumber(double value);

}  // namespace kavorin::dealers
