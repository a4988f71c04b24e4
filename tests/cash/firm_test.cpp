// The firm account list with its filters and totals, the firm invoice add screen and the
// correction screen: the rows written, the refusals, the manager's deletion and a missing row.
#include <memory>
#include <string>
#include <vector>

#include "cash/Form170.h"
#include "cash/firmacarifrm1.h"
#include "cash/firmacarifrm2.h"
#include "cash/firmacarifrm3.h"
#include "cash_support.h"
#include "platform/forms/Clipboard.h"
#include "program/MainDatabase.h"
#include "program/RowChanges.h"
#include "support/BusyStatements.h"

namespace kavorin::cash::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets an in-memory clipboard registered as the app's clipboard service, so a paste into
// the firm name box reads text the test has put there.
class FirmTest : public CashTest {
  protected:
    FirmTest() {
        // The raw pointer is taken before the move, because after std::move the unique_ptr is
        // null; from then on the app holds ownership.
        auto owned = std::make_unique<forms::MemoryClipboard>();
        clipboard = owned.get();
        kit.app.SetService<forms::Clipboard>(std::move(owned));
    }
    forms::MemoryClipboard* clipboard = nullptr;

    // An invoice of the ledger; its key. `date` and `type` are SQL values ("NULL" allowed).
    long long AddInvoice(const std::string& firm, const std::string& type, const std::string& date,
                         const std::string& number, double total) {
        // Only the firm and the number are quoted here, so callers pass the type and the date as
        // ready SQL literals. The note, adder and entry date are fixed, and the expected grid rows
        // and ledger lines repeat them.
        folder.Exec(
            "INSERT INTO tblfirmacari (fcfirma, fcfattipi, fcfattarih, fcfatno, "
            "fcfattoplam, fcfatbilgi, fcekleyen, fcektarih) VALUES ('" +
            firm + "', " + type + ", " + date + ", '" + number + "', " + std::to_string(total) +
            ", 'not', 'VELİ', '2024-01-01');");
        // The largest fcid is taken as the key of the row just inserted.
        return Integer("SELECT MAX(fcid) FROM tblfirmacari");
    }
    firmacarifrm1& OpenList() {
        auto& f = kit.Open<firmacarifrm1>();
        // The list runs its query only after a delay, so the grid and the totals are read after
        // the clock has moved past it.
        kit.Advance(250);
        return f;
    }
    // Amounts and dates are read with StoredText, so the test compares what the database holds
    // (1200.5, ISO dates) rather than the screen's comma format.
    std::vector<std::string> Ledger() const {
        std::vector<std::string> rows;
        for (auto rs = Rows("SELECT * FROM tblfirmacari ORDER BY fcid"); !rs.Eof(); rs.MoveNext())
            rows.push_back(rs.Text("fcfirma") + "|" + rs.Text("fcfattipi") + "|" +
                           rs.Value("fcfattarih").StoredText() + "|" + rs.Text("fcfatno") + "|" +
                           rs.Value("fcfattoplam").StoredText() + "|" + rs.Text("fcfatbilgi") +
                           "|" + rs.Text("fcekleyen") + "|" + rs.Value("fcektarih").StoredText());
        return rows;
    }
    // A type of 0 clicks neither option and leaves their values as they were, which is why the
    // refusal loop clears both first.
    static void FillInvoice(ScreenTestKit& kit, FirmInvoiceScreen& f, const std::string& firm,
                            int type, const std::string& number, const std::string& total) {
        f.Combo1.SetText(firm);
        if (type == 1) kit.Click(f.Option1);
        if (type == 2) kit.Click(f.Option2);
        f.Text1.SetText(number);
        f.M1.SetText(total);
    }
};

