// The cards that load a row and write it back (part, dealer, cash entry) at two workstations on
// one program folder: a save over a change saved at the other workstation meanwhile is refused
// and keeps the user's input, and a save onto a row deleted meanwhile is told.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cash/CashHandOvers.h"
#include "dealers/DealerHandOvers.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ControlOf.h"
#include "program/HandOver.h"
#include "program/RowChanges.h"
#include "program/StockLedger.h"
#include "shell/Screens.h"
#include "stock/StockHandOvers.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// One workstation: an application of its own, with its own connections, on the shared folder.
struct Station {
    explicit Station(const ProgramFolder& folder) {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        RegisterScreens(kit.app);
    }
    ScreenTestKit kit;
};

// A card: how its row is made, opened, typed into and saved, and what it says when the row is
// gone. Station B types into `fieldB`, station A into `fieldA`.
struct Card {
    const char* screen;
    const char* table;
    const char* key;
    std::string row;  // the INSERT of the row
    std::function<void(forms::App&, const std::string& key)> open;
    int loadMs;
    const char* fieldB;
    const char* columnB;
    std::string valueB;
    const char* fieldA;
    const char* columnA;
    std::string valueA;
    const char* save;
    std::string goneMessage;
};

void PrintTo(const Card& card, std::ostream* os) {
    *os << card.screen;
}

std::vector<Card> Cards() {
    return {
        {"Form202", "Parca", "parcaid",
         "INSERT INTO Parca (parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet,"
         "parminuyar,parminstok,parkutu) VALUES ('P1','ESKİ AD',5,8,10,3,0,0,'A1');",
         [](forms::App& app, const std::string& key) {
             program::OpenScreen(app, "Form202", stock::PartDialogHandOver{{}, key});
         },
         250, "Text5", "parcaadi", "YENİ AD", "Text8", "parkutu", "B9", "Command12",
         "Seçilen Parça Stokta Bulunamadı"},
        {"Form27", "musteri", "mstrno",
         "INSERT INTO musteri (mstrkod,mstrunvan,mstradres,mstrev,mstrcep,mstris,mstrmail,"
         "mstrverda,mstrverno) VALUES ('S','ESKİ BAYİ','','','5321112233','','','','');",
         [](forms::App& app, const std::string& key) {
             program::OpenScreen(app, "Form27", dealers::DealerCardHandOver{{}, key});
         },
         100, "Text5", "mstrcep", "5559998877", "Text1", "mstrunvan", "YENİ BAYİ", "Command1",
         std::string(program::kDeletedElsewhere)},
        {"Form171", "Kasa", "kasaid",
         "INSERT INTO Kasa (kasatarih,kasauser,kasatutar,kasaodeme,kasaislem,kasaturu,kasabilgi) "
         "VALUES ('2024-03-15','AHMET',100,'P','GELIR','KİRA GELİRİ','NOT');",
         [](forms::App& app, const std::string& key) {
             program::OpenScreen(
                 app, "Form171",
                 cash::CashEntryEditHandOver{
                     {}, "Gelir Girişi Düzenle", "Gelir Türü", key, "170", {"KİRA GELİRİ"}});
         },
         150, "M1", "kasatutar", "250", "Text3", "kasabilgi", "NOT A", "Command1",
         std::string(program::kDeletedElsewhere)},
    };
}

class CardWorkstations : public ::testing::TestWithParam<Card> {
  protected:
    std::string AddRow() {
        folder.Exec(GetParam().row);
        return folder.Main()
            .OpenRecordset(std::string("SELECT MAX(") + GetParam().key + ") FROM " +
                           GetParam().table)
            .Text(0);
    }
    forms::Form* Open(Station& s, const std::string& key) {
        GetParam().open(s.kit.app, key);
        s.kit.app.ProcessPending();
        s.kit.Advance(GetParam().loadMs);
        return forms::LoadedForm(s.kit.app, GetParam().screen);
    }
    static forms::TextBox& Box(forms::Form& f, const char* name) {
        return *forms::ControlIn<forms::TextBox>(&f, name);
    }
    void Save(Station& s, forms::Form& f) {
        s.kit.Click(*forms::ControlIn<forms::CommandButton>(&f, GetParam().save));
    }
    std::string Stored(const std::string& key, const char* column) {
        const auto rs =
            folder.Main().OpenRecordset(std::string("SELECT ") + column + " FROM " +
                                        GetParam().table + " WHERE " + GetParam().key + "=" + key);
        return rs.Eof() ? "<gone>" : rs.Text(0);
    }

