// The finders: their query texts, the wait for typing, the pick into the caller and closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "intake/FinderDialog.h"
#include "intake/pickers_support.h"
#include "support/DamagedFile.h"
#include "support/TestEngine.h"

namespace kavorin::intake::pickers_test {
namespace {

struct FinderQueries {
    const char* name;
    std::function<FinderDialog&(PickerFixture&)> open;
    const char* atLoad;
    const char* emptied;
};

FinderDialog& OpenModelFinder(PickerFixture& fx) {
    frm_model_bul& d = fx.OpenWith<frm_model_bul>("1", fx.intake);
    d.Text2.SetText("ARÇELİK");
    return d;
}

const FinderQueries kFinderQueries[] = {
    {"device type",
     [](PickerFixture& fx) -> FinderDialog& {
         return fx.OpenWith<frm_cihturu_bul>("1", fx.intake);
     },
     "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='6' ORDER BY gentan;",
     "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='6';"},
    {"brand",
     [](PickerFixture& fx) -> FinderDialog& { return fx.OpenWith<frm_marka_bul>("1", fx.intake); },
     "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='3' ORDER BY gentan;",
     "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='3';"},
    {"seller firm",
     [](PickerFixture& fx) -> FinderDialog& {
         return fx.OpenWith<frm_satfirma_bul>("1", fx.intake);
     },
     "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='7' ORDER BY gentan;",
     "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='7';"},
    {"model", OpenModelFinder, "SELECT Marka,Model FROM Model WHERE Marka='ARÇELİK';",
     "SELECT Marka,Model FROM Model WHERE Marka='ARÇELİK';"},
};

TEST(PickersFinders, QueryTextsAtLoadWhileTypingAndWhenEmptied) {
    for (const auto& q : kFinderQueries) {
        SCOPED_TRACE(q.name);
        PickerFixture fx;
        // The same three entries go into lists 3, 6 and 7, so each finder in the table sees
        // identical data whichever list it reads.
        for (const char* code : {"3", "6", "7"}) fx.AddListEntries(code, {"BAR", "ARA", "AR*"});
        // The BEKO row has a model that also begins with AR, so its absence shows the model finder
        // keeps to its brand.
        fx.folder.Exec(
            "INSERT INTO Model (Marka, Model) VALUES ('ARÇELİK', 'BAR'), ('ARÇELİK', 'ARA'), "
            "('ARÇELİK', 'AR*'), ('BEKO', 'ARB');");
        FinderDialog& d = q.open(fx);
        EXPECT_EQ(d.Data2.RecordSource(), q.atLoad);
        // Typed keys are upper-cased; the blank after the text is trimmed away; the entries that
        // begin with the text come in their order, the typed wildcards acting.
        fx.kit.Type(d.Text10, "ar ");
        EXPECT_EQ(d.Text10.Text(), "AR ");
        fx.kit.Advance(500);
        // "BAR" is left out because only entries that begin with the text match. "AR*" comes
        // before "ARA" in the order the finder returns its rows.
        EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"AR*", "ARA"}));
        // With "?R" the second letter must be R, which again keeps "AR*" and "ARA" and drops
        // "BAR", whose second letter is A.
        d.Text10.SetText("?R");
        fx.kit.Advance(500);
        EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"AR*", "ARA"}));
        d.Text10.SetText("");
        // Emptying the search resets the record source at once, without the timer, to the finder's
        // query for the emptied box; for the model finder this is the same as its load query.
        EXPECT_EQ(d.Data2.RecordSource(), q.emptied);
        fx.kit.ExpectCleanLayout(d);
    }
}

