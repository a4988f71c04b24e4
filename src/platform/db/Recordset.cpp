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
#include "platform/db/ContainsSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/JetSql.h"
#include "platform/db/OrderedScan.h"

namespace kavorin::db {
namespace {

bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i)
        if (EqualsNoCase(hay.substr(i, needle.size()), needle)) return true;
    return false;
}

void Bind(sqlite3* db, sqlite3_stmt* st, int index, const db::Value& v) {
    int rc = SQLITE_OK;
    switch (v.kind()) {
        case db::Value::Kind::Null:
            rc = sqlite3_bind_null(st, index);
            break;
        case db::Value::Kind::Integer:
            rc = sqlite3_bind_int64(st, index, v.Integer());
            break;
        case db::Value::Kind::Real:
            rc = sqlite3_bind_double(st, index, v.Number());
            break;
        case db::Value::Kind::Text: {
            const std::string s = v.StoredText();
            rc = sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) ThrowSqlite(db, rc);
}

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

bool HasTextAffinity(std::string_view type) {
    return !ContainsNoCase(type, "INT") &&
           (ContainsNoCase(type, "TEXT") || ContainsNoCase(type, "CHAR") ||
            ContainsNoCase(type, "CLOB"));
}

// The condition of a partial index when it reads `column <> 'x'` (the name optionally in
// quotes or brackets): x; nothing for any other condition.
std::optional<std::string> NotEqualCondition(std::string_view where, std::string_view column) {
    const auto skipBlanks = [&] {
        while (!where.empty() && std::isspace(static_cast<unsigned char>(where.front())))
            where.remove_prefix(1);
    };
    skipBlanks();
    std::string_view name;
    if (!where.empty() && (where.front() == '"' || where.front() == '[' || where.front() == '`')) {
        const char close = where.front() == '[' ? ']' : where.front();
        const auto end = where.find(close, 1);
        if (end == std::string_view::npos) return std::nullopt;
        name = where.substr(1, end - 1);
        where.remove_prefix(end + 1);
    } else {
        std::size_t n = 0;
        while (n < where.size() &&
               (std::isalnum(static_cast<unsigned char>(where[n])) || where[n] == '_' ||
                static_cast<unsigned char>(where[n]) >= 0x80))
            ++n;
        name = where.substr(0, n);
        where.remove_prefix(n);
    }
    if (!EqualsNoCase(name, column)) return std::nullopt;
    skipBlanks();
    if (where.substr(0, 2) != "<>") return std::nullopt;
    where.remove_prefix(2);
    skipBlanks();
    if (where.empty() || where.front() != '\'') return std::nullopt;
    std::string value;
    std::size_t i = 1;
    for (;; ++i) {
        if (i >= where.size()) return std::nullopt;
        if (where[i] == '\'') {
            if (i + 1 < where.size() && where[i + 1] == '\'') {
                value += '\'';
                ++i;
                continue;
            }
            break;
        }
        value += where[i];
    }
    where.remove_prefix(i + 1);
    skipBlanks();
    while (!where.empty() && where.front() == ';') where.remove_prefix(1);
    skipBlanks();
    if (!where.empty()) return std::nullopt;
    return value;
}

// The values x of the partial indexes of a table that hold the rows of `column <> 'x'`.
std::vector<std::string> NotEqualIndexes(sqlite3* db, const std::string& table,
                                         const std::string& column) {
    std::vector<std::string> values;
    Stmt st(db,
            "SELECT s.sql FROM pragma_index_list(?1) AS l JOIN sqlite_schema AS s "
            "ON s.type = 'index' AND s.name = l.name WHERE l.partial = 1");
    sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_STATIC);
    while (st.Step()) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!text) continue;
        const std::string_view sql(text);
        // The condition follows the last WHERE of the statement.
        std::size_t at = std::string_view::npos;
        for (std::size_t i = 0; i + 5 <= sql.size(); ++i)
            if (EqualsNoCase(sql.substr(i, 5), "WHERE")) at = i;
        if (at == std::string_view::npos) continue;
        if (auto v = NotEqualCondition(sql.substr(at + 5), column)) values.push_back(*v);
    }
    return values;
}

