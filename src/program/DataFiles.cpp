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
#include "platform/db/PgEngine.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "program/MainDatabase.h"
#include "program/ServerConnection.h"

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

// Brings one file (`what`: "PRODATA.mdb dosyası", "Sunucudaki prodata şeması") to the program's
// schema.
std::optional<DataFileProblem> Upgrade(const std::function<db::Database()>& open,
                                       const std::string& what,
                                       std::span<const db::SchemaStep> steps,
                                       const std::string& backupDir,
                                       db::UpgradeProgress* progress) {
    try {
        db::UpgradeSchema(open(), steps, backupDir, progress);
        return std::nullopt;
    } catch (const db::DbError& e) {
        if (e.Number() == static_cast<int>(db::DbErrorCode::UnknownFormat))
            return DataFileProblem{e.Description(), kVersionTitle, forms::vbCritical};
        return DataFileProblem{
            what + " bu programın sürümüne getirilemedi." + CodeLines(e.Number(), e.Description()),
            kVersionTitle, forms::vbCritical};
    }
}

// What the start-up tells of a schema of the server that a look found unusable. The server's
// own failures (unreachable, a password refused, no such database or schema) say it in words.
std::optional<DataFileProblem> JudgeServer(const db::FileCheck& check, std::string_view schema,
                                           int last) {
    const std::string name = "Sunucudaki " + std::string(schema);
    switch (check.state) {
        case db::FileState::Ours:
            return std::nullopt;
        case db::FileState::Newer:
            return DataFileProblem{
                name + " verisi bu programdan daha yeni bir sürümle kullanılmış (şema sürümü " +
                    std::to_string(check.version) + ", bu programınki " + std::to_string(last) +
                    "). Veriye dokunulmadı; programın yeni sürümünü kurun.",
                kVersionTitle, forms::vbCritical};
        case db::FileState::Foreign:
            return ConnectionProblem(name +
                                     " şeması bu programın verisi değil. Veriye dokunulmadı; "
                                     "sunucu.conf dosyasının doğru veri tabanını gösterdiğini "
                                     "denetleyin ya da destek isteyin.");
        default:
            if (check.code == static_cast<int>(db::DbErrorCode::ConnectionLost) ||
                check.code == static_cast<int>(db::DbErrorCode::NotOpen))
                return ConnectionProblem(check.text);
            return ConnectionProblem(name + " şeması okunamadı." +
                                     CodeLines(check.code, check.text));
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
        if (auto problem =
                Upgrade(f.open, std::filesystem::path(f.path).filename().string() + " dosyası",
                        f.steps, backups, progress))
            return problem;
    return std::nullopt;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The two schemas of the server that Data/sunucu.conf names, looked at and brought up to date
// as the files are (a backup of each is taken with pg_dump); the folder of the file holds no data
// and is not judged.
std::optional<DataFileProblem> UpgradeServerData(const forms::App& app, ServerConnection server,
                                                 db::UpgradeProgress* progress) {
    UseServer(app, std::move(server));
    struct Schema {
        std::string_view name;
        std::string_view table;
        bool readRows;
        std::span<const db::SchemaStep> steps;
        std::function<db::Database()> open;
    };
    const Schema schemas[] = {
        {kMainSchema, "tbluser", true, db::MainFileSteps(), [&] { return OpenMainDb(app); }},
        {kSmsSchema, "tblsmsdata", false, db::SmsFileSteps(), [&] { return OpenSmsDb(app); }},
    };
    for (const Schema& s : schemas) {
        const int last = db::LastVersion(s.steps);
        const db::FileCheck check = db::CheckServerSchema(s.open, last, s.table, s.readRows);
        if (auto problem = JudgeServer(check, s.name, last)) return problem;
    }
    const std::string backups = common::Trimmed(app.Globals().gBackupsDir);
    for (const Schema& s : schemas)
        if (auto problem = Upgrade(s.open, "Sunucudaki " + std::string(s.name) + " şeması", s.steps,
                                   backups, progress))
            return problem;
    return std::nullopt;
}

std::filesystem::path DataFolder(const forms::App& app) {
    std::error_code ec;
    return std::filesystem::absolute(MainDbPath(app), ec).parent_path();
}

}  // namespace

bool HasServerFile(const forms::App& app) {
    std::error_code ec;
    return std::filesystem::exists(DataFolder(app) / kServerFileName, ec);
}

std::string ServerFilePlace(const forms::App& app) {
    try {
        const std::optional<ServerConnection> server = ReadServerConnection(DataFolder(app));
        return server ? db::ServerPlace(server->conninfo) : std::string();
    } catch (const db::DbError&) {
        return {};  // the start-up reads the file again and tells what is wrong with it
    }
}

std::optional<DataFileProblem> UpgradeDataFiles(const forms::App& app,
                                                db::UpgradeProgress* progress) {
    std::optional<ServerConnection> server;
    try {
        server = ReadServerConnection(DataFolder(app));
    } catch (const db::DbError& e) {
        return ConnectionProblem(e.Description());
    }
    if (server) return UpgradeServerData(app, std::move(*server), progress);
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
