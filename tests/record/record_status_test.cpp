// The automatic status changes of the record screen and the gate that holds them while loading.

#include <functional>

#include "record/Form78.h"
#include "record_support.h"

namespace kavorin::record::testing {
namespace {

// One status scenario: the SET applied to the intake row (empty keeps TEKNİK SERVİSTE), the action
// on the open screen, and the texts of the status box, repair end box and delivery box afterwards.
struct StatusCase {
    const char* name;
    const char* stored;  // SQL SET of the stored record
    std::function<void(ScreenTestKit&, Form7&)> act;
    const char* status;     // status shown afterwards
    const char* repairEnd;  // Text36 afterwards
    const char* delivery;   // Text35 afterwards
};

class StatusFlow : public RecordTest, public ::testing::WithParamInterface<StatusCase> {};

// Combo8 shows the status, Text36 the repair end and Text35 the delivery date.
TEST_P(StatusFlow, MovesTheStatus) {
    const StatusCase& c = GetParam();
    Form7& f = Open(AddRecord(c.stored));
    c.act(kit, f);
    EXPECT_EQ(f.Combo8.Text(), c.status);
    EXPECT_EQ(f.Text36.Text(), c.repairEnd);
    EXPECT_EQ(f.Text35.Text(), c.delivery);
}

// Shared actions. A technician choice or a repair result can move the status. A click on the
// delivery box fills it with the kit's current day.
auto Technician = [](ScreenTestKit& k, Form7& f) { k.Select(f.Combo9, "MEHMET"); };
auto Result = [](ScreenTestKit& k, Form7& f) { k.Select(f.Combo11, "ONARILDI"); };
auto ClickDelivery = [](ScreenTestKit& k, Form7& f) { k.Click(f.Text35); };

// A technician moves only the intake status on; PARÇA BEKLİYOR is kept. A result moves to TESLİM
// EDİLECEK only when no repair end is stored. A completed status is never moved back. A delivery
// date completes the record and fills an empty repair end with the same day.
INSTANTIATE_TEST_SUITE_P(
    Record, StatusFlow,
    ::testing::Values(
        StatusCase{"TechnicianStartsRepair", "", Technician, "ONARIMI YAPILIYOR", "", ""},
        StatusCase{"WholeWay", "",
                   [](ScreenTestKit& k, Form7& f) {
                       // The checks inside the action fix each intermediate step of the whole
                       // path.
                       k.Select(f.Combo9, "MEHMET");
                       EXPECT_EQ(f.Combo8.Text(), "ONARIMI YAPILIYOR");
                       k.Select(f.Combo11, "ONARILDI");
                       EXPECT_EQ(f.Combo8.Text(), "TESLİM EDİLECEK");
                       k.Click(f.Text35);
                   },
                   "TAMAMLANDI", "15.03.2024", "15.03.2024"},
        StatusCase{"TechnicianLeavesOtherStatus", "Durumu='PARÇA BEKLİYOR'", Technician,
                   "PARÇA BEKLİYOR", "", ""},
        StatusCase{"ResultWithRepairEndChangesNothing", "Onarbittar='2024-03-14'", Result,
                   "TEKNİK SERVİSTE", "14.03.2024", ""},
        StatusCase{"ResultOnCompletedKeepsIt", "Durumu='TAMAMLANDI'", Result, "TAMAMLANDI", "", ""},
        StatusCase{"RepairEndOnCompletedKeepsIt", "Durumu='TAMAMLANDI'",
                   [](ScreenTestKit& k, Form7& f) { k.Type(f.Text36, "14.03.2024"); }, "TAMAMLANDI",
                   "14.03.2024", ""},
        StatusCase{"EmptyingDeliveryKeepsCompleted",
                   "Durumu='TAMAMLANDI', Onarbittar='2024-03-14', Teslimtar='2024-03-15'",
                   [](ScreenTestKit&, Form7& f) { f.Text35.SetText(""); }, "TAMAMLANDI",
                   "14.03.2024", ""},
        StatusCase{"DeliveryFillsBothDates", "Durumu='ONAY BEKLİYOR'", ClickDelivery, "TAMAMLANDI",
                   "15.03.2024", "15.03.2024"},
        StatusCase{"TypedDeliveryCopiedWhole", "",
                   [](ScreenTestKit& k, Form7& f) {
                       k.Type(f.Text35, "16.03.2");  // already reads as a date (2002)
                       EXPECT_EQ(f.Combo8.Text(), "TAMAMLANDI");
                       // The status moves on the partial date, but the repair end is copied only
                       // from the finished date below.
                       EXPECT_EQ(f.Text36.Text(), "");
                       k.Type(f.Text35, "024");
                   },
                   "TAMAMLANDI", "16.03.2024", "16.03.2024"},
        StatusCase{"RepairEndTypedMakesDeliverable", "",
                   [](ScreenTestKit& k, Form7& f) { k.Type(f.Text36, "15.03.2024"); },
                   "TESLİM EDİLECEK", "15.03.2024", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// This row would trigger the approval dialog, the spare device dialog, the cargo window and the
// on-site date. Loading opens none of them and fills nothing, shows the stored status in both
// boxes, and leaves the screen enabled.
TEST_F(RecordTest, LoadingPassesTheClosedGate) {
    RecordWindow("Form78");
    RecordWindow("Form76");
    RecordWindow("frmkargobilgi");
    Form7& f =
        Open(AddRecord("Durumu='ONAY BEKLİYOR', Onarbittar='2024-03-14', "
                       "Teslimtar='2024-03-15', yedekver=1, gskargo=1, gseveservis=1"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(f.Combo8.Text(), "ONAY BEKLİYOR");
    EXPECT_EQ(f.txtdurum.Text(), "ONAY BEKLİYOR");
    EXPECT_EQ(f.Text5.Text(), "");  // no on-site date filled while loading
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.frmkont.Text(), "");
}

TEST_F(RecordTest, ChosenStatusOpensItsDialog) {
    RecordWindow("Form78");
    RecordWindow("Form79");
    Form7& f = Open(AddRecord());
    kit.Select(f.Combo8, "ONAY BEKLİYOR");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].window, "Form78");
    // The dialog is placed at fixed offsets from the record screen: 5400 down and 10300 right.
    EXPECT_EQ(opened[0].top - f.Top(), 5400);
    EXPECT_EQ(opened[0].left - f.Left(), 10300);
    EXPECT_FALSE(f.Enabled());
    // The dialog disables the record screen, and the recorder never re-enables it, so the test
    // does.
    f.SetEnabled(true);
    kit.Select(f.Combo8, "SERVİSİNE GÖNDERİLDİ");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].window, "Form79");
}

// Choosing the status that opens the approval dialog leaves the dialog's focus on the kind
// chosen: the record screen's move to its next field does not reach the dialog over it.
TEST_F(RecordTest, TheStatusChoiceLeavesTheDialogItOpensAlone) {
    // onaybilgi 3 makes the dialog focus its third option.
    Form7& f = Open(AddRecord("onaybilgi='3'"));
    kit.Select(f.Combo8, "ONAY BEKLİYOR");
    auto* d = kit.app.IfLoaded<Form78>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ActiveControl(), &d->Option3);
    // The focus holds after time passes, so no delayed move from the record screen takes it back.
    kit.Advance(200);
    EXPECT_EQ(d->ActiveControl(), &d->Option3);
}

// Choosing on-site enables the date box, fills it and the time box from the kit's clock, and
// paints the option yellow.
TEST_F(RecordTest, SwitchingToOnSiteFillsDateAndTime) {
    Form7& f = Open(AddRecord());
    EXPECT_FALSE(f.Text5.Enabled());
    kit.Click(f.Option2);
    EXPECT_TRUE(f.Text5.Enabled());
    EXPECT_EQ(f.Text5.Text(), "15.03.2024");
    EXPECT_EQ(f.Text4.Text(), "10:30");
    EXPECT_EQ(f.Option2.BackColor(), forms::vbYellow);
}

// A completed record refuses a spare device: the box is unticked again and the spare device window
// is never opened.
TEST_F(RecordTest, SpareDeviceRefusedForCompletedRecord) {
    RecordWindow("Form76");
    Form7& f = Open(AddRecord("Durumu='TAMAMLANDI'"));
    kit.Click(f.Check2);
    EXPECT_EQ(NextMessage(), "Servis Durumu TAMAMLANDI Olan Müşteriye Yedek Cihaz Veremezsiniz");
    EXPECT_FALSE(f.Check2.Checked());
    EXPECT_TRUE(opened.empty());
}

// The stored cargo tick is cleared by the click, which empties the cargo company and waybill
// boxes.
TEST_F(RecordTest, ClearingCargoEmptiesItsFields) {
    Form7& f = Open(AddRecord("gskargo=1, yedekalan1='ARAS', kargoirsaliye='123'"));
    kit.Click(f.Check4);
    EXPECT_EQ(f.Text26.Text(), "");
    EXPECT_EQ(f.Text22.Text(), "");
}

// Choosing a brand refills the model list with only that brand's models, in the order shown.
TEST_F(RecordTest, BrandRefillsModels) {
    folder.Exec(
        "INSERT INTO Model (Marka, Model) VALUES ('VESTEL','V1'),('VESTEL','V2'),"
        "('ARÇELİK','A100');");
    Form7& f = Open(AddRecord());
    kit.Select(f.Combo3, "VESTEL");
    ASSERT_EQ(f.Combo2.ListCount(), 2);
    EXPECT_EQ(f.Combo2.List(0), "V1");
    EXPECT_EQ(f.Combo2.List(1), "V2");
}

}  // namespace
}  // namespace kavorin::record::testing

