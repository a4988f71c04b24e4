// A grid bound to a query makes each row's texts when the row is first read (drawn).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "SampleScreens.h"
#include "platform/db/DataControl.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/ListFigure.h"
#include "support/RunEngineSql.h"
#include "support/ScreenTestKit.h"
#include "support/TestEngine.h"

namespace kavorin::forms::testing {
namespace {

// Rows that count the cell texts asked of them; a snapshot is a copy that counts too.
class CountingSource : public TableSource {
  public:
    CountingSource(std::vector<std::vector<std::string>> rows, int& asked)
        : TableSource({"Kayitno", "adsoy"}, std::move(rows)), asked_(asked) {}
    std::string CellText(int row, int col) const override {
        ++asked_;
        return TableSource::CellText(row, col);
    }
    std::shared_ptr<const GridSource> Snapshot() const override {
        return std::make_shared<CountingSource>(rows_, asked_);
    }

  private:
    int& asked_;
};

TEST(BoundGrid, MakesARowsTextsWhenTheRowIsFirstRead) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    int asked = 0;
    auto source = std::make_shared<CountingSource>(
        std::vector<std::vector<std::string>>{{"1", "ALİ"}, {"2", "AYŞE"}, {"3", "CAN"}}, asked);
    f.Grid1.BindTo(source);
    EXPECT_EQ(f.Grid1.Rows(), 4);  // exact at once
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "AYŞE");
    EXPECT_EQ(asked, 2);  // that row only
    EXPECT_EQ(f.Grid1.TextMatrix(2, 0), "2");
    EXPECT_EQ(asked, 2);

    // A screen's own text on a row not read yet keeps the row's other cells.
    f.Grid1.SetTextMatrix(3, 0, "X");
    EXPECT_EQ(f.Grid1.TextMatrix(3, 1), "CAN");
    EXPECT_EQ(f.Grid1.TextMatrix(3, 0), "X");
    // The source changing afterwards does not change what the grid shows.
    source->rows_[0][1] = "VELİ";
    // Rows that move take their texts along.
    f.Grid1.RemoveItem(2);
    EXPECT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "ALİ");
    EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "CAN");
    f.Grid1.Refresh();
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "VELİ");
}

TEST(BoundGrid, KeepsItsRowsWhenTheDataIsLetGo) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kv_grid_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        ScreenTestKit kit;
        auto& f = kit.app.Screen<SampleForm>();
        db::DataControl data(kavorin::testing::CreateTestData(dir / "t.db"));
        kavorin::testing::RunEngineSql(
            data.database(),
            kavorin::testing::PortableSql(
                "CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT, gun TEXT);"
                "INSERT INTO K VALUES (1, 'ALİ', '2024-03-15'), (2, NULL, NULL);"));
        auto bound = BindToData(f.Grid1, data);
        data.SetRecordSource("SELECT * FROM K ORDER BY id");
        RunGridQuery(f.Grid1, data);
        ASSERT_EQ(f.Grid1.Rows(), 3);
        // A number or a date is shown the same however often it is read.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(f.Grid1.TextMatrix(1, 0), "1");
            EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "15.03.2024");
        }
        ReleaseBoundData(f.Grid1, data);
        EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "ALİ");
        EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "15.03.2024");
        EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "");
        // A row added below (a screen's total) keeps the rows' texts where they were.
        f.Grid1.SetRows(4);
        f.Grid1.SetTextMatrix(3, 1, "TOPLAM");
        EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "ALİ");
        EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "15.03.2024");
        EXPECT_EQ(f.Grid1.TextMatrix(2, 0), "2");
    }
    std::filesystem::remove_all(dir);
}

