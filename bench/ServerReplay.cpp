/*
 * Replays a logged list of statements on a PostgreSQL server through libpq and measures the text
 * it reads back. Replay walks the log in order and asks ConnectionFor for the server connection
 * that stands for each statement's layer connection. Those connections are opened on first use,
 * kept in connections_ for the object's life and closed by the destructor. Reset rolls back
 * whatever a replay left inside a transaction.
 */
#include "ServerReplay.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/db/PgConnect.h"

namespace kavorin::bench {

using db::Pq;

ServerReplay::ServerReplay(std::string conninfo) : conninfo_(std::move(conninfo)) {}

ServerReplay::~ServerReplay() {
    for (const auto& [layer, conn] : connections_) Pq().PQfinish(conn);
}

// Keyed by the layer's connection pointer, so statements the layer sent over one connection, a
// transaction and its cursor included, share one server connection here.
PGconn* ServerReplay::ConnectionFor(const void* layerConnection, const std::string& schema) {
    if (const auto found = connections_.find(layerConnection); found != connections_.end())
        return found->second;
    PGconn* conn = Pq().PQconnectdb(conninfo_.c_str());
    if (Pq().PQstatus(conn) != CONNECTION_OK) {
        const std::string why = Pq().PQerrorMessage(conn);
        Pq().PQfinish(conn);
        throw std::runtime_error("server: " + why);
    }
    // The empty notice processor drops every server notice, so notices reach no output.
    Pq().PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    // The settings the layer gives each of its connections.
    PGresult* r = Pq().PQexec(
        conn, ("SET search_path = \"" + schema + "\", public; " + std::string(db::kSessionSettings))
                  .c_str());
    Pq().PQclear(r);
    connections_.emplace(layerConnection, conn);
    return conn;
}

long ServerReplay::Replay(const std::vector<db::SentStatement>& log, const std::string& schema) {
    long cells = 0;
    for (const db::SentStatement& s : log) {
        PGconn* conn = ConnectionFor(s.connection, schema);
        PGresult* r = nullptr;
        if (s.withParams) {
            std::vector<const char*> values;
            for (const auto& p : s.params) values.push_back(p ? p->c_str() : nullptr);
            r = Pq().PQexecParams(conn, s.sql.c_str(), static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0);
        } else {
            r = Pq().PQexec(conn, s.sql.c_str());
        }
        const ExecStatusType st = Pq().PQresultStatus(r);
        // told_ is never cleared, so only the first refused statement over the object's whole life
        // is printed.
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK && !told_) {
            told_ = true;
            std::printf("  (raw server: %.120s: %s)\n", s.sql.c_str(), Pq().PQerrorMessage(conn));
        }
        // Adds the byte length of every value read; an error result has no rows and adds nothing.
        for (int i = 0; i < Pq().PQntuples(r); ++i)
            for (int c = 0; c < Pq().PQnfields(r); ++c)
                cells += static_cast<long>(std::strlen(Pq().PQgetvalue(r, i, c)));
        Pq().PQclear(r);
    }
    return cells;
}

void ServerReplay::Reset() {
    for (const auto& [layer, conn] : connections_)
        if (Pq().PQtransactionStatus(conn) != PQTRANS_IDLE)
            Pq().PQclear(Pq().PQexec(conn, "ROLLBACK"));
}

}  // namespace kavorin::bench
