#include "platform/db/PgConnect.h"

#include <poll.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"

namespace kavorin::db {
namespace {

struct Reason {
    std::string_view mark;  // a SQLSTATE, or words of libpq's text
    std::string_view text;
};

// The server's refusals, by SQLSTATE.
constexpr std::array<Reason, 7> kServerReasons = {{
    {"28P01",
     "Sunucu parolayı kabul etmedi: parola dosyasındaki parola bu kullanıcının parolası değil."},
    {"28000",
     "Sunucu bu kullanıcıyla ya da bu bilgisayardan bağlanmaya izin vermiyor: kullanıcı adını ve "
     "sunucunun izin verdiği ağı (pg_hba.conf) denetleyin."},
    {"3D000", "Sunucuda bu adla bir veri tabanı yok: sunucu.conf'taki dbname ayarını denetleyin."},
    {"42501", "Bu kullanıcının veri tabanına bağlanma izni yok."},
    {"53300", "Sunucu dolu: bağlantı sayısının sınırında. Biraz sonra yeniden deneyin."},
    {"57P03", "Sunucu şu an açılıyor ya da kapanıyor. Biraz sonra yeniden deneyin."},
    {"08P01", "Sunucuyla konuşulamadı: bu adreste bir veri tabanı sunucusu yok gibi."},
}};

// libpq's own failures (it has no code for them), by its words.
constexpr std::array<Reason, 9> kClientReasons = {{
    {"timeout expired",
     "Sunucu zamanında yanıt vermedi: sunucu bilgisayarı kapalı ya da ağa bağlı değil."},
    {"could not translate host name",
     "Sunucunun adı bulunamadı: sunucu.conf'taki host ayarını denetleyin."},
    {"Connection refused",
     "Sunucuya ulaşılamadı: sunucu bilgisayarında veri tabanı sunucusu çalışmıyor ya da bu "
     "adreste bağlantı kabul etmiyor."},
    {"No such file or directory",
     "Sunucuya ulaşılamadı: bu bilgisayarda veri tabanı sunucusu çalışmıyor."},
    {"No route to host", "Sunucuya ağ üzerinden ulaşılamıyor: ağ bağlantısını denetleyin."},
    {"Network is unreachable", "Sunucuya ağ üzerinden ulaşılamıyor: ağ bağlantısını denetleyin."},
    {"received invalid response",
     "Sunucuyla konuşulamadı: bu adreste bir veri tabanı sunucusu yok gibi."},
    {"SSL", "Sunucuyla güvenli bağlantı (SSL) kurulamadı: sertifika ayarlarını denetleyin."},
    {"certificate",
     "Sunucuyla güvenli bağlantı (SSL) kurulamadı: sertifika ayarlarını denetleyin."},
}};

constexpr std::string_view kNoPassword =
    "Sunucu parola istiyor, ama parola bulunamadı: parola dosyası (~/.pgpass ya da passfile= ile "
    "verilen dosya) yok, bu sunucu için satır içermiyor ya da başkaları da okuyabildiği için "
    "kullanılmadı (izni 600 olmalı).";

// The SQLSTATE of a verbose error text ("FATAL:  28P01: password ..."), or nothing.
std::string_view SqlState(std::string_view text) {
    for (std::size_t at = text.find(":  "); at != std::string_view::npos;
         at = text.find(":  ", at + 1)) {
        const std::string_view code = text.substr(at + 3, 7);
        if (code.size() < 7 || code.substr(5) != ": ") continue;
        bool ok = true;
        for (const char c : code.substr(0, 5))
            ok = ok && (std::isdigit(static_cast<unsigned char>(c)) ||
                        std::isupper(static_cast<unsigned char>(c)));
        if (ok) return code.substr(0, 5);
    }
    return {};
}

// Where the connection tried: the server, its port, the database and the user.
std::string Where(PGconn* conn) {
    auto text = [](const char* s) { return s && *s ? std::string(s) : std::string(); };
    std::string host = text(Pq().PQhost(conn));
    if (host.empty() || host.front() == '/') host = "bu bilgisayar";
    std::string where = "sunucu " + host;
    if (const std::string port = text(Pq().PQport(conn)); !port.empty()) where += ":" + port;
    if (const std::string db = text(Pq().PQdb(conn)); !db.empty()) where += ", veri tabanı " + db;
    if (const std::string user = text(Pq().PQuser(conn)); !user.empty())
        where += ", kullanıcı " + user;
    return where;
}

// connect_timeout of the connection in seconds (libpq waits at least 2), 0 for none.
int ConnectTimeout(PGconn* conn) {
    int seconds = 0;
    PQconninfoOption* options = Pq().PQconninfo(conn);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (std::string_view(o->keyword) == "connect_timeout" && o->val)
            seconds = std::atoi(o->val);
    Pq().PQconninfoFree(options);
    return seconds <= 0 ? 0 : std::max(seconds, 2);
}

}  // namespace

std::string ConnectFailureReason(std::string_view libpqText, bool needsPassword, bool timedOut) {
    if (timedOut) return std::string(kClientReasons[0].text);
    const std::string_view state = SqlState(libpqText);
    for (const Reason& r : kServerReasons)
        if (state == r.mark) return std::string(r.text);
    if (needsPassword || libpqText.find("no password supplied") != std::string_view::npos)
        return std::string(kNoPassword);
    if (state.empty())
        for (const Reason& r : kClientReasons)
            if (libpqText.find(r.mark) != std::string_view::npos) return std::string(r.text);
    // A reason without words of its own is told as libpq tells it.
    std::string text(libpqText);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return "Sunucunun yanıtı: " + text;
}

PGconn* ConnectToServer(const std::string& conninfo) {
    // Started without waiting, so that the server's refusal comes with its SQLSTATE (verbose
    // errors), which the words of a server in another language do not hide.
    PGconn* conn = Pq().PQconnectStart(conninfo.c_str());
    if (!conn) throw DbError(DbErrorCode::ConnectionLost, "Bellek yetmedi");
    Pq().PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    const int timeout = ConnectTimeout(conn);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    bool timedOut = false;
    PostgresPollingStatusType st =
        Pq().PQstatus(conn) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
    while (st != PGRES_POLLING_OK && st != PGRES_POLLING_FAILED) {
        pollfd p{Pq().PQsocket(conn),
                 static_cast<short>(st == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        int wait = -1;
        if (timeout) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        const int ready = ::poll(&p, 1, wait);
        if (ready == 0) {
            timedOut = true;
            break;
        }
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        st = Pq().PQconnectPoll(conn);
    }
    if (!timedOut && Pq().PQstatus(conn) == CONNECTION_OK) {
        Pq().PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
        return conn;
    }
    const std::string text = "Veri tabanı sunucusuna bağlanılamadı (" + Where(conn) + "). " +
                             ConnectFailureReason(Trimmed(Pq().PQerrorMessage(conn)),
                                                  Pq().PQconnectionNeedsPassword(conn), timedOut);
    Pq().PQfinish(conn);
    throw DbError(DbErrorCode::ConnectionLost, text);
}

std::string Trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

}  // namespace kavorin::db
