#include "program/ServerMove.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PgEngine.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/ServerLoad.h"
#include "platform/files/SafeCopy.h"
#include "program/DataFiles.h"
#include "program/ServerConnection.h"

namespace kavorin::program {
namespace {

#include "PgSchemaSql.inc"

namespace fs = std::filesystem;

using Settings = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kUsage =
    "Kullanım: kavorin --sunucuya-tasi host=SUNUCU dbname=VERITABANI user=KULLANICI "
    "[port=5432 sslmode=... passfile=...]\n"
    "Programın Data klasöründeki veri dosyalarını bu sunucuya taşır ve Data/sunucu.conf "
    "dosyasını yazar. Parola komut satırında verilmez: kullanıcının ~/.pgpass dosyasında "
    "(ya da passfile= ile verilen dosyada) durur.";

// A failure that ends the move, in words.
struct Refusal {
    std::string text;
};

// The progress of bringing the files to the program's version, a line for each step and each
// quarter of it.
class UpgradeLines final : public db::UpgradeProgress {
  public:
    explicit UpgradeLines(std::ostream& out) : out_(out) {}
    void Report(std::string_view what, double done) override {
        const int quarter = static_cast<int>(std::floor(done * 4));
        if (what == what_ && quarter == quarter_) return;
        what_ = what;
        quarter_ = quarter;
        out_ << "  " << what << " (%" << static_cast<int>(done * 100) << ")\n" << std::flush;
    }

