#include "program/DataFiles.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/Globals.h"

namespace kavorin::program {
namespace {

constexpr const char* kTitle = "Veri Tabanı Sürümü";

std::optional<DataFileProblem> Upgrade(const std::string& path,
                                       std::span<const db::SchemaStep> steps,
                                       const std::string& backupDir) {
    try {
        db::UpgradeSchema(db::Database(path), steps, backupDir);
        return std::nullopt;
    } catch (const db::DbError& e) {
        if (e.Number() == static_cast<int>(db::DbErrorCode::UnknownFormat))
            return DataFileProblem{e.Description(), kTitle};
        return DataFileProblem{std::filesystem::path(path).filename().string() +
                                   " dosyası bu programın sürümüne getirilemedi.\n"
                                   "Hata No  : " +
                                   std::to_string(e.Number()) + "\nAçıklama : " + e.Description() +
                                   "\n",
                               kTitle};
    }
}

}  // namespace

std::optional<DataFileProblem> UpgradeDataFiles(const forms::ProgramGlobals& g) {
    const std::string backups = common::Trimmed(g.gBackupsDir);
    if (auto problem = Upgrade(common::Trimmed(g.gMainDbPath), db::MainFileSteps(), backups))
        return problem;
    const std::string sms = common::Trimmed(g.gSmsDbPath);
    std::error_code ec;
    if (!sms.empty() && std::filesystem::is_regular_file(sms, ec))
        return Upgrade(sms, db::SmsFileSteps(), backups);
    return std::nullopt;
}

}  // namespace kavorin::program
