// The parts invoice screens drawn offscreen as they look in use: the purchase screen with lines
// and the same-invoice warning, the sale screen in serial mode, the report with an invoice and
// its lines and the lookup with a piece found; each fails on controls that overlap or leave their
// window.
#include <gtest/gtest.h>

#include "platform/qt/ScreenRender.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "stock_invoices/Form205.h"
#include "stock_invoices/Form206.h"
#include "stock_invoices/Form207.h"
#include "stock_invoices/Form208.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace {

using kavorin::forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;
namespace si = kavorin::stock_invoices;

// Seeds one stored purchase invoice, F-7 from ACME ELEKTRONİK with a total of 120 and 120 still
// due, and its single line K1 with serial SN-1.
class FilledScreens : public ::testing::Test {
  protected:
    FilledScreens() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        kavorin::shell::RegisterScreens(kit.app);
        // The main screen is only created here, not shown.
        kit.app.Screen<kavorin::shell::Form8>();
        folder.Exec(
            "INSERT INTO ASFATURA (asfattip,asfatfirma,asfatfatno,asfatfattar,asfatkaytar,"
            "asfatuser,asfattoplam,asfatodenen,asfatkalan) VALUES ('A','ACME ELEKTRONİK','F-7',"
            "'2024-03-15','2024-03-15','AHMET',120,0,120);");
        // The line points to invoice id 1 and number F-7; its code and serial SN-1 are what the
        // sale, report and lookup tests type or expect to find.
        folder.Exec(
            "INSERT INTO ASPARCA (asparfatid,asparfatno,aspartip,asparkodu,asparadi,asparadet,"
            "asparafiyat,asparserno) VALUES (1,'F-7','A','K1','EKRAN KABLOSU',1,120,'SN-1');");
    }
    void Expect(kavorin::forms::Form& form) {
        // Pending events run first so the picture shows the form after its queued updates; the
        // checks are EXPECTs, so a problem does not stop the test.
        kit.app.ProcessPending();
        const auto shot = kavorin::qt::RenderScreen(form);
        EXPECT_FALSE(shot.path.empty());
        EXPECT_TRUE(shot.problems.empty()) << kavorin::forms::Describe(shot.problems);
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

TEST_F(FilledScreens, PurchaseWithLinesAndWarning) {
    auto& f = kit.Open<si::Form206>();
    f.Check2.SetValue(1);
    f.Combo1.SetText("ACME ELEKTRONİK");
    // This supplier and invoice number match the stored invoice, which is why Label1, the
    // same-invoice warning, must be visible.
    f.Text2.SetText("F-7");
    for (const char* code : {"K1", "K2"}) {
        f.Text4.SetText(code);
        f.Text5.SetText("EKRAN KABLOSU");
        // The price uses a comma as the decimal separator.
        f.M1.SetText("1234,5");
        // Command2 adds the typed line; the loop adds K1 and K2.
        kit.Click(f.Command2);
    }
    EXPECT_TRUE(f.Label1.Visible());
    Expect(f);
}

TEST_F(FilledScreens, SaleInSerialMode) {
    auto& f = kit.Open<si::Form207>();
    f.Text4.SetText("K1");
    f.Text5.SetText("EKRAN KABLOSU");
    f.M2.SetText("150");
    // Clicking Check1 switches the sale to serial mode before the serial number is typed.
    kit.Click(f.Check1);
    f.Text9.SetText("SN-1");
    kit.Click(f.Command2);
    // Two rows are the header and the one sold line.
    EXPECT_EQ(f.Grid1.Rows(), 2);
    Expect(f);
}

TEST_F(FilledScreens, ReportAndLookupWithRows) {
    auto& report = kit.Open<si::Form205>();
    // The waits let timer-driven refreshes run: one after opening, one after the type filter "A"
    // is typed.
    kit.Advance(300);
    report.Text1.SetText("A");
    kit.Advance(100);
    // Clicking the invoice in Grid1 fills Grid2 with its lines: the header plus K1.
    kit.ClickCell(report.Grid1, 1, 1);
    EXPECT_EQ(report.Grid2.Rows(), 2);
    Expect(report);
    auto& lookup = kit.Open<si::Form208>();
    lookup.Text1.SetText("SN");
    // The wait lets the search for "SN" run before its result is double-clicked.
    kit.Advance(1000);
    // Double-clicking the found piece fills Grid1 with its header and one row.
    kit.DblClickCell(lookup.Grid2, 1, 2);
    EXPECT_EQ(lookup.Grid1.Rows(), 2);
    Expect(lookup);
}

}  // namespace
