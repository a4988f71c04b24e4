/*
 * Reads and writes rows of the settings table tblgeneltan by key, and builds the keys and the flag
 * test its options use.
 */
#include "program/Settings.h"

#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace kavorin::program {

// Option numbers start at 1: for flags "0110", option 2 is on, option 5 lies beyond the end and is
// off, and 0 or below is off.
bool OptionIsOn(std::string_view flags, int n) {
    return n >= 1 && static_cast<std::size_t>(n) <= flags.size() &&
           flags[static_cast<std::size_t>(n) - 1] == '1';
}

std::string SettingQuery(std::string_view key) {
    // The key goes through SqlText before it is placed between quotes.
    return "SELECT * FROM tblgeneltan WHERE genkod='" + db::SqlText(key) + "';";
}

std::string FamilyKey(std::string_view prefix, int i) {
    return std::string(prefix) + std::to_string(i);
}

std::string NumberedKey(int base, int i) {
    return std::to_string(base + i);
}

std::string ReadSetting(const db::Database& db, std::string_view key) {
    db::Recordset rs = db.OpenRecordset(SettingQuery(key));
    if (rs.Eof()) return {};
    return rs.Text("gentan");
}

void SaveSetting(const db::Database& db, std::string_view genkod, std::string_view value) {
    db::Recordset rs = db.OpenRecordset(SettingQuery(genkod));
    if (rs.Eof()) {
        rs.AddNew();
        rs.Set("genkod", std::string(genkod));
    } else {
        rs.Edit();
    }
    rs.Set("gentan", std::string(common::TrimBlanks(value)));
    rs.Update();
}

}  // namespace kavorin::program
