#include "platform/db/RowStream.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/AsciiCase.h"
#include "platform/db/Internal.h"
#include "platform/db/Value.h"

namespace kavorin::db {
namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Where a keyword stands in the SQL outside quotes, names and parentheses (npos: nowhere).
std::size_t TopLevelKeyword(std::string_view sql, std::string_view word) {
    int depth = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const auto end = sql.find(close, i + 1);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end;  // a doubled quote reads as two quoted parts, which is the same here
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth != 0 || (i > 0 && IsNameChar(sql[i - 1]))) continue;
        if (sql.size() - i < word.size()) break;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k)
            same = AsciiUpper(sql[i + k]) == word[k];
        if (same && (i + word.size() == sql.size() || !IsNameChar(sql[i + word.size()]))) return i;
    }
    return std::string_view::npos;
}

// The statement of `rows` rows of a list after its first `after` rows: a plain SELECT of one
// table without a TOP (JetTranslation::selectListEnd), whose order is total (OrderCompletion), so
// that each such statement begins where the one before ended. nullopt for any other form.
std::optional<std::string> FirstRowsSql(const JetTranslation& tr, long rows, long after) {
    if (tr.selectListEnd == std::string::npos || tr.limit > 0) return std::nullopt;
    std::string sql = tr.sql + " LIMIT " + std::to_string(rows);
    if (after > 0) sql += " OFFSET " + std::to_string(after);
    return sql;
}

}  // namespace

std::string CountSql(const JetTranslation& tr) {
    if (!tr.countSql.empty()) return tr.countSql;
    const std::string_view sql = tr.sql;
    if (tr.selectListEnd != std::string::npos && tr.selectListEnd < sql.size() &&
        TopLevelKeyword(sql, "LIMIT") == std::string_view::npos) {
        std::string_view tail = sql.substr(tr.selectListEnd);
        if (const auto order = TopLevelKeyword(tail, "ORDER"); order != std::string_view::npos)
            tail = tail.substr(0, order);
        return "SELECT count(*) " + std::string(tail);
    }
    return "SELECT count(*) FROM (" + tr.sql + ") AS kv_sayilan";
}

// The row just read, as the filter of the stream sees it.
class RowStream::Candidate final : public ReadRow {
  public:
    Candidate(RowStream& s, long row) : s_(s), row_(row) {}
    std::string_view Text(int col) const override {
        if (col < 0 || col >= s_.ColumnCount())
            throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
        return ShownText(s_.At(row_, col), s_.cells_, room_);
    }

  private:
    RowStream& s_;
    long row_;
    mutable ShownRoom room_;
};

std::shared_ptr<RowStream> RowStream::Open(std::shared_ptr<Connection> conn,
                                           const JetTranslation& tr, long firstRows,
                                           CountAfter after, RowFilter keep) {
    std::shared_ptr<RowStream> s(new RowStream(std::move(conn)));
    if (keep) {
        s->keep_ = std::move(keep);
        s->cells_.CopyTexts();
        s->counted_ = false;
    }
    // Inside a transaction the list must see what the transaction wrote: it runs on the
    // connection itself.
    Engine& engine = *s->conn_->engine;
    // A TOP n of a few hundred rows is read at once: counting it would run it a second time.
    constexpr long kWholeTop = 1000;
    const bool whole = tr.oneRow || (tr.limit > 0 && tr.limit <= kWholeTop);
    // A long list's first rows are read by a statement of their own, which each engine plans
    // for those rows alone: SQLite keeps only the first n of a LIMIT n as it reads, where it
    // sorts every row of an ORDER BY that no index gives before the first; the server plans a
    // cursor for a tenth of all its rows and a LIMIT n for its n.
    const auto first = whole ? std::nullopt : FirstRowsSql(tr, firstRows, 0);
    const std::string& sql = first ? *first : tr.sql;
    s->stmt_ = engine.PrepareListApart(sql, whole);
    s->apart_ = s->stmt_ != nullptr;
    if (!s->stmt_) s->stmt_ = whole ? engine.PrepareWholeList(sql) : engine.PrepareList(sql);
    BindParams(*s->stmt_, tr);
    if (first) s->rest_ = Rest{tr, firstRows, firstRows};
    const int n = s->stmt_->ColumnCount();
    for (int c = 0; c < n; ++c) s->names_.push_back(s->stmt_->ColumnName(c));
    s->count_ = std::numeric_limits<long>::max();
    // Such a list is stepped once past its last row, so that it knows it has them all.
    if (tr.limit > 0 && tr.limit <= kWholeTop) firstRows = std::max(firstRows, tr.limit + 1);
    if (tr.oneRow) firstRows = std::max(firstRows, 2L);
    while (s->rows_ < firstRows && s->StepRow()) {
    }
    if (s->Done()) {
        s->count_ = s->rows_;
        return s;
    }
    const std::vector<Value>& countParams = tr.countParams.empty() ? tr.params : tr.countParams;
    if (s->keep_) {
        // Counted as it is read (Close).
    } else if (after == CountAfter::Yes) {
        s->counted_ = false;
        s->later_ = LaterCount{CountSql(tr), countParams};
    } else if (!s->Count(CountSql(tr), countParams)) {
        return s;
    }
    s->shown_ = true;
    if (!s->apart_) s->conn_->streams.push_back(s);
    return s;
}

