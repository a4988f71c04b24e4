#include "stock/MovementQuery.h"

#include <chrono>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/SqlText.h"

namespace kavorin::stock {

namespace {

struct KindRow {
    const char* tail;
    const char* caption;
};
constexpr KindRow kKinds[] = {
    {" ORDER BY pharid;", "Parça Giriş - Çıkış Hareketleri"},
    {" AND phartipi ='GIRIS' ORDER BY pharid;", "Parça Giriş Hareketleri"},
    {" AND phartipi ='CIKIS' ORDER BY pharid;", "Parça Çıkış Hareketleri"},
};

// A year of the lists; 0 for a text that is no year.
int YearOf(const std::string& text) {
    return common::AllDigits(text) && !text.empty() && text.size() <= 4 ? std::stoi(text) : 0;
}

// The days from `first` to `last` as a range of the date field, so that its index serves the
// month and the year as it serves a range of days; the same rows as MONTH() and YEAR() give.
std::string DayRange(std::chrono::year_month_day first, std::chrono::year_month_day last) {
    return "phartarih >= " + common::JetDate(first) + " AND phartarih <= " + common::JetDate(last);
}

}  // namespace

const char* MovementCaption(MovementKind kind) {
    return kKinds[static_cast<int>(kind)].caption;
}

std::string MovementQuery(const MovementFilter& f) {
    std::string q =
        "SELECT pharid,phartarih,pharuser,phartipi,pharparkod,pharparad,pharstokadet,pharadet,"
        "pharkalan,pharfatno,pharcihazno,phargarcihaz,pharkodu,phardetay,pharfiyat FROM parcahar "
        "WHERE ";
    switch (f.period) {
        case MovementPeriod::Month: {
            const std::chrono::year_month ym{std::chrono::year{YearOf(f.monthYear)},
                                             std::chrono::month{static_cast<unsigned>(f.month)}};
            q += DayRange(ym / 1, std::chrono::year_month_day{ym / std::chrono::last});
            break;
        }
        case MovementPeriod::Range:
            q += "phartarih >= " + common::JetDate(f.from) +
                 " AND phartarih <= " + common::JetDate(f.to);
            break;
        case MovementPeriod::Year: {
            const std::chrono::year y{YearOf(f.year)};
            q += DayRange(y / 1 / 1, y / 12 / 31);
            break;
        }
    }
    if (f.partName != "HEPSİ")
        q += " AND pharparkod ='" + db::SqlText(common::TrimBlanks(f.partCode)) + "'";
    if (f.kind == MovementKind::Exits) {
        if (f.place != "HEPSİ") q += " AND pharkodu ='" + db::SqlText(f.place) + "'";
        if (f.warranty == "GARANTİLİ") q += " AND phargarcihaz = TRUE";
        if (f.warranty == "GARANTİSİZ") q += " AND phargarcihaz = FALSE";
    }
    return q + kKinds[static_cast<int>(f.kind)].tail;
}

}  // namespace kavorin::stock
