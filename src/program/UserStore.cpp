#include "program/UserStore.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace kavorin::program {

namespace {

void EnsureSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::vector<std::string> UserNames(const db::Database& db, std::string_view sql) {
    std::vector<std::string> names;
    try {
        for (db::Recordset rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
            std::string name = rs.Text("usradsoy");
            if (!name.empty()) names.push_back(std::move(name));
        }
    } catch (const db::DbError&) {
    }
    return names;
}

}  // namespace

std::string ManagerRights() {
    std::string rights(kRightsLength, '0');
    for (std::size_t i = 0; i + 1 < kRoleCharacter; ++i) rights[i] = '1';
    rights[kRoleCharacter - 1] = '1';
    return rights;
}

std::string HashPassword(std::string_view password) {
    EnsureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash failed");
    return out;
}

bool VerifyPassword(std::string_view hash, std::string_view password) {
    EnsureSodium();
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string h(hash);  // NUL-terminated copy
    return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

std::vector<std::string> ActiveUserNames(const db::Database& db) {
    return UserNames(db, "SELECT * FROM tbluser WHERE usraktif <> 0;");
}

std::vector<std::string> AllUserNames(const db::Database& db) {
    return UserNames(db, "SELECT * FROM tbluser;");
}

std::optional<SignedInUser> CheckSignIn(const db::Database& db, std::string_view name,
                                        std::string_view password) {
    try {
        db::Recordset rs = db.OpenRecordset("SELECT * FROM tbluser WHERE usradsoy='" +
                                            db::SqlText(name) + "' AND usraktif <> 0;");
        if (rs.Eof()) return std::nullopt;
        if (!VerifyPassword(rs.Value("usrsifre").StoredText(), password)) return std::nullopt;
        return SignedInUser{rs.Text("usradsoy"), rs.Text("usryetki")};
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

void CreateUser(const db::Database& db, std::string_view name, std::string_view password,
                std::string_view rights) {
    const std::string hash = HashPassword(password);
    db::Recordset rs =
        db.OpenRecordset("SELECT * FROM tbluser WHERE usradsoy='" + db::SqlText(name) + "';");
    rs.AddNew();
    rs.Set("usradsoy", std::string(name));
    rs.Set("usrsifre", hash);
    rs.Set("usryetki", std::string(rights));
    rs.Set("usraktif", true);
    rs.Update();
}

}  // namespace kavorin::program