  private:
    std::ostream& out_;
    std::string what_;
    int quarter_ = -1;
};

Settings ParseSettings(std::span<const std::string> args) {
    Settings settings;
    for (const std::string& a : args) {
        const auto eq = a.find('=');
        if (eq == std::string::npos || eq == 0)
            throw Refusal{"Anlaşılmayan bağlantı ayarı: " + a + "\n" + std::string(kUsage)};
        settings.emplace_back(a.substr(0, eq), a.substr(eq + 1));
    }
    if (settings.empty()) throw Refusal{std::string(kUsage)};
    // A workstation gives up on a server that does not answer after this long, rather than
    // waiting without end.
    const bool timed = std::any_of(settings.begin(), settings.end(),
                                   [](const auto& s) { return s.first == "connect_timeout"; });
    if (!timed)
        settings.emplace_back("connect_timeout", std::to_string(db::kDefaultConnectTimeout));
    return settings;
}

// The connection the settings give, as the program will read it from Data/sunucu.conf: the
// settings are written to a file of a folder of their own and read back, held to the file's
// rules before anything is done.
ServerConnection ConnectionOf(const Settings& settings) {
    std::string pattern = (fs::temp_directory_path() / "kavorin-sunucu-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw Refusal{"Geçici klasör açılamadı: " + std::generic_category().message(errno)};
    const fs::path folder = pattern;
    std::optional<ServerConnection> server;
    try {
        WriteServerConnection(folder, settings);
        server = ReadServerConnection(folder);
    } catch (...) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        throw;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!server) throw Refusal{std::string(kUsage)};
    return *server;
}

fs::path MovedName(const fs::path& file) {
    return file.string() + std::string(kMovedSuffix);
}

// The data is on the server, but the folder could not be switched onto it: what is left to do.
struct MovedNotSwitched {
    std::string text;
};

void Move(const fs::path& programDir, std::span<const std::string> args, std::ostream& out,
          db::StatementWatch* watch) {
    const Settings settings = ParseSettings(args);
    const fs::path data = programDir / "Data";
    const fs::path mainDb = data / "PRODATA.mdb";
    const fs::path smsDb = data / "SMSDATA.MDB";
    const fs::path serverFile = data / kServerFileName;
    std::error_code ec;
    if (fs::exists(serverFile, ec))
        throw Refusal{serverFile.string() +
                      " dosyası var: bu program klasörü zaten bir sunucuya bağlı."};
    if (!fs::is_regular_file(mainDb, ec))
        throw Refusal{fs::exists(MovedName(mainDb), ec)
                          ? "Veriler zaten sunucuya taşınmış (" + MovedName(mainDb).string() + ")."
                          : "Taşınacak veri dosyası bulunamadı: " + mainDb.string()};
    const bool hasSms = fs::is_regular_file(smsDb, ec);
    for (const fs::path& f : {mainDb, smsDb})
        if (fs::exists(MovedName(f), ec))
            throw Refusal{MovedName(f).string() +
                          " dosyası var: daha önce taşınmış bir dosyanın üzerine yazılmaz."};
    const ServerConnection server = ConnectionOf(settings);

    // 1. The files at the program's version, each copied into Yedekler before its first step.
    out << "Veri dosyaları programın sürümüne getiriliyor...\n" << std::flush;
    const fs::path backups = programDir / "Yedekler";
    if (!fs::exists(backups, ec)) files::CreateGroupFolder(backups);
    UpgradeLines progress(out);
    if (const auto problem = UpgradeDataFiles(
            DataFilePaths{mainDb.string(), hasSms ? smsDb.string() : "", backups.string()},
            &progress))
        throw Refusal{problem->title + ": " + problem->text};

    // 2. The files held: a program that starts meanwhile is refused.
    struct DataFile {
        fs::path path;
        std::string_view schema;
        std::string_view setUp;
        std::span<const db::SchemaStep> steps;
    };
    std::vector<DataFile> dataFiles = {
        {mainDb, kMainSchema, kPgSql_prodata, db::PostgresSteps(db::MainFileSteps())}};
    if (hasSms)
        dataFiles.push_back(
            {smsDb, kSmsSchema, kPgSql_smsdata, db::PostgresSteps(db::SmsFileSteps())});
    std::vector<db::Database> held;
    std::vector<db::LoadFile> files;
    for (const DataFile& f : dataFiles) {
        held.emplace_back(f.path);
        db::HoldAlone(held.back());
        // The write-ahead log brought into the file at once, while nothing else is under way:
        // the file then holds all of its data by itself, to be renamed at the end.
        db::EndWriteAheadLog(held.back());
        files.push_back({held.back(), std::string(f.schema), f.setUp, f.steps});
    }
    // Without an SMS file the server still gets its (empty) schema, as a new program folder has
    // both files.
    if (!hasSms)
        files.push_back({db::Database(), std::string(kSmsSchema), kPgSql_smsdata,
                         db::PostgresSteps(db::SmsFileSteps())});
    out << "Dosyalar kilitlendi; sunucuya bağlanılıyor...\n" << std::flush;

    // 3. Checked, copied and compared in one transaction of the server.
    db::ServerLoad load(
        server.conninfo, kPgSql_common, std::move(files),
        [&out](std::string_view line) { out << "  " << line << "\n"
                                            << std::flush; }, watch);
    out << "Değerler sunucunun sütun türlerine göre denetleniyor...\n" << std::flush;
    load.Check();
    out << "Satırlar anahtarlarıyla sunucuya kopyalanıyor...\n" << std::flush;
    load.Copy();
    out << "İki yandaki satır sayıları ve toplamlar karşılaştırılıyor...\n" << std::flush;
    load.Compare();

    // 4. The commit moves the data; the folder changes only after it, in as few steps as can be:
    //    Data/sunucu.conf, written beforehand under its new name, put in place (from then on the
    //    program opens the server), then the files renamed so that nobody writes into them
    //    again. Killed before the commit, the folder is as it was; after it, at worst the files
    //    keep their names beside Data/sunucu.conf, which the program then opens.
    ServerFileDraft draft(data, settings);
    load.Commit();
    try {
        draft.PutInPlace();
    } catch (const db::DbError& e) {
        std::string lines;
        for (const auto& [key, value] : settings) lines += "\n  " + key + "=" + value;
        throw MovedNotSwitched{"Veriler sunucuya taşındı, ancak " + e.Description() +
                               "\nProgram bu klasörde hâlâ veri dosyalarını açar: hiçbir "
                               "programı açmadan önce " +
                               serverFile.string() + " dosyasını şu satırlarla yazın" + lines +
                               "\nve veri dosyalarının adının sonuna " + std::string(kMovedSuffix) +
                               " ekleyin."};
    }
    for (const DataFile& f : dataFiles) {
        std::error_code renamed;
        fs::rename(f.path, MovedName(f.path), renamed);
        if (renamed)
            out << f.path.string() << " dosyasının adı değiştirilemedi (" << renamed.message()
                << "): kimse ona yazmasın diye adını elle " << MovedName(f.path).string()
                << " yapın.\n";
    }
    load.ReadyForReading();
    out << "Veriler sunucuya taşındı. Data klasöründeki dosyalar " << kMovedSuffix
        << " adıyla saklandı; program bundan sonra " << serverFile.string()
        << " dosyasındaki sunucuyu açar.\n"
        << std::flush;
}

// What a move that did not end leaves: the server as it was, and the data files where they stand
// now (in the Data folder, or moved by an earlier run).
std::string NotMovedText(const fs::path& programDir) {
    std::error_code ec;
    return std::string("Taşıma yapılmadı: sunucuda hiçbir şey değişmedi") +
           (fs::is_regular_file(programDir / "Data" / "PRODATA.mdb", ec)
                ? ", veri dosyaları Data klasöründe yerinde duruyor."
                : ", Data klasörüne dokunulmadı.");
}

}  // namespace

int MoveToServer(const fs::path& programDir, std::span<const std::string> settings,
                 std::ostream& out, std::ostream& err, db::StatementWatch* watch) {
    try {
        Move(programDir, settings, out, watch);
        return 0;
    } catch (const Refusal& r) {
        err << r.text << "\n";
    } catch (const MovedNotSwitched& m) {
        err << m.text << "\n";
        return 1;
    } catch (const db::DbError& e) {
        err << e.Description() << "\n";
        // Whether the server holds the data is not known: the words say what to look at.
        if (e.Number() == static_cast<int>(db::DbErrorCode::OutcomeUnknown)) return 1;
    } catch (const std::exception& e) {
        err << "Taşıma yapılamadı: " << e.what() << "\n";
    }
    err << NotMovedText(programDir) << "\n";
    return 1;
}

}  // namespace kavorin::program
