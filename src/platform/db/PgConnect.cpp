#include "platform/db/PgConnect.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>

#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgEngine.h"
#include "platform/db/ServerReach.h"

namespace kavorin::db {
namespace {

using Clock = std::chrono::steady_clock;

struct ServerReason {
    std::string_view state;  // the server's SQLSTATE
    std::string_view text;
};

// The server's refusals, by SQLSTATE.
constexpr std::array<ServerReason, 7> kServerReasons = {{
    {"28P01",
     "Sunucu kullanıcı adını ya da parolayı kabul etmedi: parola dosyasındaki parola bu "
     "kullanıcının parolası değil ya da sunucuda bu adla bir kullanıcı yok."},
    {"28000",
     "Sunucu bu kullanıcıyla ya da bu bilgisayardan bağlanmaya izin vermiyor: kullanıcı adını ve "
     "sunucunun izin verdiği ağı (pg_hba.conf) denetleyin."},
    {"3D000", "Sunucuda bu adla bir veri tabanı yok: sunucu.conf'taki dbname ayarını denetleyin."},
    {"42501", "Bu kullanıcının veri tabanına bağlanma izni yok."},
    {"53300", "Sunucu dolu: bağlantı sayısının sınırında. Biraz sonra yeniden deneyin."},
    {"57P03", "Sunucu şu an açılıyor ya da kapanıyor. Biraz sonra yeniden deneyin."},
    {"08P01", "Sunucuyla konuşulamadı: bu adreste bir veri tabanı sunucusu yok gibi."},
}};

struct FailureReason {
    ConnectFailure kind;
    std::string_view text;
};

// The failures the server gives no code for.
constexpr std::array<FailureReason, 9> kFailureReasons = {{
    {ConnectFailure::NoPassword,
     "Sunucu parola istiyor, ama parola bulunamadı: parola dosyası (~/.pgpass ya da passfile= ile "
     "verilen dosya) yok, bu sunucu için satır içermiyor ya da başkaları da okuyabildiği için "
     "kullanılmadı (izni 600 olmalı)."},
    {ConnectFailure::TimedOut,
     "Sunucu zamanında yanıt vermedi: sunucu bilgisayarı kapalı ya da ağa bağlı değil, ya da "
     "sunucu yanıt veremiyor."},
    {ConnectFailure::UnknownName,
     "Sunucunun adı bulunamadı: sunucu.conf'taki host ayarını denetleyin."},
    {ConnectFailure::Refused,
     "Sunucuya ulaşılamadı: sunucu bilgisayarında veri tabanı sunucusu çalışmıyor ya da bu "
     "adreste bağlantı kabul etmiyor."},
    {ConnectFailure::NoServerHere,
     "Sunucuya ulaşılamadı: bu bilgisayarda veri tabanı sunucusu çalışmıyor."},
    {ConnectFailure::Unreachable,
     "Sunucuya ağ üzerinden ulaşılamıyor: ağ bağlantısını denetleyin."},
    {ConnectFailure::NotAServer,
     "Sunucuyla konuşulamadı: bu adreste bir veri tabanı sunucusu yok gibi."},
    {ConnectFailure::Ssl,
     "Sunucuyla güvenli bağlantı (SSL) kurulamadı: sertifika ayarlarını denetleyin."},
    {ConnectFailure::Other,
     "Bağlantı kurulamadı; nedeni programın günlüğüne (hata çıktısına) yazıldı."},
}};

// Where the connection tried: the server, its port, the database and the user.
std::string Where(PGconn* conn) {
    auto text = [](const char* s) { return s ? std::string(s) : std::string(); };
    return PlaceText(text(Pq().PQhost(conn)), text(Pq().PQport(conn)), text(Pq().PQdb(conn)),
                     text(Pq().PQuser(conn)));
}

// A setting of the connection as libpq reads it (its default where the text has none).
std::optional<std::string> Setting(PGconn* conn, std::string_view key) {
    std::optional<std::string> value;
    PQconninfoOption* options = Pq().PQconninfo(conn);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (key == o->keyword && o->val) value = o->val;
    Pq().PQconninfoFree(options);
    return value;
}

// How long the connection waits, in seconds (libpq waits at least 2). A connect_timeout of 0,
// which libpq reads as waiting without end, waits as long as none does.
int ConnectTimeout(PGconn* conn) {
    const std::optional<std::string> set = Setting(conn, "connect_timeout");
    if (!set || set->empty()) return kDefaultConnectTimeout;
    const int seconds = std::atoi(set->c_str());
    return seconds <= 0 ? kDefaultConnectTimeout : std::max(seconds, 2);
}

// The settings ask for a secure connection or none at all.
bool SslRequired(PGconn* conn) {
    const std::string mode = Setting(conn, "sslmode").value_or("prefer");
    return mode == "require" || mode == "verify-ca" || mode == "verify-full";
}

// The stages of a connection before its socket reached the server.
bool Reached(ConnStatusType stage) {
    return stage != CONNECTION_BAD && stage != CONNECTION_NEEDED && stage != CONNECTION_STARTED;
}

void ReceiveNotice(void* arg, const PGresult* notice) {
    const char* severity = Pq().PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    const std::string_view s = severity ? severity : "";
    if (s != "FATAL" && s != "PANIC") return;
    *static_cast<bool*>(arg) = true;
    LogServerText("Sunucu bağlantıyı kapattı", Trimmed(Pq().PQresultErrorMessage(notice)));
}

}  // namespace

std::string PlaceText(std::string host, std::string_view port, std::string_view dbname,
                      std::string_view user) {
    if (host.empty() || host.front() == '/') host = "bu bilgisayar";
    std::string where = "sunucu " + host;
    if (!port.empty()) where += ":" + std::string(port);
    if (!dbname.empty()) where += ", veri tabanı " + std::string(dbname);
    if (!user.empty()) where += ", kullanıcı " + std::string(user);
    return where;
}

std::string WithWatch(const std::string& conninfo) {
    return std::string(kWatchSettings) + " " + conninfo;
}

bool ServerAnswers(const std::string& conninfo, std::chrono::milliseconds limit) {
    const PgConn owned(Pq().PQconnectStart(WithWatch(conninfo).c_str()));
    PGconn* const conn = owned.get();
    if (!conn) return false;
    Pq().PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    const auto deadline = Clock::now() + limit;
    PostgresPollingStatusType st =
        Pq().PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED) {
        pollfd p{Pq().PQsocket(conn),
                 static_cast<short>(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready == 0) return false;
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) st = Pq().PQconnectPoll(conn);
    }
    return st == PGRES_POLLING_OK || !SqlStateOf(Pq().PQerrorMessage(conn)).empty() ||
           Pq().PQconnectionNeedsPassword(conn);
}