// What the schema says of one column, for the translator.
ColumnFacts LookUpColumn(sqlite3* db, std::string_view table, std::string_view column) {
    ColumnFacts facts;
    const std::string t(table), c(column);
    const char* type = nullptr;
    const char* collation = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(db, nullptr, t.c_str(), c.c_str(), &type, &collation, nullptr,
                                      &primaryKey, nullptr) != SQLITE_OK)
        return facts;
    facts.turkishText =
        collation && EqualsNoCase(collation, "TRNOCASE") && HasTextAffinity(type ? type : "");
    facts.collation = collation ? collation : "BINARY";
    // (The texts the engine handed over last only until the next call to it.)
    const bool integerKey = primaryKey && type && EqualsNoCase(type, "INTEGER");
    Stmt st(db,
            "SELECT 1 FROM pragma_index_list(?1) AS l, pragma_index_info(l.name) AS i "
            "WHERE l.partial = 0 AND i.seqno = 0 AND i.name = ?2 COLLATE NOCASE");
    sqlite3_bind_text(st.get(), 1, t.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st.get(), 2, c.c_str(), -1, SQLITE_STATIC);
    facts.indexed = st.Step();
    if (facts.indexed) {
        facts.notEqualIndexed = NotEqualIndexes(db, t, c);
        Stmt next(db,
                  "SELECT b.name FROM pragma_index_list(?1) AS l, pragma_index_info(l.name) AS a,"
                  " pragma_index_info(l.name) AS b WHERE l.partial = 0 AND a.seqno = 0 AND"
                  " a.name = ?2 COLLATE NOCASE AND b.seqno = 1");
        sqlite3_bind_text(next.get(), 1, t.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(next.get(), 2, c.c_str(), -1, SQLITE_STATIC);
        while (next.Step())
            if (const auto* name = sqlite3_column_text(next.get(), 0))
                facts.nextIndexColumns.emplace_back(reinterpret_cast<const char*>(name));
    }
    // The row key: the one primary key column, declared INTEGER, of a table with rowids.
    if (integerKey) {
        Stmt keys(db, "SELECT COUNT(*) FROM pragma_table_info(?1) WHERE pk > 0");
        sqlite3_bind_text(keys.get(), 1, t.c_str(), -1, SQLITE_STATIC);
        const bool oneKey = keys.Step() && sqlite3_column_int(keys.get(), 0) == 1;
        sqlite3_stmt* rowid = nullptr;
        const std::string probe = "SELECT rowid FROM " + QuoteName(t);
        facts.rowKey =
            oneKey && sqlite3_prepare_v2(db, probe.c_str(), -1, &rowid, nullptr) == SQLITE_OK;
        sqlite3_finalize(rowid);
    }
    Stmt fts(db,
             "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    const std::string index = ContainsIndexName(t, c);
    sqlite3_bind_text(fts.get(), 1, index.c_str(), -1, SQLITE_STATIC);
    if (fts.Step())
        facts.containsIndex = reinterpret_cast<const char*>(sqlite3_column_text(fts.get(), 0));
    return facts;
}

}  // namespace

JetTranslation TranslateOn(Connection& conn, std::string_view jet) {
    // The schema version of the file: any change of the schema, from any connection, moves it.
    Stmt version(conn.db, "PRAGMA schema_version");
    const std::int64_t schema = version.Step() ? sqlite3_column_int64(version.get(), 0) : -1;
    if (schema != conn.factsSchemaVersion) {
        conn.facts.clear();
        conn.factsSchemaVersion = schema;
    }
    JetTranslation tr = TranslateJet(jet, [&conn](std::string_view table, std::string_view column) {
        std::string key = AsciiLower(table) + "." + AsciiLower(column);
        auto known = conn.facts.find(key);
        if (known == conn.facts.end())
            known = conn.facts.emplace(std::move(key), LookUpColumn(conn.db, table, column)).first;
        return known->second;
    });
    ChooseOrderedScan(conn.db, tr);
    return tr;
}

namespace {

struct TableColumn {
    std::string name;
    std::string type;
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
    std::vector<std::unique_ptr<Cell[]>> cellBlocks;
    std::size_t cellCount = 0;
    std::vector<TextBlock> texts;
    std::vector<char> deleted;
    long rows = 0;
    long live = 0;
    long pos = 0;
    enum class Mode { None, Add, Edit } mode = Mode::None;
    std::vector<std::pair<std::string, db::Value>> pending;  // table column -> value
    std::optional<std::vector<TableColumn>> tableColumns;
    std::int64_t lastKey = 0;

