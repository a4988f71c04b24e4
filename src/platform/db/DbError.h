#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kavorin::db {

// The error numbers the layer raises itself. Errors of the database engine carry the engine's
// extended result code instead.
enum class DbErrorCode : int {
    UpdateWithoutEdit = 3020,  // Update without AddNew or Edit
    NoCurrentRecord = 3021,    // the recordset stands on no row (or a deleted one)
    NotUpdatable = 3027,       // the query is not a plain single-table SELECT
    FieldNotFound = 3265,      // no field of that name or position
    ConversionError = 3421,    // a value does not fit the field (for example a bad date)
    NotOpen = 3420,            // the database is not open
    SyntaxError = 3075,        // the SQL text cannot be translated
    UnknownFormat = 3343,      // a data file made by a newer version of the program
    ConnectionLost = 3151,     // the database server cannot be reached (or the connection broke)
    OutcomeUnknown = 3152,     // the connection broke while a COMMIT was answered: saved or not
    BackupFailed = 3051,       // the copy of the data before a schema step could not be made
};

// A failure of the database layer: a number and a description, as a failure message shows
// them ("Hata No" ..., "Açıklama : " ...).
class DbError : public std::runtime_error {
  public:
    DbError(int number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}
    DbError(DbErrorCode code, std::string description)
        : DbError(static_cast<int>(code), std::move(description)) {}

    int Number() const { return number_; }
    const std::string& Description() const { return description_; }

  private:
    int number_;
    std::string description_;
};

// What a save is told when the connection to the server broke while its COMMIT was being
// answered: the server may have written it or not, and the words keep the user from entering it
// again before looking.
inline constexpr std::string_view kOutcomeUnknownText =
    "Veri tabanı sunucusuyla bağlantı kayıt sırasında koptu; kaydın yapılıp yapılmadığı "
    "bilinmiyor. Aynı bilgileri yeniden kaydetmeden önce kaydın yapılıp yapılmadığını listeden "
    "ya da kaydı yeniden açarak denetleyin.";

// The description of an engine failure (`code`, the engine's extended result code): for those a
// user can meet (busy or locked, a full disk, a read-only file, a disk error, a damaged file)
// short Turkish words that say what to do, naming the data file; the engine's own text for the
// rest. The code itself stays the failure's number.
std::string EngineErrorText(int code, std::string_view engineText, std::string_view fileName);

// The engine's code says the file is damaged (or is no database at all).
bool IsDamage(int code);
// The engine's code says another program held the data longer than the busy time-out (a
// server's lock time-out gives the same code).
bool IsBusy(int code);

}  // namespace kavorin::db
