#include "platform/db/Recordset.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/db/AsciiText.h"
#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/JetSql.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Transaction.h"
#include "platform/regional/TypedDate.h"

namespace kavorin::db {
namespace {

// A regional number text ("1.234,5", "12,5", "12.5") as a number; nullopt when it is none.
std::optional<double> RegionalNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    std::string buf;
    const bool hasComma = s.find(',') != std::string_view::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+') && i == 0))
            buf += c;
        else if (c == ',')
            buf += '.';
        else if (c == '.' && !hasComma)
            buf += '.';
        else if (c == '.')
            continue;  // grouping
        else
            return std::nullopt;
    }
    // Read without the C library's locale, which may want a comma.
    if (!buf.empty() && buf.front() == '+') buf.erase(0, 1);
    double d = 0;
    const auto [end, error] = std::from_chars(buf.data(), buf.data() + buf.size(), d);
    if (error != std::errc() || end != buf.data() + buf.size()) return std::nullopt;
    return d;
}

// A write outside any transaction runs in one of its own, so that its outcome is known: the
// write and the reading back of the row are committed together, or (any failure before the
// commit) nothing is written. Inside the caller's transaction it is part of that one.
class OwnTransaction {
  public:
    explicit OwnTransaction(const std::shared_ptr<Connection>& conn) {
        if (conn->transactionDepth == 0) tx_.emplace(conn);
    }
    void Commit() {
        if (tx_) tx_->Commit();
    }

  private:
    std::optional<Transaction> tx_;
};

}  // namespace

struct RecordsetData {
    std::shared_ptr<Connection> conn;
    JetTranslation tr;
    bool updatable = false;
    std::vector<std::string> names;
    std::vector<std::string> origins;  // table column of each field, "" for an expression
    std::size_t ncols = 0;
    // The cells row after row (with the rowid after the fields of an updatable recordset), and
    // their texts.
    std::size_t stride = 0;
    RowStore store;
    std::vector<char> deleted;
    long rows = 0;
    long live = 0;
    long pos = 0;
    enum class Mode { None, Add, Edit } mode = Mode::None;
    std::vector<std::pair<std::string, db::Value>> pending;  // table column -> value
    std::source_location begun;  // where the program asked for the row being added or edited
    // The name and declared type of each column of the table.
    std::optional<std::vector<std::pair<std::string, std::string>>> tableColumns;
    std::int64_t lastKey = 0;

    explicit RecordsetData(std::shared_ptr<Connection> c)
        : conn(std::move(c)), store(conn->blocks) {}
    RecordsetData(const RecordsetData&) = delete;
    RecordsetData& operator=(const RecordsetData&) = delete;

    Engine& engine() const { return *conn->engine; }

    // Tells the connection's watch, when one is set, of a write asked for at `where`.
    void Writing(const std::source_location& where) const {
        if (StatementWatch* watch = engine().Watching()) watch->Writing(where);
    }