// Rows read in pieces whose rest fails after `holds` rows: the source of a long list whose
// connection broke while it was read.
class BrokenSource : public GridSource, public std::enable_shared_from_this<BrokenSource> {
  public:
    BrokenSource(int rows, int holds) : rows_(rows), holds_(holds) {}
    int ColumnCount() const override { return 2; }
    std::string ColumnName(int col) const override { return col ? "adsoy" : "Kayitno"; }
    int RowCount() const override { return rows_; }
    std::string CellText(int row, int col) const override {
        if (row >= read_) ReadAhead(row - read_ + 1);
        if (row >= read_) return "";
        return col ? "AD" + std::to_string(row + 1) : std::to_string(row + 1);
    }
    std::shared_ptr<const GridSource> Snapshot() const override { return shared_from_this(); }
    bool ReadAhead(int rows) const override {
        read_ = std::min({read_ + rows, holds_, rows_});
        if (read_ == holds_ && holds_ < rows_) broken_ = true;
        return !broken_ && read_ < rows_;
    }
    std::optional<GridCut> Cut() const override {
        if (!broken_) return std::nullopt;
        return GridCut{holds_, 3151, "Veri tabanı sunucusuyla bağlantı koptu."};
    }

  private:
    int rows_, holds_;
    mutable int read_ = 0;
    mutable bool broken_ = false;
};

// A list whose rest cannot be read is cut down to the rows it holds: no empty row stays to be
// chosen, its count label says so (also when the cut comes on idle time, after the label was
// written), and the screen tells why; a list whose query failed says so instead of a count.
TEST(BoundGrid, AListCutShortHoldsItsRowsAndSaysSoAndAFailedQueryIsNoEmptyList) {
    const auto found = [](int rows) { return "Toplam " + std::to_string(rows) + " Kayıt Bulundu"; };
    for (const bool walked : {false, true}) {
        SCOPED_TRACE(walked ? "the screen walks the rows" : "read on idle time");
        ScreenTestKit kit;
        auto& f = kit.app.Screen<SampleForm>();
        auto source = std::make_shared<BrokenSource>(5000, 1200);
        f.Grid1.BindTo(source);
        ShowListCount(f.Label1, f.Grid1, found);
        EXPECT_EQ(f.Label1.Caption(), "Toplam 5000 Kayıt Bulundu");
        if (walked) f.Grid1.AddItem("SON\tSATIR");  // every row is made before the rows move
        while (kit.app.RunIdleWork()) {
        }
        EXPECT_EQ(f.Grid1.ListState(), ListRead::CutShort);
        EXPECT_EQ(f.Grid1.Rows(), 1201);
        EXPECT_EQ(f.Grid1.TextMatrix(1200, 1), "AD1200");
        EXPECT_EQ(f.Label1.Caption(), "Liste Yarıda Kesildi - 1200 Kayıt Okunabildi");
        const auto m = kit.PopMessage();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text,
                  "Liste okunurken yarıda kesildi. Veri tabanı sunucusuyla bağlantı koptu.\n"
                  "Listede okunabilen 1200 kayıt var. Listenin tamamı için sorguyu yeniden "
                  "yapın.");
        EXPECT_EQ(kit.PendingMessages(), 0u);
    }

    // A list let go of before its rest is read (a new filter cuts it back) tells nothing.
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    auto source = std::make_shared<BrokenSource>(5000, 1200);
    f.Grid1.BindTo(source);
    f.Grid1.SetRows(1);
    while (kit.app.RunIdleWork()) {
    }
    EXPECT_EQ(f.Grid1.ListState(), ListRead::Whole);
    EXPECT_EQ(kit.PendingMessages(), 0u);

    f.Grid1.SetQueryFailed();
    ShowListCount(f.Label1, f.Grid1, found);
    EXPECT_EQ(f.Label1.Caption(), "Sorgu Yapılamadı - Kayıtlar Okunamadı");
    f.Grid1.BindTo(std::make_shared<TableSource>(std::vector<std::string>{"Kayitno"},
                                                 std::vector<std::vector<std::string>>{{"1"}}));
    ShowListCount(f.Label1, f.Grid1, found);
    EXPECT_EQ(f.Label1.Caption(), "Toplam 1 Kayıt Bulundu");
}

