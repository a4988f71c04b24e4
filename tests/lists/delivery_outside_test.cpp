// The devices to deliver and the devices at outside service centres.

#include <fstream>

#include "lists/Form140.h"
#include "lists/Form141.h"
#include "lists_support.h"
#include "platform/shell/Shell.h"

namespace kavorin::lists::testing {
namespace {

// The fixed head of the delivery list's query. Every filter is appended after it as " AND ...",
// followed by " ORDER BY Geltar;".
constexpr const char* kDeliverHead =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Adres,ceptel,istel,evtel,Kategori,Marka,Model,"
    "SeriNo,Teknisyen,Onarbittar,onarbilgi,Toplam FROM Kayit WHERE Durumu = 'TESLİM EDİLECEK'";
// The fixed head of the outside-service list's query. Filters follow it in the same way, then "
// ORDER BY Sergontar;".
constexpr const char* kOutsideHead =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,Teknisyen,"
    "Gonyer,Sergontar FROM Kayit WHERE Durumu='SERVİSİNE GÖNDERİLDİ'";

using DeliveryTest = ListsTest;

// Two records wait for delivery and two do not, so only later and cargo may ever be listed.
TEST_F(DeliveryTest, ListsTheDevicesToDeliverNarrowedByEveryFilter) {
    const int later = AddRecord("Durumu='TESLİM EDİLECEK', Geltar='2024-03-05'");
    const int cargo =
        AddRecord("Durumu='TESLİM EDİLECEK', teslimsekli='KARGO', gskargo=1, Geltar='2024-03-02'");
    AddRecord("Durumu='TAMAMLANDI'");
    AddRecord();

    Form140& f = OpenFrom<Form140>("Command6");
    EXPECT_EQ(f.Label55.Caption(), "TESLİM EDİLECEK CİHAZLAR");
    EXPECT_EQ(Entries(f.Combo5),
              (std::vector<std::string>{"HEPSİ", "ELDEN", "KARGO", "KURYE", "ADRESE"}));
    kit.Advance(250);
    EXPECT_EQ(f.Data5.RecordSource(), std::string(kDeliverHead) + " ORDER BY Geltar;");
    // Rows come in Geltar order, so cargo (2 March) precedes later (5 March).
    EXPECT_EQ(Numbers(f.Grid1),
              (std::vector<std::string>{std::to_string(cargo), std::to_string(later)}));
    EXPECT_EQ(f.Label55.Caption(), "TESLİM EDİLECEK CİHAZLAR");

    // A record without a delivery method drops out once a method is chosen.
    kit.Select(f.Combo5, "KARGO");
    kit.Advance(250);
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(cargo)});
    kit.Select(f.Combo5, "HEPSİ");
    // Clicking C17 empties the grid to its header row at once; the list is read again only after
    // the timer interval.
    kit.Click(f.C17);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(250);
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kDeliverHead) + " AND gskargo = True ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(cargo)});

    kit.Select(f.Combo2, "MÜŞTERİ");
    kit.Select(f.Combo3, "ARÇELİK");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo5, "KARGO");
    kit.Select(f.Combo6, "AHMET");
    kit.Advance(250);
    // With every list chosen, the conditions appear in this order: Gelyer, Marka, kategori,
    // teslimsekli, Teknisyen, and the cargo flag last.
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kDeliverHead) +
                  " AND Gelyer='MÜŞTERİ' AND Marka='ARÇELİK' AND kategori='TELEVİZYON' AND "
                  "teslimsekli='KARGO' AND Teknisyen='AHMET' AND gskargo = True ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(cargo)});
    // A second click on C17 drops the gskargo condition again.
    kit.Click(f.C17);
    kit.Advance(250);
    EXPECT_EQ(f.Data5.RecordSource().find("gskargo"), std::string::npos);

    // Opened from the other button too, with a double click going to the record screen.
    kit.Click(f.Command2);
    Form140& g = OpenFrom<Form140>("Command14");
    kit.Advance(250);
    kit.DblClickCell(g.Grid1, 1, 1);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text9.Text(), "140");
    EXPECT_EQ(record->Text12.Text(), std::to_string(cargo));
}