    RecordsetData() = default;
    RecordsetData(const RecordsetData&) = delete;
    RecordsetData& operator=(const RecordsetData&) = delete;
    ~RecordsetData() {
        if (conn) conn->blocks.Give(cellBlocks, texts);
    }

    sqlite3* db() const { return conn->db; }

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
        if (!updatable)
            throw DbError(DbErrorCode::NotUpdatable,
                          "Bu sorgunun kayıtları değiştirilemez: " + tr.sql);
    }
    const std::vector<TableColumn>& Columns() {
        if (!tableColumns) {
            tableColumns.emplace();
            Stmt st(db(), "SELECT name, type FROM pragma_table_info(?1)");
            sqlite3_bind_text(st.get(), 1, tr.table.c_str(), -1, SQLITE_TRANSIENT);
            while (st.Step()) {
                tableColumns->push_back(
                    {reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
                     reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1))});
            }
        }
        return *tableColumns;
    }
    Cell& CellAt(std::size_t k) const {
        return cellBlocks[k / BlockPool::kCells][k % BlockPool::kCells];
    }
    Cell& At(long row, std::size_t col) {
        return CellAt(static_cast<std::size_t>(row) * stride + col);
    }
    std::int64_t Rowid(long row) const {
        return CellAt(static_cast<std::size_t>(row) * stride + ncols).i;
    }
    // The next free cell.
    Cell& NextCell() {
        if (cellCount % BlockPool::kCells == 0) cellBlocks.push_back(conn->blocks.TakeCells());
        return CellAt(cellCount++);
    }
    // Adds the (empty) cells of one row.
    void AddRow() {
        for (std::size_t c = 0; c < stride; ++c) NextCell() = Cell();
    }
    std::string_view TextOf(const Cell& c) const {
        return {texts[c.off >> 32].data.get() + (c.off & 0xffffffffu), c.len};
    }
    // A stored cell as Text() shows it, straight from the cell without an intermediate Value:
    // a view of the stored text, or of `made` when the text is made from the value.
    std::string_view CellText(long row, std::size_t col, std::string& made) const {
        const Cell& c = CellAt(static_cast<std::size_t>(row) * stride + col);
        switch (c.kind) {
            case db::Value::Kind::Text: {
                const std::string_view s = TextOf(c);
                if (s.size() >= 10 && s.size() <= 19 && s[4] == '-')
                    if (auto shortDate = IsoToShortDate(s)) return made = *std::move(shortDate);
                return s;
            }
            case db::Value::Kind::Integer: {
                char buf[24];
                const auto end = std::to_chars(buf, buf + sizeof buf, c.i).ptr;
                return made.assign(buf, end);
            }
            case db::Value::Kind::Real:
                return made = PlainNumberText(c.d);
            case db::Value::Kind::Null:
                break;
        }
        return {};
    }
    std::string CellText(long row, std::size_t col) const {
        std::string made;
        const std::string_view text = CellText(row, col, made);
        return text.data() == made.data() ? std::move(made) : std::string(text);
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
    // Stores column col of the statement's current row into a cell. The column is asked for
    // once and read through its value, which costs less than a call per part of it.
    void Store(sqlite3_stmt* st, int col, Cell& c) {
        sqlite3_value* v = sqlite3_column_value(st, col);
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                c.kind = db::Value::Kind::Integer;
                c.i = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT:
                c.kind = db::Value::Kind::Real;
                c.d = sqlite3_value_double(v);
                break;
            case SQLITE_NULL:
                c.kind = db::Value::Kind::Null;
                break;
            default: {
                const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
                c.kind = db::Value::Kind::Text;
                c.len = static_cast<std::uint32_t>(sqlite3_value_bytes(v));
                if (texts.empty() || texts.back().used + c.len > texts.back().size)
                    texts.push_back(conn->blocks.TakeText(c.len));
                TextBlock& block = texts.back();
                c.off = ((texts.size() - 1) << 32) | block.used;
                if (c.len) std::memcpy(block.data.get() + block.used, p, c.len);
                block.used += c.len;
            }
        }
    }

    void Load(const std::string& sql, bool withRowid) {
        Stmt st(db(), sql);
        const int total = sqlite3_column_count(st.get());
        ncols = static_cast<std::size_t>(total - (withRowid ? 1 : 0));
        for (std::size_t c = 0; c < ncols; ++c) {
            const int ci = static_cast<int>(c);
            names.emplace_back(sqlite3_column_name(st.get(), ci));
            const char* table = sqlite3_column_table_name(st.get(), ci);
            const char* origin = sqlite3_column_origin_name(st.get(), ci);
            origins.emplace_back(table && origin && EqualsNoCase(table, tr.table) ? origin : "");
        }
        stride = static_cast<std::size_t>(total);
        while (st.Step()) {
            for (int c = 0; c < total; ++c) Store(st.get(), c, NextCell());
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
        std::string sql = "UPDATE " + QuoteName(tr.table) + " SET ";
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (i) sql += ',';
            sql += QuoteName(pending[i].first) + "=?" + std::to_string(i + 1);
        }
        if (pending.empty()) sql += QuoteName(*column) + "=" + QuoteName(*column);
        const int keyIndex = static_cast<int>(pending.size() + 1);
        sql += " WHERE rowid=?" + std::to_string(keyIndex);
        if (column) sql += " AND " + QuoteName(*column) + "=?" + std::to_string(keyIndex + 1);
        Stmt st(db(), sql);
        for (std::size_t i = 0; i < pending.size(); ++i)
            Bind(db(), st.get(), static_cast<int>(i + 1), pending[i].second);
        sqlite3_bind_int64(st.get(), keyIndex, Rowid(pos));
        if (column) Bind(db(), st.get(), keyIndex + 1, *expected);
        st.Step();
        return sqlite3_changes(db()) > 0;
    }

    // The table still holds the row.
    bool Exists(long row) {
        Stmt st(db(), "SELECT 1 FROM " + QuoteName(tr.table) + " WHERE rowid=?1");
        sqlite3_bind_int64(st.get(), 1, Rowid(row));
        return st.Step();
    }

    // Reads the stored fields of one row back after a write.
    void Reread(long row) {
        std::string sql = "SELECT ";
        std::vector<std::size_t> cols;
        for (std::size_t c = 0; c < ncols; ++c) {
            if (origins[c].empty()) continue;
            if (!cols.empty()) sql += ',';
            sql += QuoteName(origins[c]);
            cols.push_back(c);
        }
        if (cols.empty()) return;
        sql += " FROM " + QuoteName(tr.table) + " WHERE rowid=?1";
        Stmt st(db(), sql);
        sqlite3_bind_int64(st.get(), 1, Rowid(row));
        if (!st.Step()) return;
        for (std::size_t i = 0; i < cols.size(); ++i)
            Store(st.get(), static_cast<int>(i), At(row, cols[i]));
    }

    // The table column a field name stands for: a field of the recordset, else a column of the
    // table.
    std::string ResolveColumn(std::string_view field) {
        const int i = Find(field);
        if (i >= 0 && !origins[static_cast<std::size_t>(i)].empty())
            return origins[static_cast<std::size_t>(i)];
        for (const auto& col : Columns())
            if (EqualsNoCase(col.name, field)) return col.name;
        throw DbError(DbErrorCode::FieldNotFound,
                      "Bu koleksiyonda öğe bulunamadı: " + std::string(field));
    }

    std::string_view DeclaredType(std::string_view column) {
        for (const auto& col : Columns())
            if (EqualsNoCase(col.name, column)) return col.type;
        return {};
    }
};

