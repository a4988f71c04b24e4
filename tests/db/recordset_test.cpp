/*
 * Tests the recordset layer over a temporary SQLite file whose Kayit and Model tables are refilled
 * before each test. Each test opens recordsets or a DataControl on `db` and checks the text,
 * numbers, dates and Nulls they give back. It also checks adding, editing and deleting through a
 * recordset, and that writes made outside AddNew/Edit are refused. Further tests cover nested
 * transactions, read-only recordsets read by row and column, the translator's use of indexes as
 * the schema changes, and a second file opened beside the first.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

#include "DbTestSupport.h"
#include "platform/db/DataControl.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "support/RunEngineSql.h"

namespace kavorin::db {
namespace {

// Kayit gets keys 1 to 4 from AUTOINCREMENT. The fourth record has a Null name, time and amounts,
// so the tests read their Null cases from it. Model declares no key, which the rowid test relies
// on.
class RecordsetTest : public test::TempDb {
  protected:
    void SetUp() override {
        // The base set-up must run first: it opens `db`, which the script below writes to.
        TempDb::SetUp();
        kavorin::testing::RunEngineSql(db, R"(
            CREATE TABLE Kayit (Kayitno INTEGER PRIMARY KEY AUTOINCREMENT,
                adsoy TEXT COLLATE TRNOCASE, Durumu TEXT COLLATE TRNOCASE, Geltar TEXT,
                Gelsaat TEXT COLLATE TRNOCASE, Onarbittar TEXT, toplam REAL, kalan REAL,
                gseveservis INTEGER);
            CREATE TABLE Model (Marka TEXT COLLATE TRNOCASE, Model TEXT COLLATE TRNOCASE);
            INSERT INTO Kayit (adsoy, Durumu, Geltar, Gelsaat, Onarbittar, toplam, kalan,
                gseveservis) VALUES
              ('ALİ VELİ', 'TEKNİK SERVİSTE', '2024-01-05', '09:30', NULL, 106.2, 0, 0),
              ('AYŞE KAYA', 'TAMAMLANDI', '2024-01-20', '14:05', '2024-01-25', 250, 50, 1),
              ('MEHMET ÖZ', 'TESLİM EDİLECEK', '2024-02-01', '10:00', '2024-02-11', 80.5, 80.5, 0),
              (NULL, 'TEKNİK SERVİSTE', '2024-03-15', NULL, NULL, NULL, NULL, 0);
            INSERT INTO Model VALUES ('ARÇELİK', 'A1'), ('BEKO', 'B1'), ('BEKO', 'B2');
        )");
    }
};

TEST_F(RecordsetTest, WalkAndReadFields) {
    auto rs = db.OpenRecordset("select * from KAYIT order by Kayitno;");
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.Text("ADSOY"), "ALİ VELİ");
    // The date is stored as 2024-01-05 and read back in day.month.year form; the amount 106.2 is
    // read with a decimal comma.
    EXPECT_EQ(rs.Text("geltar"), "05.01.2024");
    EXPECT_EQ(rs.Text("Toplam"), "106,2");
    EXPECT_EQ(rs.Number(6), 106.2);
    EXPECT_EQ(rs.Text("Gelsaat"), "09:30");
    // The last record is Kayitno 4, whose Null name reads as empty text and whose Null total reads
    // as 0.
    rs.MoveLast();
    EXPECT_TRUE(rs.IsNull("adsoy"));
    EXPECT_EQ(rs.Text("adsoy"), "");
    EXPECT_EQ(rs.Number("toplam"), 0);
    rs.MovePrevious();
    EXPECT_EQ(rs.Integer("Kayitno"), 3);
    // The first step moves from record 3 to record 4, and the second moves past the end. A further
    // move, or reading a field there, throws.
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_THROW(rs.MoveNext(), DbError);
    EXPECT_THROW(rs.Text("adsoy"), DbError);
    // Stepping back from the first record puts the recordset before the start.
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    try {
        // MoveFirst leaves the Bof state first, so the error caught below comes from the unknown
        // field name alone.
        rs.MoveFirst();
        rs.Value("yok");
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::FieldNotFound));
    }

    // A query with no rows is at both ends at once, and MoveFirst on it throws.
    auto none = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
    EXPECT_TRUE(none.Eof());
    EXPECT_TRUE(none.Bof());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_THROW(none.MoveFirst(), DbError);
}

TEST_F(RecordsetTest, QueriesAsJetAnswersThem) {
    struct Case {
        const char* sql;
        const char* first;  // first field of the first row, as text ("" for Null)
        long rows;
    };
    // Worked results: Onarbittar minus Geltar is 5 days for record 2 and 10 days for record 3, and
    // Nulls drop out, so the sum is 15. Dates between #…# are month/day/year, so records 2 and 3
    // fall in the range. SUM or MAX over no rows gives a single Null row. A Null name never equals
    // ''. A term spelled with dotless ı does not match the stored dotted İ, so that count is 0.
    const Case cases[] = {
        {"SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE';", "2", 1},
        {"SELECT Count(Durumu) FROM Kayit WHERE Durumu='teknik servıste'", "0", 1},
        {"SELECT Count(Durumu) FROM Kayit WHERE Durumu <> 'TAMAMLANDI';", "3", 1},
        {"SELECT Count(*) FROM Kayit WHERE adsoy IS NULL", "1", 1},
        {"SELECT Count(Kayitno) FROM Kayit WHERE adsoy = ''", "0", 1},
        {"SELECT SUM(kalan) FROM Kayit WHERE Durumu='YOK'", "", 1},
        {"SELECT MAX(Kayitno) FROM Kayit WHERE Kayitno > 100", "", 1},
        {"SELECT MAX(Kayitno) FROM Kayit", "4", 1},
        {"SELECT SUM(Onarbittar - Geltar) FROM Kayit WHERE YEAR(Onarbittar)=2024", "15", 1},
        {"SELECT Onarbittar-Geltar FROM Kayit WHERE Kayitno=2", "5", 1},
        {"SELECT Count(Kayitno) FROM Kayit WHERE month(Geltar) = 1 AND Year(Geltar)=2024", "2", 1},
        {"SELECT Kayitno FROM Kayit WHERE DAY(Geltar)=15", "4", 1},
        {"SELECT Kayitno FROM Kayit WHERE Geltar>=#1/20/2024# AND Geltar <= #2/1/2024#", "2", 2},
        {"SELECT TOP 2 Kayitno FROM Kayit ORDER BY Kayitno DESC", "4", 2},
        {"SELECT TOP 250 Kayitno FROM Kayit WHERE adsoy LIKE '*A*' ORDER BY Kayitno", "1", 2},
        {"SELECT Kayitno FROM Kayit WHERE gseveservis = True", "2", 1},
        {"SELECT Kayitno FROM Kayit WHERE toplam > 100 AND Kayitno <> 2", "1", 1},
        {"SELECT Kayitno FROM Kayit WHERE adsoy = 'ALİ VELİ' ; ", "1", 1},
        {"SELECT DISTINCT(Durumu) FROM Kayit ORDER BY Durumu", "TAMAMLANDI", 3},
    };
    for (const auto& c : cases) {
        auto rs = db.OpenRecordset(c.sql);
        EXPECT_EQ(rs.RecordCount(), c.rows) << c.sql;
        // The first field is read only when a row exists, because reading at Eof throws.
        if (!rs.Eof()) {
            EXPECT_EQ(rs.Text(0), c.first) << c.sql;
        }
    }
    // The field produced by DISTINCT(Durumu) can be looked up by the name Durumu.
    auto d = db.OpenRecordset("SELECT DISTINCT(Durumu) FROM Kayit ORDER BY Durumu");
    EXPECT_EQ(d.Text("Durumu"), "TAMAMLANDI");
}

TEST_F(RecordsetTest, AddEditDeleteThroughRecordsets) {
    // Add on a query that matches no row, with a column list.
    auto rs = db.OpenRecordset("SELECT Kayitno,adsoy,Geltar,toplam FROM Kayit WHERE Kayitno = 0");
    ASSERT_TRUE(rs.Updatable());
    rs.AddNew();
    rs.Set("ADSOY", "O'NEIL'); DROP TABLE Kayit; --");
    rs.SetDate("Geltar", "15.03.2024");
    // Money text is read with the point grouping thousands and the comma as the decimal mark:
    // "1.234,5" becomes 1234.5.
    rs.Set("toplam", "1.234,5");
    // Set accepts a column of the table even when the query's select list leaves it out.
    rs.Set("Durumu", "TEKNİK SERVİSTE");  // a column of the table outside the list
    EXPECT_TRUE(rs.IsNull("Kayitno"));
    rs.Update();
    // The four fixture rows take keys 1 to 4, so the new key is 5.
    EXPECT_EQ(rs.LastKey(), 5);
    EXPECT_EQ(rs.Integer("Kayitno"), 5);
    EXPECT_EQ(rs.Text("Geltar"), "15.03.2024");
    EXPECT_EQ(rs.Number("toplam"), 1234.5);

    const std::string name = "O'NEIL'); DROP TABLE Kayit; --";
    auto found = db.OpenRecordset("SELECT * FROM Kayit WHERE adsoy='" + SqlText(name) + "'");
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.Value("Geltar"), Value("2024-03-15"));
    EXPECT_EQ(found.Text("Durumu"), "TEKNİK SERVİSTE");

    // Edit the current row; the change reads back and is stored.
    found.Edit();
    found.Set("kalan", 12.25);
    found.Set("gseveservis", true);
    found.Set("Onarbittar", nullptr);
    found.Update();
    EXPECT_EQ(found.Number("kalan"), 12.25);
    auto check = db.OpenRecordset("SELECT kalan, gseveservis FROM Kayit WHERE Kayitno = 5");
    EXPECT_EQ(check.Number("kalan"), 12.25);
    EXPECT_EQ(check.Value("gseveservis"), Value(1));

    // Delete every row of a query in the usual loop.
    auto del = db.OpenRecordset("SELECT * FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE'");
    // Records 1, 4 and the new record 5 have this status. Delete followed by MoveNext removes all
    // three, and the other two rows remain.
    ASSERT_EQ(del.RecordCount(), 3);
    while (!del.Eof()) {
        del.Delete();
        del.MoveNext();
    }
    EXPECT_EQ(del.RecordCount(), 0);
    EXPECT_EQ(db.OpenRecordset("SELECT Count(*) FROM Kayit").Integer(0), 2);

    // Bad values and writes without AddNew/Edit are refused.
    auto rs2 = db.OpenRecordset("SELECT * FROM Kayit");
    // Set and Update throw unless AddNew or Edit came first.
    EXPECT_THROW(rs2.Set("adsoy", "X"), DbError);
    EXPECT_THROW(rs2.Update(), DbError);
    rs2.Edit();
    // A date that does not exist, such as 31 February, is refused just as text in a number field
    // is.
    EXPECT_THROW(rs2.SetDate("Geltar", "31.02.2024"), DbError);
    EXPECT_THROW(rs2.Set("toplam", "ABC"), DbError);
    EXPECT_THROW(rs2.Set("yok", 1), DbError);
    // CancelUpdate drops the pending edit, so Kayit is left unchanged.
    rs2.CancelUpdate();
    auto agg = db.OpenRecordset("SELECT Count(*) FROM Kayit");
    // An aggregate query is not updatable, and Edit on it throws.
    EXPECT_FALSE(agg.Updatable());
    EXPECT_THROW(agg.Edit(), DbError);
}

// A date field takes every text that a date box calls a date, as that date (a date box checks
// its text by the same grammar before the save), and one stored form per value.
TEST_F(RecordsetTest, ADateFieldStoresWhatADateBoxAccepts) {
    // A time alone is stored on 1899-12-30. A midnight time is dropped, leaving the date alone.
    // Text of spaces only is stored as Null.
    const std::pair<const char*, const char*> cases[] = {
        {"15/03/2024", "2024-03-15"},    {"15-03-2024 14:30", "2024-03-15 14:30:00"},
        {"2024.3.5", "2024-03-05"},      {"15.03.2024 00:00", "2024-03-15"},
        {"9:05", "1899-12-30 09:05:00"}, {"  ", nullptr},
    };
    auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 1");
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        // Each case gets its own Edit and Update, so every stored form is read back from the file.
        rs.Edit();
        rs.SetDate("Onarbittar", typed);
        rs.Update();
        auto check = db.OpenRecordset("SELECT Onarbittar FROM Kayit WHERE Kayitno = 1");
        EXPECT_EQ(check.Value(0), stored ? Value(stored) : Value());
    }
    rs.Edit();
    // A 12-hour time, a three-digit year and a leading tab are refused; only spaces count as
    // blank.
    for (const char* refused : {"31.02.2024", "15.03.2024 2:30 PM", "15.03.202", "\t15.03.2024"}) {
        try {
            rs.SetDate("Onarbittar", refused);
            ADD_FAILURE() << refused;
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::ConversionError)) << refused;
        }
    }
    // The refused values leave the Edit pending, and this discards it.
    rs.CancelUpdate();
}

// The program runs with the workshop's Turkish locale, whose C library numbers take a decimal
// comma: the layer reads and writes its numbers with a point all the same.
TEST_F(RecordsetTest, NumbersDoNotFollowTheCLibrarysLocale) {
    // The destructor restores the previous locale even when the ASSERT below returns early, so
    // later tests run under the old locale.
    struct TurkishLocale {
        std::string previous = std::setlocale(LC_ALL, nullptr);
        bool set = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
        ~TurkishLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    } turkish;
    ASSERT_TRUE(turkish.set) << "the set-up generates the tr_TR.UTF-8 locale";
    auto rs = db.OpenRecordset("SELECT Kayitno,toplam,kalan FROM Kayit WHERE Kayitno = 1");
    rs.Edit();
    rs.Set("toplam", "12,5");  // a money field's text
    rs.Set("kalan", "1.234,75");
    rs.Update();
    const double total = rs.Number("toplam");
    const double rest = rs.Number("kalan");
    // A Value made from text reads its leading number and ignores the rest of the text.
    const double leading = Value("12.5 TL").Number();
    const std::string stored = Value(106.25).StoredText();
    EXPECT_EQ(total, 12.5);
    EXPECT_EQ(rest, 1234.75);
    EXPECT_EQ(leading, 12.5);
    EXPECT_EQ(stored, "106.25");
}

TEST_F(RecordsetTest, TableWithoutKeyUsesRowid) {
    // The rows come in the order B1, B2. B1 is renamed B9 and B2 is deleted, leaving A1 and B9.
    auto rs = db.OpenRecordset("SELECT * FROM Model WHERE Marka='beko' ORDER BY Model");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.FieldCount(), 2);
    rs.Edit();
    rs.Set("Model", "B9");
    rs.Update();
    rs.MoveNext();
    rs.Delete();
    auto all = db.OpenRecordset("SELECT Marka, Model FROM Model ORDER BY Model");
    ASSERT_EQ(all.RecordCount(), 2);
    EXPECT_EQ(all.Text("Model"), "A1");
    all.MoveNext();
    EXPECT_EQ(all.Text("Model"), "B9");
}

// The first block throws before Commit, so the transaction is destroyed uncommitted and the added
// row is gone: the count stays 4.
TEST_F(RecordsetTest, TransactionRollsBackAfterFailure) {
    const auto count = [&] { return db.OpenRecordset("SELECT Count(*) FROM Kayit").Integer(0); };
    try {
        Transaction tx(db);
        auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        rs.AddNew();
        rs.Set("adsoy", "YENİ");
        rs.Update();
        auto rs2 = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 1");
        rs2.Edit();
        rs2.Set("toplam", "bozuk");  // fails: not a number
        rs2.Update();
        tx.Commit();
        ADD_FAILURE();
    } catch (const DbError&) {
    }
    EXPECT_EQ(count(), 4);
    {
        Transaction tx(db);
        auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        rs.AddNew();
        rs.Set("adsoy", "YENİ");
        rs.Update();
        {
            // The inner transaction ends uncommitted and undoes only its delete. The outer Commit
            // keeps the added row, so the count is 5.
            Transaction inner(db);
            auto rs2 = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 1");
            rs2.Delete();
        }  // inner rolled back
        tx.Commit();
    }
    EXPECT_EQ(count(), 5);
}

TEST_F(RecordsetTest, AReadOnlyRecordsetReadsTheSameAndWritesNothing) {
    const char* jet = "SELECT * FROM Kayit ORDER BY Kayitno";
    Recordset rw(db, jet);
    // The read-only recordset is read by row and column through TextAt without moving, and must
    // match the updatable one walked cell by cell.
    const Recordset ro(db, jet, Recordset::ReadOnly{});
    ASSERT_EQ(ro.RecordCount(), rw.RecordCount());
    ASSERT_EQ(ro.FieldCount(), rw.FieldCount());
    std::string made;  // one buffer for every cell, as a walk keeps it
    for (long r = 0; !rw.Eof(); rw.MoveNext(), ++r)
        for (int c = 0; c < rw.FieldCount(); ++c) {
            EXPECT_EQ(ro.TextAt(r, c), rw.Text(c));
            EXPECT_EQ(ro.TextAt(r, c, made), rw.Text(c));
        }
    EXPECT_FALSE(ro.Updatable());
    Recordset ro2(db, jet, Recordset::ReadOnly{});
    EXPECT_THROW(ro2.Edit(), DbError);
    // A row equal to RecordCount, a column equal to FieldCount, or a negative index all throw.
    EXPECT_THROW(ro.TextAt(ro.RecordCount(), 0), DbError);
    EXPECT_THROW(ro.TextAt(0, ro.FieldCount()), DbError);
    EXPECT_THROW(ro.TextAt(-1, 0, made), DbError);
    EXPECT_THROW(ro.TextAt(0, -1, made), DbError);
}

// What the translator knows of the columns is kept, but not past a change of the schema, made
// on this connection or another.
TEST_F(RecordsetTest, TheTranslationFollowsTheSchema) {
    // All four Geltar dates are in 2024, so every translation must count 4.
    const char* jet = "SELECT Count(*) FROM Kayit WHERE YEAR(Geltar) = 2024";
    const auto ranged = [&] {
        auto rs = db.OpenRecordset(jet);
        EXPECT_EQ(rs.Integer(0), 4);
        return rs.TranslatedSql().find("Geltar >= '2024-'") != std::string::npos;
    };
    EXPECT_FALSE(ranged());  // no index: compared row by row
    // The index is made on a second connection to the same file. The translator on `db` must see
    // it and turn YEAR into a range of the index.
    Database other(dir_ / "test.db");
    kavorin::testing::RunEngineSql(other, "CREATE INDEX Kayit_Geltar ON Kayit (Geltar);");
    EXPECT_TRUE(ranged());  // a range of the index
    // Dropping the index on `db` itself returns the translation to the row-by-row test.
    kavorin::testing::RunEngineSql(db, "DROP INDEX Kayit_Geltar;");
    EXPECT_FALSE(ranged());
}

TEST_F(RecordsetTest, DataControlGivesCellTexts) {
    DataControl data(db);
    int refreshed = 0;
    // The callback counts refreshes, including the one that runs with an empty source.
    data.SetOnRefresh([&] { ++refreshed; });
    data.SetRecordSource(
        "SELECT Kayitno,adsoy,Geltar,Gelsaat,toplam,Onarbittar-Geltar FROM Kayit ORDER BY "
        "Kayitno");
    data.Refresh();
    const auto& m = data.Result();
    ASSERT_EQ(m.ColumnCount(), 6);
    ASSERT_EQ(m.RowCount(), 4);
    EXPECT_EQ(m.ColumnName(1), "adsoy");
    const std::vector<std::string> row1 = {"1", "ALİ VELİ", "05.01.2024", "09:30", "106,2", ""};
    const std::vector<std::string> row4 = {"4", "", "15.03.2024", "", "", ""};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(m.Cell(0, c), row1[static_cast<std::size_t>(c)]);
        EXPECT_EQ(m.Cell(3, c), row4[static_cast<std::size_t>(c)]);
    }
    // Record 2's difference column is 25 January minus 20 January, which is 5.
    EXPECT_EQ(m.Cell(1, 5), "5");
    // Rows are indexed from 0 to 3, so row 4 is out of range.
    EXPECT_THROW(m.Cell(4, 0), std::out_of_range);

    // An empty source refreshes to an empty grid with no columns and still calls the callback,
    // which makes the count 2.
    data.SetRecordSource("");
    data.Refresh();
    EXPECT_EQ(data.Result().RowCount(), 0);
    EXPECT_EQ(data.Result().ColumnCount(), 0);
    EXPECT_EQ(refreshed, 2);

    data.SetRecordSource("SELECT * FROM Yok");
    // A source naming a missing table throws from Refresh.
    EXPECT_THROW(data.Refresh(), DbError);
}

TEST_F(RecordsetTest, TwoFilesOpenInWalMode) {
    auto other = Database::Create(dir_ / "sms.db");
    kavorin::testing::RunEngineSql(
        other,
        "CREATE TABLE tblsmsdata (smsid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "smskno INTEGER);");
    auto rs = other.OpenRecordset("SELECT * FROM tblsmsdata WHERE smsid = 0;");
    rs.AddNew();
    rs.Set("smskno", 7);
    rs.Update();
    // AUTOINCREMENT starts the empty table's keys at 1.
    EXPECT_EQ(rs.LastKey(), 1);
    // Writing to the second file leaves the first file's four records as they were.
    EXPECT_EQ(db.OpenRecordset("SELECT Count(*) FROM Kayit").Integer(0), 4);
    auto mode = other.OpenRecordset("PRAGMA journal_mode");
    EXPECT_EQ(mode.Text(0), "wal");
    EXPECT_THROW(Database(dir_ / "missing.mdb"), DbError);
}

}  // namespace
}  // namespace kavorin::db