// Of the five rows, the April one and the undated one fall outside the month shown. The row with
// an empty type is listed but counted in neither sum.
TEST_F(FirmTest, ListSumsTheMonthByTypeAndFiltersByFirmAndType) {
    AddInvoice("AYDIN LTD", "'ALIS'", "'2024-03-01'", "A-1", 1000);
    AddInvoice("BETA AŞ", "'SATIS'", "'2024-03-31'", "S-1", 2500.5);
    AddInvoice("AYDIN LTD", "''", "'2024-03-10'", "X-1", 50);
    AddInvoice("AYDIN LTD", "'ALIS'", "'2024-04-01'", "A-2", 70);
    AddInvoice("AYDIN LTD", "'ALIS'", "NULL", "A-3", 80);
    auto& f = OpenList();
    EXPECT_EQ(f.Caption(), kit.app.Globals().gAppTitle);
    EXPECT_EQ(f.Combo1.List(0), "HEPSİ");
    // The header plus the three rows that fall in the month.
    ASSERT_EQ(f.Grid1.Rows(), 4);
    EXPECT_THAT(RowCells(f.Grid1, 1, 1), ElementsAre("AYDIN LTD", "ALIS", "01.03.2024", "A-1",
                                                     "1000,00", "not", "VELİ", "01.01.2024"));
    EXPECT_EQ(f.Grid1.TextMatrix(3, 5), "50,00");
    // Purchases of 1000 and sales of 2500,50 give a balance of 2500,50 − 1000 = 1500,50; the
    // typeless row's 50 is in no label.
    EXPECT_EQ(f.Label4.Caption(), "1000,00");
    EXPECT_EQ(f.Label5.Caption(), "2500,50");
    EXPECT_EQ(f.Label6.Caption(), "1500,50");
    EXPECT_EQ(f.Label55.Caption(), "FİRMA CARİ HESAP - HEPSİ");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 3 Kayıt Bulundu");

    // Choosing a firm and then a type each empties the grid and restarts the delayed query.
    kit.Select(f.Combo1, "AYDIN LTD");
    kit.Select(f.Combo2, "ALIŞ FATURASI");
    EXPECT_EQ(f.Grid1.Rows(), 1);  // emptied until the query runs
    kit.Advance(250);
    ASSERT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "A-1");
    // With only the one purchase left, the balance is 0 − 1000.
    EXPECT_EQ(f.Label6.Caption(), "-1000,00");
    EXPECT_EQ(f.Label55.Caption(), "FİRMA CARİ HESAP - AYDIN LTD");

    // Moving the date into the next month leaves no row, and every total reads zero rather than
    // the previous month's.
    f.DT1.UserSetValue(forms::DateTime::Date(2024, 4, 2));
    kit.Advance(250);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Label66.Caption(), "Toplam 0 Kayıt Bulundu");
    EXPECT_EQ(f.Label4.Caption(), "0,00");
    // A double-click on the header row opens no correction screen.
    kit.DblClickCell(f.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<firmacarifrm3>());
}

TEST_F(FirmTest, AddScreenChecksAndAddsOneInvoice) {
    auto& list = OpenList();
    // The add screen opens over the list, which stays disabled until that screen closes.
    kit.Click(list.Command1);
    auto* add = kit.app.IfLoaded<firmacarifrm2>();
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(add->Caption(), "Firma Cari Hesap Fatura Ekle");

    struct Case {
        std::string firm;
        int type;
        std::string number, total, message;
    };
    // Each case leaves exactly one field missing, and spaces alone count as blank for both the
    // name and the number.
    const std::vector<Case> refusals = {
        {"  ", 1, "F1", "10", "Firma Adını Belirtmelisiniz.."},
        {"ACAR", 0, "F1", "10", "Fatura Tipini Belirtmelisiniz.."},
        {"ACAR", 1, "  ", "10", "Fatura Numarasını Belirtmelisiniz.."},
        {"ACAR", 2, "F1", "", "Fatura Toplamını Belirtmelisiniz.."},
    };
    for (const Case& c : refusals) {
        // FillInvoice only clicks, so the choice left by the previous case is cleared here.
        add->Option1.SetValue(false);
        add->Option2.SetValue(false);
        FillInvoice(kit, *add, c.firm, c.type, c.number, c.total);
        kit.Click(add->Command1);
        // One message per click: each refusal stops the save before anything is written.
        EXPECT_THAT(Messages(), ElementsAre(c.message));
    }
    EXPECT_THAT(Ledger(), IsEmpty());

    // The name box holds no more than its column; a pasted name is cleaned as typing cleans it
    // and cut to 50 characters.
    add->Combo1.SetText(std::string(100000, 'X'));
    // A typed value is cut to 50 characters, the width of the name column.
    EXPECT_EQ(add->Combo1.Text(), std::string(50, 'X'));
    // The name is emptied so that the paste below fills it alone; the number has spaces around it
    // and the total is a lone comma.
    FillInvoice(kit, *add, "", 2, " F-9 ", ",");
    clipboard->SetText("acar'ın " + std::string(50, 'X'));
    // The pasted text loses its apostrophe and is upper-cased, so "ACARIN " (7 characters) plus 43
    // of the X's make up the 50 characters kept.
    EXPECT_TRUE(add->Combo1.UserPaste());
    add->Text2.SetText(" ilk fatura ");
    add->DT1.SetValue(forms::DateTime::Date(2024, 2, 28));
    // A lone separator is no amount: refused, never booked as 0.
    kit.Click(add->Command1);
    EXPECT_THAT(Messages(), ElementsAre("Fatura Toplamı Yanlış Girildi. Tutarı 1.250,75 "
                                        "Biçiminde Yazmalısınız..."));
    // After the refusal, the focus is on the amount box so the amount can be retyped.
    EXPECT_EQ(add->ActiveControl(), &add->M1);
    // Zero is a valid amount, unlike an empty box or a lone comma.
    add->M1.SetText("0");
    kit.Click(add->Command1);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_FALSE(kit.app.IsLoaded<firmacarifrm2>());
    const std::string stored = "ACARIN " + std::string(43, 'X');
    // The number and the note are stored trimmed. The type comes from the second option and the
    // date from DT1, while the adder and entry date are the signed-in user and the kit's today.
    EXPECT_THAT(Ledger(),
                ElementsAre(stored + "|SATIS|2024-02-28|F-9|0|ilk fatura|AHMET|2024-03-15"));
    // Closing the add screen after a save enables the list again.
    EXPECT_TRUE(list.Enabled());

    // "KAPAT" writes nothing.
    kit.Click(list.Command1);
    auto* again = kit.app.IfLoaded<firmacarifrm2>();
    ASSERT_NE(again, nullptr);
    // The reopened screen's name list is read from the ledger, so the firm just saved is offered.
    EXPECT_EQ(again->Combo1.List(0), stored);
    // The second button closes the screen without any check or write, and the list is enabled
    // again.
    kit.Click(again->Command2);
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(Ledger().size(), 1u);
}

