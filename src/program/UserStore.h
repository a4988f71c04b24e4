#pragma once
// The users of table `tbluser`: names, password hashes (Argon2id), rights strings and the active
// flag. No password is kept, shown or logged in the clear.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The rights of the first manager: every right (characters 1 to 59), role manager, rest "0".
std::string ManagerRights();

// A salted Argon2id hash string of a password, and its check. Throws std::runtime_error when the
// hash cannot be made (out of memory).
std::string HashPassword(std::string_view password);
bool VerifyPassword(std::string_view hash, std::string_view password);

// Names of the users who may sign in, in the order of the table; a failing query gives none.
std::vector<std::string> ActiveUserNames(const db::Database& db);
// Names of every user.
std::vector<std::string> AllUserNames(const db::Database& db);

// The user when the name belongs to an active user and the password matches the stored hash.
std::optional<SignedInUser> CheckSignIn(const db::Database& db, std::string_view name,
                                        std::string_view password);

// Adds an active user with the hash of the password. Throws db::DbError when the row cannot be
// written (for example a name that exists).
void CreateUser(const db::Database& db, std::string_view name, std::string_view password,
                std::string_view rights);

}  // namespace kavorin::program