    int Find(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (EqualsNoCase(names[i], name)) return static_cast<int>(i);
        return -1;
    }
    bool OnRow() const { return pos >= 0 && pos < rows && !deleted[static_cast<std::size_t>(pos)]; }
    void RequireRow() const {
        if (!OnRow()) throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    }
    void RequireUpdatable() const {
        // The statement stays out of the text: a message box never shows SQL.
        if (!updatable)
            throw DbError(DbErrorCode::NotUpdatable,
                          tr.table.empty()
                              ? std::string("Bu sorgunun kayıtları değiştirilemez.")
                              : "Bu sorgunun kayıtları değiştirilemez (" + tr.table + ").");
    }
    const std::vector<std::pair<std::string, std::string>>& Columns() {
        if (!tableColumns) tableColumns = engine().TableColumns(tr.table);
        return *tableColumns;
    }
    Cell& CellAt(std::size_t k) const { return store.CellAt(k); }
    Cell& At(long row, std::size_t col) {
        return CellAt(static_cast<std::size_t>(row) * stride + col);
    }
    std::int64_t Rowid(long row) const {
        return CellAt(static_cast<std::size_t>(row) * stride + ncols).i;
    }
    // Adds the (empty) cells of one row.
    void AddRow() {
        for (std::size_t c = 0; c < stride; ++c) store.NextCell() = Cell();
    }
    std::string_view TextOf(const Cell& c) const { return store.TextOf(c); }
    // A stored cell as Text() shows it, straight from the cell without an intermediate Value:
    // a view of the stored text, or of `made` when the text is made from the value.
    std::string_view CellText(long row, std::size_t col, std::string& made) const {
        ShownRoom room;
        const std::string_view text =
            ShownText(CellAt(static_cast<std::size_t>(row) * stride + col), store, room);
        return text.data() == room.text ? made.assign(text) : text;
    }
    std::string CellText(long row, std::size_t col) const {
        ShownRoom room;
        return std::string(
            ShownText(CellAt(static_cast<std::size_t>(row) * stride + col), store, room));
    }
    db::Value Get(long row, std::size_t col) const {
        const Cell& c = CellAt(static_cast<std::size_t>(row) * stride + col);
        switch (c.kind) {
            case db::Value::Kind::Integer:
                return db::Value(c.i);
            case db::Value::Kind::Real:
                return db::Value(c.d);
            case db::Value::Kind::Text:
                return db::Value(TextOf(c));
            case db::Value::Kind::Null:
                break;
        }
        return {};
    }
    void Load(const std::string& sql, bool withRowid) {
        const auto q = engine().Prepare(sql);
        BindParams(*q, tr);
        const int total = q->ColumnCount();
        ncols = static_cast<std::size_t>(total - (withRowid ? 1 : 0));
        for (std::size_t c = 0; c < ncols; ++c) {
            const int ci = static_cast<int>(c);
            names.push_back(q->ColumnName(ci));
            origins.push_back(q->ColumnOrigin(ci, tr.table));
        }
        stride = static_cast<std::size_t>(total);
        while (q->Next()) {
            q->StoreRow(store);
            ++rows;
        }
        live = rows;
        deleted.assign(static_cast<std::size_t>(rows), 0);
        updatable = withRowid;
    }