TEST(PickersFinders, ListsSortedThenNarrowsHalfASecondAfterTheLastKey) {
    PickerFixture fx;
    fx.AddListEntries("3", {"BEKO", "ARÇELİK", "ALTUS", "ARİSTON"});
    // An entry in list 6 that also begins with "AR" must not show, as the brand finder reads list
    // 3 only.
    fx.AddListEntries("6", {"ARMUT"});  // another list
    auto& d = fx.OpenWith<frm_marka_bul>("1", fx.intake);

    // The four brands were added unsorted and come back in alphabetical order; row 0 of the grid
    // is the header.
    EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"ALTUS", "ARÇELİK", "ARİSTON", "BEKO"}));
    EXPECT_EQ(d.Grid1.TextMatrix(0, 1), "MARKA BİLGİLERİ");
    // Column 0 is hidden at width 0, so only the entry text in column 1 is seen.
    EXPECT_EQ(d.Grid1.ColWidth(0), 0);
    EXPECT_EQ(d.Grid1.ColWidth(1), 3700);
    EXPECT_EQ(d.Grid1.ColAlignment(1), forms::flexAlignLeftCenter);
    EXPECT_EQ(d.Caption(), "Marka Bul");

    fx.kit.Type(d.Text10, "a");
    fx.kit.Advance(300);
    fx.kit.Type(d.Text10, "r");
    // One row means only the header is left: each keystroke clears the rows and restarts the 500
    // ms wait.
    EXPECT_EQ(d.Grid1.Rows(), 1) << "each key empties the list at once";
    // 499 ms after the second key nothing has arrived yet; the search runs on the next
    // millisecond, as the wait counts from the last key rather than the first.
    fx.kit.Advance(499);
    EXPECT_EQ(d.Grid1.Rows(), 1);
    fx.kit.Advance(1);
    EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"ARÇELİK", "ARİSTON"}));
    EXPECT_EQ(d.Grid1.TextMatrix(0, 1), "MARKA BİLGİLERİ");
    EXPECT_FALSE(d.Timer1.Enabled());
}

TEST(PickersFinders, AFailedSearchIsToldInsteadOfAnEmptyList) {
    // The damage is done to the bytes of a SQLite file, so there is nothing to damage when the
    // tests run on Postgres.
    if (kavorin::testing::OnPostgres()) GTEST_SKIP() << "the bytes of a damaged SQLite file";
    PickerFixture fx;
    fx.AddListEntries("3", {"BEKO", "ARÇELİK"});
    // Connections are closed first so the file is not held open while its table is damaged.
    fx.folder.CloseConnections();
    kavorin::testing::DamageTable(fx.folder.MainDbPath(), "tblgeneltan");
    auto& d = fx.OpenWith<frm_marka_bul>("1", fx.intake);
    const auto msg = fx.kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text,
              "Hata No  :11\nAçıklama : PRODATA.mdb dosyası hasarlı. Programı kapatın; Yedekler "
              "klasöründeki son yedeği Data klasörüne kopyalayın ya da destek isteyin.\n");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    // Only the header row remains; the failure is reported in a message box rather than shown as
    // an empty result.
    EXPECT_EQ(d.Grid1.Rows(), 1);
}

TEST(PickersFinders, PastedQuoteStaysInsideTheSearchText) {
    PickerFixture fx;
    fx.AddListEntries("7", {"O''NEIL TİCARET", "OZAN"});
    auto& d = fx.OpenWith<frm_satfirma_bul>("1", fx.intake);
    // The grid shows this entry with a single quote, so the quote typed in the search text has to
    // match that character rather than end the SQL string.
    d.Text10.SetText("O'N");
    fx.kit.Advance(500);
    EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"O'NEIL TİCARET"}));
}

struct PickCase {
    const char* name;
    std::string code;
    std::function<void(PickerFixture&, const std::string&)> openAndPick;
    PickField field;
    const char* expected;
};

// Row 1 is the first entry below the header. The ASSERT ends the helper early if there is no such
// row, so no click lands on the header.
template <class D>
void PickFirst(PickerFixture& fx, const std::string& code) {
    auto& d = fx.OpenWith<D>(code, fx.Caller(code));
    ASSERT_GE(d.Grid1.Rows(), 2);
    fx.kit.DblClickCell(d.Grid1, 1, 1);
}

// The brand is changed to BEKO and the 500 ms wait is let pass, so the grid holds only BEKO's
// single model, "DIN 48", before row 1 is double-clicked.
void PickSecondModel(PickerFixture& fx, const std::string& code) {
    auto& d = fx.OpenWith<frm_model_bul>(code, fx.Caller(code));
    d.Text2.SetText("BEKO");
    fx.kit.Advance(500);
    fx.kit.DblClickCell(d.Grid1, 1, 1);
}

