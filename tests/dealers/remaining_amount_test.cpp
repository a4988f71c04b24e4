// What a record owes, as the workshop keeps it from intake to a dealer's payment: nothing at
// intake, what a payment or a posting to the account put there, written back as it stood by the
// record's save, lowered by a dealer's payment. Each case reads the stored rows afterwards, and
// what the screens that show the debt made of them.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dealers/Form18.h"
#include "dealers/Form23.h"
#include "dealers_support.h"
#include "intake/Form1.h"
#include "program/ScreenRegistry.h"
#include "record/record_support.h"
#include "record_ledgers/Form72.h"
#include "reports/Form151.h"

namespace kavorin::dealers::testing {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;
using record::Form7;

constexpr const char* kRepaired =
    "Yapislem='EKRAN DEĞİŞTİ', Teknisyen='AHMET', onarbilgi='ONARILDI', Onarbittar='2024-03-14'";
const std::string kToDeliver = std::string(kRepaired) + ", Durumu='TESLİM EDİLECEK'";
const std::string kComplete =
    std::string(kRepaired) + ", Durumu='TAMAMLANDI', Teslimtar='2024-03-15'";

class Workshop : public ::testing::Test {
  public:
    Workshop() {
        folder.Install(kit.app);
        record::testing::PrepareQuietRecordScreen(kit);
        values.dealers.Add("ARI TİCARET");
        values.vatMode = "HRC";
        values.vatRate = "18";
    }

    int Record(int number, const std::string& set) {
        return record::testing::AddIntakeRecord(folder, set, number);
    }
    void Pay(int record, const char* amount) {
        folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar) VALUES (" + std::to_string(record) +
                    ", " + amount + ");");
    }

    // The record screen opened from a list, its loader run.
    Form7& OpenRecord(int no) {
        record::OpenRecordScreen(kit.app, program::RecordNumber(no), "13");
        kit.app.ProcessPending();
        kit.Advance(5);
        return *kit.app.IfLoaded<Form7>();
    }
    // Opened and saved as it loaded.
    void SaveUnchanged(int no) {
        kit.Click(OpenRecord(no).Command1);
        EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    }
    // A labour fee typed over the one loaded: the fees are computed again.
    static void TypeLabour(ScreenTestKit& kit, Form7& f, const char* labour) {
        f.M2.SetText("");
        kit.Type(f.M2, labour);
        kit.Advance(5);
    }
    // The fee typed and saved in an opening of its own, nothing posted.
    void SaveLabour(int no, const char* labour) {
        Form7& f = OpenRecord(no);
        TypeLabour(kit, f, labour);
        kit.Click(f.Command1);
        EXPECT_FALSE(kit.app.IsLoaded<Form7>()) << NextMessage();
    }

    // The dealers the payment entry offers.
    std::string DealersToPay() {
        Form23& f = OpenFromMenu<Form23>(kit, "chodegir");
        std::string names;
        for (int i = 0; i < f.Combo1.ListCount(); ++i) names += f.Combo1.List(i) + ";";
        kit.Close(f);
        return names;
    }
    // The dealers grid of the balances, as "name=amount;".
    std::string Balances() {
        Form18& f = OpenFromMenu<Form18>(kit, "carrap");
        kit.Advance(10);
        kit.Advance(100);
        std::string rows;
        for (int r = 1; r < f.Grid1.Rows(); ++r)
            rows += std::string(f.Grid1.TextMatrix(r, 1)) + "=" +
                    std::string(f.Grid1.TextMatrix(r, 2)) + ";";
        kit.Close(f);
        return rows;
    }
    // The general report's remaining total over the month's records.
    std::string ReportedRemaining() {
        auto& f = kit.Open<reports::Form151>();
        kit.Advance(300);
        f.DT1.UserSetValue(forms::DateTime::Date(2024, 3, 1));
        kit.Advance(300);
        kit.Click(f.Command3);
        kit.Advance(300);
        std::string total(f.Grid2.TextMatrix(17, 2));
        kit.Close(f);
        return total;
    }
    static std::string Colour(const forms::Control& button) {
        return button.BackColor() == forms::Rgb(255, 0, 0) ? "red" : "white";
    }
    std::string NextMessage() {
        auto m = kit.PopMessage();
        return m ? m->text : std::string("<none>");
    }

