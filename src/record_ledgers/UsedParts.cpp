#include "record_ledgers/UsedParts.h"

#include <cmath>

#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "record_ledgers/LedgerSupport.h"

namespace kavorin::record_ledgers {

namespace {

db::Recordset FindPart(const db::Database& db, std::int64_t id) {
    return db.OpenRecordset("SELECT * FROM Parca WHERE parcaid =" + std::to_string(id) + ";");
}

}  // namespace

double ChargedPrice(std::string_view dealerText, double salePrice, double dealerPrice) {
    return common::AsciiUpper(dealerText) == "MUSTERI" ? salePrice : dealerPrice;
}

int LeadingQuantity(std::string_view text) {
    int q = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        q = q * 10 + (c - '0');
        if (q > 1000000) break;
    }
    return q;
}

UseResult UsePartOnRecord(const db::Database& db, const PartUse& use) {
    db::Transaction tx(db);
    db::Recordset part = FindPart(db, use.partId);
    if (part.Eof()) return UseResult::PartMissing;
    const std::int64_t before = part.Integer("paradet");
    const std::int64_t after = before - use.quantity;
    part.Edit();
    part.Set("paradet", after);
    part.Update();

    db::Recordset move = db.OpenRecordset("SELECT * FROM parcahar WHERE pharid = 0 ;");
    move.AddNew();
    move.SetDate("phartarih", use.today);
    move.Set("pharparkod", common::Trimmed(use.code));
    move.Set("pharparad", common::Trimmed(use.name));
    move.Set("pharstokadet", before);
    move.Set("pharadet", use.quantity);
    move.Set("pharkalan", after);
    move.Set("pharcihazno", use.recordNo);
    if (use.warranted) move.Set("phargarcihaz", true);
    move.Set("pharfiyat", use.price);
    move.Set("phardetay", "CIHAZA PARCA KULLANILDI");
    move.Set("pharuser", use.user);
    move.Set("pharfatno", "");
    move.Set("pharkodu", "CIHAZ");
    move.Set("phartipi", "CIKIS");
    move.Update();

    db::Recordset used = db.OpenRecordset("SELECT * FROM raporlar WHERE rapkn='ABC';");
    used.AddNew();
    used.Set("rapparkodu", common::Trimmed(use.code));
    used.Set("rapadet", use.quantity);
    used.Set("rapucret", use.price);
    used.Set("rapac", common::Trimmed(use.name));
    used.Set("rapkn", use.recordNo);
    used.Set("rapalfiyat", use.purchasePrice);
    used.Set("rapparno", use.partId);
    used.Update();
    tx.Commit();
    return UseResult::Written;
}

ReturnResult ReturnUsedPart(const db::Database& db, const PartReturn& back) {
    db::Transaction tx(db);
    db::Recordset used = db.OpenRecordset(
        "SELECT * FROM raporlar WHERE raporid=" + std::to_string(back.usedPartId) + ";");
    if (used.Eof()) return ReturnResult::AlreadyGone;
    const double quantity = used.Number("rapadet");

    double before = 0;
    double after = 0;
    if (!used.IsNull("rapparno")) {
        db::Recordset part = FindPart(db, used.Integer("rapparno"));
        if (!part.Eof()) {
            before = part.Number("paradet");
            after = before + quantity;
            part.Edit();
            part.Set("paradet", static_cast<std::int64_t>(std::llround(after)));
            part.Update();
        }
    }

    db::Recordset move = db.OpenRecordset("SELECT * FROM parcahar WHERE pharid = 0 ;");
    move.AddNew();
    move.SetDate("phartarih", back.today);
    move.Set("pharparkod", common::Trimmed(used.Text("rapparkodu")));
    move.Set("pharparad", common::Trimmed(used.Text("rapac")));
    move.Set("pharstokadet", before);
    move.Set("pharadet", quantity);
    move.Set("pharkalan", after);
    move.Set("pharcihazno", back.recordNo);
    if (back.warranted) move.Set("phargarcihaz", true);
    move.Set("pharfiyat", used.Number("rapucret"));
    move.Set("phardetay", "CIHAZDAN PARCA SILINDI");
    move.Set("pharuser", back.user);
    move.Set("pharfatno", "");
    move.Set("phartipi", "GIRIS");
    move.Update();

    used.Delete();
    tx.Commit();
    return ReturnResult::Written;
}

}  // namespace kavorin::record_ledgers