forms::ComboBox& CallerCombo(PickerFixture& fx, const std::string& code, PickField f) {
    return fx.ListOf(code, f);
}

TEST(PickersFinders, PickWritesTheCallersFieldClosesAndEnablesTheCaller) {
    // Each finder is run against both caller codes that it serves, and the written field is read
    // back through the fixture by code.
    const PickCase cases[] = {
        {"device type", "1", PickFirst<frm_cihturu_bul>, PickField::DeviceType, "ÇAMAŞIR MAKİNESİ"},
        {"device type", "7", PickFirst<frm_cihturu_bul>, PickField::DeviceType, "ÇAMAŞIR MAKİNESİ"},
        {"brand", "1", PickFirst<frm_marka_bul>, PickField::Brand, "VESTEL"},
        {"brand", "7", PickFirst<frm_marka_bul>, PickField::Brand, "VESTEL"},
        {"seller firm", "1", PickFirst<frm_satfirma_bul>, PickField::SellerFirm, "TEKNOSA"},
        {"model", "1", PickSecondModel, PickField::Model, "DIN 48"},
        {"model", "7", PickSecondModel, PickField::Model, "DIN 48"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " for " + c.code);
        PickerFixture fx;
        fx.AddListEntries("6", {"ÇAMAŞIR MAKİNESİ"});
        fx.AddListEntries("3", {"VESTEL"});
        fx.AddListEntries("7", {"TEKNOSA"});
        fx.folder.Exec(
            "INSERT INTO Model (Marka, Model) VALUES ('VESTEL', 'WMB 71'), ('BEKO', 'DIN 48');");
        // The model box is given a known entry and text beforehand, so the check below can tell
        // whether a pick cleared it.
        auto& model = CallerCombo(fx, c.code, PickField::Model);
        model.AddItem("ESKİ MODEL");
        model.SetText("ESKİ MODEL");

        c.openAndPick(fx, c.code);

        EXPECT_EQ(CallerCombo(fx, c.code, c.field).Text(), c.expected);
        EXPECT_TRUE(fx.Caller(c.code).Enabled());
        // Every finder is looked up by name, so a pick that left any finder loaded fails here.
        for (const char* finder :
             {"frm_cihturu_bul", "frm_marka_bul", "frm_model_bul", "frm_satfirma_bul"})
            EXPECT_EQ(fx.app().FindForm(finder), nullptr) << finder;
        // The brand finder empties the model box first; the others leave it alone.
        if (c.field == PickField::Brand) {
            EXPECT_EQ(model.ListCount(), 0);
            EXPECT_EQ(model.Text(), "");
        } else if (c.field != PickField::Model) {
            EXPECT_EQ(model.Text(), "ESKİ MODEL");
        }
        // The other caller is untouched.
        const std::string other = c.code == "1" ? "7" : "1";
        // Both combos of the other caller stay empty, showing the pick is sent only to the caller
        // that opened the finder.
        EXPECT_EQ(CallerCombo(fx, other, PickField::DeviceType).Text(), "");
        EXPECT_EQ(CallerCombo(fx, other, PickField::Brand).Text(), "");
    }
}

TEST(PickersFinders, ModelFinderListsTheBrandsModelsUnderItsCaption) {
    PickerFixture fx;
    fx.folder.Exec(
        "INSERT INTO Model (Marka, Model) VALUES ('BEKO', 'WMB 71'), ('BEKO', 'DIN 48'), "
        "('VESTEL', 'X 1');");
    auto& d = fx.OpenWith<frm_model_bul>("1", fx.intake);
    // With no brand set, the grid holds only its header.
    EXPECT_EQ(d.Grid1.Rows(), 1) << "no list before the brand";
    d.Text2.SetText("BEKO ");
    // The brand text is used as typed, trailing blank included, which gives two spaces before
    // "Modeli" in the caption and a quoted 'BEKO ' in the query.
    EXPECT_EQ(d.Caption(), "BEKO  Modeli Bul");
    EXPECT_EQ(d.Data2.RecordSource(), "SELECT Marka,Model FROM Model WHERE Marka='BEKO ';");
    d.Text2.SetText("BEKO");
    fx.kit.Advance(500);
    auto models = Entries(d.Grid1);  // in the database's order
    std::sort(models.begin(), models.end());
    // The VESTEL model is not listed, so the list is filtered by the brand in Text2.
    EXPECT_EQ(models, (std::vector<std::string>{"DIN 48", "WMB 71"}));
    EXPECT_EQ(d.Grid1.TextMatrix(0, 1), "MODEL BİLGİLERİ");
    fx.kit.ExpectCleanLayout(d);
}