namespace kavorin::record::testing {
namespace {

// The name box upper-cases with Turkish letters, so i gives İ and ı gives I, and it drops both
// kinds of quote as they are typed. The status box ignores typed keys. Six digits plus Enter
// become a dotted four-digit-year date, and the focus moves on.
TEST_F(RecordTest, KeysOfTheFields) {
    Form7& f = Open(AddRecord("adsoy='', Durumu='PARÇA BEKLİYOR'"));
    kit.Type(f.Text2, "ali'nin \"ışık\"");
    EXPECT_EQ(f.Text2.Text(), "ALİNİN IŞIK");
    kit.Type(f.Combo8, "x");
    EXPECT_EQ(f.Combo8.Text(), "PARÇA BEKLİYOR");
    f.Text24.SetFocus();
    kit.Type(f.Text24, "150324");
    kit.Enter(f.Text24);
    EXPECT_EQ(f.Text24.Text(), "15.03.2024");
    EXPECT_NE(f.ActiveControl(), &f.Text24);
}

// Enter (or leaving the box) completes a date typed without its dots, takes one typed with them
// as it stands, and runs the status workflow on the whole date; a text that gives no date is
// refused in the words of the save's check and kept.
TEST_F(RecordTest, TypedDatesCompleteOnEnterAndOnLeavingAndImpossibleOnesAreRefused) {
    // One typed date: the box, its text, Enter or Tab, and what the boxes, status and message show
    // afterwards.
    struct Case {
        const char* name;
        forms::TextBox Form7::*box;
        const char* typed;
        bool enter;             // Enter, else Tab
        const char* shown;      // the box afterwards
        const char* repairEnd;  // Text36 afterwards
        const char* status;     // Combo8 afterwards
        const char* refusal;    // message, "" for none
    };
    // "131226" splits into day 13, month 12 and year 26 with the century added. "1534" gives day
    // 15, month 3 and year 4. A dotted two-digit year stays as typed. Impossible dates are refused
    // on Enter, but Tab leaves them without a message. ImpossibleRepairEnd expects the repair end
    // box to keep what was typed.
    const Case cases[] = {
        {"SixDigitsDelivery", &Form7::Text35, "131226", true, "13.12.2026", "13.12.2026",
         "TAMAMLANDI", ""},
        {"TwoDigitYearDelivery", &Form7::Text35, "16.03.24", true, "16.03.24", "16.03.24",
         "TAMAMLANDI", ""},
        {"TwoDigitYearDeliveryTabbed", &Form7::Text35, "16.03.24", false, "16.03.24", "16.03.24",
         "TAMAMLANDI", ""},
        {"ShortRepairEnd", &Form7::Text36, "1534", false, "15.03.2004", "15.03.2004",
         "TESLİM EDİLECEK", ""},
        {"ImpossibleDelivery", &Form7::Text35, "31.02.2024", true, "31.02.2024", "",
         "TEKNİK SERVİSTE", "Teslim Tarihi Yanlış Girildi"},
        {"ImpossibleRepairEnd", &Form7::Text36, "311324", true, "311324", "311324",
         "TEKNİK SERVİSTE", "Onarım Bitiş Tarihi Yanlış Girildi"},
        {"ImpossibleInvoiceDate", &Form7::Text24, "31.02.2024", true, "31.02.2024", "",
         "TEKNİK SERVİSTE", "Satın Alma Tarihi Yanlış Girildi"},
        {"ImpossibleArrival", &Form7::Text21, "30.02.2024", true, "30.02.2024", "",
         "TEKNİK SERVİSTE", "Geliş Tarihini Belirtmediniz..."},
        {"ImpossibleLeftAsTyped", &Form7::Text35, "31.02.2024", false, "31.02.2024", "",
         "TEKNİK SERVİSTE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new record, empties the box and focuses it, so the typed text is the
        // box's whole content.
        Form7& f = Open(AddRecord(""));
        forms::TextBox& box = f.*c.box;
        box.SetText("");
        box.SetFocus();
        kit.Type(box, c.typed);
        if (c.enter)
            kit.Enter(box);
        else
            kit.Tab(f);
        EXPECT_EQ(box.Text(), c.shown);
        EXPECT_EQ(f.Text36.Text(), c.repairEnd);
        EXPECT_EQ(f.Combo8.Text(), c.status);
        const auto msg = kit.PopMessage();
        // An empty refusal string means no message is expected.
        if (*c.refusal) {
            ASSERT_TRUE(msg);
            EXPECT_EQ(msg->text, c.refusal);
            EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
            EXPECT_EQ(f.ActiveControl(), &box);  // kept for correction
        } else {
            EXPECT_FALSE(msg) << msg->text;
            EXPECT_NE(f.ActiveControl(), &box);
        }
        // Unloading and processing pending work lets the next case's Open load a new screen.
        f.Unload();
        kit.app.ProcessPending();
    }
}

}  // namespace
}  // namespace kavorin::record::testing