// A figure of a list asks for the list whole: a cut found while the screen made every row (its
// headers widen the grid) counts at once, not on the idle time after the figure was made.
TEST(BoundGrid, AFigureOfAListCutWhileItsRowsWereMadeIsNone) {
    for (const int holds : {5000, 1200}) {
        SCOPED_TRACE(holds);
        ScreenTestKit kit;
        auto& f = kit.app.Screen<SampleForm>();
        f.Grid1.BindTo(std::make_shared<BrokenSource>(5000, holds));
        f.Grid1.SetCols(3);
        const std::optional<double> sum = ListSum(f.Grid1, [](int) { return 1.0; });
        if (holds == 5000) {
            EXPECT_EQ(sum, 5000.0);
            EXPECT_EQ(kit.PendingMessages(), 0u);
            continue;
        }
        EXPECT_FALSE(sum);
        EXPECT_EQ(f.Grid1.ListState(), ListRead::CutShort);
        EXPECT_EQ(f.Grid1.Rows(), 1201);
        while (kit.app.RunIdleWork()) {
        }
        EXPECT_EQ(kit.PendingMessages(), 1u);  // told once
    }
}

// Rows found as they are read: of `rows` read, every third is kept (a list the program filters),
// the first 100 kept at once.
class FoundSource : public GridSource, public std::enable_shared_from_this<FoundSource> {
  public:
    explicit FoundSource(int rows) : rows_(rows) { ReadAhead(0); }
    int ColumnCount() const override { return 1; }
    std::string ColumnName(int) const override { return "Kayitno"; }
    int RowCount() const override { return read_ / 3; }
    std::string CellText(int row, int) const override {
        while (row >= RowCount() && ReadAhead(300)) {
        }
        return row < RowCount() ? std::to_string(3 * (row + 1)) : "";
    }
    std::shared_ptr<const GridSource> Snapshot() const override { return shared_from_this(); }
    bool ReadAhead(int rows) const override {
        read_ = std::min(std::max(read_ + rows, 300), rows_);
        return read_ < rows_;
    }
    bool Counted() const override { return read_ == rows_; }
    bool Grows() const override { return true; }
    int Read() const { return read_; }

  private:
    int rows_;
    mutable int read_ = 0;
};

// A list that finds its rows as it reads them shows the first ones at once with the rows found
// so far in its count label, takes more on each piece of idle time until it is read whole, and
// takes all of them at once when the screen needs the whole list (the bulk sender's copy) or
// moves its rows; cut back before that, it reads no more.
TEST(BoundGrid, AListThatFindsItsRowsAsItReadsThemGrowsUntilReadWhole) {
    const auto found = [](int rows) { return "Toplam " + std::to_string(rows) + " Kayıt Bulundu"; };
    enum class End { Idle, TakeAll, RowAdded, CutBack };
    for (const End end : {End::Idle, End::TakeAll, End::RowAdded, End::CutBack}) {
        SCOPED_TRACE(static_cast<int>(end));
        ScreenTestKit kit;
        auto& f = kit.app.Screen<SampleForm>();
        auto source = std::make_shared<FoundSource>(30000);
        f.Grid1.BindTo(source);
        ShowListCount(f.Label1, f.Grid1, found);
        EXPECT_EQ(f.Grid1.Rows(), 101);
        EXPECT_TRUE(f.Grid1.Growing());
        EXPECT_EQ(f.Label1.Caption(), "Toplam 100 Kayıt Bulundu");
        ASSERT_TRUE(kit.app.RunIdleWork());  // one piece more
        EXPECT_EQ(f.Grid1.Rows(), 767);
        EXPECT_EQ(f.Label1.Caption(), "Toplam 766 Kayıt Bulundu");
        EXPECT_EQ(f.Grid1.TextMatrix(766, 0), "2298");
        switch (end) {
            case End::Idle:
                while (kit.app.RunIdleWork()) {
                }
                break;
            case End::TakeAll:
                f.Grid1.TakeAllRows();
                break;
            case End::RowAdded:
                f.Grid1.AddItem("SON");
                break;
            case End::CutBack:
                f.Grid1.SetRows(1);
                while (kit.app.RunIdleWork()) {
                }
                EXPECT_EQ(source->Read(), 2300);
                EXPECT_EQ(f.Grid1.Rows(), 1);
                continue;
        }
        EXPECT_FALSE(f.Grid1.Counting());
        EXPECT_FALSE(f.Grid1.Growing());
        ASSERT_EQ(f.Grid1.Rows(), end == End::RowAdded ? 10002 : 10001);
        EXPECT_EQ(f.Grid1.TextMatrix(10000, 0), "30000");
        EXPECT_EQ(f.Label1.Caption(), "Toplam 10000 Kayıt Bulundu");  // the rows it found
    }
}

