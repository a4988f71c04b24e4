// A long list query is read in pieces: its first rows at once, the rest when asked for, its row
// count known from the start, and its rows those of the moment it ran, whatever runs meanwhile.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/RowStream.h"
#include "platform/db/Transaction.h"
#include "support/RunEngineSql.h"

namespace kavorin::db::test {
namespace {

constexpr int kRows = 1000;

class StreamedRows : public TempDb {
  protected:
    void SetUp() override {
        TempDb::SetUp();
        kavorin::testing::RunEngineSql(
            db,
            "CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT, gun TEXT, tutar REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO K SELECT i, 'AD' || (i % 37), date('2024-01-01', '+' || (i % 300) || "
            "' days'), CASE WHEN i % 5 = 0 THEN NULL ELSE i * 1.5 END FROM n;");
    }

    // Every row's texts as the eager recordset gives them.
    std::vector<std::vector<std::string>> Eager(const std::string& jet) {
        const Recordset rs(db, jet, Recordset::ReadOnly{});
        std::vector<std::vector<std::string>> rows;
        for (long r = 0; r < rs.RecordCount(); ++r) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < rs.FieldCount(); ++c) row.push_back(rs.TextAt(r, c));
        }
        return rows;
    }
    static std::vector<std::vector<std::string>> All(const ResultModel& m) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < m.RowCount(); ++r) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < m.ColumnCount(); ++c) row.push_back(m.Cell(r, c));
        }
        return rows;
    }
};

TEST_F(StreamedRows, GivesTheRowsOfTheEagerReadInOrderWithTheCountKnownAtOnce) {
    // Forms the count must take whole (TOP, GROUP BY, DISTINCT, a subquery) and the plain form,
    // whose count leaves out the select list and the ORDER BY (also one inside a quoted text).
    const std::vector<std::string> texts = {
        "SELECT id, ad, gun, tutar FROM K WHERE id > 10 ORDER BY ad DESC, id",
        "SELECT * FROM K WHERE ad <> 'ORDER BY (' ORDER BY gun, id",
        "SELECT id, ad FROM K ORDER BY ad",  // ties across the first rows' end, no index of it
        "SELECT TOP 300 id, ad FROM K ORDER BY tutar DESC, id",
        "SELECT ad, Count(id) FROM K GROUP BY ad ORDER BY ad",
        "SELECT DISTINCT gun FROM K ORDER BY gun",
        "SELECT id FROM K WHERE id IN (SELECT id FROM K ORDER BY id DESC LIMIT 500) ORDER BY id",
        "SELECT id, ad FROM K WHERE id < 50 ORDER BY id",  // fewer than the first rows
        "SELECT id FROM K WHERE id < 0",
    };
    for (const auto& jet : texts) {
        SCOPED_TRACE(jet);
        const auto expected = Eager(jet);
        const ResultModel m = ResultModel::Open(db, jet);
        EXPECT_EQ(m.RowCount(), static_cast<int>(expected.size()));
        EXPECT_EQ(All(m), expected);
        EXPECT_FALSE(m.ReadAhead(1));
    }
}

TEST_F(StreamedRows, ReadsTheFirstRowsAtOnceAndTheRestWhenAskedFor) {
    const ResultModel m = ResultModel::Open(db, "SELECT id, ad FROM K ORDER BY id");
    EXPECT_EQ(m.RowCount(), kRows);
    EXPECT_TRUE(m.ReadAhead(0));              // rows remain
    EXPECT_EQ(m.Cell(kRows - 1, 0), "1000");  // a row far down reads what comes before it
    EXPECT_FALSE(m.ReadAhead(0));
    EXPECT_THROW(m.Cell(kRows, 0), std::out_of_range);

    const ResultModel pieces = ResultModel::Open(db, "SELECT id FROM K ORDER BY id");
    int steps = 0;
    while (pieces.ReadAhead(200)) ++steps;
    EXPECT_EQ(steps, 4);  // 100 at once, then 900 in pieces of 200
    EXPECT_EQ(pieces.Cell(555, 0), "556");
}

