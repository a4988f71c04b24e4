/*
 * Keeps the users of `tbluser` and their Argon2id password hashes through libsodium. libsodium is
 * loaded and set up once, the first time a password is hashed or checked, and any failure to load
 * it or run it becomes a PasswordError that is logged. Sign-in, password change and user saves
 * look up rows by name and check or make hashes with VerifyPassword and HashPassword. SaveUser
 * runs in one transaction and undoes itself when no active holder of the user-settings right would
 * remain.
 */
#include "program/UserStore.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/LazyLibrary.h"
#include "platform/Log.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextUtil.h"
#include "program/RowChanges.h"

namespace kavorin::program {

namespace {

// The functions of libsodium the store calls, from the library opened the first time a password
// is checked or set (LazyLibrary.h), which is also when libsodium is set up.
struct SodiumApi {
    // Pointers taken from the loaded library, with their types taken from libsodium's own
    // declarations so that the calls are checked against them.
    decltype(&crypto_pwhash_str) pwhash_str;
    decltype(&crypto_pwhash_str_verify) pwhash_str_verify;
};

// Failure numbers of the password's work, as the system's failures of the same kind.
constexpr int kProcedureFailed = 5;
constexpr int kOutOfMemory = 7;
constexpr int kLibraryFailed = 48;

// A failure of the password's hash or check itself: its Turkish words, with what the system said
// written to the log behind them.
[[noreturn]] void FailPassword(int number, const std::string& told, std::string_view said) {
    // The log gets both the Turkish words and the system's text, but the thrown error carries only
    // the Turkish words and the number.
    platform::WriteLog(told, said);
    throw PasswordError(number, told);
}

const SodiumApi& Sodium() {
    // A function-local static is set up once, even with several threads. If the lambda throws, the
    // static stays unset and the next call tries to load the library again.
    static const SodiumApi api = [] {
        try {
            const platform::LazyLibrary lib(KAVORIN_LIBSODIUM);
            if (lib.Function<decltype(sodium_init)>("sodium_init")() < 0)
                FailPassword(kLibraryFailed, "Şifreleme kitaplığı (libsodium) başlatılamadı.",
                             "sodium_init");
            return SodiumApi{
                lib.Function<decltype(crypto_pwhash_str)>("crypto_pwhash_str"),
                lib.Function<decltype(crypto_pwhash_str_verify)>("crypto_pwhash_str_verify")};
        } catch (const PasswordError&) {
            throw;
        } catch (const PlatformError& e) {
            // A PlatformError from loading the library or finding a function is turned into a
            // PasswordError with the same number, and a full stop is added to its words.
            FailPassword(e.Number(), e.Description() + ".", e.Description());
        }
    }();
    return api;
}

// A hash or check that the system stopped (`error`, its errno): not a wrong password.
[[noreturn]] void FailPasswordWork(int error) {
    // An errno of 0 gives no system text, so the log gets only the Turkish words.
    const std::string said = error != 0 ? std::strerror(error) : std::string();
    // Only ENOMEM is told as lack of memory; any other errno, 0 included, is told as a failure of
    // the library.
    if (error == ENOMEM)
        FailPassword(kOutOfMemory, "Şifrenin işlenmesi için bilgisayarın belleği yetmedi.", said);
    FailPassword(kProcedureFailed, "Şifreleme kitaplığı şifreyi işleyemedi.", said);
}

std::string UserQuery(std::string_view name) {
    return "SELECT * FROM tbluser WHERE usradsoy='" + db::SqlText(name) + "';";
}

std::string_view Trimmed(std::string_view text) {
    // Only the space character is trimmed; tabs and other blanks stay. Example: "  ALİ " gives
    // "ALİ", and all spaces give an empty view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool GrantsRight(std::string_view rights, int n) {
    // n counts from 1. Example: right 21 reads rights[20], and a rights string shorter than n
    // grants nothing.
    return static_cast<std::size_t>(n) <= rights.size() &&
           rights[static_cast<std::size_t>(n) - 1] == '1';
}

// Whether some active user holds the right of the user settings.
bool UserManagerRemains(const db::Database& db) {
    // Runs inside SaveUser's transaction, so it sees the row that was just written but not yet
    // committed.
    for (db::Recordset rs = db.OpenRecordset("SELECT * FROM tbluser WHERE usraktif <> 0;");
         !rs.Eof(); rs.MoveNext())
        if (GrantsRight(rs.Text("usryetki"), kUserSettingsRight)) return true;
    return false;
}

// Adds an active user's row on the recordset.
void AddActiveUser(db::Recordset& rs, std::string_view name, const std::string& hash,
                   std::string_view rights) {
    rs.AddNew();
    rs.Set("usradsoy", std::string(name));
    rs.Set("usrsifre", hash);
    rs.Set("usryetki", std::string(rights));
    rs.Set("usraktif", true);
    rs.Update();
}

}  // namespace

std::string StoredUserName(std::string_view typed) {
    return forms::text::UpperTurkish(Trimmed(typed));
}

std::string ManagerRights() {
    std::string rights(kRightsLength, '0');
    // Sets characters 1 to 59 (indexes 0 to 58). Character 60 then gets role "1" (manager), so
    // with length 80 the first 60 characters are "1" and the last 20 are "0".
    for (std::size_t i = 0; i + 1 < kRoleCharacter; ++i) rights[i] = '1';
    rights[kRoleCharacter - 1] = '1';
    return rights;
}

std::string PasswordFailureText(std::string_view headline, const PasswordError& failure) {
    // forms::ErrorText formats the failure's number and description, which go on the line after
    // the screen's own headline.
    return std::string(headline) + "\n" + forms::ErrorText(failure.Number(), failure.Description());
}

std::string HashPassword(std::string_view password) {
    // crypto_pwhash_STRBYTES is the largest hash string libsodium writes, including its
    // terminating NUL.
    char out[crypto_pwhash_STRBYTES];
    const SodiumApi& sodium = Sodium();
    // errno is cleared first so that a failure reports its own errno, not one left over from an
    // earlier call.
    errno = 0;
    if (sodium.pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        FailPasswordWork(errno);
    // crypto_pwhash_str NUL-terminates the buffer, so the std::string is built up to that NUL.
    return out;
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    // The library is set up before the length checks, so a library that cannot load throws even
    // for an empty stored hash.
    const SodiumApi& sodium = Sodium();
    // An empty text, or one too long to be a libsodium hash string, is taken as no hash and so
    // never matches.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string h(hash);  // NUL-terminated copy
    if (sodium.pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0) return true;
    // libsodium tells a password that does not match and a check that could not run (the memory
    // the hash works in could not be had) alike: a hash of the password made now, which fails
    // for the same cause, tells them apart.
    HashPassword(password);
    // Reached only when the new hash succeeded, so the check ran and the password simply does not
    // match.
    return false;
}

SignInUsers ReadSignInUsers(const db::Database& db) {
    SignInUsers users;
    // none stays true only while no row at all has been seen; inactive rows and rows with empty
    // names clear it without being listed.
    users.none = true;
    for (db::Recordset rs = db.OpenRecordset("SELECT * FROM tbluser;"); !rs.Eof(); rs.MoveNext()) {
        users.none = false;
        std::string name = rs.Text("usradsoy");
        if (rs.Bool("usraktif") && !name.empty()) users.active.push_back(std::move(name));
    }
    return users;
}

std::vector<std::string> AllUserNames(const db::Database& db) {
    std::vector<std::string> names;
    for (db::Recordset rs = db.OpenRecordset("SELECT * FROM tbluser;"); !rs.Eof(); rs.MoveNext()) {
        std::string name = rs.Text("usradsoy");
        // Rows with an empty name are skipped; inactive users are kept.
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

std::optional<SignedInUser> CheckSignIn(const db::Database& db, std::string_view name,
                                        std::string_view password) {
    // The name is matched as given, without StoredUserName, and only active users can sign in.
    db::Recordset rs = db.OpenRecordset("SELECT * FROM tbluser WHERE usradsoy='" +
                                        db::SqlText(name) + "' AND usraktif <> 0;");
    if (rs.Eof()) return std::nullopt;
    if (!VerifyPassword(rs.Value("usrsifre").StoredText(), password)) return std::nullopt;
    // The returned name is the stored one, not the text that was typed.
    return SignedInUser{rs.Text("usradsoy"), rs.Text("usryetki")};
}

void CreateUser(const db::Database& db, std::string_view name, std::string_view password,
                std::string_view rights) {
    // The hash is made before any database access, so a PasswordError leaves the table untouched.
    const std::string hash = HashPassword(password);
    db::Recordset rs =
        db.OpenRecordset("SELECT * FROM tbluser WHERE usradsoy='" + db::SqlText(name) + "';");
    // The name query's recordset is used only to add the row; a row of that name that already
    // exists is not checked here.
    AddActiveUser(rs, name, hash, rights);
}

bool CreateFirstManager(const db::Database& db, std::string_view name, std::string_view password,
                        std::string_view rights) {
    // The slow hash runs before the transaction begins, so the transaction does not stay open
    // while it works.
    const std::string hash = HashPassword(password);
    db::Transaction tx(db);
    db::Recordset rs = db.OpenRecordset("SELECT * FROM tbluser;");
    // Any row, active or not, refuses the first manager; returning before Commit commits nothing.
    if (!rs.Eof()) return false;
    AddActiveUser(rs, name, hash, rights);
    tx.Commit();
    return true;
}

bool ChangePassword(const db::Database& db, std::string_view name, std::string_view oldPassword,
                    std::string_view newPassword) {
    db::Recordset rs = db.OpenRecordset(UserQuery(Trimmed(name)));
    if (rs.Eof()) return false;
    const std::string hash = rs.Value("usrsifre").StoredText();
    // The trimmed old password is checked first, then the text as typed, so a password stored with
    // spaces at either end still matches.
    if (!VerifyPassword(hash, Trimmed(oldPassword)) && !VerifyPassword(hash, oldPassword))
        return false;
    // The new password is stored trimmed, so a later change finds it through the trimmed check.
    const std::string newHash = HashPassword(Trimmed(newPassword));
    rs.Edit();
    rs.Set("usrsifre", newHash);
    rs.Update();
    return true;
}

std::optional<UserAccount> ReadUser(const db::Database& db, std::string_view name) {
    db::Recordset rs = db.OpenRecordset(UserQuery(name));
    if (rs.Eof()) return std::nullopt;
    return UserAccount{rs.Text("usradsoy"), rs.Text("usryetki"), rs.Bool("usraktif"),
                       ChangeCountOf(rs)};
}

UserSaveResult SaveUser(const db::Database& db, std::string_view originalName,
                        const UserAccount& account, std::string_view newPassword) {
    const bool adding = originalName.empty();
    if (adding && newPassword.empty()) return UserSaveResult::PasswordNeeded;
    // An empty new password keeps the stored hash, because write then leaves usrsifre alone.
    const std::string hash = newPassword.empty() ? std::string() : HashPassword(newPassword);
    const auto write = [&](db::Recordset& rs) {
        rs.Set("usradsoy", account.name);
        rs.Set("usryetki", account.rights);
        rs.Set("usraktif", account.active);
        if (!hash.empty()) rs.Set("usrsifre", hash);
    };
    db::Transaction tx(db);
    // An add looks up the new name to find a clash; a change looks up the original name to find
    // the row to edit.
    db::Recordset rs = db.OpenRecordset(UserQuery(adding ? account.name : originalName));
    if (adding) {
        if (!rs.Eof()) return UserSaveResult::NameTaken;
        rs.AddNew();
        write(rs);
        rs.Update();
    } else {
        if (rs.Eof()) return UserSaveResult::NotFound;
        // Names are unique: the new name may belong to this user only.
        const db::Recordset same = db.OpenRecordset(UserQuery(account.name));
        // A row found under the new name is a clash only when its stored name differs from the
        // edited row's, so keeping one's own name passes.
        if (!same.Eof() && same.Text("usradsoy") != rs.Text("usradsoy"))
            return UserSaveResult::NameTaken;
        // SaveLoadedRow writes only while the row's change count still equals account.changeCount.
        // Each of its results other than Saved returns before Commit, so nothing is committed.
        switch (SaveLoadedRow(db, rs, account.changeCount, write).result) {
            case RowSaveResult::ChangedElsewhere:
                return UserSaveResult::ChangedElsewhere;
            case RowSaveResult::Missing:
                return UserSaveResult::NotFound;
            case RowSaveResult::SavedBefore:
                return UserSaveResult::SavedBefore;
            case RowSaveResult::Saved:
                break;
        }
    }
    // Example: making the only active holder of right 21 inactive leaves no such user, so the save
    // returns NoUserManager and, without Commit, is rolled back.
    if (!UserManagerRemains(db)) return UserSaveResult::NoUserManager;  // rolled back
    tx.Commit();
    return UserSaveResult::Saved;
}

}  // namespace kavorin::program
