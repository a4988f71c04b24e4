// The two lend dialogs, the information dialog and the lending writes, with stand-ins for the
// record and intake screens that hold the fields the dialogs write.
#include <functional>
#include <string>
#include <vector>

#include "record_ledgers/Form34.h"
#include "record_ledgers/Form75.h"
#include "record_ledgers/Form76.h"
#include "record_ledgers/SpareDevices.h"
#include "spares_support.h"

namespace kavorin::record_ledgers::spares_test {
namespace {

using ::testing::ElementsAre;

// The record screen as the spare-device dialogs see it: the pick goes into its spare-device
// fields and its Timer7 lends it; the cancellation marks "S" and starts Timer7.
class RecordStandIn : public forms::Form, public SpareLendOpener, public SpareInfoOpener {
  public:
    // Each time Timer7 fires it disarms itself and adds one to handovers, so the count tells how
    // many times the hand-over step would have run. A pick and a cancellation each arm it once.
    explicit RecordStandIn(forms::App& app) : forms::Form(app, "Form7") {
        Timer7.OnTimer = [this] {
            Timer7.SetEnabled(false);
            ++handovers;
        };
    }
    // A null pick means the dialog closed without a choice: the box is unticked and Timer7 stays
    // idle. Otherwise the pick is marked "K", its key and description are written, and Timer7 is
    // armed for the lending.
    void SparePicked(const SparePick* pick) override {
        if (!pick) {
            Check2.SetValue(forms::vbUnchecked);
            return;
        }
        Text13.SetText("K");
        txtyedek.SetText(pick->ycid);
        Text14.SetText(pick->brand);
        Text15.SetText(pick->model);
        Text16.SetText(pick->serial);
        Timer7.SetEnabled(true);
    }
    // A cancellation marks "S" and goes through the same Timer7 step as a pick, so one cancel
    // gives one hand-over 250 ms later.
    void CancelSpareLending() override {
        Text13.SetText("S");
        Timer7.SetEnabled(true);
    }
    forms::CheckBox Check2{*this, "Check2"};
    forms::TextBox Text13{*this, "Text13"};
    forms::TextBox txtyedek{*this, "txtyedek"};
    forms::TextBox Text14{*this, "Text14"};
    forms::TextBox Text15{*this, "Text15"};
    forms::TextBox Text16{*this, "Text16"};
    // With a 250 ms interval, a test that advances 250 sees exactly one hand-over.
    forms::Timer Timer7{*this, "Timer7", 250};
    int handovers = 0;
};

// The intake screen as the lend dialog sees it: the pick's key and description are kept.
class IntakeStandIn : public forms::Form, public SpareLendOpener {
  public:
    // Only unticking does anything here: it drops the key and hides the description. Ticking
    // leaves the fields as they are.
    explicit IntakeStandIn(forms::App& app) : forms::Form(app, "Form1") {
        Check2.Click = [this] {
            if (Check2.Checked()) return;
            txtyedek.SetText("");
            Label6.SetCaption("");
            Label6.SetVisible(false);
        };
    }
    void SparePicked(const SparePick* pick) override {
        if (!pick) {
            Check2.SetValue(forms::vbUnchecked);
            return;
        }
        txtyedek.SetText(pick->ycid);
        Label6.SetCaption(" " + pick->brand + " - " + pick->model + " / " + pick->serial + " ");
    }
    forms::CheckBox Check2{*this, "Check2"};
    forms::TextBox txtyedek{*this, "txtyedek"};
    forms::Label Label6{*this, "Label6"};
};

class LendTest : public SpareTest {
  protected:
    // Four devices and a row with a null yckayno are added. Only a and c stay free: S1 is at a
    // customer, and Z counts as lent because it has a record number. The list at 659 expects just
    // these two.
    void SetUp() override {
        a = AddSpare("ABC", "X1", "123");
        AddSpare("SAMSUNG", "S1", "555", "MÜŞTERİDE", "57");
        AddSpare("SONY", "Z", "124", "SERVİSTE", "58");  // lent, whatever ycdurum says
        c = AddSpare("SAMSUNG", "S2", "777");
        folder.Exec(
            "INSERT INTO yedekcihaz (ycmarka, ycmodel, ycserino, ycdurum, yckayno) "
            "VALUES ('NULL', 'N', '999', 'SERVİSTE', NULL);");
    }

