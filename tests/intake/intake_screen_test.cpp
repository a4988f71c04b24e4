// The intake screen: its layout, the lists copied from the main screen, the reset, the keys,
// the choices and the dialogs it opens.
#include "common/Dates.h"
#include "intake/Form65.h"
#include "intake/frmkargobilgi.h"
#include "intake_support.h"

namespace kavorin::intake::testing {
namespace {

// Returns the combo's item texts in list order, for comparing whole lists.
std::vector<std::string> Items(const forms::ComboBox& c) {
    std::vector<std::string> out;
    for (const auto& i : c.Items()) out.push_back(i.text);
    return out;
}

// The layout is checked as the screen opens and again with Frame2 and Label6 shown.
TEST_F(IntakeFixture, LayoutIsClean) {
    Form1& f = Open();
    forms::testing::ScreenTestKit::ExpectCleanLayout(f);
    // With everything shown that a save and a spare device show.
    f.Frame2.SetVisible(true);
    f.Label6.SetVisible(true);
    forms::testing::ScreenTestKit::ExpectCleanLayout(f);
    // The screen's client area is 15825 by 9375 units.
    EXPECT_EQ(f.ScaleWidth(), 15825);
    EXPECT_EQ(f.ScaleHeight(), 9375);
    EXPECT_EQ(f.Caption(), "Kavorin Teknik Servis");
}

// The lists come from the fixture's main-screen values. Firing Timer1 runs a second reset, yet no
// entry is doubled, so Combo4 still has 3 items. Combo1 and Combo3 come out sorted, Combo3 with an
// empty entry first, and the focus lands on Text2.
TEST_F(IntakeFixture, ListsAreCopiedFromTheMainScreenOnceEachReset) {
    Form1& f = Open();
    f.Timer1.SetEnabled(true);
    kit.Advance(100);  // a second reset
    EXPECT_EQ(Items(f.Combo1),
              (std::vector<std::string>{"ARI TİCARET", "MÜŞTERİ", "YILDIZ ELEKTRONİK"}));
    EXPECT_EQ(Items(f.Combo3), (std::vector<std::string>{"", "ARÇELİK", "VESTAL"}));
    // Unsorted lists keep the main screen's order.
    EXPECT_EQ(Items(f.Combo4), values.deviceTypes.Items());
    EXPECT_EQ(Items(f.Combo6), values.sellerFirms.Items());
    EXPECT_EQ(f.Combo4.ListCount(), 3);
    EXPECT_EQ(Items(f.Combo9), (std::vector<std::string>{"ALİ", "MEHMET"}));
    EXPECT_EQ(Items(f.Combo8), (std::vector<std::string>{"ÇANKAYA", "MERKEZ"}));
    EXPECT_TRUE(f.Combo4.Enabled());
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
}

// With only the third flag set in optionFlags, the device type is fixed: Combo4 is disabled and
// shows TELEVİZYON. That entry is added as a fourth item to the three copied ones.
TEST_F(IntakeFixture, FixedDeviceTypeIsAddedAndShownAfterEachReset) {
    values.optionFlags = "0010000000";
    Form1& f = Open();
    EXPECT_FALSE(f.Combo4.Enabled());
    EXPECT_EQ(f.Combo4.Text(), "TELEVİZYON");
    EXPECT_EQ(f.Combo4.ListCount(), 4);
    // Option 3 opens on on-site service.
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_EQ(f.Label16.Caption(), "Servis Tarihi");
    // The focus step after a finder goes to the brand list when the device type is fixed.
    f.Timer2.SetEnabled(true);
    kit.Advance(150);
    EXPECT_EQ(f.ActiveControl(), &f.Combo3);
}

// Timer1's reset clears everything typed for a device, sets Text21 and Text4 from the clock,
// brings the number back to 000000 and re-enables saving. The on-site choice stays, and the region
// list stays enabled although its text is cleared.
TEST_F(IntakeFixture, ResetClearsForTheNextDeviceAndKeepsTheKindOfService) {
    Form1& f = Open();
    f.Option2.SetValue(true);
    FillValid();
    for (auto* t : {&f.Text6, &f.Text12, &f.Text13, &f.Text20, &f.Text23, &f.Text24, &f.Text25,
                    &f.Text26, &f.Text22, &f.Text32, &f.Text34})
        t->SetText("X");
    f.M6.SetText("12");
    for (auto* c : {&f.Check1, &f.Check3, &f.C13, &f.C15, &f.C30}) c->SetValue(forms::vbChecked);
    f.Combo1.SetText("MÜŞTERİ");
    f.Combo8.SetText("MERKEZ");
    f.Label14.SetCaption("77");
    f.Frame2.SetVisible(true);
    f.Command1.SetEnabled(false);
    // The clock at 18 March 08:07 becomes 18.03.2024 and 08:07 after the reset.
    kit.clock.SetNow({2024, 3, 18, 8, 7, 0, 0});
    f.Timer1.SetEnabled(true);
    kit.Advance(100);

    for (auto* t : {&f.Text2, &f.Text6, &f.Text33, &f.Text32, &f.Text34, &f.Text12, &f.Text13,
                    &f.Text1, &f.Text24, &f.Text23, &f.Text8, &f.Text20, &f.Text25, &f.Text26,
                    &f.Text22, &f.Text47, &f.txtyedek, static_cast<forms::TextBox*>(&f.M6)})
        EXPECT_EQ(t->Text(), "") << t->Name();
    for (auto* c : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.C13, &f.C14, &f.C15, &f.C30,
                    &f.C31, &f.C32})
        EXPECT_FALSE(c->Checked()) << c->Name();
    for (auto* c : {&f.Combo1, &f.Combo2, &f.Combo3, &f.Combo8, &f.Combo9})
        EXPECT_EQ(c->Text(), "") << c->Name();
    EXPECT_EQ(f.Text21.Text(), "18.03.2024");
    EXPECT_EQ(f.Text4.Text(), "08:07");
    EXPECT_EQ(f.Label14.Caption(), "000000");
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_TRUE(f.Combo8.Enabled());
}

TEST_F(IntakeFixture, KeysOfTheEntryFields) {
    Form1& f = Open();
    // Free text: Turkish upper case, quotes refused; Enter moves on.
    f.Text2.SetFocus();
    // Lower case becomes Turkish upper case and both quote characters are dropped: ş → Ş, i → İ, ı
    // → I, so the text typed here becomes AYŞENİN I.
    kit.Type(f.Text2, "ayşe'nin ı\"");
    EXPECT_EQ(f.Text2.Text(), "AYŞENİN I");
    kit.Enter(f.Text2);
    EXPECT_EQ(f.ActiveControl(), &f.Text6);
    // A telephone field is grouped on Enter.
    f.Text33.SetFocus();
    // Eleven digits, 05321112233, are grouped on Enter as 0 532 111 22 33.
    kit.Type(f.Text33, "05321112233");
    kit.Enter(f.Text33);
    EXPECT_EQ(f.Text33.Text(), "0 532 111 22 33");
    EXPECT_EQ(f.ActiveControl(), &f.Text32);
    // Codes keep their case; the arrival date takes no key.
    f.Text12.SetFocus();
    // The e-mail field keeps lower case and the at sign.
    kit.Type(f.Text12, "a@b.com");
    EXPECT_EQ(f.Text12.Text(), "a@b.com");
    f.Text21.SetFocus();
    // Text21 ignores the key and keeps the date set from the clock, 15.03.2024.
    kit.Type(f.Text21, "1");
    EXPECT_EQ(f.Text21.Text(), "15.03.2024");
    // The invoice date is completed on Enter.
    f.Text24.SetFocus();
    // Six digits in day, month, two-digit year order are expanded on Enter: 050124 becomes
    // 05.01.2024, and the focus goes on to Combo6.
    kit.Type(f.Text24, "050124");
    kit.Enter(f.Text24);
    EXPECT_EQ(f.Text24.Text(), "05.01.2024");
    EXPECT_EQ(f.ActiveControl(), &f.Combo6);
    // An impossible date is refused and kept for correction; a short one completes on leaving.
    f.Text24.SetText("");
    f.Text24.SetFocus();
    kit.Type(f.Text24, "31.02.2024");
    kit.Enter(f.Text24);
    EXPECT_EQ(f.Text24.Text(), "31.02.2024");
    EXPECT_EQ(f.ActiveControl(), &f.Text24);
    const auto refused = kit.PopMessage();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Satın Alma Tarihi Yanlış Girildi");
    // A two-digit year is left as typed when tabbing away. common::ReadRecordDate still reads
    // 16.03.24 as 16 March 2024.
    f.Text24.SetText("16.03.24");
    kit.Tab(f);
    EXPECT_EQ(f.Text24.Text(), "16.03.24");
    const auto held = common::ReadRecordDate(f.Text24.Text());
    ASSERT_TRUE(held);
    EXPECT_EQ(common::DateText(held->date), "16.03.2024");
    // The fee takes digits and one separator.
    f.M6.SetFocus();
    // The letter and the second comma are dropped: 12a,5,0 becomes 12,50.
    kit.Type(f.M6, "12a,5,0");
    EXPECT_EQ(f.M6.Text(), "12,50");
    // The dealer list takes no typing; Enter goes to the customer name.
    f.Combo1.SetFocus();
    // Combo1 ignores typed keys; only a pick or a finder fills it.
    kit.Type(f.Combo1, "x");
    EXPECT_EQ(f.Combo1.Text(), "");
    kit.Enter(f.Combo1);
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
}

// Escape unloads Form1 even with input typed. The unload shows only after pending work is
// processed.
TEST_F(IntakeFixture, EscapeClosesTheScreenAsItsCloseBoxDoes) {
    Form1& f = Open();
    kit.Type(f.Text2, "AYŞE");
    f.PressKey(forms::vbKeyEscape);
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<Form1>());
}

