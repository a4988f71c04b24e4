// The income and expense entry screens and the cash entry edit dialog: the rows a save writes,
// the refusals, the month list and its caption, and the dialog's owner and right checks.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cash/Form17.h"
#include "cash/Form170.h"
#include "cash/Form171.h"
#include "cash_support.h"
#include "platform/forms/ListCount.h"
#include "program/MainDatabase.h"
#include "support/StatementFaults.h"

namespace kavorin::cash::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture whose helpers take the income screen (Form170) and the expense screen (Form17) through
// CashEntryScreen, the type both convert to.
class EntryTest : public CashTest {
  protected:
    // Fills the entry fields; an empty type or payment leaves the list unchosen.
    static void Fill(ScreenTestKit& kit, CashEntryScreen& f, const std::string& type,
                     const std::string& payment, const std::string& amount,
                     const std::string& note) {
        if (!type.empty()) kit.Select(f.Combo1, type);
        if (!payment.empty()) kit.Select(f.Combo2, payment);
        f.M1.SetText(amount);
        f.Text3.SetText(note);
    }
    // Opens the edit dialog on the list's row `row` of the screen.
    Form171& Edit(CashEntryScreen& f, int row) {
        // Column 3 of the row is double-clicked. The 200 ms advance matches Open's load steps
        // before the dialog is looked up.
        kit.DblClickCell(f.Grid1, row, 3);
        kit.Advance(200);
        // The pointer is used unchecked, so any test calling Edit expects the dialog to open.
        return *kit.app.IfLoaded<Form171>();
    }
};

TEST_F(EntryTest, IncomeSaveWritesOneRowAndListsIt) {
    auto& f = Open<Form170>();
    EXPECT_EQ(f.Caption(), "Servis Gelir Girişi");
    // The month in the caption follows the screen's current date, which the saved row shows as
    // 2024-03-15.
    EXPECT_EQ(f.Frame2.Caption(), "2024 Yılı 3. Ay Gelir Girişleri - Toplam : 0 TL");
    EXPECT_THAT(f.Combo2.Items().size(), 3u);
    EXPECT_EQ(f.Combo2.List(0), "BANKA");
    EXPECT_EQ(f.Combo2.List(2), "NAKIT ODEME");

    // "1234,555" rounds to 1234.56, and the blank note is replaced by the type name, as the stored
    // row shows.
    Fill(kit, f, "KİRA GELİRİ", "NAKIT ODEME", "1234,555", "  ");
    kit.Click(f.Command1);
    kit.Advance(100);
    EXPECT_THAT(Messages(), IsEmpty());
    // The payment NAKIT ODEME is stored as the code P.
    EXPECT_THAT(Cash(), ElementsAre("GELIR|KİRA GELİRİ|P|1234.56|2024-03-15|AHMET|KİRA GELİRİ"));
    // The note and amount are emptied; type, payment and date stay for the next entry.
    EXPECT_EQ(f.Text3.Text(), "");
    EXPECT_EQ(f.M1.Text(), "");
    EXPECT_EQ(f.Combo1.Text(), "KİRA GELİRİ");
    EXPECT_EQ(f.Combo2.Text(), "NAKIT ODEME");

    ASSERT_EQ(f.Grid1.Rows(), 2);
    // From column 2 on, the cells are date, user, type, the amount grouped with a decimal comma,
    // payment text and note.
    EXPECT_THAT(RowCells(f.Grid1, 1, 2), ElementsAre("15.03.2024", "AHMET", "KİRA GELİRİ",
                                                     "1.234,56", "NAKIT ODEME", "KİRA GELİRİ"));
    // The caption total uses a decimal point and no grouping, unlike the grid's "1.234,56".
    EXPECT_EQ(f.Frame2.Caption(), "2024 Yılı 3. Ay Gelir Girişleri - Toplam : 1234.56 TL");
}

