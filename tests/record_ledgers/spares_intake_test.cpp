// Lending at intake with the real intake screen: the dialog opens over it and hands the pick back.
#include "intake/Form1.h"
#include "record_ledgers/Form34.h"
#include "spares_support.h"

namespace kavorin::record_ledgers::spares_test {
namespace {

TEST_F(SpareTest, IntakeScreenOpensTheLendDialogAndShowsThePick) {
    const int id = AddSpare("ABC", "X1", "123");
    auto& f1 = kit.Open<intake::Form1>();
    kit.Advance(100);
    kit.Click(f1.Check2);
    Form34* d = kit.app.IfLoaded<Form34>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(d->Top() - f1.Top(), 2000);
    EXPECT_EQ(d->Left() - f1.Left(), 6300);
    EXPECT_FALSE(f1.Enabled());

    kit.DblClickCell(d->Grid1, 1, 1);
    EXPECT_FALSE(kit.app.IsLoaded<Form34>());
    EXPECT_TRUE(f1.Enabled());
    EXPECT_TRUE(f1.Check2.Checked());
    EXPECT_EQ(f1.txtyedek.Text(), std::to_string(id));
    EXPECT_EQ(f1.Label6.Caption(), " ABC - X1 / 123 ");
    EXPECT_TRUE(f1.Label6.Visible());

    // Unticking drops the pick; ticking again and closing without one leaves the box clear.
    kit.Click(f1.Check2);
    EXPECT_EQ(f1.txtyedek.Text(), "");
    kit.Click(f1.Check2);
    kit.Close(*kit.app.IfLoaded<Form34>());
    EXPECT_FALSE(f1.Check2.Checked());
    EXPECT_FALSE(f1.Label6.Visible());
    EXPECT_TRUE(f1.Enabled());
}

}  // namespace
}  // namespace kavorin::record_ledgers::spares_test