// Of C30 to C32 only one stays ticked, and clicking the ticked one clears all three. C13 and C14
// exclude each other, while C15 is independent.
TEST_F(IntakeFixture, ChoicesOnTheScreen) {
    Form1& f = Open();
    // Warranty and new/old boxes exclude each other; clearing checks nothing else.
    kit.Click(f.C32);
    kit.Click(f.C30);
    EXPECT_TRUE(f.C30.Checked());
    EXPECT_FALSE(f.C32.Checked());
    kit.Click(f.C30);
    EXPECT_FALSE(f.C30.Checked() || f.C31.Checked() || f.C32.Checked());
    kit.Click(f.C14);
    kit.Click(f.C15);
    kit.Click(f.C13);
    EXPECT_TRUE(f.C13.Checked());
    EXPECT_FALSE(f.C14.Checked());
    EXPECT_TRUE(f.C15.Checked());
    // The kind of service.
    kit.Click(f.Option2);
    EXPECT_TRUE(f.Combo8.Enabled());
    EXPECT_EQ(f.Option2.BackColor(), 0x0000FFFFu);
    kit.Select(f.Combo8, "MERKEZ");
    kit.Click(f.Option1);
    EXPECT_EQ(f.Combo8.Text(), "");
    EXPECT_FALSE(f.Combo8.Enabled());
    EXPECT_FALSE(f.Label12.Enabled());
    EXPECT_EQ(f.Label16.Caption(), "Geliş Tarihi");
    EXPECT_EQ(f.Option1.BackColor(), 0x0000FFFFu);
    EXPECT_EQ(f.Option2.BackColor(), 0x00E3DFE0u);
    // Clearing the cargo box empties both cargo fields.
    f.Check4.SetValue(forms::vbChecked);
    kit.app.Screen<frmkargobilgi>().Unload();
    kit.app.ProcessPending();
    f.Text26.SetText("ARAS");
    f.Text22.SetText("K1");
    kit.Click(f.Check4);
    EXPECT_EQ(f.Text26.Text() + f.Text22.Text(), "");
    // The spare-device dialog closed without a pick clears the box.
    kit.Click(f.Check2);
    EXPECT_FALSE(f.Enabled());
    kit.Close(*kit.app.FindForm("Form34"));
    EXPECT_FALSE(f.Check2.Checked());
    EXPECT_FALSE(f.Label6.Visible());
    EXPECT_TRUE(f.Enabled());
}

