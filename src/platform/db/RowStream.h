#pragma once

// The rows of a read-only query read in pieces; part of the database layer (ResultModel shows
// them), not for use outside it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/ResultModel.h"
#include "platform/db/RowBlocks.h"

namespace kavorin::db {

struct Connection;
class EngineQuery;

// Runs a translated SELECT and reads its first rows at once; the others are read when a row
// past them is asked for or when ReadMore() is called (the front end does so while it waits for
// input). On an SQLite file the query runs on a reader of the file, on a server on a second
// connection (Engine::PrepareListApart), so that whatever the program does next runs at once;
// inside a transaction (where it must see what the transaction wrote) or when no reader is free
// it runs on the connection itself, and its rest is read before anything else runs there
// (Connection::FinishStreams), so that no other statement ever sees the file through this one's
// open read.
//
// A long list's first rows are read by a statement of their own (`LIMIT n`), which each engine
// plans for those rows, and the rest by the list's own statement in the same read when they are
// asked for. A list whose filter lets rows go reads the rows after the first ones the same way,
// twice as many each time, until it has found its first rows.
//
// The number of rows is known from the start: when rows remain after the first ones, they are
// counted with a second statement inside the same read transaction, which sees the same rows. A
// list opened to be counted after (CountAfter::Yes) gives its first rows at once and counts them
// when more are first asked for (ReadMore): until then RowCount() is the rows read. A list that
// keeps only the rows a filter takes (RowFilter) is not counted: RowCount() is the rows it kept
// so far until it is read whole, and the rows it let go leave nothing behind.

class RowStream {
  public:
    // Reads the first `firstRows` rows and registers the stream with its connection. Throws
    // DbError when the statement fails to prepare or to read its first rows.
    static std::shared_ptr<RowStream> Open(std::shared_ptr<Connection> conn,
                                           const JetTranslation& tr, long firstRows,
                                           CountAfter after = CountAfter::No, RowFilter keep = {});
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    int ColumnCount() const { return static_cast<int>(names_.size()); }
    const std::string& ColumnName(int col) const {
        return names_.at(static_cast<std::size_t>(col));
    }
    long RowCount() const { return counted_ ? count_ : rows_; }
    // Whether RowCount() is the list's whole number of rows.
    bool Counted() const { return counted_; }
    long RowsRead() const { return rows_; }
    bool Done() const { return !stmt_; }
    // Whether a filter chooses the rows it keeps (Open's `keep`).
    bool Filtered() const { return static_cast<bool>(keep_); }
    // The failure that cut the list short: reading its rest failed after its first rows and
    // count were given out (a lost connection). It then holds RowsRead() rows; the others read
    // as "". Nothing while the list is whole or still being read.
    const std::optional<DbError>& Failure() const { return failure_; }

    // Reads up to `rows` more rows of the query (kept or not); returns whether rows remain to be
    // read.
    bool ReadMore(long rows);
    void ReadAll();
    // A cell as the grid shows it (see Recordset::Text), reading up to its row first. A row the
    // engine failed to give (the list cut short, Failure()) reads as "". Throws DbError for a
    // row or column out of range.
    std::string Text(long row, int col);
    // The same where the stream keeps it, good while the stream lives: a text made from the
    // value (a number, a date) is kept in place of the value when first asked for.
    std::string_view Shown(long row, int col);

  private:
    class Candidate;
    explicit RowStream(std::shared_ptr<Connection> conn);
    Cell& At(long row, int col) const;
    // Reads one row of the query (and keeps it unless the filter lets it go); false when the
    // statement has no more (it is then closed).
    bool StepRow();
    void Close();
    // Goes on from the statement of the first rows to the next one's, while the first screenful
    // is not found yet, or else to the list's own.
    void StartRest();
    // Counts the rows with a statement beside the list's; a form the count cannot take is read
    // whole instead. False when the rows read are all.
    bool Count(const std::string& sql, const std::vector<Value>& params);

    std::shared_ptr<Connection> conn_;
    bool apart_ = false;  // it runs on a connection of its own (Engine::PrepareListApart)
    std::unique_ptr<EngineQuery> stmt_;  // open while rows remain
    // A list whose first rows a statement of their own reads (`LIMIT n`): the list, whose own
    // statement reads the rest past those rows, until it starts; then the first statement, kept
    // while the rest is read.
    struct Rest {
        JetTranslation tr;
        long rows = 0;   // the rows of the last statement of first rows
        long after = 0;  // the rows the statements of first rows give in all (read_)
    };
    std::optional<Rest> rest_;
    std::unique_ptr<EngineQuery> firstStmt_;
    std::vector<std::string> names_;
    RowStore cells_;
    RowFilter keep_;
    long read_ = 0;  // the rows of the statements read (those the filter let go too)
    long rows_ = 0;
    long count_ = 0;
    bool counted_ = true;
    // The count of a list counted after its first rows, until it runs.
    struct LaterCount {
        std::string sql;
        std::vector<Value> params;
    };
    std::optional<LaterCount> later_;
    bool shown_ = false;  // the first rows and the count are given out
    std::optional<DbError> failure_;
};

// The text that counts the rows of a translated SELECT: a search's own count where its writer
// has one; the plain one-table form keeps its FROM and WHERE and leaves out the select list and
// the ORDER BY (so an index of the WHERE alone can answer it); any other form is counted as a
// whole.
std::string CountSql(const JetTranslation& tr);

}  // namespace kavorin::db
