#pragma once
// The users of table `tbluser`: names, password hashes (Argon2id), rights strings and the active
// flag. No password is kept, shown or logged in the clear.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformError.h"

namespace kavorin::db {
class Database;
}

namespace kavorin::program {

// Length of a rights string; character 60 holds the role ("1" manager, "2" technician, "3" both).
inline constexpr std::size_t kRightsLength = 80;
inline constexpr std::size_t kRoleCharacter = 60;

struct SignedInUser {
    std::string name;
    std::string rights;
};

// A user name as every screen stores it: without blanks at either end, in Turkish upper case.
std::string StoredUserName(std::string_view typed);

// The rights of the first manager: every right (characters 1 to 59), role manager, rest "0".
std::string ManagerRights();

// The password's hash or check could not run (the library could not be loaded or set up, the
// memory the hash works in could not be had): never a wrong password. Its number and Turkish
// words are told as a failure is ("Hata No", "Açıklama"); what the system said is in the log.
class PasswordError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

// What a screen tells of a PasswordError: its own first line (what was not done), then the
// failure's number and words.
std::string PasswordFailureText(std::string_view headline, const PasswordError& failure);
inline constexpr std::string_view kSignInNotCheckedText =
    "Şifre Denetlenemediği İçin Giriş Yapılamadı...";
inline constexpr std::string_view kPasswordNotSavedText = "Şifre Kaydedilemedi...";

// A salted Argon2id hash string of a password, and its check (false: the password does not
// match, or the stored text is no hash). Both throw PasswordError when they cannot run.
std::string HashPassword(std::string_view password);
bool VerifyPassword(std::string_view hash, std::string_view password);

// The users as the sign-in sees them: the names of those who may sign in, in the order of the
// table, and whether the table holds no user at all (active or not).
struct SignInUsers {
    std::vector<std::string> active;
    bool none = false;
};
// Throws db::DbError when the user table cannot be read.
SignInUsers ReadSignInUsers(const db::Database& db);
// Names of every user. Throws db::DbError when the user table cannot be read.
std::vector<std::string> AllUserNames(const db::Database& db);

// The user when the name belongs to an active user and the password matches the stored hash.
// Throws db::DbError when the user table cannot be read, PasswordError when the password's check
// cannot run.
std::optional<SignedInUser> CheckSignIn(const db::Database& db, std::string_view name,
                                        std::string_view password);

// Adds an active user with the hash of the password. Throws db::DbError when the row cannot be
// written (for example a name that exists).
void CreateUser(const db::Database& db, std::string_view name, std::string_view password,
                std::string_view rights);

// Adds the first manager, in one transaction that first makes sure the user table still holds no
// user at all: false (nothing written) when another user exists by then. Throws db::DbError when
// the table cannot be read or the row cannot be written.
bool CreateFirstManager(const db::Database& db, std::string_view name, std::string_view password,
                        std::string_view rights);

// Replaces a user's own password: the user is found by name (the first row of that name) and the
// password in use is checked against the stored hash, as typed or without blanks at either end;
// the new password is stored, without blanks at either end, as a new hash. False when no user of
// that name holds that password (nothing is written). Throws db::DbError when the row cannot be
// written.
bool ChangePassword(const db::Database& db, std::string_view name, std::string_view oldPassword,
                    std::string_view newPassword);

// A user as the rights screen shows and saves it; the password is never read back.
struct UserAccount {
    std::string name;
    std::string rights;  // kRightsLength characters
    bool active = false;
    // The user's change counter as it was read (RowChanges.h): a save of the user compares it.
    std::int64_t changeCount = 0;
};

// The user of that name; nullopt when there is none. Throws db::DbError when the table cannot
// be read.
std::optional<UserAccount> ReadUser(const db::Database& db, std::string_view name);

enum class UserSaveResult {
    Saved,
    NameTaken,         // another user has the new name
    NotFound,          // the user to change is gone
    PasswordNeeded,    // a new user without a password
    NoUserManager,     // no active user with the right of the user settings would remain
    ChangedElsewhere,  // the user was changed since it was read: nothing written
    SavedBefore,       // an earlier save told as not known was stored (RowChanges.h)
};

// The right that opens the user settings: the program always keeps an active user holding it.
inline constexpr int kUserSettingsRight = 21;

// Saves a user in one transaction: `originalName` empty adds a new user (a password is then
// needed), else the user of that name gets the account's name, rights and active flag, while its
// change counter is still the account's (another save of the user since refuses this one). A
// non-empty `newPassword` replaces the password by its hash. The save is undone when no active
// user with the right of the user settings would remain. Throws db::DbError when the database
// refuses a write (nothing is written then).
UserSaveResult SaveUser(const db::Database& db, std::string_view originalName,
                        const UserAccount& account, std::string_view newPassword);

}  // namespace kavorin::program
