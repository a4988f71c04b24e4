#pragma once
// The query of the parts movement report: the log's fifteen fields, filtered by the kind of
// movement, a period (a range of days, a month or a year, each as a range of the date field),
// one part and, for exits, the exit place and the warranty flag, in the order in which the
// movements were written.

#include <string>

#include "platform/forms/DateTime.h"

namespace kavorin::stock {

enum class MovementKind { All, Entries, Exits };
enum class MovementPeriod { Range, Month, Year };

struct MovementFilter {
    MovementKind kind = MovementKind::All;
    MovementPeriod period = MovementPeriod::Range;
    forms::DateTime from;  // the range, both days included
    forms::DateTime to;
    int month = 1;          // 1 "Ocak" to 12 "Aralık"
    std::string monthYear;  // the year of the month, as the list shows it
    std::string year;       // the year of the yearly period
    std::string partName;   // "HEPSİ": every part
    std::string partCode;
    std::string place;     // exits: "HEPSİ" or the stored code
    std::string warranty;  // exits: "HEPSİ", "GARANTİLİ" or "GARANTİSİZ"
};

std::string MovementQuery(const MovementFilter& filter);

// The caption of the grid's frame for the kind.
const char* MovementCaption(MovementKind kind);

}  // namespace kavorin::stock