// Picking a brand fills Combo2 with that brand's models, sorted with duplicates kept, and clears
// the typed model. Index 0 is the empty brand, which lists the models stored with an empty Marka.
TEST_F(IntakeFixture, PickingABrandListsItsModels) {
    folder.Exec(
        "INSERT INTO Model (Marka, Model) VALUES ('VESTAL', 'B2'), ('VESTAL', 'A1'), "
        "('VESTAL', 'A1'), ('ARÇELİK', 'Z9'), ('', 'BOŞ');");
    Form1& f = Open();
    f.Combo2.SetText("ESKİ");
    kit.Select(f.Combo3, "VESTAL");
    EXPECT_EQ(Items(f.Combo2), (std::vector<std::string>{"A1", "A1", "B2"}));
    EXPECT_EQ(f.Combo2.Text(), "");
    kit.Select(f.Combo3, 0);
    EXPECT_EQ(Items(f.Combo2), (std::vector<std::string>{"BOŞ"}));
}

using Fake = FakeDialog<1>;

// One opening: the dialog name to register and the control whose click opens it. It also holds the
// expected offset from Form1's top and left (a negative top skips the position check) and a check
// of what the dialog was handed.
struct OpenCase {
    const char* dialog;
    std::function<forms::Control&(Form1&)> button;
    int top, left;
    // What the dialog was handed.
    std::function<void(const Fake&, Form1&)> handedOver;
};