    // The stored amounts of a record: "toplam|odenen|kalan", Null as "<null>".
    std::string Stored(int no) const {
        auto rs = folder.Main().OpenRecordset(
            "SELECT toplam, odenen, kalan FROM Kayit WHERE "
            "Kayitno = " +
            std::to_string(no));
        if (rs.Eof()) return "<none>";
        std::string s;
        for (const char* f : {"toplam", "odenen", "kalan"})
            s += (s.empty() ? "" : "|") +
                 (rs.IsNull(f) ? std::string("<null>") : rs.Value(f).StoredText());
        return s;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
};

struct Case {
    const char* name;
    // The workshop's work; what the screens showed of it.
    std::function<std::string(Workshop&)> work;
    std::string shown;
    std::vector<std::pair<int, std::string>> stored;  // record -> "toplam|odenen|kalan"
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RemainingAmount : public Workshop, public ::testing::WithParamInterface<Case> {};

TEST_P(RemainingAmount, IsWhatWasPutOnTheAccount) {
    const Case& c = GetParam();
    EXPECT_EQ(c.work(*this), c.shown);
    for (const auto& [record, amounts] : c.stored)
        EXPECT_EQ(Stored(record), amounts) << "record " << record;
}

// A dealer's device taken in with the fee it will cost: an estimate, owed by nobody yet.
std::string IntakeWithATotal(Workshop& t) {
    auto& f = t.kit.Open<intake::Form1>();
    t.kit.Advance(100);
    f.Combo1.SetText("ARI TİCARET");
    f.Text2.SetText("AYŞE KAYA");
    f.Combo4.SetText("TELEVİZYON");
    f.Combo3.SetText("VESTEL");
    f.Combo2.SetText("32X100");
    f.Text1.SetText("SN123");
    f.Text8.SetText("GÖRÜNTÜ YOK");
    f.M6.SetText("1.250,75");
    t.kit.Click(f.Command1);
    std::string shown = t.NextMessage();
    if (forms::Form* print =
            program::ScreenRegistry::Of(t.kit.app).IfLoaded(t.kit.app, "frmformyaz"))
        print->Unload();
    t.kit.app.ProcessPending();
    shown += " | " + t.DealersToPay();
    shown += " | " + Workshop::Colour(t.OpenRecord(1).Command21);
    return shown;
}

// Opened and saved as they were: an unposted estimate and a posted remaining amount.
std::string SavedUnchanged(Workshop& t) {
    t.Record(1, "Gelyer='ARI TİCARET', iscilik=423.73, kdv=76.27, toplam=500");
    t.Record(2,
             "Gelyer='ARI TİCARET', iscilik=127.12, kdv=22.88, toplam=150, odenen=100, kalan=50");
    t.Pay(2, "100");
    t.SaveUnchanged(1);
    t.SaveUnchanged(2);
    return t.Balances() + " | " + t.ReportedRemaining();
}

// A walk-in customer's fee typed and saved without a payment.
std::string FeeWithoutAPayment(Workshop& t) {
    t.Record(1, "");
    Form7& f = t.OpenRecord(1);
    Workshop::TypeLabour(t.kit, f, "90,5");
    t.kit.Click(f.Command1);
    return t.NextMessage() + " | " + t.Balances() + " | " + t.ReportedRemaining();
}

// A completed record whose fee changes after a payment was booked against the old one.
std::string FeeChangedAfterAPayment(Workshop& t, const char* flags) {
    t.values.optionFlags = flags;
    t.Record(1, kComplete + ", iscilik=133.25, kdv=23.99, toplam=157.24, odenen=100, kalan=57.24");
    t.Pay(1, "100");
    Form7& f = t.OpenRecord(1);
    Workshop::TypeLabour(t.kit, f, "200");
    t.kit.Click(f.Command1);
    return t.NextMessage() + " | " + (t.kit.app.IsLoaded<Form7>() ? "open" : "closed");
}

// The same with option 4 on, the record posted to the account from the payment screen the
// refusal opened, then saved again.
std::string FeeChangedThenPosted(Workshop& t) {
    std::string shown = FeeChangedAfterAPayment(t, "1001000000");
    auto* payments = t.kit.app.IfLoaded<record_ledgers::Form72>();
    if (payments == nullptr) return shown + " | no payment screen";
    t.kit.Advance(100);
    t.kit.Click(payments->Command11);  // "CARİ HESABA KAYDET"
    t.kit.Advance(250);
    Form7& f = *t.kit.app.IfLoaded<Form7>();
    shown += " | " + f.M8.Text() + " " + Workshop::Colour(f.Command21) + " | " + t.Stored(1);
    t.kit.Click(f.Command1);
    return shown + " | " + t.NextMessage();
}

// With option 4 on, a record whose fee was saved in an earlier opening is not completed before
// the fee is posted.
std::string CompletedAfterAnEarlierFee(Workshop& t) {
    t.values.optionFlags = "1001000000";
    t.Record(1, kToDeliver);
    t.SaveLabour(1, "100");
    Form7& f = t.OpenRecord(1);
    f.Combo8.SetText("TAMAMLANDI");
    f.Text35.SetText("15.03.2024");
    t.kit.Click(f.Command1);
    return t.NextMessage() + " | " +
           (t.kit.app.IsLoaded<record_ledgers::Form72>() ? "payment screen" : "none");
}

// "CARİ HESABA KAYDET" on a record without payments, its fee saved in an earlier opening: the
// total goes on the dealer's account.
std::string PostedToTheAccount(Workshop& t) {
    t.Record(1, "Gelyer='ARI TİCARET'");
    t.SaveLabour(1, "500");
    Form7& f = t.OpenRecord(1);
    std::string shown = Workshop::Colour(f.Command21);
    t.kit.Click(f.Command21);  // "KASA HESABI"
    t.kit.Advance(100);
    t.kit.Click(t.kit.app.IfLoaded<record_ledgers::Form72>()->Command11);
    t.kit.Advance(250);
    shown += " " + Workshop::Colour(f.Command21);
    t.kit.Close(f);
    return shown + " | " + t.DealersToPay();
}

// The dealer's payment spread over what its records owe, lowest number first.
std::string DealerPaymentSpread(Workshop& t) {
    t.Record(101, "Gelyer='ARI TİCARET', toplam=500, odenen=NULL, kalan=50");
    t.Record(102, "Gelyer='ARI TİCARET', toplam=500, kalan=200");
    t.Record(103, "Gelyer='ARI TİCARET', toplam=500, kalan=30");
    Form23& f = OpenFromMenu<Form23>(t.kit, "chodegir");
    t.kit.Select(f.Combo1, "ARI TİCARET");
    std::string shown = f.Label3.Caption();
    t.kit.Type(f.M2, "120");
    t.kit.Click(f.Command1);
    shown += " | " + f.Label3.Caption() + " | ";
    return shown + t.folder.Main().OpenRecordset("SELECT chack FROM carihesap").Text("chack");
}

// The warning on a customer's next visit, by what the completed visit still owes: its fee saved
// and never posted, or a remaining amount posted.
std::string NextVisitOf(Workshop& t, const std::string& posted) {
    t.Record(1, kComplete + ", adsoy='AYŞE KAYA'" + posted);
    if (posted.empty()) t.SaveLabour(1, "200");
    t.Record(2, "adsoy='AYŞE KAYA', SeriNo='SN2'");
    const std::string warnings = t.OpenRecord(2).Label27.Caption();
    return warnings.find("BORÇLU MÜŞTERİ") != std::string::npos ? "BORÇLU MÜŞTERİ" : "";
}

INSTANTIATE_TEST_SUITE_P(
    Workshop, RemainingAmount,
    ::testing::Values(
        Case{"IntakeWithATotal", IntakeWithATotal, "<none> |  | white", {{1, "1250.75|0|0"}}},
        Case{"SavedUnchanged",
             SavedUnchanged,
             "ARI TİCARET=50;=;GENEL TOPLAM=50; | 50,00",
             {{1, "500|0|0"}, {2, "150|100|50"}}},
        Case{"FeeWithoutAPayment", FeeWithoutAPayment, "<none> |  | 0,00", {{1, "106.79|0|0"}}},
        Case{"FeeChangedAfterAPaymentOptionFourOff",
             [](Workshop& t) { return FeeChangedAfterAPayment(t, "1000000000"); },
             "<none> | closed",
             {{1, "236|100|57.24"}}},
        Case{"FeeChangedAfterAPaymentOptionFourOn",
             [](Workshop& t) { return FeeChangedAfterAPayment(t, "1001000000"); },
             "Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini Yapmalısınız | open",
             {{1, "157.24|100|57.24"}}},
        // Posted: the stored row is settled against its stored total at once, the screen
        // against the total it shows, which the save then writes.
        Case{"FeeChangedThenPostedToTheAccount",
             FeeChangedThenPosted,
             "Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini Yapmalısınız | "
             "open | 136 red | 157.24|100|57.24 | <none>",
             {{1, "236|100|136"}}},
        Case{"CompletedAfterAnEarlierFee",
             CompletedAfterAnEarlierFee,
             "Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini Yapmalısınız | "
             "payment screen",
             {{1, "118|0|0"}}},
        Case{"PostedToTheAccount",
             PostedToTheAccount,
             "white red | ARI TİCARET;",
             {{1, "590|0|590"}}},
        Case{"DealerPaymentSpread",
             DealerPaymentSpread,
             "Kalan Toplam : 280 TL | Kalan Toplam : 160 TL | ÖDEMESİ DÜŞÜLEN CİHAZLAR : 101 ( "
             "50 ) - 102 ( 70 ) - ",
             {{101, "500|50|<null>"}, {102, "500|70|130"}, {103, "500|0|30"}}},
        Case{"NextVisitAfterAnUnpostedFee",
             [](Workshop& t) { return NextVisitOf(t, ""); },
             "",
             {{1, "236|0|0"}}},
        Case{"NextVisitOfADebtor",
             [](Workshop& t) {
                 return NextVisitOf(t,
                                    ", iscilik=169.49, kdv=30.51, toplam=200, odenen=150, "
                                    "kalan=50");
             },
             "BORÇLU MÜŞTERİ",
             {{1, "200|150|50"}}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kavorin::dealers::testing