std::string SilentServerText(std::chrono::seconds quiet) {
    return "Sunucu " + std::to_string(quiet.count()) +
           " saniyedir yanıt vermiyor ve yeni bir bağlantıya da yanıt vermedi";
}

namespace {

// Waits on `conn` while `waiting` says that it waits for the server (for its answer, or for room
// for what it sends), the socket polled for `events` and whatever comes read. A server that says
// nothing for kQuietBeforeAsking is asked whether it still answers (ServerAnswers): one that does
// is waited for again, one that does not is given up: the connection is shut (what waited then
// fails as on a lost connection) and `gaveUp` says why.
template <typename Waiting>
void WatchWhile(PGconn* conn, const std::string& conninfo, std::string& gaveUp, short events,
                Waiting&& waiting) {
    auto heard = Clock::now();
    while (Pq().PQstatus(conn) == CONNECTION_OK && waiting()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            heard + kQuietBeforeAsking - Clock::now());
        pollfd p{Pq().PQsocket(conn), events, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 0) {
            // The server's word, or the connection's end, which libpq reads as such; or room
            // for more of what is sent.
            if ((ready < 0 || (p.revents & ~POLLOUT)) && !Pq().PQconsumeInput(conn)) return;
            heard = Clock::now();
            continue;
        }
        if (ServerAnswers(conninfo, kAskLimit)) {
            heard = Clock::now();
            continue;
        }
        gaveUp = SilentServerText(
                     std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - heard)) +
                 "; bağlantı kapatıldı";
        ::shutdown(Pq().PQsocket(conn), SHUT_RDWR);
        Pq().PQconsumeInput(conn);  // reads the end the shut connection now gives
        return;
    }
}

// Waits until a result of what was sent can be taken without waiting, or the connection broke.
void WaitReady(PGconn* conn, const std::string& conninfo, std::string& gaveUp) {
    WatchWhile(conn, conninfo, gaveUp, POLLIN, [conn] { return Pq().PQisBusy(conn) != 0; });
}

}  // namespace

bool AwaitSent(PGconn* conn, const std::string& conninfo, std::string& gaveUp) {
    int flushed = 0;
    WatchWhile(conn, conninfo, gaveUp, POLLIN | POLLOUT,
               [&] { return (flushed = Pq().PQflush(conn)) == 1; });
    return flushed == 0 && Pq().PQstatus(conn) == CONNECTION_OK;
}

PGresult* AwaitResult(PGconn* conn, const std::string& conninfo, std::string& gaveUp) {
    PGresult* last = nullptr;
    for (;;) {
        WaitReady(conn, conninfo, gaveUp);
        PGresult* r = Pq().PQgetResult(conn);
        if (!r) break;
        Pq().PQclear(last);
        last = r;
        const ExecStatusType st = Pq().PQresultStatus(r);
        if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH ||
            Pq().PQstatus(conn) == CONNECTION_BAD)
            break;
    }
    return last;
}

void CutConnection(PGconn* conn) {
    ::shutdown(Pq().PQsocket(conn), SHUT_RDWR);
    Pq().PQconsumeInput(conn);
}

void RefuseOnServer(PGconn* conn, const std::string& conninfo, std::string& gaveUp) {
    if (Pq().PQtransactionStatus(conn) != PQTRANS_INTRANS) return;
    if (!Pq().PQsendQuery(conn,
                          "DO $$BEGIN RAISE EXCEPTION 'canceling statement due to lock "
                          "timeout' USING ERRCODE = '55P03'; END$$"))
        return;
    Pq().PQclear(AwaitResult(conn, conninfo, gaveUp));
}