TEST_F(EntryTest, RefusalsWriteNothing) {
    struct Case {
        std::string type, payment, amount, message;
    };
    // "0,004" rounds to zero kuruş and is refused like "0". "50.75" is refused because "." only
    // groups thousands and 75 is not a group of three.
    const std::vector<Case> cases = {
        {"", "BANKA", "10", "Gider Türünü Belirtin.."},
        {"KİRA", "", "10", "Ödeme Şeklini Belirtin.."},
        {"KİRA", "BANKA", "", "Tutarı Belirtin.."},
        {"KİRA", "BANKA", "0", "Tutarı Kontrol Edin.."},
        {"KİRA", "BANKA", "0,004", "Tutarı Kontrol Edin.."},
        // Neither an amount beyond the kuruş the program keeps nor a date is booked: the
        // refusal names the box and puts the focus in it.
        {"KİRA", "BANKA", "99999999999999999",
         "Tutar Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir..."},
        {"KİRA", "BANKA", "31.02.2024",
         "Tutar Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız..."},
        {"KİRA", "BANKA", "50.75",
         "Tutar Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız..."},
    };
    // Each case opens a fresh expense screen and closes it, so no input carries over into the next
    // case.
    for (const Case& c : cases) {
        auto& f = Open<Form17>();
        Fill(kit, f, c.type, c.payment, c.amount, "not");
        kit.Click(f.Command1);
        const auto msg = kit.PopMessage();
        ASSERT_TRUE(msg) << c.message;
        EXPECT_EQ(msg->text, c.message);
        EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
        EXPECT_EQ(f.M1.Text(), c.amount);  // the input stays
        // Only the amount refusals move the focus into M1; the type and payment refusals are not
        // checked for focus.
        if (c.message.starts_with("Tutar ")) EXPECT_EQ(f.ActiveControl(), &f.M1);
        kit.Close(f);
    }
    // None of the refusals wrote a row.
    EXPECT_THAT(Cash(), IsEmpty());
}

// Typed into the money box, "." groups thousands: a grouped amount is booked as it reads, and a
// date is refused instead of being joined into 31022024.
TEST_F(EntryTest, TypedGroupingCountsOnlyBetweenGroupsOfThree) {
    auto& f = Open<Form17>();
    Fill(kit, f, "KİRA", "BANKA", "", "not");
    // Typed key by key rather than set, so the box's own typing handling sees the dots and keeps
    // the text as typed.
    kit.Type(f.M1, "31.02.2024");
    EXPECT_EQ(f.M1.Text(), "31.02.2024");
    kit.Click(f.Command1);
    const auto refused = kit.PopMessage();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Tutar Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız...");
    EXPECT_THAT(Cash(), IsEmpty());

    f.M1.SetText("");
    // "1.234,5" groups correctly and is booked as 1234.5 without any message.
    kit.Type(f.M1, "1.234,5");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    ASSERT_EQ(Cash().size(), 1u);
    EXPECT_THAT(Cash()[0], ::testing::HasSubstr("1234.5"));
}

TEST_F(EntryTest, MonthListShowsTheKindOfTheChosenMonthNewestFirst) {
    // Two expenses fall in March 2024. The others are an income, a March 2023 expense and an April
    // 2024 expense, and the list must leave all three out.
    AddCash("GIDER", "KİRA", "B", 1000, "2024-03-01", "VELİ", "mart kirası");
    AddCash("GIDER", "PARÇA GİRİŞİ", "X", 250.5, "2024-03-31");
    AddCash("GELIR", "KİRA GELİRİ", "P", 70, "2024-03-10");
    AddCash("GIDER", "KİRA", "P", 900, "2023-03-05");
    AddCash("GIDER", "YEMEK", "K", 40, "2024-04-01");
    auto& f = Open<Form17>();
    // A header row plus the two March 2024 expenses.
    ASSERT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 4), "GİDER TÜRÜ");
    // Newest first: the 31 March row comes before 1 March. The unknown payment code X is shown as
    // stored and the empty note as an empty cell.
    EXPECT_THAT(RowCells(f.Grid1, 1, 1),
                ElementsAre("GIDER", "31.03.2024", "AHMET", "PARÇA GİRİŞİ", "250,50", "X", ""));
    // Payment code B is shown as BANKA.
    EXPECT_THAT(RowCells(f.Grid1, 2, 4), ElementsAre("KİRA", "1.000,00", "BANKA", "mart kirası"));
    // 1000 + 250.5 = 1250.5.
    EXPECT_EQ(f.Frame2.Caption(), "2024 Yılı 3. Ay Gider Girişleri - Toplam : 1250.5 TL");

    // Changing the date to another month reloads the list for April.
    f.DT1.UserSetValue(forms::DateTime::Date(2024, 4, 20));
    kit.Advance(100);
    ASSERT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "YEMEK");
    EXPECT_EQ(f.Frame2.Caption(), "2024 Yılı 4. Ay Gider Girişleri - Toplam : 40 TL");

    // A new entry takes the chosen date and shows in that month's list.
    Fill(kit, f, "ELEKTRİK", "KREDI KARTI", "15", "fatura 'nisan'");
    kit.Click(f.Command1);
    kit.Advance(100);
    // KREDI KARTI is stored as K, and the entry takes the chosen date 2024-04-20, not the current
    // date.
    EXPECT_EQ(Cash().back(), "GIDER|ELEKTRİK|K|15|2024-04-20|AHMET|fatura 'nisan'");
    EXPECT_EQ(f.Grid1.Rows(), 3);
    // The new 20 April entry sorts above the 1 April one.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "ELEKTRİK");
}