// A long query bound to a grid: the row count is exact at once, the rows come in order when they
// are read or on idle time, and a screen that walks every row sees them all.
class LongList : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kv_grid_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        data.SetDatabase(kavorin::testing::CreateTestData(dir_ / "t.db"));
        kavorin::testing::RunEngineSql(
            data.database(),
            kavorin::testing::PortableSql(
                "CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT, var TEXT);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                "INSERT INTO K SELECT i, 'AD' || i, i % 2 FROM n;"));
        BindToData(grid(), data);
    }
    void TearDown() override {
        kit.reset();
        data = db::DataControl();
        std::filesystem::remove_all(dir_);
    }
    FlexGrid& grid() { return kit->app.Screen<SampleForm>().Grid1; }
    void Run(const std::string& jet) {
        data.SetRecordSource(jet);
        RunGridQuery(grid(), data);
    }

    std::filesystem::path dir_;
    std::unique_ptr<ScreenTestKit> kit = std::make_unique<ScreenTestKit>();
    db::DataControl data;
};

TEST_F(LongList, ShowsEveryRowInOrderWithTheCountKnownAtOnce) {
    Run("SELECT id, ad FROM K ORDER BY id DESC");
    ASSERT_EQ(grid().Rows(), 1001);
    EXPECT_TRUE(kit->app.HasIdleWork());
    EXPECT_EQ(grid().TextMatrix(1, 1), "AD1000");
    EXPECT_EQ(grid().TextMatrix(600, 1), "AD401");  // read up to it on demand
    while (kit->app.RunIdleWork()) {
    }
    for (int r = 1; r < grid().Rows(); ++r)
        ASSERT_EQ(grid().TextMatrix(r, 0), std::to_string(1001 - r));

    // A refresh while the rows are still coming shows the new query's rows, with a row
    // another program added in between.
    Run("SELECT id, ad FROM K ORDER BY id");
    kavorin::testing::RunEngineSql(db::Database(data.database().Path()),
                                   "INSERT INTO K VALUES (1001, 'SON', 0)");
    Run("SELECT id, ad FROM K WHERE id > 500 ORDER BY id");
    ASSERT_EQ(grid().Rows(), 502);
    EXPECT_EQ(grid().TextMatrix(501, 1), "SON");
    EXPECT_EQ(grid().TextMatrix(1, 1), "AD501");
}

TEST_F(LongList, RewritesAColumnOfRowsReadNowAndOfRowsReadLater) {
    Run("SELECT id, var FROM K ORDER BY id");
    EXPECT_EQ(grid().TextMatrix(1, 1), "1");  // read before the rewrite
    grid().SetTextMatrix(950, 0, "X");        // a screen's own text on a row far down
    grid().RewriteColumn(1, 1, [](const std::string& v) { return v == "0" ? "HAYIR" : "EVET"; });
    const std::string fourth(grid().TextMatrix(4, 1));  // read between two rewrites
    grid().RewriteColumn(1, 3, [](const std::string& v) { return v + "!"; });
    EXPECT_EQ(grid().TextMatrix(4, 1), fourth + "!");
    EXPECT_EQ(grid().TextMatrix(1, 1), "EVET");
    EXPECT_EQ(grid().TextMatrix(2, 1), "HAYIR");
    EXPECT_EQ(grid().TextMatrix(3, 1), "EVET!");
    EXPECT_EQ(grid().TextMatrix(950, 1), "HAYIR!");
    EXPECT_EQ(grid().TextMatrix(950, 0), "X");
    EXPECT_EQ(grid().TextMatrix(0, 1), "var");  // the header row stays
    // Rows that move take their rewritten texts along.
    grid().RemoveItem(2);
    EXPECT_EQ(grid().TextMatrix(2, 1), "EVET!");
    EXPECT_EQ(grid().TextMatrix(999, 1), "HAYIR!");
    // The next refresh shows the rows as the query gives them.
    Run("SELECT id, var FROM K ORDER BY id");
    EXPECT_EQ(grid().TextMatrix(700, 1), "0");
    EXPECT_THROW(grid().RewriteColumn(5, 1, [](const std::string& v) { return v; }),
                 std::out_of_range);
}

