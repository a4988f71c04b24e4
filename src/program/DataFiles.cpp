#include "program/DataFiles.h"

#include <filesystem>
#include <functional>
#include <span>
#include <system_error>

#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "program/MainDatabase.h"

namespace kavorin::program {
namespace {

constexpr const char* kTitle = "Veri Tabanı Sürümü";

std::optional<DataFileProblem> Upgrade(const std::function<db::Database()>& open,
                                       const std::string& path,
                                       std::span<const db::SchemaStep> steps,
                                       const std::string& backupDir,
                                       db::UpgradeProgress* progress) {
    try {
        db::UpgradeSchema(open(), steps, backupDir, progress);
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

std::optional<DataFileProblem> UpgradeDataFiles(const forms::App& app,
                                                db::UpgradeProgress* progress) {
    const auto& g = app.Globals();
    const std::string backups = common::Trimmed(g.gBackupsDir);
    if (auto problem = Upgrade([&] { return OpenMainDb(app); }, MainDbPath(app),
                               db::MainFileSteps(), backups, progress))
        return problem;
    const std::string sms = common::Trimmed(g.gSmsDbPath);
    std::error_code ec;
    if (!sms.empty() && std::filesystem::is_regular_file(sms, ec))
        return Upgrade([&] { return OpenSmsDb(app); }, sms, db::SmsFileSteps(), backups, progress);
    return std::nullopt;
}

}  // namespace kavorin::program