// While a month's entries are read, the list's frame says so and the month before is gone: a read
// held by another computer's lock shows neither the old month's rows nor its title meanwhile.
TEST_F(EntryTest, MonthListSaysItIsReadWithTheMonthBeforeGone) {
    AddCash("GELIR", "KİRA GELİRİ", "P", 70, "2024-03-10");
    AddCash("GIDER", "KİRA", "P", 900, "2024-03-05");
    // Both screens are checked, each from a list of two rows (header plus one row of its own
    // kind).
    for (CashEntryScreen* f :
         std::initializer_list<CashEntryScreen*>{&Open<Form170>(), &Open<Form17>()}) {
        SCOPED_TRACE(f->Name());
        ASSERT_EQ(f->Grid1.Rows(), 2);
        // What the screen shows when the list's statement goes to the engine.
        std::optional<std::pair<std::string, int>> shown;
        // The hook sees every statement sent to the main database. It records the caption and row
        // count at the first statement that mentions kasaislem, which is the month list's read.
        kavorin::testing::SetStatementFault(
            program::OpenMainDb(kit.app), [&](std::int64_t, std::string_view sql) {
                if (!shown && sql.find("kasaislem") != std::string_view::npos)
                    shown.emplace(f->Frame2.Caption(), f->Grid1.Rows());
            });
        f->DT1.UserSetValue(forms::DateTime::Date(2024, 4, 20));
        kit.Advance(100);
        // The hook is removed before the next screen's pass and before the checks run more
        // statements.
        kavorin::testing::SetStatementFault(program::OpenMainDb(kit.app), nullptr);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->first, forms::kListReadingText);
        // One row means only the header was left while the list was being read.
        EXPECT_EQ(shown->second, 1) << "the rows of the month before stayed";
        EXPECT_EQ(f->Grid1.Rows(), 1);
        EXPECT_THAT(f->Frame2.Caption(), ::testing::StartsWith("2024 Yılı 4. Ay"));
    }
}

TEST_F(EntryTest, FailingSaveShowsTheFailureAndKeepsTheInput) {
    // A BEFORE INSERT refusal on Kasa makes the save's insert fail.
    folder.Refuse("broken", "BEFORE INSERT", "Kasa", "disk full");
    auto& f = Open<Form170>();
    Fill(kit, f, "SERVİS ÜCRETİ", "BANKA", "50", "havale");
    kit.Click(f.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->title, "KAYDETME HATASI");
    // Amount and note stay so the user can try again.
    EXPECT_EQ(f.M1.Text(), "50");
    EXPECT_EQ(f.Text3.Text(), "havale");
    EXPECT_THAT(Cash(), IsEmpty());
}

