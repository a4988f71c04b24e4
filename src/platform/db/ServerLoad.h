#pragma once

// Loading the rows of SQLite data files into the schemas of a PostgreSQL server, in one
// transaction: every stored value checked against the server's column first, the rows copied with
// their keys, each key sequence set past the highest key, and the row counts and column totals
// compared on both sides. Nothing reaches the server unless all of it holds.
//
//   db::HoldAlone(file);                         // no other program opens the file meanwhile
//   db::ServerLoad load(conninfo, commonSql, {{file, "prodata", prodataSql, steps}}, say);
//   load.Check();    // throws DbError naming the table, the row's key and the column
//   load.Copy();
//   load.Compare();  // throws DbError on any difference
//   load.Commit();   // (the destructor rolls back what was not committed)
//   load.ReadyForReading();
//
// Every statement and every piece of the rows is waited for as the program's connections wait
// (PgConnect.h, AwaitResult): a server that stops answering is given up within some 20 s, as a
// lost connection, or, during the COMMIT, as a move whose end is not known (OutcomeUnknown,
// kMoveEndNotKnownText).

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/StatementWatch.h"

namespace kavorin::db {

// Keeps every other program out of an SQLite file for as long as `file` stays open: they are
// refused (busy) when they open it. Throws DbError (busy) when another program has it open.
void HoldAlone(const Database& file);

// Brings the write-ahead log of a file held alone into the file and removes it, so that the file
// holds all of its data by itself (before it is renamed, say).
void EndWriteAheadLog(const Database& file);

// What a move whose COMMIT went unanswered is told: the server may hold the data or not, the
// folder is as it was; what to look at.
inline constexpr std::string_view kMoveEndNotKnownText =
    "Taşımanın sonu bilinmiyor: sunucuyla bağlantı taşımanın onayı beklenirken koptu; veriler "
    "sunucuya yazılmış da olabilir, yazılmamış da. Data klasörü değişmedi: veri dosyaları "
    "yerinde, sunucu.conf yazılmadı ve program yine bu dosyaları açar. Sunucuya yeniden "
    "ulaşılınca komutu aynı ayarlarla yeniden çalıştırın: veriler sunucuya yazılmadıysa taşıma "
    "yapılır; sunucudaki şemada zaten veri olduğunu söylerse bu, yarım kalan taşımanın verisidir "
    "(docs/kurulum.md, \"Taşımanın sonu bilinmiyorsa\").";

// One data file and the schema of the server that is to hold its rows.
struct LoadFile {
    Database file;           // an SQLite file, held alone; none: the schema is made empty
    std::string schema;      // "prodata", "smsdata"
    std::string_view setUp;  // the SQL that makes the schema (data/schema/pg/)
    std::span<const SchemaStep> steps;  // the server's steps after it, to the last version
};

// What the load tells as it goes: one line of Turkish text at a time.
using LoadSay = std::function<void(std::string_view line)>;

class ServerLoad {
  public:
    // Connects and begins the transaction: what the program needs in the database (`commonSetUp`,
    // data/schema/pg/common.sql) made when missing; each schema made at the last version when
    // missing, or else taken when it holds no rows (the settings a new schema starts with aside)
    // and is at the last version; each locked against the program's writers. Throws DbError when
    // the server cannot be reached or a schema is not fit to take the rows. `watch` (the tests',
    // StatementWatch.h; the program gives none) is told of every statement sent.
    ServerLoad(const std::string& conninfo, std::string_view commonSetUp,
               std::vector<LoadFile> files, LoadSay say, StatementWatch* watch = nullptr);
    ~ServerLoad();
    ServerLoad(const ServerLoad&) = delete;
    ServerLoad& operator=(const ServerLoad&) = delete;

    // Reads every row of every file and checks each value against the server's column (a whole
    // number of its range in a number column, a finite number, a text of valid UTF-8 without a
    // zero byte, a date that is one, no Null where the column takes none). Throws DbError
    // (ConversionError) listing the values that fail, each with its table, row key and column.
    void Check();
    // Copies every row with its key and sets every key sequence past the highest key.
    void Copy();
    // Compares the row count and the totals of each column (the sum of a number column; the
    // values and the bytes of a text column) of each table on both sides. Throws DbError on a
    // difference, naming the table and column.
    void Compare();
    void Commit();
    // After the commit: the copied tables made ready for fast reading (VACUUM), told as it goes;
    // a failure is told and changes nothing of the move.
    void ReadyForReading();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kavorin::db
