#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <array>

#include "platform/Log.h"

namespace kavorin::db {

namespace {

// The words of one kind of failure: its cause, then what came of it and what to do (starting
// with the mark that ends the cause). `{file}` stands for the data file's name.
struct Words {
    std::string_view cause;
    std::string_view rest;
};

constexpr Words kBusy{"Veri tabanı şu anda başka bir işlem tarafından kullanılıyor",
                      ". Birkaç saniye bekleyip işlemi yeniden deneyin."};
// The program's write lock of a server held by another workstation past the lock time-out: most
// often its save, which may be a long one (a dealer payment spread over many records), told
// first; else one of a workstation lost inside its save, which the server ends within its bound
// (PgConnect.h, kSaveSilenceLimit, and the server's TCP probes that scripts/server-setup.sh sets).
constexpr Words kOtherWriter{
    "Başka bir bilgisayar şu anda kayıt yapıyor",
    "; bu işlem yapılmadı. O bilgisayarın kaydı bitince yeniden deneyin; çok kayda dağılan bir "
    "ödeme gibi uzun bir kayıt bir dakikadan uzun sürebilir. Kayıt sırasında kapanan, donan ya "
    "da ağdan kopan bir bilgisayar varsa sunucu onun yarım kalan kaydını en çok bir dakika "
    "içinde geri alır; ardından kayıt yapılabilir."};
constexpr Words kRefused{
    "Veri tabanı değişikliği kabul etmedi: kayıt tablonun bir kuralına uymuyor (aynı anahtar "
    "ikinci kez, boş bırakılamayan bir alan ya da olmayan bir kayda bağlantı)",
    "; değişiklik yazılmadı."};
constexpr Words kBadValue{
    "Bir değer sütununun türüne uymuyor (olmayan bir tarih, çok büyük bir sayı ya da sayı yerine "
    "metin)",
    "; değişiklik yazılmadı."};
constexpr Words kCutShort{"İşlem, süre sınırını aştığı ya da durdurulduğu için yarıda kesildi",
                          "; işlem yapılmadı. Yeniden deneyin; sürerse sunucuyu denetleyin."};
constexpr Words kGeneral{"Veri tabanı işlemi yapamadı",
                         "; veri tabanının iletisi programın günlüğüne (hata çıktısına) yazıldı."};
constexpr Words kLost{kLostCause, "; son işlem yapılmadı."};

// The file engine's failures, by its primary result code.
struct FileFailure {
    int code;
    Words words;
};

constexpr std::array kFileFailures{
    FileFailure{SQLITE_BUSY, kBusy},
    FileFailure{SQLITE_LOCKED, kBusy},
    FileFailure{
        SQLITE_FULL,
        {"Diskte yer kalmadı", "; kayıt yapılamadı. Diskte yer açıp işlemi yeniden deneyin."}},
    FileFailure{SQLITE_READONLY,
                {"{file} dosyasına yazılamıyor: dosya ya da Data klasörü salt okunur",
                 ". Yazma izni verip programı yeniden başlatın."}},
    FileFailure{SQLITE_IOERR,
                {"{file} dosyası okunurken ya da yazılırken disk hatası oluştu",
                 ". Diski ve bağlantısını denetleyip işlemi yeniden deneyin."}},
    FileFailure{SQLITE_CANTOPEN,
                {"{file} dosyası açılamadı",
                 ". Dosyanın Data klasöründe olduğunu ve klasöre erişim izni olduğunu "
                 "denetleyin."}},
    FileFailure{SQLITE_CORRUPT,
                {"{file} dosyası hasarlı",
                 ". Programı kapatın; Yedekler klasöründeki son yedeği Data klasörüne kopyalayın "
                 "ya da destek isteyin."}},
    FileFailure{SQLITE_NOTADB,
                {"{file} dosyası hasarlı",
                 ". Programı kapatın; Yedekler klasöründeki son yedeği Data klasörüne kopyalayın "
                 "ya da destek isteyin."}},
    FileFailure{SQLITE_CONSTRAINT, kRefused},
    FileFailure{SQLITE_MISMATCH, kBadValue},
    FileFailure{SQLITE_INTERRUPT, kCutShort},
};

// The server's failures, by SQLSTATE: a whole code, or the class it begins with. The first that
// fits is taken; `number` is the file engine's code of the same kind.
struct ServerFailureRow {
    std::string_view state;
    int number;
    Words words;
};

constexpr std::array kServerFailures{
    ServerFailureRow{"23505", 2067, kRefused},  // unique: SQLITE_CONSTRAINT_UNIQUE
    ServerFailureRow{"23502", 1299, kRefused},  // not null: SQLITE_CONSTRAINT_NOTNULL
    ServerFailureRow{"23503", 787, kRefused},   // foreign key: SQLITE_CONSTRAINT_FOREIGNKEY
    ServerFailureRow{"23514", 275, kRefused},   // check: SQLITE_CONSTRAINT_CHECK
    ServerFailureRow{"23", SQLITE_CONSTRAINT, kRefused},
    ServerFailureRow{"55P03", SQLITE_BUSY, kBusy},           // lock not available (lock_timeout)
    ServerFailureRow{"40P01", SQLITE_BUSY, kBusy},           // deadlock
    ServerFailureRow{"40001", SQLITE_BUSY, kBusy},           // serialization failure
    ServerFailureRow{"57014", SQLITE_INTERRUPT, kCutShort},  // statement time-out, cancelled
    ServerFailureRow{"25006",
                     SQLITE_READONLY,  // read-only transaction or server
                     {"Sunucu yazmaya izin vermiyor: bu kullanıcının oturumları salt okunur ya "
                      "da sunucu yalnızca okunabilen bir yedek sunucu",
                      "; işlem yapılmadı. sunucu.conf'taki kullanıcıyı ve sunucuyu denetleyin."}},
    ServerFailureRow{"42501",
                     SQLITE_AUTH,
                     {"Sunucu bu kullanıcıya bu veri üzerinde izin vermiyor",
                      "; işlem yapılmadı. Sunucudaki kullanıcı izinlerini denetleyin."}},
    ServerFailureRow{"53100",
                     SQLITE_FULL,
                     {"Sunucunun diskinde yer kalmadı",
                      "; işlem yapılmadı. Sunucuda yer açıp işlemi yeniden deneyin."}},
    ServerFailureRow{"53",
                     SQLITE_ERROR,  // out of memory, too many connections
                     {"Sunucunun kaynakları (belleği ya da bağlantı sayısı) yetmedi",
                      "; işlem yapılmadı. Biraz sonra yeniden deneyin."}},
    ServerFailureRow{"22", SQLITE_MISMATCH, kBadValue},  // data exception
    // A table, column, function or schema the statement names is not there.
    ServerFailureRow{"42P01",
                     SQLITE_ERROR,
                     {"Veri tabanında programın beklediği bir tablo yok: veri tabanı bu "
                      "programın sürümüne getirilmemiş ya da bağlantı başka bir veri tabanını "
                      "gösteriyor",
                      "; işlem yapılmadı."}},
    ServerFailureRow{"42703",
                     SQLITE_ERROR,
                     {"Veri tabanında programın beklediği bir sütun yok: veri tabanı bu "
                      "programın sürümüne getirilmemiş ya da bağlantı başka bir veri tabanını "
                      "gösteriyor",
                      "; işlem yapılmadı."}},
    ServerFailureRow{"08", static_cast<int>(DbErrorCode::ConnectionLost), kLost},
    ServerFailureRow{"57P", static_cast<int>(DbErrorCode::ConnectionLost), kLost},  // shut down
    // The session ended by the server after its transaction stood silent too long.
    ServerFailureRow{"25P03", static_cast<int>(DbErrorCode::ConnectionLost), kLost},
    ServerFailureRow{
        "58",
        SQLITE_IOERR,  // the server's system: a disk error
        {"Sunucuda disk hatası oluştu", "; işlem yapılmadı. Sunucunun yöneticisine haber verin."}},
    ServerFailureRow{"XX001",
                     SQLITE_CORRUPT,  // data corrupted
                     {"Sunucudaki veri hasarlı",
                      ". Programı kapatın ve sunucunun yöneticisinden ya da destekten yardım "
                      "isteyin."}},
    ServerFailureRow{"XX002",
                     SQLITE_CORRUPT,  // index corrupted
                     {"Sunucudaki bir dizin hasarlı",
                      ". Programı kapatın ve sunucunun yöneticisinden ya da destekten yardım "
                      "isteyin."}},
};

const ServerFailureRow* ServerRow(std::string_view state) {
    if (state.empty()) return nullptr;
    for (const ServerFailureRow& r : kServerFailures)
        if (state.substr(0, r.state.size()) == r.state) return &r;
    return nullptr;
}

const Words& FileWords(int code) {
    for (const FileFailure& f : kFileFailures)
        if (f.code == (code & 0xFF)) return f.words;
    return kGeneral;
}

std::string Filled(std::string_view text, std::string_view fileName) {
    std::string out(text);
    const std::string name = fileName.empty() ? "Veri tabanı" : std::string(fileName);
    if (const auto at = out.find("{file}"); at != std::string::npos) out.replace(at, 6, name);
    return out;
}

// The failure told in `words`, with what the engine said written to the log (behind what a list
// tells of its rest, for `listRest`).
DbError Told(int number, const Words& words, std::string_view engineText, std::string_view fileName,
             bool listRest = false) {
    std::string cause = Filled(words.cause, fileName);
    std::string text = cause + std::string(words.rest);
    LogEngineText(listRest ? std::string(kListCutHead) + cause + "." : text, engineText);
    return DbError(number, std::move(text), std::move(cause) + ".");
}

}  // namespace

bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int code) {
    return (code & 0xFF) == SQLITE_BUSY;
}