TEST_F(StreamedRows, AListCountedAfterItsFirstRowsCountsWhenMoreAreFirstRead) {
    struct Case {
        const char* jet;
        int first;  // the rows known at once
        bool counted;
    };
    for (const Case& c : {Case{"SELECT id, ad FROM K WHERE id > 10 ORDER BY ad, id", 100, false},
                          Case{"SELECT ad, Count(id) FROM K GROUP BY ad ORDER BY ad", 37, true},
                          Case{"SELECT id FROM K WHERE id < 0", 0, true}}) {
        SCOPED_TRACE(c.jet);
        const auto expected = Eager(c.jet);
        const ResultModel m = ResultModel::Open(db, c.jet, CountAfter::Yes);
        EXPECT_EQ(m.RowCount(), c.first);
        EXPECT_EQ(m.Counted(), c.counted);
        EXPECT_EQ(m.ReadAhead(0), !c.counted);  // counts, and reads no row more
        EXPECT_TRUE(m.Counted());
        EXPECT_EQ(m.RowCount(), static_cast<int>(expected.size()));
        EXPECT_EQ(All(m), expected);
    }
    // Read to its end before it was counted: the rows read are the count.
    const ResultModel read = ResultModel::Open(db, "SELECT id FROM K ORDER BY id", CountAfter::Yes);
    EXPECT_THROW(read.Cell(100, 0), std::out_of_range);  // not known yet
    while (read.ReadAhead(300)) {
    }
    EXPECT_EQ(read.RowCount(), kRows);
    EXPECT_EQ(read.Cell(kRows - 1, 0), "1000");
}