  public:
    // Opens the dialog over its opener as the opener does: shown, opener disabled.
    template <class Opener, class Dialog>
    Dialog& OpenOver() {
        // The opener is disabled before the dialog takes it over, as a real opener does.
        // ProcessPending lets the dialog's load events run before the test looks at it.
        auto& opener = kit.Open<Opener>();
        opener.SetEnabled(false);
        Dialog& d = kit.app.Screen<Dialog>();
        d.TakeHandOver({opener});
        d.Show();
        kit.app.ProcessPending();
        return d;
    }

    // The information dialog over the record screen, with the device the screen shows.
    Form75& OpenInfo(RecordStandIn& record) {
        // The information dialog gets the record screen's key and its brand, model and serial
        // boxes, in that order.
        Form75& d = kit.app.Screen<Form75>();
        d.TakeHandOver({record,
                        {record.txtyedek.Text(), record.Text14.Text(), record.Text15.Text(),
                         record.Text16.Text()}});
        d.Show();
        kit.app.ProcessPending();
        return d;
    }

  protected:
    // These are the ycid keys of ABC X1 and SAMSUNG S2, the two devices the lend list shows.
    int a = 0, c = 0;
};

// What the twins share, run on each.
struct Twin {
    // This also names each instantiation of the test suite.
    const char* name;
    std::function<SpareLendDialog&(LendTest&)> open;
};

class LendTwinTest : public LendTest, public ::testing::WithParamInterface<Twin> {};

TEST_P(LendTwinTest, ListsFreeDevicesOnlyAndSearches) {
    SpareLendDialog& d = GetParam().open(*this);
    EXPECT_EQ(d.Caption(), "Yedek Cihaz Ver");
    EXPECT_EQ(d.Width(), 9330);
    EXPECT_EQ(d.Height(), 5085);
    EXPECT_FALSE(d.MinButton() || d.MaxButton());
    EXPECT_EQ(d.Grid1.ToolTipText(), "  VERİLECEK YEDEK CİHAZIN ÜZERİNE ÇİFT TIKLAYIN  ");
    // GridRows joins columns 1 to 4 of each data row with "|". Columns 0, 4 and 5 have zero width,
    // so they are hidden.
    EXPECT_THAT(GridRows(d.Grid1, 1, 4), ElementsAre("ABC|X1|123", "SAMSUNG|S2|777"));
    const std::vector<int> widths{0, 2800, 2800, 2950, 0, 0};
    for (int col = 0; col < 6; ++col) EXPECT_EQ(d.Grid1.ColWidth(col), widths[col]);
    EXPECT_EQ(d.Grid1.TextMatrix(0, 3), "SERİ NO");
    EXPECT_EQ(d.Text2.Text(), "");
    ScreenTestKit::ExpectCleanLayout(d);

    // Each 500 ms Advance lets the typed search refresh the list. "sa" leaves only the free
    // SAMSUNG, since S1 is lent.
    kit.Type(d.Text8, "sa");
    kit.Advance(500);
    EXPECT_THAT(GridRows(d.Grid1, 1, 4), ElementsAre("SAMSUNG|S2|777"));
    // "12" matches serial 123 but not Z's 124, which is lent anyway.
    kit.Type(d.Text10, "12");
    kit.Advance(500);
    EXPECT_THAT(GridRows(d.Grid1, 1, 4), ElementsAre("ABC|X1|123"));
    d.Text10.SetText("");
    kit.Advance(500);
    // Three rows means the header plus both free devices.
    EXPECT_EQ(d.Grid1.Rows(), 3);

    // The header row picks nothing, nor does an empty list.
    kit.ClickCell(d.Grid1, 1, 1);
    // A double-click on the header row writes nothing to Text2.
    kit.DblClickCell(d.Grid1, 0, 1);
    EXPECT_EQ(d.Text2.Text(), "");
    // "Q" matches no free device, so only the header remains, and a double-click there leaves the
    // dialog open.
    kit.Type(d.Text8, "Q");
    kit.Advance(500);
    ASSERT_EQ(d.Grid1.Rows(), 1);
    kit.DblClickCell(d.Grid1, 0, 1);
    EXPECT_TRUE(d.Visible());
}

// The same listing test runs on both dialogs, each opened over the screen that opens it in the
// program.
INSTANTIATE_TEST_SUITE_P(Twins, LendTwinTest,
                         ::testing::Values(Twin{"Form76",
                                                [](LendTest& t) -> SpareLendDialog& {
                                                    return t.OpenOver<RecordStandIn, Form76>();
                                                }},
                                           Twin{"Form34",
                                                [](LendTest& t) -> SpareLendDialog& {
                                                    return t.OpenOver<IntakeStandIn, Form34>();
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LendTest, RecordScreenGetsThePickAndItsHandOverStep) {
    auto& d = OpenOver<RecordStandIn, Form76>();
    auto& record = *kit.app.IfLoaded<RecordStandIn>();
    record.Check2.SetValue(forms::vbChecked);
    // Row 2 is SAMSUNG S2 in the listed order, so the key handed back is c.
    kit.DblClickCell(d.Grid1, 2, 1);
    EXPECT_FALSE(kit.app.IsLoaded<Form76>());
    EXPECT_TRUE(record.Enabled());
    EXPECT_EQ(record.Text13.Text(), "K");
    EXPECT_EQ(record.txtyedek.Text(), std::to_string(c));
    EXPECT_EQ(record.Text14.Text() + "|" + record.Text15.Text() + "|" + record.Text16.Text(),
              "SAMSUNG|S2|777");
    EXPECT_TRUE(record.Check2.Checked());
    kit.Advance(250);
    EXPECT_EQ(record.handovers, 1);
    // The device row stays unchanged: the dialog only fills the record screen's fields.
    EXPECT_EQ(Spare(c), "SAMSUNG|S2|777|SERVİSTE|");  // the dialog writes no table
}

// Tab from the first search box reaches the grid. Down then Return picks the current row with no
// Advance in between, and the pick is still S2, the one free device matching "sa".
TEST_F(LendTest, KeysPickTheSearchedDeviceBeforeTheListCame) {
    auto& d = OpenOver<RecordStandIn, Form76>();
    auto& record = *kit.app.IfLoaded<RecordStandIn>();
    d.Text8.SetFocus();
    kit.Tab(d);
    EXPECT_EQ(d.ActiveControl(), &d.Grid1) << "the list follows the search boxes";
    d.Text8.SetFocus();
    kit.Type(d.Text8, "sa");
    d.PressKey(forms::vbKeyDown);
    EXPECT_EQ(d.ActiveControl(), &d.Grid1);
    d.PressKey(forms::vbKeyReturn);
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<Form76>());
    EXPECT_EQ(record.Text14.Text() + "|" + record.Text16.Text(), "SAMSUNG|777");
}

TEST_F(LendTest, ClosingWithoutAPickClearsTheOpenersBox) {
    // Both the close box and Command2 end without a pick. The box is unticked, Timer7 is never
    // armed, and Text13 stays empty even after a full second.
    for (const bool closeBox : {false, true}) {
        auto& d = OpenOver<RecordStandIn, Form76>();
        auto& record = *kit.app.IfLoaded<RecordStandIn>();
        record.Check2.SetValue(forms::vbChecked);
        if (closeBox)
            kit.Close(d);
        else
            kit.Click(d.Command2);
        EXPECT_FALSE(record.Check2.Checked());
        EXPECT_TRUE(record.Enabled());
        kit.Advance(1000);
        EXPECT_EQ(record.handovers, 0);
        EXPECT_EQ(record.Text13.Text(), "");
    }

    auto& d = OpenOver<IntakeStandIn, Form34>();
    auto& intake = *kit.app.IfLoaded<IntakeStandIn>();
    intake.Check2.SetValue(forms::vbChecked);
    intake.Label6.SetVisible(true);
    kit.Close(d);
    EXPECT_FALSE(intake.Check2.Checked());
    EXPECT_FALSE(intake.Label6.Visible());
    EXPECT_EQ(intake.txtyedek.Text(), "");
    EXPECT_TRUE(intake.Enabled());
}

TEST_F(LendTest, IntakeScreenGetsTheKeyAndTheDescription) {
    auto& d = OpenOver<IntakeStandIn, Form34>();
    auto& intake = *kit.app.IfLoaded<IntakeStandIn>();
    intake.Check2.SetValue(forms::vbChecked);
    kit.DblClickCell(d.Grid1, 1, 2);
    EXPECT_FALSE(kit.app.IsLoaded<Form34>());
    EXPECT_EQ(intake.txtyedek.Text(), std::to_string(a));
    EXPECT_EQ(intake.Label6.Caption(), " ABC - X1 / 123 ");
    EXPECT_TRUE(intake.Check2.Checked());
    EXPECT_TRUE(intake.Enabled());
    EXPECT_EQ(Spare(a), "ABC|X1|123|SERVİSTE|");
}

TEST_F(LendTest, InformationDialogShowsTheDeviceAndCancelsTheLending) {
    auto& record = kit.Open<RecordStandIn>();
    record.Text14.SetText("ABC");
    record.Text15.SetText("X1");
    record.Text16.SetText("123");
    record.SetEnabled(false);
    auto& info = OpenInfo(record);
    EXPECT_EQ(info.Caption(), "Yedek Cihaz Bilgisi");
    EXPECT_EQ(info.Text4.Text() + "|" + info.Text5.Text() + "|" + info.Text6.Text(), "ABC|X1|123");
    // Label1 shows the stored status of the device, "MÜŞTERİDE" for ABC X1 as added by AddSpare.
    EXPECT_EQ(info.Label1.Caption(), "MÜŞTERİDE");
    EXPECT_FALSE(info.Frame5.Enabled());
    EXPECT_EQ(info.Command14.Caption(), "  YEDEK CİHAZI İPTAL ET");
    ScreenTestKit::ExpectCleanLayout(info);

    // Command3 only closes the dialog: the record screen is enabled again, and nothing is handed
    // over.
    kit.Click(info.Command3);
    EXPECT_TRUE(record.Enabled());
    kit.Advance(1000);
    EXPECT_EQ(record.handovers, 0);

    record.SetEnabled(false);
    auto& again = OpenInfo(record);
    // Command14 cancels at once, with no confirmation, through CancelSpareLending.
    kit.Click(again.Command14);
    EXPECT_EQ(kit.PendingMessages(), 0u);  // no question
    EXPECT_FALSE(kit.app.IsLoaded<Form75>());
    EXPECT_TRUE(record.Enabled());
    EXPECT_EQ(record.Text13.Text(), "S");
    kit.Advance(250);
    EXPECT_EQ(record.handovers, 1);
}

TEST_F(LendTest, LendingWritesOnlyAFreeDevice) {
    const db::Database& db = folder.Main();
    struct Case {
        long long ycid;
        const char* record;
        LendOutcome outcome;
    };
    // The highest ycid belongs to the row inserted last in SetUp, the one with no record number.
    const long long nullKey = db.OpenRecordset("SELECT MAX(ycid) FROM yedekcihaz").Integer(0);
    // Lending a free device succeeds. Lending it again to the same record also gives Lent, but to
    // another record gives Taken. The null-keyed row counts as taken, and an unknown key gives
    // Missing.
    for (const Case& k : {Case{a, "101", LendOutcome::Lent},
                          {a, "101", LendOutcome::Lent},
                          {a, "102", LendOutcome::Taken},
                          {nullKey, "103", LendOutcome::Taken},
                          {9999, "104", LendOutcome::Missing}}) {
        EXPECT_EQ(LendSpareDevice(db, k.ycid, k.record), k.outcome) << k.ycid << " " << k.record;
    }
    EXPECT_EQ(Spare(a), "ABC|X1|123|MÜŞTERİDE|101");
    EXPECT_EQ(Spare(static_cast<int>(nullKey)), "NULL|N|999|SERVİSTE|");

    // Returning by record number frees the device once. A second return, or a number that matches
    // no record, gives false and leaves record 57's device lent.
    EXPECT_TRUE(ReturnSpareDevice(db, "101"));
    EXPECT_EQ(Spare(a), "ABC|X1|123|SERVİSTE|");
    EXPECT_FALSE(ReturnSpareDevice(db, "101"));
    EXPECT_FALSE(ReturnSpareDevice(db, "1' OR '1'='1"));
    EXPECT_EQ(Spare(2), "SAMSUNG|S1|555|MÜŞTERİDE|57");
}

}  // namespace
}  // namespace kavorin::record_ledgers::spares_test