TEST(PickersFinders, EmptyListOrCloseButtonWritesNothing) {
    PickerFixture fx;
    fx.intake.Combo3.SetText("BEKO");
    auto& d = fx.OpenWith<frm_marka_bul>("1", fx.intake);
    ASSERT_EQ(d.Grid1.Rows(), 1);
    // The handler is called directly because there is no data row to double-click.
    d.Grid1_DblClick();
    fx.app().ProcessPending();
    EXPECT_TRUE(fx.app().IsLoaded<frm_marka_bul>()) << "stays open without a row";
    // The caller stays disabled for as long as the finder is open.
    EXPECT_FALSE(fx.intake.Enabled());

    fx.kit.Click(d.Command2);
    EXPECT_FALSE(fx.app().IsLoaded<frm_marka_bul>());
    EXPECT_TRUE(fx.intake.Enabled());
    // Command2 closes without writing, so the brand typed earlier is kept.
    EXPECT_EQ(fx.intake.Combo3.Text(), "BEKO");

    // The close box does the same, and a fresh opening starts with an empty search.
    auto& again = fx.OpenWith<frm_marka_bul>("1", fx.intake);
    // The search box of a reopened finder is empty, so nothing is carried over from the dialog
    // that was closed.
    EXPECT_EQ(again.Text10.Text(), "");
    fx.kit.Close(again);
    EXPECT_TRUE(fx.intake.Enabled());
}

TEST(PickersFinders, WheelScrollsTheListUnderThePointer) {
    PickerFixture fx;
    for (int i = 0; i < 60; ++i)
        fx.AddListEntries("6", {("TÜR " + std::to_string(100 + i)).c_str()});
    auto& d = fx.OpenWith<frm_cihturu_bul>("1", fx.intake);
    // 60 entries plus the header row make 61 rows.
    ASSERT_EQ(d.Grid1.Rows(), 61);
    const forms::Rect g = d.Grid1.BoundsInForm();
    // The point is inside the grid's bounds; one wheel notch of -120 scrolls down so that row 4 is
    // at the top.
    d.MouseWheel(0, -120, g.left + 100, g.top + 100);
    EXPECT_EQ(d.Grid1.TopRow(), 4);
    // A point outside the grid leaves its scroll position where it was.
    d.MouseWheel(0, -120, 10, 10);  // over the panel
    EXPECT_EQ(d.Grid1.TopRow(), 4);
}

TEST(PickersFinders, LayoutOfTheFourFinders) {
    PickerFixture fx;
    ScreenTestKit::ExpectCleanLayout(fx.OpenWith<frm_cihturu_bul>("1", fx.intake));
    ScreenTestKit::ExpectCleanLayout(fx.OpenWith<frm_marka_bul>("1", fx.intake));
    ScreenTestKit::ExpectCleanLayout(fx.OpenWith<frm_model_bul>("1", fx.intake));
    auto& firm = fx.OpenWith<frm_satfirma_bul>("1", fx.intake);
    ScreenTestKit::ExpectCleanLayout(firm);
    // These widths fix the seller-firm finder's layout: the grid fits inside the form's scale
    // width, and column 1 fits inside the grid.
    EXPECT_EQ(firm.ScaleWidth(), 7065);
    EXPECT_EQ(firm.Grid1.Width(), 6675);
    EXPECT_EQ(firm.Text10.Width(), 4680);
    EXPECT_EQ(firm.Grid1.ColWidth(1), 6300);
}

}  // namespace
}  // namespace kavorin::intake::pickers_test