class IntakeDialogOpening : public IntakeFixture, public ::testing::WithParamInterface<OpenCase> {};

// Form1 is moved to left 300 and top 200, so the brand finder with offset 1200, 3000 must appear
// at top 1400, left 3300. The brand is typed with a trailing space, and the model finder receives
// it with that space.
TEST_P(IntakeDialogOpening, HandsOverPlacesShowsAndDisables) {
    const OpenCase& c = GetParam();
    Register<Fake>(c.dialog);
    Form1& f = Open();
    f.Move(300, 200);
    f.Combo3.SetText("VESTAL ");
    f.Text24.SetText("05.01.2024");
    kit.Click(c.button(f));
    auto* d = kit.app.IfLoaded<Fake>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Visible());
    EXPECT_FALSE(f.Enabled());
    if (c.top >= 0) {
        EXPECT_EQ(d->Top(), 200 + c.top);
        EXPECT_EQ(d->Left(), 300 + c.left);
    }
    c.handedOver(*d, f);
}

// A finder handed the intake screen and its list `pick` (and `model` for the brand finder).
auto Finder(forms::ComboBox Form1::*pick, forms::ComboBox Form1::*model = nullptr,
            std::string brand = {}) {
    // Only the brand finder is given a model list, and only the model finder a brand. Every finder
    // gets the list its pick goes into.
    return [=](const Fake& d, Form1& f) {
        const auto& h = d.Taken<FinderHandOver>();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->opener.get(), &f);
        EXPECT_EQ(h->pick.get(), &(f.*pick));
        EXPECT_EQ(h->model.get(), model ? &(f.*model) : nullptr);
        EXPECT_EQ(h->brand, brand);
    };
}

// Phrase dialogs get the opener and the text box they add phrases to.
auto Phrases(forms::TextBox Form1::*text) {
    return [=](const Fake& d, Form1& f) {
        const auto& h = d.Taken<PhraseHandOver>();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->opener.get(), &f);
        EXPECT_EQ(h->text.get(), &(f.*text));
    };
}

// Check4 and Command42 both open the cargo dialog, handing it the company and tracking-number
// fields.
void Cargo(const Fake& d, Form1& f) {
    const auto& h = d.Taken<CargoHandOver>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->opener.get(), &f);
    EXPECT_EQ(h->company.get(), &f.Text26);
    EXPECT_EQ(h->trackingNo.get(), &f.Text22);
}

