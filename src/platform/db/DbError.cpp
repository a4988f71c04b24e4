#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <array>

namespace kavorin::db {

namespace {

// What a user is told of the engine failures a workshop meets, by the engine's primary code.
// `{file}` stands for the data file's name.
struct EngineFailure {
    int code;
    std::string_view text;
};

constexpr std::array kEngineFailures{
    EngineFailure{SQLITE_BUSY,
                  "Veri tabanı şu anda başka bir işlem tarafından kullanılıyor. Birkaç saniye "
                  "bekleyip işlemi yeniden deneyin."},
    EngineFailure{SQLITE_LOCKED,
                  "Veri tabanı şu anda başka bir işlem tarafından kullanılıyor. Birkaç saniye "
                  "bekleyip işlemi yeniden deneyin."},
    EngineFailure{SQLITE_FULL,
                  "Diskte yer kalmadı; kayıt yapılamadı. Diskte yer açıp işlemi yeniden "
                  "deneyin."},
    EngineFailure{SQLITE_READONLY,
                  "{file} dosyasına yazılamıyor: dosya ya da Data klasörü salt okunur. Yazma "
                  "izni verip programı yeniden başlatın."},
    EngineFailure{SQLITE_IOERR,
                  "{file} dosyası okunurken ya da yazılırken disk hatası oluştu. Diski ve "
                  "bağlantısını denetleyip işlemi yeniden deneyin."},
    EngineFailure{SQLITE_CANTOPEN,
                  "{file} dosyası açılamadı. Dosyanın Data klasöründe olduğunu ve klasöre "
                  "erişim izni olduğunu denetleyin."},
    EngineFailure{SQLITE_CORRUPT,
                  "{file} dosyası hasarlı. Programı kapatın; Yedekler klasöründeki son yedeği "
                  "Data klasörüne kopyalayın ya da destek isteyin."},
    EngineFailure{SQLITE_NOTADB,
                  "{file} dosyası hasarlı. Programı kapatın; Yedekler klasöründeki son yedeği "
                  "Data klasörüne kopyalayın ya da destek isteyin."},
};

}  // namespace

bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int code) {
    return (code & 0xFF) == SQLITE_BUSY;
}

std::string EngineErrorText(int code, std::string_view engineText, std::string_view fileName) {
    const int primary = code & 0xFF;
    for (const EngineFailure& f : kEngineFailures) {
        if (f.code != primary) continue;
        std::string text(f.text);
        const std::string name = fileName.empty() ? "Veri tabanı" : std::string(fileName);
        if (const auto at = text.find("{file}"); at != std::string::npos) text.replace(at, 6, name);
        return text;
    }
    return std::string(engineText);
}

}  // namespace kavorin::db