TEST_F(FirmTest, CorrectionScreenUpdatesAndAManagerDeletes) {
    AddInvoice("AYDIN LTD", "'ALIS'", "'2024-03-05'", "A-1", 1000);
    AddInvoice("BETA AŞ", "'XX'", "NULL", "B-1", 20);
    // While signed in with '2', the delete button stays hidden on the correction screen; after
    // signing in with '1' below, it is shown.
    ProgramFolder::SignIn(kit.app, "AHMET", '2');
    auto& list = OpenList();
    // Only the dated row is listed; the undated one is reached further down through its key.
    ASSERT_EQ(list.Grid1.Rows(), 2);
    kit.DblClickCell(list.Grid1, 1, 1);
    // The correction screen loads its row after a delay, so the clock is advanced before the
    // fields are read.
    kit.Advance(150);
    auto* edit = kit.app.IfLoaded<firmacarifrm3>();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(edit->Combo1.Text(), "AYDIN LTD");
    EXPECT_TRUE(edit->Option1.Value());
    // The stored amount is shown as plain digits, without the list's thousands and decimal
    // formatting.
    EXPECT_EQ(edit->M1.Text(), "1000");
    EXPECT_EQ(edit->DT1.Value(), forms::DateTime::Date(2024, 3, 5));
    EXPECT_FALSE(edit->Command3.Visible());
    kit.Click(edit->Option2);
    edit->M1.SetText("1200,5");
    kit.Click(edit->Command1);
    EXPECT_FALSE(kit.app.IsLoaded<firmacarifrm3>());
    // The comma amount is stored as 1200.5, and the adder and entry date are replaced by the
    // current user and today.
    EXPECT_EQ(Ledger()[0], "AYDIN LTD|SATIS|2024-03-05|A-1|1200.5|not|AHMET|2024-03-15");
    EXPECT_TRUE(list.Enabled());
    // The list queries again after the save, so the sale now shows in the sales total.
    kit.Advance(250);
    EXPECT_EQ(list.Label5.Caption(), "1200,50");

    // A row of another type opens with no type chosen, and with today for a missing date.
    ProgramFolder::SignIn(kit.app, "AHMET", '1');
    // The key is handed over directly, as a double-click on the list would do, because the undated
    // row never appears in the grid.
    FirmInvoiceHandOver other{list, std::to_string(Integer("SELECT MAX(fcid) FROM tblfirmacari"))};
    program::OpenScreen(kit.app, "firmacarifrm3", other);
    kit.Advance(150);
    edit = kit.app.IfLoaded<firmacarifrm3>();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->Option1.Value() || edit->Option2.Value());
    EXPECT_EQ(edit->DT1.Value(), forms::DateTime::Date(2024, 3, 15));
    // A save without a chosen type is refused even though the row has a type stored.
    kit.Click(edit->Command1);
    EXPECT_THAT(Messages(), ElementsAre("Fatura Tipini Belirtmelisiniz.."));
    ASSERT_TRUE(edit->Command3.Visible());
    // The preset answer is used for the next question. With No, the confirmation is still shown
    // and nothing is deleted.
    kit.Answer(forms::vbNo);
    kit.Click(edit->Command3);
    EXPECT_THAT(Messages(), ElementsAre("Fatura Silinsinmi ?"));
    EXPECT_EQ(Ledger().size(), 2u);
    kit.Answer(forms::vbYes);
    kit.Click(edit->Command3);
    EXPECT_THAT(Messages(), ElementsAre("Fatura Silinsinmi ?"));
    EXPECT_EQ(Ledger().size(), 1u);
    EXPECT_FALSE(kit.app.IsLoaded<firmacarifrm3>());

    // A key that finds no invoice: the message, and the screen closes.
    program::OpenScreen(kit.app, "firmacarifrm3", FirmInvoiceHandOver{list, "abc"});
    // The list is disabled by hand after the open, so the assertion below shows that the screen's
    // closing enables it.
    list.SetEnabled(false);
    kit.Advance(150);
    EXPECT_THAT(Messages(), ElementsAre("Fatura Bilgisi Bulunamadı.."));
    EXPECT_FALSE(kit.app.IsLoaded<firmacarifrm3>());
    EXPECT_TRUE(list.Enabled());
}

