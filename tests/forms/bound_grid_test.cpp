// A grid bound to a query makes each row's texts when the row is first read (drawn).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "SampleScreens.h"
#include "platform/db/DataControl.h"
#include "platform/forms/DataGridSource.h"
#include "support/ScreenTestKit.h"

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
        db::DataControl data(db::Database::Create(dir / "t.db"));
        data.database().ExecuteScript(
            "CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT, gun TEXT);"
            "INSERT INTO K VALUES (1, 'ALİ', '2024-03-15'), (2, NULL, NULL);");
        auto bound = BindToData(f.Grid1, data);
        data.SetRecordSource("SELECT * FROM K ORDER BY id");
        RunGridQuery(f.Grid1, data);
        ASSERT_EQ(f.Grid1.Rows(), 3);
        ReleaseBoundData(f.Grid1, data);
        EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "ALİ");
        EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "15.03.2024");
        EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kavorin::forms::testing
