#pragma once

#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace kavorin::db {

class Database;
struct Connection;
struct NameSearch;
struct RecordsetData;

// The rows of one Jet SELECT text, read into memory when the recordset opens, with a current row.
//
// Walking: a new recordset stands on its first row; Eof() is true past the last row, Bof()
// before the first; both are true when there is no row. RecordCount() counts the rows (less the
// deleted ones).
//
// Reading: a field by name (any letter case) or by position (0 = first column). Value() gives
// the value, Text() "" for Null (dates in short form, numbers as plain regional text), Number()
// 0 for Null. Aggregates (Count, SUM, MAX) are read by position.
//
// Writing, on a SELECT from one table (SELECT * or a list of columns, any WHERE/ORDER BY, also one
// that matches no row): AddNew() or Edit(), Set fields by name, Update(); Delete() removes the
// current row. After Update() the row written is the current row and reads back as stored,
// with its counter key (also LastKey()). Values are bound as parameters, never joined into SQL.
class Recordset {
  public:
    // Opens for reading only: no row can be written, so no row key is read along (lists and
    // reports; a walk costs about what the engine's own does).
    struct ReadOnly {};

    Recordset(const Database& db, std::string_view jetSelect);
    Recordset(const Database& db, std::string_view jetSelect, ReadOnly);
    // The rows of a search (NameSearch.h), read-only.
    Recordset(const Database& db, const NameSearch& search);
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    // Position
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long RecordCount() const;
    // The 0-based index of the current row among the rows read (-1 before the first).
    long AbsolutePosition() const;

    // Fields
    int FieldCount() const;
    const std::string& FieldName(int index) const;
    bool HasField(std::string_view name) const;

    db::Value Value(std::string_view field) const;
    db::Value Value(int index) const;
    std::string Text(std::string_view field) const;
    std::string Text(int index) const;
    // The text of a field of any row read (0-based), as Text() gives it, without moving: the
    // cells of a grid bound to the rows. Throws DbError for a row or field out of range.
    std::string TextAt(long row, int index) const;
    // The same text without a copy where the stored text is shown as it is: a view of the
    // stored text, or of `made` where the text is made from the value (a date in short form, a
    // number). The view holds until the recordset or `made` changes. For walks over many cells.
    std::string_view TextAt(long row, int index, std::string& made) const;
    double Number(std::string_view field) const { return Value(field).Number(); }
    double Number(int index) const { return Value(index).Number(); }
    std::int64_t Integer(std::string_view field) const { return Value(field).Integer(); }
    std::int64_t Integer(int index) const { return Value(index).Integer(); }
    bool Bool(std::string_view field) const { return Value(field).Bool(); }
    bool IsNull(std::string_view field) const { return Value(field).IsNull(); }
    bool IsNull(int index) const { return Value(index).IsNull(); }

    // Changes. Each write is known by where the program asked for it (`where`, the caller's
    // line): the watch of a test is told it (StatementWatch::Writing).
    void AddNew(std::source_location where = std::source_location::current());
    void Edit(std::source_location where = std::source_location::current());
    // Sets a field of the row being added or edited. Texts are stored as given, numbers as
    // numbers, bool as 1/0, a default Value (or nullptr) as Null.
    void Set(std::string_view field, db::Value value);
    // Sets a date field from a typed date ("15.03.2024", "2024-03-15", with or without a time:
    // regional::ReadTypedDate), stored as ISO text (regional::StoredDateText). An empty text
    // stores Null; a text that is no date throws DbError (ConversionError).
    void SetDate(std::string_view field, std::string_view dateText);
    void Update();
    // Writes the edited row only while `field` still holds `expected` in the table: the
    // comparison is part of the one UPDATE statement, so no writer can come between the two.
    // When the row no longer holds it, or is gone, nothing is written and the edit ends; the
    // current row then reads as it is stored now (a row that is gone keeps what was read).
    // WrittenBefore: the row stands as a guarded write of this connection left it in a
    // transaction whose COMMIT went unanswered and that the engine says was stored: nothing is
    // written now, the edit ends and the row reads as stored.
    enum class GuardedUpdate { Written, Changed, Gone, WrittenBefore };
    GuardedUpdate UpdateWhile(std::string_view field, const db::Value& expected);
    void CancelUpdate();
    void Delete(std::source_location where = std::source_location::current());
    // The key (rowid; the counter of a table with one) of the row last added by Update().
    std::int64_t LastKey() const;
    bool Updatable() const;

    // The text in the engine's dialect that the Jet text (or the search) was written as.
    const std::string& TranslatedSql() const;

  private:
    std::unique_ptr<RecordsetData> d_;
};

}  // namespace kavorin::db