// A list that keeps the rows a filter takes finds them as it reads: as many as a list shows at
// once (reading past those it lets go), the rest when asked for, counted once read whole. The
// filter sees every row in the query's order, so one that compares a row with the one before keeps
// one row of each run; the rows it lets go leave none behind.
TEST_F(StreamedRows, AFilteredListFindsItsRowsAsItReadsThem) {
    struct Case {
        const char* jet;
        std::function<RowFilter()> filter;  // a new one for each read
        int first;                          // the rows found at once
    };
    const auto everyThird = [] {
        return [](const ReadRow& row) { return std::stoi(std::string(row.Text(0))) % 3 == 0; };
    };
    const auto firstOfEachName = [] {
        return [last = std::string()](const ReadRow& row) mutable {
            if (row.Text(1) == last) return false;
            last = row.Text(1);
            return true;
        };
    };
    const Case cases[] = {
        {"SELECT id, ad, tutar FROM K ORDER BY id DESC", everyThird, 100},
        {"SELECT id, ad, gun FROM K WHERE id > 5 ORDER BY ad, id", firstOfEachName, 37},
        {"SELECT id, ad FROM K WHERE id > 5 ORDER BY ad, tutar, id", firstOfEachName, 37},
        {"SELECT id FROM K WHERE id < 0", everyThird, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        // What the filter keeps of the eager read.
        std::vector<std::vector<std::string>> expected;
        const RowFilter keep = c.filter();
        for (const auto& row : Eager(c.jet)) {
            struct Row final : ReadRow {
                const std::vector<std::string>& cells;
                explicit Row(const std::vector<std::string>& r) : cells(r) {}
                std::string_view Text(int col) const override { return cells.at(col); }
            };
            if (keep(Row(row))) expected.push_back(row);
        }
        const ResultModel m = ResultModel::Open(db, c.jet, c.filter());
        EXPECT_TRUE(m.Grows());
        EXPECT_EQ(m.RowCount(), c.first);
        EXPECT_EQ(m.Counted(), c.first < 100);
        int pieces = 0;
        while (m.ReadAhead(200)) ++pieces;
        EXPECT_EQ(pieces, c.first < 100 ? 0 : 3);  // 701 rows left
        EXPECT_TRUE(m.Counted());
        EXPECT_EQ(All(m), expected);
    }
}

TEST(CountSql, CountsThePlainFormFromItsWhereAlone) {
    JetTranslation plain = TranslateJet(
        "SELECT a, b FROM K WHERE b <> 'x ORDER BY y' AND a IN (SELECT a FROM L ORDER BY a) "
        "ORDER BY a");
    EXPECT_EQ(CountSql(plain),
              "SELECT count(*) FROM K WHERE b <> 'x ORDER BY y' AND a IN (SELECT a FROM L ORDER "
              "BY a) ");
    const JetTranslation top = TranslateJet("SELECT TOP 5 a FROM K ORDER BY a");
    EXPECT_EQ(CountSql(top), "SELECT count(*) FROM (" + top.sql + ") AS kv_sayilan");
}

TEST_F(StreamedRows, KeepsTheRowsOfTheMomentItRanWhateverIsWrittenAfter) {
    const std::string jet = "SELECT id, ad FROM K ORDER BY id";
    const auto before = Eager(jet);

    // Another program adds and removes rows while the list is being read.
    Database other(db.Path());
    const ResultModel a = ResultModel::Open(db, jet);
    kavorin::testing::RunEngineSql(
        other, "INSERT INTO K (id, ad) VALUES (5000, 'YENİ'); DELETE FROM K WHERE id = 7;");
    EXPECT_EQ(a.RowCount(), kRows);

    // This program writes on its own connection while its lists are being read: the write does
    // not wait for their rest, which is read afterwards as it stood when each list ran.
    const ResultModel b = ResultModel::Open(db, jet);
    {
        Recordset mine(db, "SELECT * FROM K WHERE id = 600");  // an edit opened before the list
        const ResultModel c = ResultModel::Open(db, jet);
        EXPECT_EQ(c.RowCount(), kRows);  // the insert and the delete are in, as when it ran
        // A fourth list at once reads on the program's connection: its rest is read before the
        // write.
        const ResultModel d = ResultModel::Open(db, jet);
        mine.Edit();
        mine.Set("ad", "DEĞİŞTİ");
        mine.Update();
        EXPECT_TRUE(c.ReadAhead(0));
        EXPECT_FALSE(d.ReadAhead(0));
        EXPECT_EQ(c.Cell(598, 1), before[599][1]);
        EXPECT_EQ(c.Cell(kRows - 1, 0), "5000");
        EXPECT_EQ(d.Cell(598, 1), before[599][1]);
    }
    // Whatever runs next on the connection sees the file as it stands.
    EXPECT_EQ(Recordset(db, "SELECT * FROM K").RecordCount(), kRows);
    EXPECT_EQ(Recordset(db, "SELECT ad FROM K WHERE id = 600").Text(0), "DEĞİŞTİ");
    EXPECT_EQ(All(a), before);
    EXPECT_EQ(b.Cell(kRows - 1, 0), "5000");
    EXPECT_EQ(b.Cell(598, 1), before[599][1]);  // read before the edit
}

// A file without the write-ahead log: a list's open read would hold off the program's writes, so
// its rest is read before the write, which goes through at once.
TEST_F(StreamedRows, AFileWithoutTheWriteAheadLogWritesAtOnceWhileAListIsUnread) {
    kavorin::testing::RunEngineSql(db, "PRAGMA journal_mode=DELETE;");
    const ResultModel m = ResultModel::Open(db, "SELECT id, ad FROM K ORDER BY id");
    EXPECT_TRUE(m.ReadAhead(0));
    kavorin::testing::RunEngineSql(db, "UPDATE K SET ad = 'YENİ' WHERE id = 900;");
    EXPECT_FALSE(m.ReadAhead(0));
    EXPECT_EQ(m.Cell(899, 1), "AD12");
}

TEST_F(StreamedRows, AListReadInsideATransactionKeepsWhatItSawWhenTheTransactionEnds) {
    for (const bool commit : {false, true}) {
        Transaction t(db);
        kavorin::testing::RunEngineSql(db, "DELETE FROM K WHERE id > 500");
        const ResultModel m = ResultModel::Open(db, "SELECT id FROM K ORDER BY id");
        if (commit)
            t.Commit();
        else
            t.Rollback();
        EXPECT_FALSE(m.ReadAhead(0));
        ASSERT_EQ(m.RowCount(), 500);
        EXPECT_EQ(m.Cell(499, 0), "500");
    }
}

}  // namespace
}  // namespace kavorin::db::test