bool RowStream::Count(const std::string& sql, const std::vector<Value>& params) {
    // The statement stands inside its read transaction: the count sees the same rows.
    try {
        const auto count = stmt_->Beside(sql);
        BindValues(*count, params);
        count_ = count->Next() ? static_cast<long>(count->Integer(0)) : 0;
        count_ = std::max(count_, rows_);
        counted_ = true;
    } catch (const DbError&) {
        // A form the count cannot take, or a count that failed: the rows are read to know them
        // (Close counts them).
        counted_ = false;
        ReadAll();
        return false;
    }
    if (rows_ >= count_) {
        Close();
        return false;
    }
    return true;
}

RowStream::RowStream(std::shared_ptr<Connection> conn)
    : conn_(std::move(conn)), cells_(conn_->blocks) {}

RowStream::~RowStream() {
    stmt_.reset();
}

void RowStream::Close() {
    stmt_.reset();
    firstStmt_.reset();
    later_.reset();
    if (!counted_) {  // read to its end before its count ran: the rows read are all
        count_ = rows_;
        counted_ = true;
    }
}

void RowStream::StartRest() {
    // Prepared beside the first statement, whose read stands open until it has read past its
    // last row: the rest is read in the same read, so its rows past those read are the rest. The
    // first statement is kept until the list is read (on a reader, it keeps the reader the
    // list's; on a server, its read-only snapshot).
    std::unique_ptr<EngineQuery> next;
    if (!shown_) {
        // The first screenful is not found yet (a filter let rows go): the rows after those read
        // by a statement of their own as well, twice as many as the last.
        rest_->rows *= 2;
        next = stmt_->BesideInPieces(*FirstRowsSql(rest_->tr, rest_->rows, rest_->after), false);
        BindParams(*next, rest_->tr);
    } else {
        // The list's own statement, past the rows read.
        next = stmt_->BesideInPieces(rest_->tr.sql, true);
        BindParams(*next, rest_->tr);
        for (long skipped = 0; skipped < rest_->after; ++skipped)
            if (!next->Next()) break;
    }
    if (!firstStmt_) firstStmt_ = std::move(stmt_);
    stmt_ = std::move(next);
    if (shown_)
        rest_.reset();
    else
        rest_->after += rest_->rows;
}

bool RowStream::ReadMore(long rows) {
    if (later_ && !Done()) {
        const LaterCount count = std::move(*later_);
        later_.reset();
        if (!Count(count.sql, count.params)) return false;
    }
    for (long i = 0; i < rows && !Done(); ++i) StepRow();
    return !Done();
}

void RowStream::ReadAll() {
    while (!Done()) StepRow();
}

bool RowStream::StepRow() {
    if (!stmt_) return false;
    if (rows_ >= count_) {  // every counted row is read
        Close();
        return false;
    }
    bool row = false;
    try {
        if (rest_ && read_ == rest_->after) StartRest();
        row = stmt_->Next();
    } catch (const DbError& e) {
        if (!shown_) throw;  // the list fails as a whole
        // The list is cut short: it holds the rows read so far, and says why.
        failure_ = e;
    }
    if (!row) {
        Close();
        return false;
    }
    ++read_;
    const RowStore::Mark before = cells_.Marked();
    stmt_->StoreRow(cells_);
    if (keep_ && !keep_(Candidate(*this, rows_))) {
        cells_.RollBack(before);
        return true;
    }
    ++rows_;
    if (rows_ >= count_) Close();
    return true;
}

Cell& RowStream::At(long row, int col) const {
    const std::size_t k =
        static_cast<std::size_t>(row) * names_.size() + static_cast<std::size_t>(col);
    return cells_.CellAt(k);
}

std::string RowStream::Text(long row, int col) {
    return std::string(Shown(row, col));
}

std::string_view RowStream::Shown(long row, int col) {
    if (row < 0 || row >= count_ || col < 0 || col >= ColumnCount())
        throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    // Rows are read a little ahead of the one asked for: a view asks row after row.
    constexpr long kAhead = 256;
    if (row >= rows_) ReadMore(row - rows_ + kAhead);
    if (row >= rows_) return {};
    Cell& c = At(row, col);
    ShownRoom room;
    const std::string_view shown = ShownText(c, cells_, room);
    if (shown.data() != room.text) return shown;  // the stored text itself
    // Nothing but the shown text is ever read from the stream: it takes the value's place.
    cells_.PutText(c, shown.data(), shown.size());
    return cells_.TextOf(c);
}

void Connection::FinishStreams() {
    // Taken out first: reading a stream to its end runs no other statement, but keeps the list
    // whole while it is walked.
    auto streams = std::move(this->streams);
    this->streams.clear();
    for (const auto& weak : streams)
        if (auto s = weak.lock()) s->ReadAll();
}

}  // namespace kavorin::db
