// The lists of one status chosen by the main screen: the one-status list and the approval lists.

#include "lists/Form14.h"
#include "lists/Form143.h"
#include "lists_support.h"

namespace kavorin::lists::testing {
namespace {

// The text ends on an opening quote: each test appends the status, its closing quote and any
// filters.
constexpr const char* kOneStatusHead =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,Teknisyen,"
    "Toplam FROM Kayit WHERE Durumu='";
// Column 14 is onaybilgi and column 7 is evtel, the two columns that the approval test reads.
constexpr const char* kApprovalHead =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,ceptel,istel,evtel,Kategori,Marka,Model,"
    "SeriNo,Teknisyen,Onarbittar,onaybilgi,Toplam FROM Kayit WHERE Durumu='";

using StatusListsTest = ListsTest;

TEST_F(StatusListsTest, EachButtonOpensTheOneStatusListOnItsStatus) {
    struct Case {
        const char* button;
        const char* title;
        const char* status;
    };
    // Command18 and Command3 both open the list on ÜCRET BİLDİRİLECEK.
    for (const Case& c : {Case{"Command13", "TEKNİK SERVİSTEKİ CİHAZLAR", "TEKNİK SERVİSTE"},
                          {"Command17", "PARÇA BEKLEYEN CİHAZLAR", "PARÇA BEKLİYOR"},
                          {"Command18", "ÜCRET BİLDİRİLECEK CİHAZLAR", "ÜCRET BİLDİRİLECEK"},
                          {"Command3", "ÜCRET BİLDİRİLECEK CİHAZLAR", "ÜCRET BİLDİRİLECEK"}}) {
        const int listed = AddRecord(std::string("Durumu='") + c.status + "'");
        Form14& f = OpenFrom<Form14>(c.button);
        EXPECT_EQ(f.Label55.Caption(), c.title);
        // The status is held in Text33.
        EXPECT_EQ(f.Text33.Text(), c.status);
        kit.Advance(250);
        EXPECT_EQ(f.Data5.RecordSource(),
                  std::string(kOneStatusHead) + c.status + "' ORDER BY Geltar;");
        EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(listed)}) << c.button;
        EXPECT_EQ(f.Label55.Caption(), c.title);
        // Column 9, the status, is hidden by a width of 0.
        EXPECT_EQ(f.Grid1.ColWidth(9), 0);
        // Command2 closes the list; emptying Kayit afterwards leaves only its own record for the
        // next case to list.
        kit.Click(f.Command2);
        folder.Exec("DELETE FROM Kayit;");
    }
}

TEST_F(StatusListsTest, TheOneStatusListsFiltersJoinInTheirOrder) {
    const int listed = AddRecord("Durumu='PARÇA BEKLİYOR'");
    AddRecord("Durumu='PARÇA BEKLİYOR', Teknisyen='MEHMET'");
    Form14& f = OpenFrom<Form14>("Command17");
    kit.Select(f.Combo2, "MÜŞTERİ");
    kit.Select(f.Combo3, "ARÇELİK");
    kit.Select(f.Combo7, "A100");
    kit.Select(f.Combo6, "AHMET");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Advance(250);
    // The filters are joined as Gelyer, Marka, Model, kategori and Teknisyen, not in the order
    // they were chosen. The MEHMET record drops out because of the technician.
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kOneStatusHead) +
                  "PARÇA BEKLİYOR' AND Gelyer='MÜŞTERİ' AND Marka='ARÇELİK' AND Model='A100' AND "
                  "kategori='TELEVİZYON' AND Teknisyen='AHMET' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(listed)});
}

TEST_F(StatusListsTest, ARecordMovedToAnotherStatusLeavesTheList) {
    const int moved = AddRecord("Durumu='PARÇA BEKLİYOR'");
    const int stays = AddRecord("Durumu='PARÇA BEKLİYOR', Geltar='2024-03-02'");
    Form14& f = OpenFrom<Form14>("Command17");
    kit.Advance(250);
    // Row 1 is `moved`. The record screen receives this list's number, "14".
    kit.DblClickCell(f.Grid1, 1, 1);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text12.Text(), std::to_string(moved));
    EXPECT_EQ(record->Text9.Text(), "14");
    kit.Select(record->Combo8, "TEKNİK SERVİSTE");
    // Saving under another status reruns the list: it stays shown and lists only `stays`.
    kit.Click(record->Command1);
    kit.Advance(250);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(stays)});
}

