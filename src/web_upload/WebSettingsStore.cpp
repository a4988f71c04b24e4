/*
 * Reads and writes the twenty web settings between the program-wide WebSettings and the main
 * database's settings table, one key per index from base 600 on. Loading fills a copy and replaces
 * the program values only after all twenty reads; saving writes all twenty inside one transaction.
 */
#include "web_upload/WebSettingsStore.h"

#include "common/Numbers.h"
#include "platform/db/Transaction.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::web_upload {

double LeadingNumber(std::string_view text) {
    return common::Val(text);
}

void LoadWebSettings(forms::App& app) {
    auto read = program::Values(app).WebSettings;
    const auto db = program::OpenMainDb(app);
    for (int i = 1; i <= kWebSettingCount; ++i) {
        read[i] = program::ReadSetting(db, program::NumberedKey(kWebSettingBase, i));
    }
    // Only a whole read replaces what the program holds.
    program::Values(app).WebSettings = read;
}

void SaveWebSettings(forms::App& app) {
    const auto& web = program::Values(app).WebSettings;
    const auto db = program::OpenMainDb(app);
    db::Transaction tx(db);
    for (int i = 1; i <= kWebSettingCount; ++i) {
        program::SaveSetting(db, program::NumberedKey(kWebSettingBase, i), web[i]);
    }
    // Reached only when every SaveSetting returned, so a throw part way leaves the transaction
    // uncommitted.
    tx.Commit();
}

}  // namespace kavorin::web_upload
