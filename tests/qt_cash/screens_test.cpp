// The cash book and firm account screens drawn offscreen with what they show in use (a month
// list, an open entry, a report), each checked for controls that overlap or leave their window.
#include <gtest/gtest.h>

#include <string>

#include "cash/Form17.h"
#include "cash/Form170.h"
#include "cash/Form171.h"
#include "cash/Form218.h"
#include "cash/Form39.h"
#include "cash/firmacarifrm1.h"
#include "cash/firmacarifrm2.h"
#include "cash/firmacarifrm3.h"
#include "platform/qt/ScreenRender.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::cash {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// Each test gets a fresh kit and program folder. The constructor signs AHMET in, registers the
// screens and seeds one income type, one expense type and two Kasa rows before any screen opens.
class CashScreens : public ::testing::Test {
  protected:
    CashScreens() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        // Form8's Timer10 is switched off before any test advances the clock, so it cannot fire
        // during kit.Advance.
        kit.app.Screen<shell::Form8>().Timer10.SetEnabled(false);
        auto& values = program::Values(kit.app);
        values.incomeTypes.Add("SERVİS ÜCRETİ");
        values.expenseTypes.Add("KİRA");
        // The rows are one GELIR and one GIDER entry from March 2024. The income and expense lists
        // and the March report in the tests below show them.
        folder.Exec(
            "INSERT INTO Kasa (kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, kasauser, "
            "kasabilgi) VALUES ('GELIR', 'SERVİS ÜCRETİ', 'P', 1250.5, '2024-03-04', 'AHMET', "
            "'ÇAMAŞIR MAKİNESİ ONARIMI'), ('GIDER', 'KİRA', 'B', 9000, '2024-03-01', 'AHMET', "
            "'MART KİRASI');");
    }

    // Pending events are handled first so the render shows the screen's latest state. Both checks
    // are non-fatal, so one bad screen does not stop the rest of a test. The form's name heads the
    // problem list.
    void Render(forms::Form& f) {
        kit.app.ProcessPending();
        const auto shot = qt::RenderScreen(f);
        EXPECT_FALSE(shot.path.empty());
        EXPECT_TRUE(shot.problems.empty()) << f.Name() << ":\n" << forms::Describe(shot.problems);
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

TEST_F(CashScreens, EntryScreensAndTheEditDialog) {
    auto& income = kit.Open<Form170>();
    kit.Advance(100);
    ASSERT_EQ(income.Grid1.Rows(), 2);
    Render(income);
    auto& expense = kit.Open<Form17>();
    kit.Advance(100);
    Render(expense);
    // A double click on row 1, column 3 of the expense list is what opens the Form171 edit dialog.
    // IfLoaded gives null when it did not open, and the ASSERT stops the test there.
    kit.DblClickCell(expense.Grid1, 1, 3);
    kit.Advance(200);
    auto* dialog = kit.app.IfLoaded<Form171>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Command2.Visible());
    Render(*dialog);
}

TEST_F(CashScreens, CashReportWithItsEntries) {
    auto& report = kit.Open<Form39>();
    kit.Advance(100);
    // The report's date is set to 1 March 2024, the month of the fixture's rows, before Command3
    // fills Grid1.
    report.DT1.UserSetValue(forms::DateTime::Date(2024, 3, 1));
    kit.Click(report.Command3);
    kit.Advance(100);
    ASSERT_GT(report.Grid1.Rows(), 9);
    // Double-clicking the second-to-last row fills Grid2, which must then hold 3 rows.
    kit.DblClickCell(report.Grid1, report.Grid1.Rows() - 2, 1);  // "TOPLAM"
    ASSERT_EQ(report.Grid2.Rows(), 3);
    Render(report);
}

TEST_F(CashScreens, FirmAccountListAndItsInvoiceScreens) {
    // This test's own firm invoice row, added to tblfirmacari next to the fixture's Kasa rows.
    folder.Exec(
        "INSERT INTO tblfirmacari (fcfirma, fcfattipi, fcfattarih, fcfatno, fcfattoplam, "
        "fcfatbilgi, fcekleyen, fcektarih) VALUES ('AYDIN ELEKTRONİK LTD', 'ALIS', "
        "'2024-03-05', 'A-1001', 12500.75, 'KART', 'AHMET', '2024-03-05');");
    auto& list = kit.Open<firmacarifrm1>();
    kit.Advance(250);
    ASSERT_EQ(list.Grid1.Rows(), 2);
    Render(list);
    kit.Click(list.Command1);
    auto* add = kit.app.IfLoaded<firmacarifrm2>();
    ASSERT_NE(add, nullptr);
    Render(*add);
    // The add dialog's Command2 is clicked before the list row is double-clicked to open the edit
    // screen firmacarifrm3.
    kit.Click(add->Command2);
    kit.DblClickCell(list.Grid1, 1, 1);
    kit.Advance(150);
    auto* edit = kit.app.IfLoaded<firmacarifrm3>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->Command3.Visible());
    Render(*edit);
}

TEST_F(CashScreens, PurchasePosting) {
    auto& posting = kit.Open<Form218>();
    // The hand-over's text reads "PARÇA GİRİŞİ YAPILDI - …", and the screen is expected to pick
    // "PARÇA GİRİŞİ" for Combo1 from it.
    posting.TakeHandOver({{}, "1.250,00", "1", "PARÇA GİRİŞİ YAPILDI - AYDIN ELEKTRONİK LTD"});
    EXPECT_EQ(posting.Combo1.Text(), "PARÇA GİRİŞİ");
    Render(posting);
}

}  // namespace
}  // namespace kavorin::cash