TEST_F(StatusListsTest, TheListKeepsItsRowAfterTheRecordClosesAndClosesWithEscape) {
    std::vector<std::string> listed;
    for (const char* day : {"2024-03-01", "2024-03-02", "2024-03-03"})
        listed.push_back(std::to_string(
            AddRecord(std::string("Durumu='PARÇA BEKLİYOR', Geltar='") + day + "'")));
    Form14& f = OpenFrom<Form14>("Command17");
    kit.Advance(250);
    ASSERT_EQ(Numbers(f.Grid1), listed);
    f.Grid1.SetFocus();
    // The Down key moves the current row from 1 to 2, so `listed[1]` is the record that each step
    // opens.
    f.PressKey(forms::vbKeyDown);

    // Saved, closed without a save, saved out of the list: the list read again stays at the
    // row's place (on the next record when the edited one has left it).
    struct Step {
        const char* status;  // nullptr: closed without a save
        std::vector<std::string> numbers;
        std::string current;
    };
    for (const Step& s :
         {Step{"PARÇA BEKLİYOR", listed, listed[1]}, Step{nullptr, listed, listed[1]},
          Step{"TEKNİK SERVİSTE", {listed[0], listed[2]}, listed[2]}}) {
        SCOPED_TRACE(s.status ? s.status : "not saved");
        f.PressKey(forms::vbKeyReturn);
        kit.Advance(5);
        auto* record = kit.app.IfLoaded<record::Form7>();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Text12.Text(), listed[1]);
        if (s.status) {
            kit.Select(record->Combo8, s.status);
            kit.Click(record->Command1);
        } else {
            kit.Click(record->Command2);
        }
        kit.Advance(250);
        EXPECT_EQ(Numbers(f.Grid1), s.numbers);
        EXPECT_EQ(f.Grid1.Row(), 2);
        EXPECT_EQ(f.Grid1.TextMatrix(f.Grid1.Row(), 1), s.current);
    }

    f.PressKey(forms::vbKeyEscape);
    // Processing pending work lets the unload that Escape asked for take place.
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<Form14>());
}

// On the server, a long list whose connection is ended while its rest is read holds the rows it
// read, no empty row after them, and says in its count and a message that it was cut short.
TEST_F(StatusListsTest, ALongListCutShortHoldsTheRowsItReadAndSaysSo) {
    if (!kavorin::testing::OnPostgres()) GTEST_SKIP() << "a file's list has no connection to lose";
    AddRecord("Durumu='PARÇA BEKLİYOR'");
    // 3000 more records make 3001 in all, so the list must read its rest after the first
    // screenful.
    folder.Exec(
        "INSERT INTO kayit (durumu, gseveservis, geltar, gelyer, adsoy, marka) SELECT 'PARÇA "
        "BEKLİYOR', 0, '2024-03-02', 'MÜŞTERİ', 'MÜŞTERİ ' || g, 'ARÇELİK' FROM "
        "generate_series(1, 3000) g;");
    Form14& f = OpenFrom<Form14>("Command17");
    kit.Advance(250);
    EXPECT_EQ(f.Label66.Caption(), "Toplam 3001 Kayıt Bulundu");
    // The list reads its rest on a connection of its own, in a read that stands open.
    folder.Exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
        "current_database() AND state = 'idle in transaction' AND pid <> pg_backend_pid();");
    // Idle work is run until none is left, so the list's reading reaches the broken connection.
    while (kit.app.RunIdleWork()) {
    }
    const int held = f.Grid1.Rows() - 1;
    EXPECT_GE(held, 100);  // the first screenful, read by a statement of its own
    EXPECT_LT(held, 3001);
    // The last row held is filled in, with no empty row after it.
    EXPECT_NE(f.Grid1.TextMatrix(held, 1), "");
    EXPECT_EQ(f.Label66.Caption(),
              "Liste Yarıda Kesildi - " + std::to_string(held) + " Kayıt Okunabildi");
    const auto cut = kit.PopMessage();
    ASSERT_TRUE(cut);
    // Why, in the list's own words: no outcome of an action ("son işlem yapılmadı").
    EXPECT_EQ(cut->text,
              "Liste okunurken yarıda kesildi. Veri tabanı sunucusuyla bağlantı koptu.\nListede "
              "okunabilen " +
                  std::to_string(held) + " kayıt var. Listenin tamamı için sorguyu yeniden yapın.");
}