// A list counted after its first rows shows them first with no count; the count comes on idle
// time, or before the screen moves the rows, and the grid then holds every row.
TEST_F(LongList, AListCountedAfterItsFirstRowsTakesEveryRowOnceCounted) {
    const auto found = [](int rows) { return std::to_string(rows) + " Kayıt"; };
    auto& label = kit->app.Screen<SampleForm>().Label1;
    data.SetCountAfter(db::CountAfter::Yes);
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the screen adds a row" : "counted on idle time");
        Run("SELECT id, var FROM K ORDER BY id DESC");
        ShowListCount(label, grid(), found);
        ASSERT_EQ(grid().Rows(), 101);
        EXPECT_TRUE(grid().Counting());
        EXPECT_EQ(label.Caption(), "");
        grid().RewriteColumn(1, 50, [](const std::string& v) { return v + "!"; });
        if (moved) grid().AddItem("0	SON");
        EXPECT_EQ(grid().TextMatrix(1, 0), "1000");
        while (kit->app.RunIdleWork()) {
        }
        EXPECT_FALSE(grid().Counting());
        ASSERT_EQ(grid().Rows(), moved ? 1002 : 1001);
        EXPECT_EQ(label.Caption(), "1000 Kayıt");  // the count of the list read
        EXPECT_EQ(grid().TextMatrix(1000, 0), "1");
        EXPECT_EQ(grid().TextMatrix(1000, 1), "1!");  // the rewrite reaches the rows counted later
        if (moved) EXPECT_EQ(grid().TextMatrix(1001, 1), "SON");
    }
    // Cut back before it was counted (a new choice clears the list): no count runs.
    Run("SELECT id, var FROM K ORDER BY id");
    grid().SetRows(1);
    EXPECT_FALSE(grid().Counting());
    EXPECT_FALSE(data.Result().Counted());
}

TEST_F(LongList, KeepsEveryRowWhenTheDataIsLetGoBeforeTheyAreRead) {
    Run("SELECT id, ad FROM K ORDER BY id");
    ReleaseBoundData(grid(), data);
    EXPECT_FALSE(kit->app.RunIdleWork());
    EXPECT_EQ(grid().TextMatrix(1000, 1), "AD1000");
}

// A long grid keeps no cells for rows never written: they read empty with the plain style and
// move, shrink and grow with the others.
TEST(GridCells, RowsNeverWrittenReadEmptyAndMoveWithTheOthers) {
    ScreenTestKit kit;
    FlexGrid& g = kit.app.Screen<SampleForm>().Grid1;
    g.SetCols(3);
    g.SetRows(1000);
    g.SetTextMatrix(500, 1, "A");
    EXPECT_EQ(g.TextMatrix(900, 2), "");
    EXPECT_EQ(g.CellBackColorAt(900, 2), g.BackColor());
    g.AddItem("X\tY", 700);
    EXPECT_EQ(g.Rows(), 1001);
    EXPECT_EQ(g.TextMatrix(700, 0), "X");
    EXPECT_EQ(g.TextMatrix(701, 0), "");
    g.RemoveItem(950);
    g.RemoveItem(10);
    EXPECT_EQ(g.Rows(), 999);
    EXPECT_EQ(g.TextMatrix(499, 1), "A");
    EXPECT_EQ(g.TextMatrix(699, 1), "Y");
    g.SetRow(800);
    g.SetCol(1);
    g.SetCellBackColor(0x0000FF);
    g.SetCols(2);
    EXPECT_EQ(g.TextMatrix(499, 1), "A");
    EXPECT_EQ(g.CellBackColorAt(800, 1), 0x0000FFu);
    g.SetRows(600);
    g.SetRows(1000);
    EXPECT_EQ(g.TextMatrix(499, 1), "A");
    EXPECT_EQ(g.TextMatrix(800, 1), "");
    EXPECT_EQ(g.CellBackColorAt(800, 1), g.BackColor());
}

}  // namespace
}  // namespace kavorin::forms::testing