    // Writes the pending fields of the edited row in one UPDATE statement, on the condition that
    // `column` (when given) still holds `expected`; false when no row matched. With nothing
    // pending the condition alone is tested, by writing the column onto itself.
    bool WriteEdit(const std::string* column, const db::Value* expected) {
        Engine& e = engine();
        std::string sql = "UPDATE " + e.Name(tr.table) + " SET ";
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (i) sql += ',';
            sql += e.Name(pending[i].first) + "=?" + std::to_string(i + 1);
        }
        if (pending.empty()) sql += e.Name(*column) + "=" + e.Name(*column);
        const int keyIndex = static_cast<int>(pending.size() + 1);
        sql += " WHERE " + e.RowKey(tr.table) + "=?" + std::to_string(keyIndex);
        if (column) sql += " AND " + e.Name(*column) + "=?" + std::to_string(keyIndex + 1);
        const auto q = e.Prepare(sql);
        for (std::size_t i = 0; i < pending.size(); ++i)
            q->Bind(static_cast<int>(i + 1), pending[i].second);
        q->Bind(keyIndex, db::Value(Rowid(pos)));
        if (column) q->Bind(keyIndex + 1, *expected);
        q->Next();
        return q->Changes() > 0;
    }

    // The table still holds the row.
    bool Exists(long row) {
        const auto q = engine().Prepare("SELECT 1 FROM " + engine().Name(tr.table) + " WHERE " +
                                        engine().RowKey(tr.table) + "=?1");
        q->Bind(1, db::Value(Rowid(row)));
        return q->Next();
    }

    // The fields of the recordset that are columns of its table, and their list for a
    // statement ("a","b"); empty when there is none.
    std::vector<std::size_t> StoredFields(std::string& names) {
        std::vector<std::size_t> cols;
        for (std::size_t c = 0; c < ncols; ++c) {
            if (origins[c].empty()) continue;
            if (!cols.empty()) names += ',';
            names += engine().Name(origins[c]);
            cols.push_back(c);
        }
        return cols;
    }

    // The stored fields of a row as a write left them, read inside the write's transaction and
    // kept apart until it commits (Apply).
    struct ReadBack {
        explicit ReadBack(BlockPool& pool) : store(pool) {}
        RowStore store;
        std::vector<std::size_t> cols;  // the recordset's field of each cell
    };
    // Reads the stored fields of one row back after a write; nothing when the row is gone.
    std::unique_ptr<ReadBack> Reread(long row) {
        auto back = std::make_unique<ReadBack>(conn->blocks);
        std::string names;
        back->cols = StoredFields(names);
        if (back->cols.empty()) return back;
        const auto q = engine().Prepare("SELECT " + names + " FROM " + engine().Name(tr.table) +
                                        " WHERE " + engine().RowKey(tr.table) + "=?1");
        q->Bind(1, Value(Rowid(row)));
        if (!q->Next()) {
            back->cols.clear();
            return back;
        }
        for (std::size_t i = 0; i < back->cols.size(); ++i)
            q->StoreColumn(static_cast<int>(i), back->store.NextCell(), back->store);
        return back;
    }
    // What the read back row holds in the table column `column`; nothing when it was not read.
    std::optional<Value> BackValue(const ReadBack& back, std::string_view column) const {
        for (std::size_t i = 0; i < back.cols.size(); ++i) {
            if (!EqualsNoCase(origins[back.cols[i]], column)) continue;
            const Cell& c = back.store.CellAt(i);
            switch (c.kind) {
                case Value::Kind::Integer:
                    return Value(c.i);
                case Value::Kind::Real:
                    return Value(c.d);
                case Value::Kind::Text:
                    return Value(back.store.TextOf(c));
                case Value::Kind::Null:
                    break;
            }
            return Value();
        }
        return std::nullopt;
    }
    // Writes what was read back into the row's cells.
    void Apply(const ReadBack& back, long row) {
        for (std::size_t i = 0; i < back.cols.size(); ++i) {
            const Cell& from = back.store.CellAt(i);
            Cell& to = At(row, back.cols[i]);
            if (from.kind == db::Value::Kind::Text) {
                const std::string_view text = back.store.TextOf(from);
                store.PutText(to, text.data(), text.size());
            } else {
                to = from;
            }
        }
    }

    // Adds the pending fields as a new row of the table and reads the row back as stored, in
    // one statement: the key, then the stored fields.
    std::unique_ptr<ReadBack> Insert(std::int64_t& key) {
        Engine& e = engine();
        std::string sql = "INSERT INTO " + e.Name(tr.table);
        if (pending.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string columns, params;
            for (std::size_t i = 0; i < pending.size(); ++i) {
                if (i) {
                    columns += ',';
                    params += ',';
                }
                columns += e.Name(pending[i].first);
                params += '?' + std::to_string(i + 1);
            }
            sql += " (" + columns + ") VALUES (" + params + ")";
        }
        auto back = std::make_unique<ReadBack>(conn->blocks);
        std::string names;
        back->cols = StoredFields(names);
        sql += " RETURNING " + e.RowKey(tr.table) + " AS kv_yeni" +
               (names.empty() ? std::string() : "," + names);
        const auto q = e.Prepare(sql);
        for (std::size_t i = 0; i < pending.size(); ++i)
            q->Bind(static_cast<int>(i + 1), pending[i].second);
        if (!q->Next()) throw DbError(DbErrorCode::NoCurrentRecord, "Eklenen kayıt okunamadı.");
        key = q->Integer(0);
        for (std::size_t i = 0; i < back->cols.size(); ++i)
            q->StoreColumn(static_cast<int>(i + 1), back->store.NextCell(), back->store);
        // The statement is run to its end: an error the engine meets after handing over the new
        // row (a write of a trigger) undoes the insert, and is told here as the save's failure
        // rather than later as a commit without a transaction.
        while (q->Next()) {
        }
        return back;
    }

    // The table column a field name stands for: a field of the recordset, else a column of the
    // table.
    std::string ResolveColumn(std::string_view field) {
        const int i = Find(field);
        if (i >= 0 && !origins[static_cast<std::size_t>(i)].empty())
            return origins[static_cast<std::size_t>(i)];
        for (const auto& [name, type] : Columns())
            if (EqualsNoCase(name, field)) return name;
        throw DbError(DbErrorCode::FieldNotFound,
                      "Bu koleksiyonda öğe bulunamadı: " + std::string(field));
    }

    std::string_view DeclaredType(std::string_view column) {
        for (const auto& [name, type] : Columns())
            if (EqualsNoCase(name, column)) return type;
        return {};
    }
};