TEST_F(StatusListsTest, TheApprovalListsDecodeAndFilterTheKind) {
    const int fee = AddRecord("Durumu='ONAY BEKLİYOR', onaybilgi='2', Evtel='2123456789'");
    const int none = AddRecord("Durumu='ONAY BEKLİYOR', onaybilgi='0', Geltar='2024-03-02'");
    const int missing = AddRecord("Durumu='ONAY BEKLİYOR', onaybilgi=NULL, Geltar='2024-03-03'");
    const int odd = AddRecord("Durumu='ONAY BEKLİYOR', onaybilgi='9', Geltar='2024-03-04'");
    const int granted = AddRecord("Durumu='ONAY VERİLDİ', onaybilgi='6'");

    Form143& f = OpenFrom<Form143>("Command16");
    EXPECT_EQ(f.Label55.Caption(), "ONAY BEKLEYEN CİHAZLAR");
    kit.Advance(250);
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kApprovalHead) + "ONAY BEKLİYOR' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1),
              (std::vector<std::string>{std::to_string(fee), std::to_string(none),
                                        std::to_string(missing), std::to_string(odd)}));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 14), "ONAY BİLGİSİ");
    // '2' decodes to ÜCRET ONAYI; '0' and NULL both decode to an empty text; an unknown '9' is
    // shown as it is.
    const char* decoded[] = {"ÜCRET ONAYI", "", "", "9"};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(f.Grid1.TextMatrix(r, 14), decoded[r - 1]) << r;
    EXPECT_EQ(f.Grid1.TextMatrix(1, 7), "2123456789");  // TELEFON, hidden but kept

    kit.Select(f.Combo2, "MÜŞTERİ");
    kit.Select(f.Combo3, "ARÇELİK");
    kit.Select(f.Combo6, "AHMET");
    kit.Select(f.Combo4, "TELEVİZYON");
    // Choosing a kind adds its code as the last condition, '2' for ÜCRET ONAYI.
    kit.Select(f.Combo5, "ÜCRET ONAYI");
    kit.Advance(250);
    EXPECT_EQ(
        f.Data5.RecordSource(),
        std::string(kApprovalHead) +
            "ONAY BEKLİYOR' AND Gelyer='MÜŞTERİ' AND Marka='ARÇELİK' AND kategori='TELEVİZYON' "
            "AND Teknisyen='AHMET' AND onaybilgi='2' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(fee)});
    kit.Select(f.Combo5, "DİĞER ONAY");
    kit.Advance(250);
    // DİĞER ONAY filters on '6', and none of the waiting records has that code, so only the
    // heading is left.
    EXPECT_NE(f.Data5.RecordSource().find("AND onaybilgi='6' ORDER"), std::string::npos);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Click(f.Command2);

    // Command12 opens the same form on ONAY VERİLDİ, where '6' decodes to DİĞER ONAY.
    Form143& g = OpenFrom<Form143>("Command12");
    EXPECT_EQ(g.Label55.Caption(), "ONAY VERİLEN CİHAZLAR");
    kit.Advance(250);
    EXPECT_EQ(Numbers(g.Grid1), std::vector<std::string>{std::to_string(granted)});
    EXPECT_EQ(g.Grid1.TextMatrix(1, 14), "DİĞER ONAY");
    EXPECT_EQ(Entries(g.Combo5),
              (std::vector<std::string>{"HEPSİ", "YÖNETİM ONAYI", "ÜCRET ONAYI", "DEĞİŞİM ONAYI",
                                        "GARANTİ ONAYI", "İADE ONAYI", "DİĞER ONAY"}));
}

}  // namespace
}  // namespace kavorin::lists::testing