TEST_F(EntryTest, EditDialogChangesTheOwnersEntryAndTheListReloads) {
    const long long key = AddCash("GELIR", "KİRA GELİRİ", "P", 100, "2024-03-02", "AHMET", "eski");
    auto& f = Open<Form170>();
    Form171& d = Edit(f, 1);
    // The calling screen stays disabled while the dialog is open.
    EXPECT_FALSE(f.Enabled());
    EXPECT_EQ(d.Caption(), "Gelir Girişi Düzenle");
    EXPECT_EQ(d.Label33.Caption(), "Gelir Türü");
    EXPECT_EQ(d.Text4.Text(), std::to_string(key));
    // Text5 carries the calling screen's number: 170 here, and 17 from the expense screen in a
    // later test.
    EXPECT_EQ(d.Text5.Text(), "170");
    EXPECT_EQ(d.Combo1.Text(), "KİRA GELİRİ");
    EXPECT_EQ(d.Combo2.Text(), "NAKIT ODEME");
    EXPECT_EQ(d.M1.Text(), "100");
    EXPECT_EQ(d.Text3.Text(), "eski");
    EXPECT_TRUE(d.Command2.Visible());

    // An amount below one with the decimal comma is an amount like any other.
    kit.Select(d.Combo1, "SERVİS ÜCRETİ");
    kit.Select(d.Combo2, "BANKA");
    d.M1.SetText("0,50");
    d.Text3.SetText("");
    d.DT1.SetValue(forms::DateTime::Date(2024, 3, 9));
    kit.Click(d.Command1);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_FALSE(kit.app.IsLoaded<Form171>());
    // Unlike a new entry, an emptied note is stored empty here rather than filled with the type
    // name.
    EXPECT_THAT(Cash(), ElementsAre("GELIR|SERVİS ÜCRETİ|B|0.5|2024-03-09|AHMET|"));
    // The calling screen is enabled again as soon as the dialog closes; the grid shows the new
    // amount after the advance.
    EXPECT_TRUE(f.Enabled());
    kit.Advance(100);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 5), "0,50");
}

TEST_F(EntryTest, EditDialogLetsOnlyTheOwnerUpdate) {
    struct Case {
        std::string owner;
        char role;
        bool allowed;
    };
    // The owner must match the signed-in user exactly, case included, so a lower-case owner is
    // refused. A row with no owner can be updated with roles 1 and 3 but not with role 2.
    const std::vector<Case> cases = {
        {"AHMET", '2', true}, {"VELİ", '1', false}, {"ahmet", '1', false},
        {"NULL", '1', true},  {"NULL", '3', true},  {"NULL", '2', false},
    };
    for (const Case& c : cases) {
        // The table is emptied so that row 1 of the list is always this case's row.
        folder.Exec("DELETE FROM Kasa;");
        AddCash("GIDER", "KİRA", "B", 80, "2024-03-02", c.owner);
        // Signing in again sets the role for this case.
        ProgramFolder::SignIn(kit.app, "AHMET", c.role);
        auto& f = Open<Form17>();
        Form171& d = Edit(f, 1);
        d.M1.SetText("90");
        kit.Click(d.Command1);
        const auto msgs = Messages();
        if (c.allowed) {
            EXPECT_THAT(msgs, IsEmpty()) << c.owner << c.role;
            // The new amount 90 was written.
            EXPECT_EQ(Rows("SELECT kasatutar FROM Kasa").Number(0), 90) << c.owner << c.role;
        } else {
            EXPECT_THAT(msgs, ElementsAre("Bu Gider Girişini Başka Kullanıcı Yaptığından "
                                          "Güncelleyemezsiniz.."))
                << c.owner << c.role;
            // A refused update keeps the dialog open.
            EXPECT_TRUE(kit.app.IsLoaded<Form171>());
            kit.Close(d);
        }
        // The calling screen is enabled again whether or not the update went through.
        EXPECT_TRUE(f.Enabled());
        kit.Close(f);
    }
}

TEST_F(EntryTest, PostingTypeMustBeChosenAgainBeforeAnUpdate) {
    // PARÇA SATIŞI is not one of the fixture's income types, so the dialog's type list cannot
    // preselect it.
    AddCash("GELIR", "PARÇA SATIŞI", "P", 300, "2024-03-05", "AHMET", "PARÇA SATIŞI YAPILDI - X");
    auto& f = Open<Form170>();
    ASSERT_EQ(f.Grid1.TextMatrix(1, 4), "PARÇA SATIŞI");
    Form171& d = Edit(f, 1);
    EXPECT_EQ(d.Combo1.ListIndex(), -1);
    kit.Click(d.Command1);
    EXPECT_THAT(Messages(), ElementsAre("Gelir Türünü Belirtin.."));
    kit.Select(d.Combo1, "SERVİS ÜCRETİ");
    kit.Click(d.Command1);
    // Only the type changed; the amount, payment, date and note stay as stored.
    EXPECT_THAT(Cash(), ElementsAre("GELIR|SERVİS ÜCRETİ|P|300|2024-03-05|AHMET|PARÇA SATIŞI "
                                    "YAPILDI - X"));
}

