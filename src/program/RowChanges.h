#pragma once
// Saving a row that a screen loaded, let the user change, and writes back (a record, a card).
//
// Such a row carries a change counter (`degsay`) that the database raises whenever a field a user
// edits is written, whoever writes it (a trigger of the table does it, so no writer can forget
// it); a mark written in the background, such as the web upload's sent flag, leaves it alone. A
// screen keeps the counter it loaded; its save writes nothing when the counter moved since, and
// the user is told, so that two workstations never overwrite each other's changes unseen. The
// rows of service records (`Kayit`), spare devices (`yedekcihaz`), parts (`Parca`), dealers
// (`musteri`) and cash entries (`Kasa`) carry it.
//
//     const RowSave saved = SaveLoadedRow(db, "SELECT * FROM Kayit WHERE Kayitno=7;", loaded,
//                                         [&](db::Recordset& rs) { rs.Set("adsoy", name); });
//     if (saved.result == RowSaveResult::ChangedElsewhere) MsgBox(kChangedElsewhere, ...);

#include <cstdint>
#include <functional>
#include <string_view>

namespace kavorin::db {
class Database;
class Recordset;
}  // namespace kavorin::db

namespace kavorin::program {

// The column of the change counter.
inline constexpr std::string_view kChangeCounter = "degsay";

// What a screen tells the user when its save is refused because the row changed meanwhile.
inline constexpr std::string_view kChangedElsewhere =
    "Bu Kayıt Siz Açtıktan Sonra Başka Bir Yerde Değiştirildi. Değişiklikleriniz Kaydedilmedi. "
    "Güncel Bilgiler İçin Kaydı Kapatıp Yeniden Açınız...";

// What a screen tells the user when it saves again after a save told as not known (the
// connection was lost while its COMMIT was answered), and that save was stored: the row stands
// as it left it, and nothing is written now.
inline constexpr std::string_view kSavedBefore =
    "Bu Kayıt, Sonucu Bilinmeyen Önceki Kaydetmenizde Kaydedilmişti. Yeniden Yazılmadı...";

// What a screen tells the user when the row it saves was deleted meanwhile and the screen has no
// message of its own for it.
inline constexpr std::string_view kDeletedElsewhere =
    "Bu Kayıt Siz Açtıktan Sonra Başka Bir Yerde Silindi. Değişiklikleriniz Kaydedilmedi...";

// The change counter of the recordset's current row; 0 when the table has none.
std::int64_t ChangeCountOf(const db::Recordset& rs);

enum class RowSaveResult {
    Saved,             // written; changeCount is the row's counter now
    ChangedElsewhere,  // the row changed since it was loaded: nothing written
    Missing,           // the row is gone: nothing written
    // This screen's earlier save of the row, told as not known, was stored, and the row stands
    // as it left it: nothing written now (the rest of that save was stored with it);
    // changeCount is the row's counter now.
    SavedBefore,
};

struct RowSave {
    RowSaveResult result = RowSaveResult::Saved;
    std::int64_t changeCount = 0;
    // Written now: the caller's transaction goes on and commits.
    bool Saved() const { return result == RowSaveResult::Saved; }
    // Stored, now or by the earlier save: the screen goes on as after a save.
    bool Stored() const {
        return result == RowSaveResult::Saved || result == RowSaveResult::SavedBefore;
    }
};

// Writes back the row a screen loaded with the change counter `loaded`: `write` sets the fields
// of the row (in edit mode), and one UPDATE statement writes them only while the stored counter is
// still `loaded`. Nothing is written when the row changed since or is gone, nor when the change
// since is the screen's own earlier save on this connection that went unanswered and was stored
// (SavedBefore). It runs in a
// transaction (a save point of the caller's transaction when one is open; the caller then commits
// only a save that succeeded). A failing write throws db::DbError and leaves the row as it was.
//
// `row` is the recordset the screen loaded, standing on the row; `select` is the query of the
// one row, run within the save.
RowSave SaveLoadedRow(const db::Database& db, db::Recordset& row, std::int64_t loaded,
                      const std::function<void(db::Recordset&)>& write);
RowSave SaveLoadedRow(const db::Database& db, std::string_view select, std::int64_t loaded,
                      const std::function<void(db::Recordset&)>& write);

}  // namespace kavorin::program