Recordset::Recordset(const Database& db, std::string_view jetSelect) {
    db.RequireOpen();
    d_ = std::make_unique<RecordsetData>(db.connection());
    d_->tr = TranslateOn(*d_->conn, jetSelect);
    if (d_->tr.selectListEnd != std::string::npos) {
        std::string sql = d_->tr.sql;
        sql.insert(d_->tr.selectListEnd,
                   ", " + d_->engine().RowKey(d_->tr.table) + " AS kv_rowid_ ");
        try {
            d_->Load(sql, true);
            return;
        } catch (const DbError& e) {
            // A view or a table without a row key refuses the key column as a plain error of the
            // statement; any other failure (a busy table, a lost connection, a disk error, a
            // table that is not there) is the reading's own and is told as it is, once: the
            // statement is not sent again to fail a second time.
            if (e.Number() != SQLITE_ERROR || d_->Columns().empty()) throw;
            auto fresh = std::make_unique<RecordsetData>(d_->conn);
            fresh->tr = d_->tr;
            d_ = std::move(fresh);
        }
    }
    d_->Load(d_->tr.sql, false);
}

Recordset::Recordset(const Database& db, std::string_view jetSelect, ReadOnly) {
    db.RequireOpen();
    d_ = std::make_unique<RecordsetData>(db.connection());
    d_->tr = TranslateOn(*d_->conn, jetSelect);
    d_->Load(d_->tr.sql, false);
}

Recordset::Recordset(const Database& db, const NameSearch& search) {
    db.RequireOpen();
    d_ = std::make_unique<RecordsetData>(db.connection());
    d_->tr = d_->conn->engine->Search(*d_->conn, search);
    d_->Load(d_->tr.sql, false);
}

Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

// A deleted current row still counts as a position (the next move leaves it), as in DAO.
bool Recordset::Eof() const {
    return d_->rows == 0 || d_->pos >= d_->rows;
}
bool Recordset::Bof() const {
    return d_->rows == 0 || d_->pos < 0;
}

void Recordset::MoveFirst() {
    if (d_->live == 0) throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    d_->mode = RecordsetData::Mode::None;
    d_->pos = 0;
    while (d_->deleted[static_cast<std::size_t>(d_->pos)]) ++d_->pos;
}

void Recordset::MoveLast() {
    if (d_->live == 0) throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    d_->mode = RecordsetData::Mode::None;
    d_->pos = d_->rows - 1;
    while (d_->deleted[static_cast<std::size_t>(d_->pos)]) --d_->pos;
}

void Recordset::MoveNext() {
    if (Eof()) throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    d_->mode = RecordsetData::Mode::None;
    do ++d_->pos;
    while (d_->pos < d_->rows && d_->deleted[static_cast<std::size_t>(d_->pos)]);
}

void Recordset::MovePrevious() {
    if (Bof()) throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    d_->mode = RecordsetData::Mode::None;
    do --d_->pos;
    while (d_->pos >= 0 && d_->deleted[static_cast<std::size_t>(d_->pos)]);
}

long Recordset::RecordCount() const {
    return d_->live;
}
long Recordset::AbsolutePosition() const {
    return d_->OnRow() ? d_->pos : -1;
}

int Recordset::FieldCount() const {
    return static_cast<int>(d_->ncols);
}

const std::string& Recordset::FieldName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= d_->ncols)
        throw DbError(DbErrorCode::FieldNotFound,
                      "Bu koleksiyonda öğe bulunamadı: " + std::to_string(index));
    return d_->names[static_cast<std::size_t>(index)];
}

