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
//             if (n != at) return db::StatementFate::Sent;
//             met = true;
//             throw db::DbError(SQLITE_IOERR, "disk I/O error");  // the statement fails
//             // or: return db::StatementFate::AnswerLost;        // it runs, the answer is lost
//         });
//         ... the save, then what the screen told beside what the data holds ...
//         SetStatementFault(db, nullptr);
//         if (!met) break;  // every statement of the save was met
//     }

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/StatementTraffic.h"

namespace kavorin::testing {

// Calls `fault` before each statement the database's connection sends from now on (on a server,
// those of its lists read on connections of their own as well), with the statement's number
// counted from 1 and its text as the engine sends it ("COMMIT", a list's "FETCH ..."); it may
// end the connection, take a lock or throw the DbError the statement would meet there, which
// the statement then meets as a failure of its own (StatementWatch.h), and it may give what
// becomes of the statement (db::StatementFate; a fault that gives nothing lets it go).
// nullptr ends it.
template <class Fault>
void SetStatementFault(const db::Database& db, Fault fault) {
    db::StatementTraffic& traffic = db::TrafficOf(db);
    if constexpr (std::is_null_pointer_v<Fault>) {
        traffic.SetFault(nullptr);
    } else if constexpr (std::is_void_v<
                             std::invoke_result_t<Fault&, std::int64_t, std::string_view>>) {
        traffic.SetFault([f = std::move(fault)](std::int64_t n, std::string_view sql) {
            f(n, sql);
            return db::StatementFate::Sent;
        });
    } else {
        traffic.SetFault(std::move(fault));
    }
}

// The statements the database's connection sent so far.
inline std::int64_t StatementsSent(const db::Database& db) {
    return db::TrafficOf(db).statements;
}

// Whether the database's connection stands inside a transaction: one of the layer's left open,
// or one its engine holds (a server's session inside a transaction, aborted or not).
inline bool InsideTransaction(const db::Database& db) {
    const std::shared_ptr<db::Connection>& conn = db.connection();
    return conn->transactionDepth > 0 || conn->engine->InsideTransaction();
}

}  // namespace kavorin::testing