std::string EngineErrorText(int code, std::string_view, std::string_view fileName) {
    const Words& words = FileWords(code);
    return Filled(words.cause, fileName) + std::string(words.rest);
}

DbError EngineFailure(int code, std::string_view engineText, std::string_view fileName) {
    return Told(code, FileWords(code), engineText, fileName);
}

int ServerFailureNumber(std::string_view sqlstate) {
    const ServerFailureRow* row = ServerRow(sqlstate);
    return row ? row->number : SQLITE_ERROR;
}

DbError ServerFailure(std::string_view sqlstate, std::string_view serverText, bool listRest) {
    const ServerFailureRow* row = ServerRow(sqlstate);
    const Words words =
        row ? row->words
            : Words{"Veri tabanı sunucusu işlemi yapamadı",
                    "; sunucunun iletisi programın günlüğüne (hata çıktısına) yazıldı."};
    const std::string said = sqlstate.empty()
                                 ? std::string(serverText)
                                 : std::string(sqlstate) + ": " + std::string(serverText);
    return Told(row ? row->number : SQLITE_ERROR, words, said, {}, listRest);
}

DbError WriteLockBusy(std::string_view serverText) {
    return Told(SQLITE_BUSY, kOtherWriter, serverText, {});
}

DbError LostConnection() {
    return DbError(static_cast<int>(DbErrorCode::ConnectionLost), std::string(kLostText),
                   std::string(kLostCause) + ".");
}

DbError OutcomeUnknown() {
    return DbError(static_cast<int>(DbErrorCode::OutcomeUnknown), std::string(kOutcomeUnknownText),
                   std::string(kLostCause) + ".");
}

void LogEngineText(std::string_view told, std::string_view engineText) {
    platform::WriteLog(told, engineText);
}

}  // namespace kavorin::db
