#include "stock/MovementQuery.h"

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

// A year of the lists: digits only, so that nothing else reaches the query.
std::string YearText(const std::string& text) {
    return common::AllDigits(text) && !text.empty() ? text : "0";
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
        case MovementPeriod::Month:
            q += "MONTH(phartarih)=" + std::to_string(f.month) +
                 " AND YEAR(phartarih)=" + YearText(f.monthYear);
            break;
        case MovementPeriod::Range:
            q += "phartarih >= " + common::JetDate(f.from) +
                 " AND phartarih <= " + common::JetDate(f.to);
            break;
        case MovementPeriod::Year:
            q += "YEAR(phartarih)=" + YearText(f.year);
            break;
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