    ProgramFolder folder;
    Station a{folder};
    Station b{folder};
};

TEST_P(CardWorkstations, AStaleSaveIsRefusedAndKeepsTheInputUntilTheCardIsOpenedAgain) {
    const Card& c = GetParam();
    const std::string key = AddRow();
    forms::Form* atA = Open(a, key);
    forms::Form* atB = Open(b, key);
    ASSERT_NE(atA, nullptr);
    ASSERT_NE(atB, nullptr);

    Box(*atB, c.fieldB).SetText(c.valueB);
    Save(b, *atB);
    EXPECT_EQ(b.kit.PopMessage(), std::nullopt);
    const std::string savedAtB = Stored(key, c.columnB);
    const std::string columnABefore = Stored(key, c.columnA);

    Box(*atA, c.fieldA).SetText(c.valueA);
    Save(a, *atA);
    const auto m = a.kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, program::kChangedElsewhere);
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    // Nothing of A's save went in, B's change stands, and A keeps what was typed.
    EXPECT_EQ(Stored(key, c.columnB), savedAtB);
    EXPECT_EQ(Stored(key, c.columnA), columnABefore);
    ASSERT_EQ(forms::LoadedForm(a.kit.app, c.screen), atA);
    EXPECT_EQ(Box(*atA, c.fieldA).Text(), c.valueA);

    // Opened again, the card shows B's change and saves A's on top of it.
    atA->Unload();
    a.kit.app.ProcessPending();
    atA = Open(a, key);
    ASSERT_NE(atA, nullptr);
    Box(*atA, c.fieldA).SetText(c.valueA);
    Save(a, *atA);
    EXPECT_EQ(a.kit.PopMessage(), std::nullopt);
    EXPECT_EQ(Stored(key, c.columnB), savedAtB);
    EXPECT_NE(Stored(key, c.columnA), columnABefore);
}

TEST_P(CardWorkstations, ASaveOntoARowDeletedMeanwhileIsTold) {
    const Card& c = GetParam();
    const std::string key = AddRow();
    forms::Form* atA = Open(a, key);
    ASSERT_NE(atA, nullptr);
    // Deleted at another workstation meanwhile.
    folder.Exec(std::string("DELETE FROM ") + c.table + " WHERE " + c.key + "=" + key + ";");

    Box(*atA, c.fieldA).SetText(c.valueA);
    Save(a, *atA);
    const auto m = a.kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, c.goneMessage);
    EXPECT_EQ(Stored(key, c.columnA), "<gone>");
    EXPECT_EQ(
        folder.Main().OpenRecordset(std::string("SELECT COUNT(*) FROM ") + c.table).Integer(0), 0);
}

// The part card never writes the stock count, so a stock movement made meanwhile at another
// workstation neither refuses its save nor is written over by it.
TEST(PartCardWorkstations, AStockMovementMeanwhileLeavesTheCardFreeToSave) {
    ProgramFolder folder;
    Station a(folder);
    folder.Exec(Cards()[0].row);
    Cards()[0].open(a.kit.app, "1");
    a.kit.app.ProcessPending();
    a.kit.Advance(250);
    forms::Form* card = forms::LoadedForm(a.kit.app, "Form202");
    ASSERT_NE(card, nullptr);
    {
        const db::Database other(folder.MainDbPath());
        program::StockLedger ledger(other, {"15.03.2024", "MEHMET"});
        ASSERT_TRUE(ledger.MoveCount(1, 4));
        ledger.Commit();
    }
    forms::ControlIn<forms::TextBox>(card, "Text5")->SetText("YENİ AD");
    a.kit.Click(*forms::ControlIn<forms::CommandButton>(card, "Command12"));
    EXPECT_EQ(a.kit.PopMessage(), std::nullopt);
    const auto part = folder.Main().OpenRecordset("SELECT parcaadi, paradet FROM Parca");
    EXPECT_EQ(part.Text(0), "YENİ AD");
    EXPECT_EQ(part.Integer(1), 7);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardWorkstations, ::testing::ValuesIn(Cards()),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace kavorin::shell