TEST_F(EntryTest, DeleteNeedsTheRightOfTheKindAndAsksFirst) {
    AddCash("GIDER", "KİRA", "B", 80, "2024-03-02", "VELİ");
    // The row belongs to another user, so only this right decides whether the delete button
    // appears.
    kit.app.Globals().gUserRights[34] = '0';  // right 35: delete expense entries
    auto& f = Open<Form17>();
    Form171& d = Edit(f, 1);
    EXPECT_FALSE(d.Command2.Visible());
    kit.Close(d);

    kit.app.Globals().gUserRights[34] = '1';
    Form171& again = Edit(f, 1);
    ASSERT_TRUE(again.Command2.Visible());
    // The answer is queued before the click that asks the question.
    kit.Answer(forms::vbNo);
    kit.Click(again.Command2);
    const auto question = kit.PopMessage();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, "Gider Girişi Silinsinmi..?");
    EXPECT_EQ(question->defaultButton, 1);  // No
    EXPECT_TRUE(kit.app.IsLoaded<Form171>());
    // Answering No keeps both the row and the dialog.
    EXPECT_EQ(Cash().size(), 1u);
    kit.Answer(forms::vbYes);
    kit.Click(again.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form171>());
    EXPECT_THAT(Cash(), IsEmpty());
    kit.Advance(100);
    // After the delete the reloaded list holds only its header row.
    EXPECT_EQ(f.Grid1.Rows(), 1);
}

TEST_F(EntryTest, DoubleClickDoesNothingOnAnEmptyListOrWhileTheDialogIsOpen) {
    auto& f = Open<Form170>();
    // Row 0 is the header, and double-clicking it opens nothing.
    kit.DblClickCell(f.Grid1, 0, 3);
    EXPECT_FALSE(kit.app.IsLoaded<Form171>());

    AddCash("GELIR", "KİRA GELİRİ", "P", 10, "2024-03-02");
    AddCash("GIDER", "KİRA", "P", 10, "2024-03-02");
    f.Timer1.SetEnabled(true);
    kit.Advance(100);
    auto& expense = Open<Form17>();
    Form171& d = Edit(expense, 1);
    // Double-clicking the income list while the expense screen's dialog is open neither takes over
    // that dialog nor disables the income screen.
    kit.DblClickCell(f.Grid1, 1, 3);
    EXPECT_TRUE(f.Enabled());
    // The dialog still belongs to the expense screen.
    EXPECT_EQ(d.Text5.Text(), "17");
}

TEST_F(EntryTest, ScreensRefuseAUserWithoutTheirRight) {
    struct Case {
        int right;
        const char* screen;
        std::string message;
    };
    const std::vector<Case> cases = {
        {29, "Form170", "Kasa Gelir Girişi İçin Yetkiniz Yok..."},
        {7, "Form17", "Kasa Gider Girişi İçin Yetkiniz Yok..."},
        {8, "Form39", "Servis Kasa Raporu İçin Yetkiniz Yok..."},
    };
    for (const Case& c : cases) {
        // Each case signs in again before clearing its single right, so the rights cleared for
        // earlier cases are back.
        ProgramFolder::SignIn(kit.app, "AHMET");
        // The table counts rights from 1, and gUserRights counts from 0.
        kit.app.Globals().gUserRights[c.right - 1] = '0';
        program::OpenScreen(kit.app, c.screen);
        kit.app.ProcessPending();
        EXPECT_THAT(Messages(), ElementsAre(c.message));
        // A refused screen is not left loaded in the registry.
        EXPECT_EQ(program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, c.screen), nullptr)
            << c.screen;
    }
}

}  // namespace
}  // namespace kavorin::cash::testing
