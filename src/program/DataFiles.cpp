#include "program/DataFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>

#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FileCheck.h"
#include "platform/db/NetworkShare.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "program/MainDatabase.h"

namespace kavorin::program {
namespace {

constexpr const char* kVersionTitle = "Veri Tabanı Sürümü";
constexpr const char* kConnectionTitle = "Veri Tabanı Bağlantı Hatası";

DataFileProblem ConnectionProblem(std::string text) {
    return DataFileProblem{std::move(text), kConnectionTitle, forms::vbExclamation};
}

std::string CodeLines(int code, const std::string& text) {
    return "\nHata No  : " + std::to_string(code) + "\nAçıklama : " + text + "\n";
}

// What the start-up tells of a file that a look found unusable; nothing for a usable one.
std::optional<DataFileProblem> Judge(const db::FileCheck& check, const std::string& name,
                                     int last) {
    const std::string fromBackup =
        "Dosyaya dokunulmadı; Yedekler klasöründeki son yedeği Data "
        "klasörüne " +
        name + " adıyla kopyalayın ya da destek isteyin.";
    switch (check.state) {
        case db::FileState::Ours:
            return std::nullopt;
        case db::FileState::Empty:
            return ConnectionProblem(name + " dosyası boş (0 bayt): içinde veri yok. " +
                                     fromBackup);
        case db::FileState::Foreign:
            return ConnectionProblem(name +
                                     " dosyası bu programın veri dosyası değil. Dosyaya "
                                     "dokunulmadı; doğru dosyayı Data klasörüne kopyalayın ya da "
                                     "destek isteyin.");
        case db::FileState::Damaged:
            return ConnectionProblem(
                name + " dosyası hasarlı, okunamıyor. " + fromBackup +
                (check.code ? "\nHata No  : " + std::to_string(check.code) : std::string()));
        case db::FileState::Newer:
            return DataFileProblem{db::NewerFileText(name, check.version, last), kVersionTitle,
                                   forms::vbCritical};
        case db::FileState::ReadOnly:
            return ConnectionProblem("Data klasörüne ya da " + name +
                                     " dosyasına yazılamıyor (salt okunur). Dosyaya dokunulmadı; "
                                     "klasöre ve dosyaya yazma izni verip programı yeniden "
                                     "başlatın.");
        case db::FileState::Failed:
            return ConnectionProblem(name + " dosyası açılamadı." +
                                     CodeLines(check.code, check.text));
    }
    return std::nullopt;
}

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
            return DataFileProblem{e.Description(), kVersionTitle, forms::vbCritical};
        return DataFileProblem{std::filesystem::path(path).filename().string() +
                                   " dosyası bu programın sürümüne getirilemedi." +
                                   CodeLines(e.Number(), e.Description()),
                               kVersionTitle, forms::vbCritical};
    }
}

// The folder of the data files on a network file system: refused before any file there is
// opened, as the engine's locks do not hold across computers.
std::optional<DataFileProblem> JudgeFolder(const db::FileSystemTypeReader* reader,
                                           const std::filesystem::path& folder) {
    const auto type = reader ? reader->read(folder) : db::FileSystemType(folder);
    const auto network = type ? db::NetworkFileSystemName(*type) : std::nullopt;
    if (!network) return std::nullopt;
    return ConnectionProblem(
        "Data klasörü bir ağ paylaşımında (" + std::string(*network) + "): " + folder.string() +
        "\nVeri dosyaları ağ paylaşımında bozulabileceği için açılmadı; dosyalara dokunulmadı. "
        "Birden çok bilgisayarda program bir veri tabanı sunucusuyla kullanılır: sunucu kurulumu "
        "için README'deki \"Birden çok bilgisayar\" bölümüne bakın.");
}

// One data file: where it lies, the table that marks it as the program's, and its steps.
struct DataFile {
    std::string path;
    std::string_view table;
    bool readRows;  // the table is read whole (the users, who must be readable to sign in)
    std::span<const db::SchemaStep> steps;
    std::function<db::Database()> open;
};

// The data files of `files` (the main one first) brought to the program's schema, each looked at
// before any is written to.
std::optional<DataFileProblem> UpgradeFiles(const std::vector<DataFile>& files,
                                            const db::FileSystemTypeReader* reader,
                                            const std::string& backups,
                                            db::UpgradeProgress* progress) {
    std::error_code ec;
    // The folders of the files that hold their data (a connection file to a server may lie
    // anywhere).
    std::vector<std::filesystem::path> folders;
    for (const DataFile& f : files) {
        if (db::Database::NamesServer(f.path)) continue;
        auto folder = std::filesystem::absolute(f.path, ec).parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    for (const auto& folder : folders)
        if (auto problem = JudgeFolder(reader, folder)) return problem;
    // Every file is looked at before anything is written to any of them.
    for (const DataFile& f : files) {
        const int last = db::LastVersion(f.steps);
        const db::FileCheck check = db::CheckDataFile(f.path, last, f.table, f.readRows);
        if (auto problem = Judge(check, std::filesystem::path(f.path).filename().string(), last))
            return problem;
    }
    for (const DataFile& f : files)
        if (auto problem = Upgrade(f.open, f.path, f.steps, backups, progress)) return problem;
    return std::nullopt;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::optional<DataFileProblem> UpgradeDataFiles(const forms::App& app,
                                                db::UpgradeProgress* progress) {
    const auto& g = app.Globals();
    std::vector<DataFile> files;
    files.push_back(
        {MainDbPath(app), "tbluser", true, db::MainFileSteps(), [&] { return OpenMainDb(app); }});
    const std::string sms = common::Trimmed(g.gSmsDbPath);
    if (IsFile(sms))
        files.push_back(
            {sms, "tblsmsdata", false, db::SmsFileSteps(), [&] { return OpenSmsDb(app); }});
    return UpgradeFiles(files, app.FindService<db::FileSystemTypeReader>(),
                        common::Trimmed(g.gBackupsDir), progress);
}

std::optional<DataFileProblem> UpgradeDataFiles(const DataFilePaths& paths,
                                                db::UpgradeProgress* progress) {
    std::vector<DataFile> files;
    files.push_back({paths.mainDb, "tbluser", true, db::MainFileSteps(),
                     [&] { return db::Database(paths.mainDb); }});
    if (IsFile(paths.smsDb))
        files.push_back({paths.smsDb, "tblsmsdata", false, db::SmsFileSteps(),
                         [&] { return db::Database(paths.smsDb); }});
    return UpgradeFiles(files, nullptr, paths.backupsDir, progress);
}

}  // namespace kavorin::program