Recordset::Recordset(const Database& db, std::string_view jetSelect)
    : d_(std::make_unique<RecordsetData>()) {
    if (!db.IsOpen()) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    d_->conn = db.connection();
    d_->tr = TranslateOn(*d_->conn, jetSelect);
    if (d_->tr.selectListEnd != std::string::npos) {
        std::string sql = d_->tr.sql;
        sql.insert(d_->tr.selectListEnd, ", rowid AS kv_rowid_ ");
        try {
            d_->Load(sql, true);
            return;
        } catch (const DbError&) {
            // A view or a table without rowid: read-only.
            auto fresh = std::make_unique<RecordsetData>();
            fresh->conn = d_->conn;
            fresh->tr = d_->tr;
            d_ = std::move(fresh);
        }
    }
    d_->Load(d_->tr.sql, false);
}

Recordset::Recordset(const Database& db, std::string_view jetSelect, ReadOnly)
    : d_(std::make_unique<RecordsetData>()) {
    if (!db.IsOpen()) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    d_->conn = db.connection();
    d_->tr = TranslateOn(*d_->conn, jetSelect);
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

void Recordset::AddNew() {
    d_->RequireUpdatable();
    d_->mode = RecordsetData::Mode::Add;
    d_->pending.clear();
}

void Recordset::Edit() {
    d_->RequireUpdatable();
    d_->RequireRow();
    d_->mode = RecordsetData::Mode::Edit;
    d_->pending.clear();
}

void Recordset::Set(std::string_view field, db::Value value) {
    if (d_->mode == RecordsetData::Mode::None)
        throw DbError(DbErrorCode::UpdateWithoutEdit, "AddNew veya Edit olmadan güncelleme.");
    std::string column = d_->ResolveColumn(field);
    // A text set into a numeric column is read as a regional number ("12,5").
    if (value.kind() == db::Value::Kind::Text) {
        const std::string_view type = d_->DeclaredType(column);
        const bool numeric = ContainsNoCase(type, "INT") || ContainsNoCase(type, "REAL") ||
                             ContainsNoCase(type, "NUM") || ContainsNoCase(type, "DOUB") ||
                             ContainsNoCase(type, "FLOA") || ContainsNoCase(type, "DEC") ||
                             ContainsNoCase(type, "MONEY") || ContainsNoCase(type, "CURR");
        if (numeric) {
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
    const auto iso = TypedDateToIso(dateText);
    if (!iso)
        throw DbError(
            DbErrorCode::ConversionError,
            "Veri türü dönüştürme hatası: " + std::string(field) + " = " + std::string(dateText));
    Set(field, db::Value(*iso));
}

void Recordset::Update() {
    auto& d = *d_;
    d.conn->FinishStreams();
    if (d.mode == RecordsetData::Mode::None)
        throw DbError(DbErrorCode::UpdateWithoutEdit, "AddNew veya Edit olmadan güncelleme.");
    const std::string table = QuoteName(d.tr.table);
    if (d.mode == RecordsetData::Mode::Add) {
        std::string sql = "INSERT INTO " + table;
        if (d.pending.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string cols, params;
            for (std::size_t i = 0; i < d.pending.size(); ++i) {
                if (i) {
                    cols += ',';
                    params += ',';
                }
                cols += QuoteName(d.pending[i].first);
                params += '?' + std::to_string(i + 1);
            }
            sql += " (" + cols + ") VALUES (" + params + ")";
        }
        Stmt st(d.db(), sql);
        for (std::size_t i = 0; i < d.pending.size(); ++i)
            Bind(d.db(), st.get(), static_cast<int>(i + 1), d.pending[i].second);
        st.Step();
        d.lastKey = sqlite3_last_insert_rowid(d.db());
        d.deleted.push_back(0);
        d.AddRow();
        d.pos = d.rows++;
        Cell& key = d.At(d.pos, d.ncols);
        key.kind = db::Value::Kind::Integer;
        key.i = d.lastKey;
        ++d.live;
        d.mode = RecordsetData::Mode::None;
        d.pending.clear();
        d.Reread(d.pos);
        return;
    }
    d.RequireRow();
    if (!d.pending.empty()) d.WriteEdit(nullptr, nullptr);
    d.mode = RecordsetData::Mode::None;
    d.pending.clear();
    d.Reread(d.pos);
}

Recordset::GuardedUpdate Recordset::UpdateWhile(std::string_view field, const db::Value& expected) {
    auto& d = *d_;
    d.conn->FinishStreams();
    if (d.mode != RecordsetData::Mode::Edit)
        throw DbError(DbErrorCode::UpdateWithoutEdit, "Edit olmadan koşullu güncelleme.");
    d.RequireRow();
    const std::string column = d.ResolveColumn(field);
    const bool written = d.WriteEdit(&column, &expected);
    d.mode = RecordsetData::Mode::None;
    d.pending.clear();
    if (written) {
        d.Reread(d.pos);
        return GuardedUpdate::Written;
    }
    if (!d.Exists(d.pos)) return GuardedUpdate::Gone;
    d.Reread(d.pos);
    return GuardedUpdate::Changed;
}

void Recordset::CancelUpdate() {
    d_->mode = RecordsetData::Mode::None;
    d_->pending.clear();
}

void Recordset::Delete() {
    auto& d = *d_;
    d.conn->FinishStreams();
    d.RequireUpdatable();
    d.mode = RecordsetData::Mode::None;
    d.pending.clear();
    d.RequireRow();
    Stmt st(d.db(), "DELETE FROM " + QuoteName(d.tr.table) + " WHERE rowid=?1");
    sqlite3_bind_int64(st.get(), 1, d.Rowid(d.pos));
    st.Step();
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