// The calendar gets the date field its pick is written into: Text21 from Command13, Text24 from
// Command12.
auto Calendar(forms::TextBox Form1::*date) {
    return [=](const Fake& d, Form1& f) {
        const auto& h = d.Taken<CalendarHandOver>();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->opener.get(), &f);
        EXPECT_EQ(h->date.get(), &(f.*date));
    };
}

// The dealer and customer finders get the customer block and the focus step.
void PartyFields(const Fake& d, Form1& f) {
    const auto& h = d.Taken<PartyFieldsHandOver>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->opener.get(), &f);
    EXPECT_EQ(h->callerCode, "1");
    EXPECT_EQ(h->dealer.get(), &f.Combo1);
    EXPECT_EQ(h->name.get(), &f.Text2);
    EXPECT_EQ(h->address.get(), &f.Text6);
    EXPECT_EQ(h->gsm.get(), &f.Text33);
    EXPECT_EQ(h->phone.get(), &f.Text32);
    EXPECT_EQ(h->fax.get(), &f.Text34);
    EXPECT_EQ(h->email.get(), &f.Text12);
    EXPECT_EQ(h->idNo.get(), &f.Text13);
    EXPECT_EQ(h->focus.get(), &f.Timer2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntakeDialogOpening,
    ::testing::Values(
        OpenCase{"frm_cihturu_bul", [](Form1& f) -> forms::Control& { return f.Command60; }, 1200,
                 150, Finder(&Form1::Combo4)},
        OpenCase{"frm_marka_bul", [](Form1& f) -> forms::Control& { return f.Command61; }, 1200,
                 3000, Finder(&Form1::Combo3, &Form1::Combo2)},
        OpenCase{"frm_model_bul", [](Form1& f) -> forms::Control& { return f.Command62; }, 1200,
                 5500, Finder(&Form1::Combo2, nullptr, "VESTAL ")},
        OpenCase{"frm_satfirma_bul", [](Form1& f) -> forms::Control& { return f.Command63; }, 1200,
                 5500, Finder(&Form1::Combo6)},
        OpenCase{"frm_sikayet_ekle", [](Form1& f) -> forms::Control& { return f.Command41; }, 650,
                 7200, Phrases(&Form1::Text8)},
        OpenCase{"frm_aksesuar_ekle", [](Form1& f) -> forms::Control& { return f.Command20; }, 1800,
                 1800, Phrases(&Form1::Text20)},
        OpenCase{"frm_hasar_ekle", [](Form1& f) -> forms::Control& { return f.Command30; }, 1800,
                 9500, Phrases(&Form1::Text25)},
        OpenCase{"frmkargobilgi", [](Form1& f) -> forms::Control& { return f.Check4; }, 700, 6900,
                 Cargo},
        OpenCase{"frmkargobilgi", [](Form1& f) -> forms::Control& { return f.Command42; }, 700,
                 6900, Cargo},
        OpenCase{"Form34", [](Form1& f) -> forms::Control& { return f.Check2; }, 2000, 6300,
                 [](const Fake& d, Form1& f) {
                     // The spare-device dialog is handed only its opener.
                     const auto& h = d.Taken<record_ledgers::SpareLendHandOver>();
                     ASSERT_TRUE(h);
                     EXPECT_EQ(h->opener.get(), &f);
                 }},
        OpenCase{"Form65", [](Form1& f) -> forms::Control& { return f.Command13; }, 500, 12400,
                 Calendar(&Form1::Text21)},
        OpenCase{"Form65", [](Form1& f) -> forms::Control& { return f.Command12; }, 3500, 200,
                 Calendar(&Form1::Text24)},
        OpenCase{"Form54", [](Form1& f) -> forms::Control& { return f.Command5; }, -1, 0,
                 PartyFields},
        OpenCase{"Form55", [](Form1& f) -> forms::Control& { return f.Command6; }, -1, 0,
                 PartyFields},
        OpenCase{"frmgelresim", [](Form1& f) -> forms::Control& { return f.Command40; }, -1, 0,
                 [](const Fake& d, Form1& f) {
                     // The attachment dialog is handed Grid1, the queue the save copies from.
                     const auto& h = d.Taken<record_ledgers::IntakeFilesHandOver>();
                     ASSERT_TRUE(h);
                     EXPECT_EQ(h->opener.get(), &f);
                     EXPECT_EQ(h->queue.get(), &f.Grid1);
                 }}));

