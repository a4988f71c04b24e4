#pragma once
// The two data files at start: each brought to the program's schema before anything reads it.

#include <optional>
#include <string>

namespace kavorin::forms {
class App;
}
namespace kavorin::db {
class UpgradeProgress;
}

namespace kavorin::program {

// Why the data files cannot be used, as a message box shows it.
struct DataFileProblem {
    std::string text;
    std::string title;
};

// Brings Data/PRODATA.mdb and (when it exists) Data/SMSDATA.MDB up to the program's schema on the
// program's connections (MainDatabase.h), each
// copied into the backups folder before its first step. Nothing when both are ready; else what
// went wrong (a file newer than the program, a step that failed) for the start-up to show before
// it ends the program. `progress` hears of the work on a file that is older (of nothing when both
// are ready).
std::optional<DataFileProblem> UpgradeDataFiles(const forms::App& app,
                                                db::UpgradeProgress* progress = nullptr);

}  // namespace kavorin::program
