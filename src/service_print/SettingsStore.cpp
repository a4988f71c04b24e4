/*
 * Reads and saves a family of numbered settings rows, each key made from its element number by a
 * key function, and guards the settings screens that show the program's copy of the settings.
 * ReadSettings reads one key per element. SaveSettings writes every value inside one transaction
 * that is committed only after the last row is updated. ShowProgramSettings and SaveSettingsOf
 * both look at the read failure that the program kept from its own earlier read of the settings.
 */
#include "service_print/SettingsStore.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::service_print {

std::string FormSettingKey(int i) {
    return program::NumberedKey(100, i);
}

std::string LabelSettingKey(int i) {
    return program::FamilyKey("SBE_", i);
}

std::vector<std::string> ReadSettings(const db::Database& db, int count,
                                      const std::function<std::string(int)>& keyOf) {
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    // Element numbers start at 1, so values[0] holds element 1 and the vector ends up with count
    // entries.
    for (int i = 1; i <= count; ++i) values.push_back(program::ReadSetting(db, keyOf(i)));
    return values;
}

void SaveSettings(const db::Database& db, const std::vector<std::string>& values,
                  const std::function<std::string(int)>& keyOf) {
    db::Transaction transaction(db);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Position i in values is element i + 1: values[0] goes under keyOf(1).
        const std::string key = keyOf(static_cast<int>(i) + 1);
        db::Recordset rs = db.OpenRecordset(program::SettingQuery(key));
        // Eof means the key has no row yet, so a new row is added and given its key; otherwise the
        // first row found is edited.
        if (rs.Eof()) {
            rs.AddNew();
            rs.Set("genkod", key);
        } else {
            rs.Edit();
        }
        rs.Set("gentan", values[i]);
        rs.Update();
    }
    // An exception from any row skips this Commit, so no row of the family is written.
    transaction.Commit();
}

namespace {

// The program's copy of the settings, as its read left it.
forms::LoadedRow ProgramCopy(forms::App& app) {
    forms::LoadedRow read;
    // The copy counts as read only when the program kept no failure; otherwise it carries that
    // same failure, so MayWrite can refuse the save.
    if (const auto& failure = program::Values(app).settingsReadFailure)
        read.SetReadFailed(*failure);
    else
        read.SetRead();
    return read;
}

}  // namespace

bool ShowProgramSettings(forms::Form& screen) {
    const auto& failure = program::Values(screen.app()).settingsReadFailure;
    if (!failure) return true;
    screen.MsgBox(std::string(kSettingsNotReadText) + "\n" + forms::FailureText(*failure),
                  forms::vbExclamation);
    screen.Unload();
    return false;
}

bool SaveSettingsOf(forms::Form& screen, const std::vector<std::string>& values,
                    const std::function<std::string(int)>& keyOf, SettingsShown shown) {
    // Only screens that show the program's copy are checked here; FromData screens read their own
    // values.
    if (shown == SettingsShown::FromProgram && !forms::MayWrite(screen, ProgramCopy(screen.app())))
        return false;
    const forms::SaveEnd end = forms::RunSave(
        screen,
        [&] {
            // RunSave tells the end on the screen under the given title, and Written turns that
            // end into the returned result.
            SaveSettings(program::OpenMainDb(screen.app()), values, keyOf);
            return true;
        },
        {}, "KAYDETME HATASI");
    return forms::Written(end);
}

}  // namespace kavorin::service_print
