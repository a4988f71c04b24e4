#include "platform/db/PgDump.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"

extern char** environ;

namespace kavorin::db {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How often the wait looks at pg_dump and its file.
constexpr auto kLookEvery = std::chrono::milliseconds(100);

// Why pg_dump made no backup: it could not be started (`spawned`, the system's code), or it
// ended with `status`. pg_dump wrote its own words on the program's standard error (its log).
std::string DumpFailure(const PgConnectionFile& file, int spawned, int status) {
    if (spawned == ENOENT)
        return "bu bilgisayarda pg_dump programı yok. PostgreSQL istemci programlarını kurun "
               "(Debian'da postgresql-client paketi).";
    if (spawned != 0)
        return "pg_dump başlatılamadı (sistemin hata kodu " + std::to_string(spawned) + ").";
    if (!WIFEXITED(status)) return "pg_dump yarıda kesildi.";
    try {
        ConnectToServer(file.conninfo);
    } catch (const DbError& e) {
        return "pg_dump sunucuya bağlanamadı. " + e.Description();
    }
    return "pg_dump yedeği alamadı (çıkış kodu " + std::to_string(WEXITSTATUS(status)) +
           "): tablolar başka bir işin kilidinde " + std::to_string(kDumpLockWait.count()) +
           " saniyeden uzun kaldı ya da pg_dump başka bir nedenle durdu; nedenini programın "
           "günlüğüne (hata çıktısına) yazdı.";
}

std::uintmax_t SizeOf(const fs::path& target) {
    std::error_code ec;
    const auto size = fs::file_size(target, ec);
    return ec ? 0 : size;
}

// Waits for pg_dump (`pid`) to end, as a statement's answer is waited for: while its backup
// grows, or, after kQuietBeforeAsking without growth, while the server answers a new connection.
// Its exit status; nothing when the server was given up (pg_dump is stopped then, and `gaveUp`
// says why).
std::optional<int> AwaitDump(pid_t pid, const PgConnectionFile& file, const fs::path& target,
                             std::string& gaveUp) {
    auto heard = Clock::now();
    std::uintmax_t size = 0;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return -1;
        std::this_thread::sleep_for(kLookEvery);
        if (const auto now = SizeOf(target); now != size) {
            size = now;
            heard = Clock::now();
        }
        if (Clock::now() - heard < kQuietBeforeAsking) continue;
        if (ServerAnswers(file.conninfo, kAskLimit)) {
            heard = Clock::now();
            continue;
        }
        gaveUp = SilentServerText(
                     std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - heard)) +
                 "; pg_dump durduruldu.";
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
}

}  // namespace

PgDumpCall PgDumpArguments(const PgConnectionFile& file, const fs::path& target) {
    PgDumpCall call;
    // Never a password prompt, which nobody would see: a password that is missing makes pg_dump
    // fail at once, and the failure's probe of the server says so (DumpFailure).
    call.args = {"--format=custom", "--no-password", "--schema=" + file.schema,
                 "--file=" + target.string(),
                 "--lock-wait-timeout=" + std::to_string(kDumpLockWait.count()) + "s"};
    char* error = nullptr;
    PQconninfoOption* options = Pq().PQconninfoParse(file.conninfo.c_str(), &error);
    Pq().PQfreemem(error);
    if (!options) {
        // Not a text libpq reads: pg_dump refuses it too, and says why.
        call.args.push_back("--dbname=" + file.conninfo);
        return call;
    }
    // pg_dump gives up on a server or a network that does not answer as the program's
    // connections do; a connect_timeout of 0 (without end) waits as long as none does.
    std::string conninfo(kWatchSettings);
    bool timed = false;
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        const std::string_view key = o->keyword;
        if (key == "password") {
            call.password = o->val;
            continue;
        }
        if (key == "connect_timeout" && std::atoi(o->val) <= 0) continue;
        timed = timed || key == "connect_timeout";
        AppendConnSetting(conninfo, o->keyword, o->val);
    }
    Pq().PQconninfoFree(options);
    if (!timed)
        AppendConnSetting(conninfo, "connect_timeout", std::to_string(kDefaultConnectTimeout));
    call.args.push_back("--dbname=" + conninfo);
    return call;
}

void DumpSchema(const PgConnectionFile& file, const fs::path& target) {
    const PgDumpCall call = PgDumpArguments(file, target);
    std::vector<std::string> args = call.args;
    args.insert(args.begin(), "pg_dump");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The password reaches pg_dump in its environment, never on its command line (which any
    // user of the computer can read in the list of processes).
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 11) != "PGPASSWORD=") env.emplace_back(*e);
    if (call.password) env.push_back("PGPASSWORD=" + *call.password);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "pg_dump", nullptr, nullptr, argv.data(), envp.data());
    std::string gaveUp;
    std::optional<int> status = -1;
    if (spawned == 0) status = AwaitDump(pid, file, target, gaveUp);
    if (spawned == 0 && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return;
    // A copy that is not whole is no backup: its file goes, and the reason is told.
    std::error_code ec;
    fs::remove(target, ec);
    const std::string why = status ? DumpFailure(file, spawned, *status) : gaveUp;
    throw DbError(DbErrorCode::BackupFailed,
                  "Veri tabanının yedeği alınamadı: " + why + " Yarım kalan yedek dosyası (" +
                      target.filename().string() + ") silindi; sunucudaki veriye dokunulmadı.");
}

}  // namespace kavorin::db