void PgConnClose::operator()(PGconn* conn) const noexcept {
    Pq().PQfinish(conn);
}

std::string_view SqlStateOf(std::string_view text) {
    // "SEVERITY:  CODE: message": the severity is in the server's language, the code never is.
    for (std::size_t at = text.find(":  "); at != std::string_view::npos;
         at = text.find(":  ", at + 1)) {
        const std::string_view code = text.substr(at + 3, 7);
        if (code.size() < 7 || code.substr(5) != ": ") continue;
        const bool ok = std::all_of(code.begin(), code.begin() + 5, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) ||
                   std::isupper(static_cast<unsigned char>(c));
        });
        if (ok) return code.substr(0, 5);
    }
    return {};
}

std::string ConnectFailureReason(ConnectFailure kind, std::string_view sqlstate) {
    if (kind == ConnectFailure::Server) {
        for (const ServerReason& r : kServerReasons)
            if (r.state == sqlstate) return std::string(r.text);
        return "Sunucu bağlantıyı kabul etmedi (hata kodu " + std::string(sqlstate) +
               "); sunucunun iletisi programın günlüğüne (hata çıktısına) yazıldı.";
    }
    for (const FailureReason& r : kFailureReasons)
        if (r.kind == kind) return std::string(r.text);
    return std::string(kFailureReasons.back().text);
}

PgConn ConnectToServer(const std::string& conninfo) {
    // Started without waiting, so that the wait has its time-out whatever the settings say, and
    // the stage the connection reached is known; verbose, so that a refusal of the server carries
    // its SQLSTATE.
    PgConn owned(Pq().PQconnectStart(WithWatch(conninfo).c_str()));
    PGconn* const conn = owned.get();
    if (!conn) throw DbError(DbErrorCode::ConnectionLost, "Bellek yetmedi");
    Pq().PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    const int timeout = ConnectTimeout(conn);
    const auto deadline = Clock::now() + std::chrono::seconds(timeout);
    bool timedOut = false;
    // The stage of the attempt that failed (libpq moves on to the next address of the server by
    // itself): before its socket reached the server, or after.
    ConnStatusType stage = Pq().PQstatus(conn);
    PostgresPollingStatusType st =
        stage == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED) {
        pollfd p{Pq().PQsocket(conn),
                 static_cast<short>(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready == 0) {
            timedOut = true;
            break;
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        stage = Pq().PQstatus(conn);
        st = Pq().PQconnectPoll(conn);
    }
    if (!timedOut && Pq().PQstatus(conn) == CONNECTION_OK) {
        Pq().PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
        return owned;
    }
    const std::string said = Trimmed(Pq().PQerrorMessage(conn));
    const std::string state(SqlStateOf(said));
    ConnectFailure kind = ConnectFailure::NotAServer;
    if (timedOut) {
        kind = ConnectFailure::TimedOut;
    } else if (!state.empty()) {
        kind = ConnectFailure::Server;
    } else if (Pq().PQconnectionNeedsPassword(conn)) {
        kind = ConnectFailure::NoPassword;
    } else if (!Reached(stage)) {
        // Why the address did not take the connection, as the system tells it: tried once more.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const char* host = Pq().PQhost(conn);
        const char* port = Pq().PQport(conn);
        kind = ReachFailure(
            host ? host : "", port && *port ? port : "5432",
            std::clamp(left, std::chrono::milliseconds(2000), std::chrono::milliseconds(5000)));
        // Refused then, answering now: a server that has just started, say.
        if (kind == ConnectFailure::NotAServer) kind = ConnectFailure::Other;
    } else if (stage == CONNECTION_SSL_STARTUP && SslRequired(conn)) {
        kind = ConnectFailure::Ssl;
    }
    const std::string told = "Veri tabanı sunucusuna bağlanılamadı (" + Where(conn) + "). " +
                             ConnectFailureReason(kind, state);
    LogServerText(told, said);
    throw DbError(DbErrorCode::ConnectionLost, told);
}

void ReceiveNotices(PGconn* conn, bool* ended) {
    Pq().PQsetNoticeReceiver(conn, &ReceiveNotice, ended);
}

bool StillOpen(PGconn* conn, const bool& ended) {
    if (ended || Pq().PQstatus(conn) != CONNECTION_OK) return false;
    // Whatever came while nothing was asked is read and parsed: the server's last word arrives as
    // a notice, the connection's end after it (a few rounds at most: an idle connection gets
    // nothing else but a notice or a report of a changed setting).
    for (int round = 0; round < 4; ++round) {
        pollfd p{Pq().PQsocket(conn), POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&p, 1, 0);
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0) return true;
        if (!Pq().PQconsumeInput(conn)) return false;
        Pq().PQisBusy(conn);
        if (ended || Pq().PQstatus(conn) != CONNECTION_OK) return false;
    }
    return true;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace kavorin::db
