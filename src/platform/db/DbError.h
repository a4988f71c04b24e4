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
// them ("Hata No" ..., "Açıklama : " ...). An engine's failure also keeps its cause alone, without
// what came of it and what to do, for a message that says those itself (a list cut short).
class DbError : public std::runtime_error {
  public:
    DbError(int number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}
    DbError(DbErrorCode code, std::string description)
        : DbError(static_cast<int>(code), std::move(description)) {}
    DbError(int number, std::string description, std::string cause)
        : DbError(number, std::move(description)) {
        cause_ = std::move(cause);
    }

    int Number() const { return number_; }
    const std::string& Description() const { return description_; }
    // Why it failed, as a sentence of its own; the whole description when nothing apart is kept.
    const std::string& Cause() const { return cause_.empty() ? description_ : cause_; }

  private:
    int number_;
    std::string description_;
    std::string cause_;
};

// What a save is told when the connection to the server broke while its COMMIT was being
// answered: the server may have written it or not, and the words keep the user from entering it
// again before looking.
inline constexpr std::string_view kOutcomeUnknownText =
    "Veri tabanı sunucusuyla bağlantı kayıt sırasında koptu; kaydın yapılıp yapılmadığı "
    "bilinmiyor. Aynı bilgileri yeniden kaydetmeden önce kaydın yapılıp yapılmadığını listeden "
    "ya da kaydı yeniden açarak denetleyin.";

// What a user is told of an engine's failure, in Turkish whatever the engine said: chosen from
// the file engine's result code (`code`, its extended result code) or the server's SQLSTATE (its
// class where no whole code is known), with a general sentence where none fits. A failure a user
// can meet (busy or locked, a full disk, a read-only file or session, a disk error, a damaged
// file, a refused value, a statement cut short, a missing table) is told with what to do, naming
// the data file where it is one. What the engine said goes to the program's log alone
// (LogEngineText), behind the words the user was told.
std::string EngineErrorText(int code, std::string_view engineText, std::string_view fileName);
DbError EngineFailure(int code, std::string_view engineText, std::string_view fileName);
// A failure of the rest of a list (`listRest`: past the rows the list already shows) is logged as
// what the list tells (kListCutHead and the cause), not as an action that was not done.
DbError ServerFailure(std::string_view sqlstate, std::string_view serverText,
                      bool listRest = false);
// A server's write lock of the program (PgEngine's Begin) that another workstation held past the
// lock time-out: told as another computer's save, with the bound within which the server frees
// the lock of one lost inside its save. Busy, as the file's locked data is.
DbError WriteLockBusy(std::string_view serverText);
// The number a server's failure keeps: the file engine's code of the same kind, so that a
// failure reads alike on both engines (a busy one is 5, a refused unique value 2067).
int ServerFailureNumber(std::string_view sqlstate);

// How a list whose rest could not be read begins to tell it (it keeps the rows it read, and
// says why with the failure's cause).
inline constexpr std::string_view kListCutHead = "Liste okunurken yarıda kesildi. ";

// What the user is told of a lost connection: nothing of the action was done (LostConnection),
// or, lost while its COMMIT was answered, whether it was saved is not known (OutcomeUnknown,
// kOutcomeUnknownText). Both keep kLostCause as their cause.
inline constexpr std::string_view kLostCause = "Veri tabanı sunucusuyla bağlantı koptu";
inline constexpr std::string_view kLostText =
    "Veri tabanı sunucusuyla bağlantı koptu; son işlem yapılmadı.";
DbError LostConnection();
DbError OutcomeUnknown();

// Writes what an engine, libpq or the server said, behind the Turkish text a user was told, into
// the program's log (its standard error), with the time.
void LogEngineText(std::string_view told, std::string_view engineText);

// The engine's code says the file is damaged (or is no database at all).
bool IsDamage(int code);
// The engine's code says another program held the data longer than the busy time-out (a
// server's lock time-out gives the same code).
bool IsBusy(int code);

}  // namespace kavorin::db