// The export writes a semicolon-separated file with CRLF lines and passes it to the shell service.
// Phone numbers come out grouped, for example 5321234567 becomes "0 532 123 45 67", and an empty
// phone stays an empty field.
TEST_F(DeliveryTest, TheExportGroupsTheTelephoneColumns) {
    AddRecord("Durumu='TESLİM EDİLECEK', Ceptel='5321234567', istel='2121234567', Adres='ÇARŞI'");
    auto shellOwned = std::make_unique<shell::RecordingShell>();
    auto& shellFake = *shellOwned;
    kit.app.SetService<shell::ShellService>(std::move(shellOwned));
    Form140& f = OpenFrom<Form140>("Command14");
    kit.Advance(250);
    kit.Click(f.Command20);
    ASSERT_EQ(shellFake.Opened().size(), 1u);
    std::ifstream in(shellFake.Opened()[0]);
    std::string header, row;
    std::getline(in, header);
    std::getline(in, row);
    EXPECT_EQ(header,
              "KAYIT NO;MÜŞTERİ ADI;GELDİĞİ YER;GELİŞ TARİHİ;ADRESİ;GSM;FAKS;TELEFON;CİHAZ TÜRÜ;"
              "MARKA;MODEL;SERİ NO;TEKNİSYEN;ONARIM BİTİŞ;ONARIM BİLGİSİ;TOPLAM\r");
    EXPECT_NE(row.find(";ÇARŞI;0 532 123 45 67;0 212 123 45 67;;"), std::string::npos) << row;
}

// Only records sent to an outside service are listed, ordered by sending date, so the record sent
// on 4 March comes before the one sent on 10 March.
TEST_F(DeliveryTest, ListsTheDevicesAtOutsideServiceInTheOrderSent) {
    AddRecord("Durumu='SERVİSİNE GÖNDERİLDİ', Gonyer='MERKEZ SERVİS', Sergontar='2024-03-10'");
    const int first = AddRecord(
        "Durumu='SERVİSİNE GÖNDERİLDİ', Gonyer='BATI SERVİS', Sergontar='2024-03-04', "
        "Geltar='2024-03-09'");
    AddRecord("Durumu='TESLİM EDİLECEK', Gonyer='MERKEZ SERVİS'");
    Form141& f = OpenFrom<Form141>("Command15");
    EXPECT_EQ(f.Label55.Caption(), "SERVİSİNE GÖNDERİLEN CİHAZLAR");
    kit.Advance(250);
    EXPECT_EQ(f.Data5.RecordSource(), std::string(kOutsideHead) + " ORDER BY Sergontar;");
    ASSERT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), std::to_string(first));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 12), "GÖNDERİLDİĞİ TARİH");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 12), "04.03.2024");
    // Column 12 holds the sending date as dd.mm.yyyy but is given zero width, so it is present yet
    // hidden.
    EXPECT_EQ(f.Grid1.ColWidth(12), 0);

    kit.Select(f.Combo2, "MÜŞTERİ");
    kit.Select(f.Combo3, "ARÇELİK");
    kit.Select(f.Combo1, "MERKEZ SERVİS");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo6, "AHMET");
    kit.Advance(250);
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kOutsideHead) +
                  " AND Gelyer='MÜŞTERİ' AND Marka='ARÇELİK' AND Gonyer='MERKEZ SERVİS' AND "
                  "kategori='TELEVİZYON' AND Teknisyen='AHMET' ORDER BY Sergontar;");
    // One data row remains, the MERKEZ SERVİS record. The test therefore relies on AddRecord's
    // default values matching the other four filters.
    EXPECT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 11), "MERKEZ SERVİS");
}

}  // namespace
}  // namespace kavorin::lists::testing