bool Recordset::HasField(std::string_view name) const {
    return d_->Find(name) >= 0;
}

db::Value Recordset::Value(std::string_view field) const {
    const int i = d_->Find(field);
    if (i < 0)
        throw DbError(DbErrorCode::FieldNotFound,
                      "Bu koleksiyonda öğe bulunamadı: " + std::string(field));
    return Value(i);
}

db::Value Recordset::Value(int index) const {
    FieldName(index);  // checks the index
    const auto col = static_cast<std::size_t>(index);
    if (d_->mode != RecordsetData::Mode::None && !d_->origins[col].empty()) {
        for (const auto& [name, v] : d_->pending)
            if (EqualsNoCase(name, d_->origins[col])) return v;
        if (d_->mode == RecordsetData::Mode::Add) return {};
    }
    if (d_->mode == RecordsetData::Mode::Add) return {};
    d_->RequireRow();
    return d_->Get(d_->pos, col);
}

std::string Recordset::Text(std::string_view field) const {
    const int i = d_->Find(field);
    if (i < 0)
        throw DbError(DbErrorCode::FieldNotFound,
                      "Bu koleksiyonda öğe bulunamadı: " + std::string(field));
    return Text(i);
}

std::string Recordset::Text(int index) const {
    if (d_->mode != RecordsetData::Mode::None || index < 0 ||
        static_cast<std::size_t>(index) >= d_->ncols || !d_->OnRow())
        return Value(index).Text();  // the edit buffer, or the error
    return d_->CellText(d_->pos, static_cast<std::size_t>(index));
}

std::string Recordset::TextAt(long row, int index) const {
    FieldName(index);  // checks the index
    if (row < 0 || row >= d_->rows || d_->deleted[static_cast<std::size_t>(row)])
        throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    return d_->CellText(row, static_cast<std::size_t>(index));
}

std::string_view Recordset::TextAt(long row, int index, std::string& made) const {
    if (index < 0 || static_cast<std::size_t>(index) >= d_->ncols) FieldName(index);  // throws
    if (row < 0 || row >= d_->rows || d_->deleted[static_cast<std::size_t>(row)])
        throw DbError(DbErrorCode::NoCurrentRecord, "Geçerli kayıt yok.");
    return d_->CellText(row, static_cast<std::size_t>(index), made);
}

void Recordset::AddNew(std::source_location where) {
    d_->RequireUpdatable();
    d_->mode = RecordsetData::Mode::Add;
    d_->pending.clear();
    d_->begun = where;
}

void Recordset::Edit(std::source_location where) {
    d_->RequireUpdatable();
    d_->RequireRow();
    d_->mode = RecordsetData::Mode::Edit;
    d_->pending.clear();
    d_->begun = where;
}

void Recordset::Set(std::string_view field, db::Value value) {
    if (d_->mode == RecordsetData::Mode::None)
        throw DbError(DbErrorCode::UpdateWithoutEdit, "AddNew veya Edit olmadan güncelleme.");
    std::string column = d_->ResolveColumn(field);
    // A text set into a numeric column is read as a regional number ("12,5").
    if (value.kind() == db::Value::Kind::Text) {
        if (d_->engine().NumericType(d_->DeclaredType(column))) {
            const std::string text = value.StoredText();
            if (text.find_first_not_of(' ') == std::string::npos) {
                value = db::Value();
            } else if (const auto n = RegionalNumber(text)) {
                value = db::Value(*n);
            } else {
                throw DbError(DbErrorCode::ConversionError,
                              "Veri türü dönüştürme hatası: " + column + " = " + text);
            }
        }
    }
    for (auto& [name, v] : d_->pending) {
        if (name == column) {
            v = std::move(value);
            return;
        }
    }
    d_->pending.emplace_back(std::move(column), std::move(value));
}

void Recordset::SetDate(std::string_view field, std::string_view dateText) {
    if (dateText.find_first_not_of(' ') == std::string_view::npos) {
        Set(field, db::Value());
        return;
    }
    const auto typed = regional::ReadTypedDate(dateText);
    if (!typed)
        throw DbError(
            DbErrorCode::ConversionError,
            "Veri türü dönüştürme hatası: " + std::string(field) + " = " + std::string(dateText));
    Set(field, db::Value(regional::StoredDateText(typed->value)));
}