// A readable date in Text24 starts the calendar on that date. Text that is not a date falls back
// to the clock's day, 15 March 2024.
TEST_F(IntakeFixture, CalendarStartsOnTheFieldsDateOrToday) {
    Register<FakeDialog<65>>("Form65");
    Form1& f = Open();
    f.Text24.SetText("05.01.2024");
    kit.Click(f.Command12);
    EXPECT_EQ(kit.app.IfLoaded<FakeDialog<65>>()->Taken<CalendarHandOver>()->start,
              forms::DateTime::Date(2024, 1, 5));
    kit.app.IfLoaded<FakeDialog<65>>()->Unload();
    // Unloading the dialog leaves Form1 disabled, so it is enabled by hand before the second
    // opening.
    f.SetEnabled(true);
    f.Text24.SetText("abc");
    kit.Click(f.Command12);
    EXPECT_EQ(kit.app.IfLoaded<FakeDialog<65>>()->Taken<CalendarHandOver>()->start,
              forms::DateTime::Date(2024, 3, 15));
}

// A brand made only of spaces counts as missing: an exclamation message, no model finder, and
// Form1 stays enabled.
TEST_F(IntakeFixture, ModelFinderNeedsABrand) {
    Register<FakeDialog<2>>("frm_model_bul");
    Form1& f = Open();
    f.Combo3.SetText("  ");
    kit.Click(f.Command62);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text, "Marka Bilgisini Belirtmelisiniz");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    EXPECT_FALSE(kit.app.IsLoaded<FakeDialog<2>>());
    EXPECT_TRUE(f.Enabled());
}

// With the real dialogs, the cargo dialog shows Text26 in its company field once its timers have
// run. Command2 writes the tracking number back to Text22 and enables Form1. A date clicked in the
// calendar reaches Text21 as 12.03.2024 after pending work runs, and Form1 is enabled again.
TEST_F(IntakeFixture, CargoDialogAndCalendarWriteBackAndEnableTheScreen) {
    Form1& f = Open();
    f.Text26.SetText("ARAS");
    kit.Click(f.Check4);
    ASSERT_FALSE(f.Enabled());
    auto& cargo = kit.app.Screen<frmkargobilgi>();
    kit.Advance(250);
    EXPECT_EQ(cargo.Text1.Text(), "ARAS");
    cargo.Text2.SetText("K77");
    kit.Click(cargo.Command2);
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.Text22.Text(), "K77");

    kit.Click(f.Command13);
    auto& calendar = kit.app.Screen<Form65>();
    ASSERT_FALSE(f.Enabled());
    calendar.Calendar1.UserClickDate(forms::DateTime::Date(2024, 3, 12));
    kit.app.ProcessPending();
    EXPECT_EQ(f.Text21.Text(), "12.03.2024");
    EXPECT_TRUE(f.Enabled());
}

}  // namespace
}  // namespace kavorin::intake::testing

namespace kavorin::intake::testing {
namespace {

// Command1 on f8 opens Form1 while f8 stays visible. After 100 ms f1 is set to the opened screen
// before FillValid, and the save writes the row.
TEST_F(IntakeFixture, MainScreenOpensTheIntakeAndStaysAndADeviceIsTakenIn) {
    f8->Show();
    f8->SetEnabled(true);  // as the first status count leaves it
    kit.app.ProcessPending();
    ASSERT_TRUE(kit.Click(f8->Command1));
    auto* f = kit.app.IfLoaded<Form1>();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(f8->Visible());
    kit.Advance(100);
    f1 = f;
    FillValid();
    kit.Click(f->Command1);
    EXPECT_EQ(Field("SELECT * FROM Kayit;", "adsoy"), "AYŞE KAYA");
    // The menu entry brings the open screen to the front.
    kit.Choose(f8->cihkay);
    EXPECT_EQ(kit.app.IfLoaded<Form1>(), f);
}

}  // namespace
}  // namespace kavorin::intake::testing
