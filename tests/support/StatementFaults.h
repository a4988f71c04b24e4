#pragma once
// A save put under a fault at each of its statements, and the statements a connection sends
// (each a round trip on a server). Both reach the connection of any handle of an open database,
// one the program opened itself too: every handle of it shares the connection.
//
// A sweep puts the fault before the 1st, 2nd, ... statement until the save no longer reaches it:
//
//     for (int at = 1;; ++at) {
//         bool met = false;
//         SetStatementFault(db, [&](std::int64_t n, std::string_view) {
//             if (n != at) return;
//             met = true;
//             throw db::DbError(SQLITE_IOERR, "disk I/O error");  // or end the session
//         });
//         ... the save, then what the screen told beside what the data holds ...
//         SetStatementFault(db, nullptr);
//         if (!met) break;  // every statement of the save was met
//     }

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/StatementTraffic.h"

namespace kavorin::testing {

// Calls `fault` before each statement the database's connection sends from now on (on a server,
// those of its lists read on connections of their own as well), with the statement's number
// counted from 1 and its text as the engine sends it ("COMMIT", a list's "FETCH ..."); it may
// end the connection, take a lock or throw the DbError the statement would meet there, which
// the statement then meets. An empty `fault` ends it.
inline void SetStatementFault(const db::Database& db, db::StatementTraffic::Fault fault) {
    db::TrafficOf(db).SetFault(std::move(fault));
}

// The statements the database's connection sent so far.
inline std::int64_t StatementsSent(const db::Database& db) {
    return db::TrafficOf(db).statements;
}

}  // namespace kavorin::testing