void Recordset::Update() {
    auto& d = *d_;
    d.conn->FinishStreams();
    if (d.mode == RecordsetData::Mode::None)
        throw DbError(DbErrorCode::UpdateWithoutEdit, "AddNew veya Edit olmadan güncelleme.");
    d.Writing(d.begun);
    if (d.mode == RecordsetData::Mode::Add) {
        OwnTransaction tx(d.conn);
        std::int64_t key = 0;
        const auto back = d.Insert(key);
        tx.Commit();
        d.lastKey = key;
        d.deleted.push_back(0);
        d.AddRow();
        d.pos = d.rows++;
        Cell& keyCell = d.At(d.pos, d.ncols);
        keyCell.kind = db::Value::Kind::Integer;
        keyCell.i = key;
        ++d.live;
        d.mode = RecordsetData::Mode::None;
        d.pending.clear();
        d.Apply(*back, d.pos);
        return;
    }
    d.RequireRow();
    OwnTransaction tx(d.conn);
    if (!d.pending.empty()) d.WriteEdit(nullptr, nullptr);
    const auto back = d.Reread(d.pos);
    tx.Commit();
    d.mode = RecordsetData::Mode::None;
    d.pending.clear();
    d.Apply(*back, d.pos);
}

Recordset::GuardedUpdate Recordset::UpdateWhile(std::string_view field, const db::Value& expected) {
    auto& d = *d_;
    d.conn->FinishStreams();
    if (d.mode != RecordsetData::Mode::Edit)
        throw DbError(DbErrorCode::UpdateWithoutEdit, "Edit olmadan koşullu güncelleme.");
    d.RequireRow();
    const std::string column = d.ResolveColumn(field);
    d.Writing(d.begun);
    OwnTransaction tx(d.conn);
    GuardedUpdate result = GuardedUpdate::Written;
    if (!d.WriteEdit(&column, &expected))
        result = d.Exists(d.pos) ? GuardedUpdate::Changed : GuardedUpdate::Gone;
    std::unique_ptr<RecordsetData::ReadBack> back;
    if (result != GuardedUpdate::Gone) back = d.Reread(d.pos);
    if (const std::optional<db::Value> now = back ? d.BackValue(*back, column) : std::nullopt) {
        if (result == GuardedUpdate::Written)
            d.conn->guardedWrites.push_back({d.tr.table, d.Rowid(d.pos), *now});
        else if (d.conn->WrittenUnanswered(d.tr.table, d.Rowid(d.pos), *now))
            result = GuardedUpdate::WrittenBefore;
    }
    tx.Commit();
    d.mode = RecordsetData::Mode::None;
    d.pending.clear();
    if (back) d.Apply(*back, d.pos);
    return result;
}

void Recordset::CancelUpdate() {
    d_->mode = RecordsetData::Mode::None;
    d_->pending.clear();
}

void Recordset::Delete(std::source_location where) {
    auto& d = *d_;
    d.conn->FinishStreams();
    d.RequireUpdatable();
    d.mode = RecordsetData::Mode::None;
    d.pending.clear();
    d.RequireRow();
    d.Writing(where);
    OwnTransaction tx(d.conn);
    {
        const auto q = d.engine().Prepare("DELETE FROM " + d.engine().Name(d.tr.table) + " WHERE " +
                                          d.engine().RowKey(d.tr.table) + "=?1");
        q->Bind(1, db::Value(d.Rowid(d.pos)));
        q->Next();
    }
    tx.Commit();
    d.deleted[static_cast<std::size_t>(d.pos)] = 1;
    --d.live;
}

std::int64_t Recordset::LastKey() const {
    return d_->lastKey;
}
bool Recordset::Updatable() const {
    return d_->updatable;
}
const std::string& Recordset::TranslatedSql() const {
    return d_->tr.sql;
}

}  // namespace kavorin::db
