#pragma once
// The server's client library (libpq), opened with the first server connection (LazyLibrary.h)
// instead of at the program's start: a program on SQLite files never loads it nor the twenty
// libraries it needs. Every call of the program into libpq goes through Pq():
//
//     const Result r(Pq().PQexec(conn, sql.c_str()), Pq().PQclear);
//
// libpq-fe.h gives the types and the functions' declarations; the program binds to none of them.

#include <libpq-fe.h>

namespace kavorin::db {

// The functions of libpq the program calls, each once in this list.
#define KAVORIN_LIBPQ_FUNCTIONS(F) \
    F(PQclear)                     \
    F(PQcmdTuples)                 \
    F(PQconnectPoll)               \
    F(PQconnectStart)              \
    F(PQconnectdb)                 \
    F(PQconnectionNeedsPassword)   \
    F(PQconsumeInput)              \
    F(PQconninfo)                  \
    F(PQconninfoFree)              \
    F(PQconninfoParse)             \
    F(PQdb)                        \
    F(PQerrorMessage)              \
    F(PQexec)                      \
    F(PQexecParams)                \
    F(PQfinish)                    \
    F(PQflush)                     \
    F(PQfname)                     \
    F(PQfreemem)                   \
    F(PQftable)                    \
    F(PQftablecol)                 \
    F(PQftype)                     \
    F(PQgetResult)                 \
    F(PQgetisnull)                 \
    F(PQgetlength)                 \
    F(PQgetvalue)                  \
    F(PQhost)                      \
    F(PQisBusy)                    \
    F(PQnfields)                   \
    F(PQntuples)                   \
    F(PQport)                      \
    F(PQputCopyData)               \
    F(PQputCopyEnd)                \
    F(PQresultErrorField)          \
    F(PQresultErrorMessage)        \
    F(PQresultStatus)              \
    F(PQsendQuery)                 \
    F(PQsendQueryParams)           \
    F(PQsetErrorVerbosity)         \
    F(PQsetNoticeReceiver)         \
    F(PQsetNoticeProcessor)        \
    F(PQsetnonblocking)            \
    F(PQsocket)                    \
    F(PQstatus)                    \
    F(PQtransactionStatus)         \
    F(PQuser)

struct LibPq {
#define KAVORIN_LIBPQ_MEMBER(name) decltype(&::name) name = nullptr;
    KAVORIN_LIBPQ_FUNCTIONS(KAVORIN_LIBPQ_MEMBER)
#undef KAVORIN_LIBPQ_MEMBER
};

// The library's functions, from the library `soname` names. Throws DbError
// (DbErrorCode::ConnectionLost) saying in Turkish that the library is missing when it cannot be
// opened or lacks one of them.
LibPq LoadLibPq(const char* soname);

// The functions of the build's libpq, loaded at the first call; a call that throws (the library
// is missing) is tried again at the next one.
const LibPq& Pq();

}  // namespace kavorin::db