// A correction of an invoice deleted since the screen read it writes nothing, says so and leaves
// the screen; the list is read again.
TEST_F(FirmTest, ACorrectionOfAnInvoiceDeletedMeanwhileIsToldAndWritesNothing) {
    AddInvoice("AYDIN LTD", "'ALIS'", "'2024-03-05'", "A-1", 1000);
    auto& list = OpenList();
    kit.DblClickCell(list.Grid1, 1, 1);
    kit.Advance(150);
    auto* edit = kit.app.IfLoaded<firmacarifrm3>();
    ASSERT_NE(edit, nullptr);
    // The row is deleted behind the open screen, between the screen's read and its save.
    folder.Exec("DELETE FROM tblfirmacari;");
    edit->M1.SetText("5");
    kit.Click(edit->Command1);
    EXPECT_THAT(Messages(), ElementsAre(std::string(program::kDeletedElsewhere)));
    EXPECT_THAT(Ledger(), IsEmpty());
    EXPECT_FALSE(kit.app.IsLoaded<firmacarifrm3>());
    // The list reads the ledger again and finds only its header, and it gives no further message.
    kit.Advance(250);
    EXPECT_EQ(list.Grid1.Rows(), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

// A list whose query fails shows what is worked out from its rows as unread, never as totals of
// 0: the firm account list's sums and the entry screens' month total.
TEST_F(FirmTest, ListsThatCannotBeReadShowTheirTotalsAsUnread) {
    AddInvoice("AYDIN LTD", "'ALIS'", "'2024-03-05'", "A-1", 1000);
    AddCash("GELIR", "KİRA GELİRİ", "P", 100, "2024-03-02");
    // While this object lives, statements naming these two columns are made to fail with the
    // message it reports, so both the ledger query and the cash query fail.
    const kavorin::testing::BusyStatements busy(program::OpenMainDb(kit.app),
                                                {"fcfattoplam", "kasatutar"});
    auto& firms = OpenList();
    // The failure is shown once, and the three sums read as unread instead of 0,00.
    EXPECT_THAT(Messages(), ElementsAre(busy.Told()));
    for (const forms::Label* total : {&firms.Label4, &firms.Label5, &firms.Label6})
        EXPECT_EQ(total->Caption(), "Okunamadı");
    EXPECT_EQ(firms.Label66.Caption(), "Sorgu Yapılamadı - Kayıtlar Okunamadı");

    // The income entry screen, which reads the same cash column, also shows its month total as
    // unread.
    auto& income = Open<Form170>();
    EXPECT_THAT(Messages(), ElementsAre(busy.Told()));
    EXPECT_EQ(income.Frame2.Caption(), "2024 Yılı 3. Ay Gelir Girişleri - Toplam : Okunamadı");
}

}  // namespace
}  // namespace kavorin::cash::testing
