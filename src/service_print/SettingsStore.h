#pragma once
// The two key families of this folder in `tblgeneltan`: the service-form settings "101" to
// "140" and the label layout "SBE_1" to "SBE_60". Each family is read row by row and saved as one
// transaction, so a failed save writes nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::db {
class Database;
}
namespace kavorin::forms {
class Form;
}

namespace kavorin::service_print {

// Key of element i: "100 + i" of the service form, "SBE_" and i of the label.
std::string FormSettingKey(int i);
std::string LabelSettingKey(int i);

// The values of elements 1 to count (index 0 is element 1); a missing row or Null reads "".
// Throws db::DbError when a key cannot be read.
std::vector<std::string> ReadSettings(const db::Database& db, int count,
                                      const std::function<std::string(int)>& keyOf);

// Saves values[0] as element 1 and so on, each exactly as given: the first row of the key is
// edited, a missing one added. One transaction: throws db::DbError, and nothing is written, when
// the database refuses a row.
void SaveSettings(const db::Database& db, const std::vector<std::string>& values,
                  const std::function<std::string(int)>& keyOf);

// Where a settings screen took the values it shows.
enum class SettingsShown {
    FromProgram,  // the program's copy, read when the main screen loaded
    FromData,     // read by the screen itself
};

// What a settings screen that shows the program's copy of the settings tells, with the read's
// failure, when that copy could not be read: the main screen told the failure when it read them,
// and this repeats it.
inline constexpr std::string_view kSettingsNotReadText =
    "Ayarlar veri tabanından okunamadığı için bu ekran açılmadı. Veri tabanına "
    "ulaşılabildiğinde programı yeniden başlatın.";

// The load of a settings screen that shows the program's copy of the settings: when that copy
// could not be read, kSettingsNotReadText is told and the screen closes. True when the screen
// may show and save them.
bool ShowProgramSettings(forms::Form& screen);

// The save of a settings screen: the family saved in the main database, its end told once on
// the screen (a failure titled "KAYDETME HATASI"); true when it was written. Values shown from
// the program's copy are not written when that copy could not be read (the screen then showed
// nothing read): that is told instead.
bool SaveSettingsOf(forms::Form& screen, const std::vector<std::string>& values,
                    const std::function<std::string(int)>& keyOf,
                    SettingsShown shown = SettingsShown::FromProgram);

}  // namespace kavorin::service_print
