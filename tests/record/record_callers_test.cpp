// Opening and closing the record screen: the caller table, the main screen's recount, the
// question about a changed status, a second opening.

#include "record/Callers.h"
#include "record_support.h"

namespace kavorin::record::testing {
namespace {

// A list that opens the record screen, with every refresh timer a caller can have (interval 0,
// so that switching one on is seen without it running).
template <int N>
struct Lister : forms::Form {
    // Indexing by N gives each Lister instantiation its own screen name, so Lister<0> to Lister<4>
    // are separate screens, named as the caller table names them for codes 9, 18, 146, 39 and 13.
    static constexpr const char* kNames[] = {"Form9", "Form18", "Form146", "Form39", "Form13"};
    explicit Lister(forms::App& app) : forms::Form(app, kNames[N]) {}
    forms::Timer Timer1{*this, "Timer1", 0};
    forms::Timer Timer2{*this, "Timer2", 0};
    forms::Timer Timer6{*this, "Timer6", 0};
};

// hidden tells whether the caller's screen is hidden while the record screen is open, and timer
// names the one refresh timer a saved close switches on.
struct CallerCase {
    const char* code;
    bool hidden;
    const char* timer;  // "" when none
};

// Runs one caller through two openings of new records: the first is closed with Command2 and no
// save, and the second is closed with Command1 after a save. Each close must show the list again,
// and only the saved close may switch on a timer.
template <int N>
void RunCaller(ScreenTestKit& kit, const CallerCase& c,
               std::function<Form7&(int, const std::string&)> open, std::function<int()> add) {
    auto& list = kit.app.Screen<Lister<N>>();
    // The list is shown before the record screen opens, so its hiding by the opening can be seen.
    list.Show();
    // Closed without a save: shown again, not refreshed.
    Form7& f = open(add(), c.code);
    EXPECT_EQ(list.Visible(), !c.hidden) << c.code;
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    EXPECT_TRUE(list.Visible()) << c.code;
    // A close without a save switches on none of the three timers, whatever the caller.
    for (forms::Timer* tm : {&list.Timer1, &list.Timer2, &list.Timer6})
        EXPECT_FALSE(tm->Enabled()) << c.code;
    // Closed by a save: shown again and its query step switched on.
    Form7& g = open(add(), c.code);
    kit.Click(g.Command1);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    EXPECT_TRUE(list.Visible());
    for (forms::Timer* tm : {&list.Timer1, &list.Timer2, &list.Timer6})
        EXPECT_EQ(tm->Enabled(), tm->Name() == c.timer) << c.code << " " << tm->Name();
    // After the saved close the main screen's Text9 holds its recount, and the same value is
    // checked after every run.
    EXPECT_EQ(kit.app.Screen<shell::Form8>().Text9.Text(), "11");
}

TEST_F(RecordTest, CallersHiddenShownAndRefreshed) {
    // These lambdas hand the fixture's protected Open and AddRecord to the free RunCaller
    // template.
    auto open = [this](int no, const std::string& code) -> Form7& { return Open(no, code); };
    auto add = [this] { return AddRecord(); };
    // Four of the table's codes are run here against a live list; code 146 is the one case whose
    // list stays visible.
    RunCaller<0>(kit, {"9", true, "Timer6"}, open, add);
    RunCaller<1>(kit, {"18", true, "Timer2"}, open, add);
    RunCaller<2>(kit, {"146", false, "Timer1"}, open, add);
    RunCaller<3>(kit, {"39", true, ""}, open, add);
}

// The rows match FindCaller's table code for code. A code not in the table, such as "7", and the
// empty code both find nothing.
TEST(RecordCallers, TableOfCodes) {
    struct Row {
        const char* code;
        const char* screen;
        bool hidden;
        const char* timer;
    };
    for (const Row& r : {Row{"9", "Form9", true, "Timer6"},
                         {"13", "Form13", true, "Timer1"},
                         {"14", "Form14", true, "Timer1"},
                         {"18", "Form18", true, "Timer2"},
                         {"39", "Form39", true, ""},
                         {"140", "Form140", true, "Timer1"},
                         {"141", "Form141", true, "Timer1"},
                         {"142", "Form142", true, "Timer1"},
                         {"143", "Form143", true, "Timer1"},
                         {"144", "Form144", true, "Timer1"},
                         {"145", "Form145", true, ""},
                         {"146", "Form146", false, "Timer1"},
                         {"147", "Form147", true, ""},
                         {"148", "Form148", true, ""},
                         {"151", "Form151", true, ""},
                         {"frmsmsrapor", "frmsmsrapor", true, ""}}) {
        const auto c = FindCaller(r.code);
        ASSERT_TRUE(c) << r.code;
        EXPECT_EQ(c->screen, r.screen);
        EXPECT_EQ(c->hidden, r.hidden) << r.code;
        EXPECT_EQ(c->refreshTimer, r.timer) << r.code;
    }
    EXPECT_FALSE(FindCaller("7"));
    EXPECT_FALSE(FindCaller(""));
}

TEST_F(RecordTest, ChangedStatusAsksBeforeClosing) {
    // The characters at positions 1 and 7 are '1', so options 1 and 7 are on and the others are
    // off; with option 7 on, a changed status brings up the question.
    values.optionFlags = "1000001000";
    // Lister<4> is the screen named Form13, and it stays hidden while the question keeps the
    // record screen open.
    auto& list = kit.app.Screen<Lister<4>>();
    list.Show();
    Form7& f = Open(AddRecord());
    kit.Select(f.Combo8, "PARÇA BEKLİYOR");
    // Answer queues the reply before the click, because the question is asked during the click.
    kit.Answer(forms::vbNo);
    kit.Click(f.Command2);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "CİHAZIN SERVİSTEKİ DURUMUNU DEĞİŞTİRDİNİZ , KAYDETMEDEN ÇIKACAKMISINIZ ?");
    EXPECT_EQ(m->icon, forms::MsgIcon::Question);
    EXPECT_EQ(m->buttons, forms::MsgButtons::YesNo);
    EXPECT_EQ(m->defaultButton, 1) << "Enter keeps the change";
    EXPECT_TRUE(kit.app.IsLoaded<Form7>());
    EXPECT_FALSE(list.Visible());
    // Answering No leaves the screen open with the changed status still selected.
    EXPECT_EQ(f.Combo8.Text(), "PARÇA BEKLİYOR");

    // Changed back: no question.
    kit.Select(f.Combo8, "TEKNİK SERVİSTE");
    kit.Click(f.Command2);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());

    // Saved: no question either.
    Form7& g = Open(AddRecord());
    kit.Select(g.Combo8, "PARÇA BEKLİYOR");
    kit.Click(g.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());

    // Yes closes without saving.
    const int no = AddRecord();
    Form7& h = Open(no);
    kit.Select(h.Combo8, "PARÇA BEKLİYOR");
    kit.Answer(forms::vbYes);
    kit.Click(h.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    // Yes closes the screen, and the row keeps the status it was loaded with, so the change is
    // thrown away.
    EXPECT_EQ(Row(no).Text("Durumu"), "TEKNİK SERVİSTE");
}

TEST_F(RecordTest, ChangedFeesAskBeforeClosingWithNoAsTheDefault) {
    const int no = AddRecord("iscilik=20, toplam=20, kalan=20");
    struct Case {
        const char* box;
        const char* typed;  // nothing: the fees as loaded
        int answer;         // 0: no question
        bool closes;
    };
    // Every case reopens the same record with iscilik, toplam and kalan at 20. No keeps the screen
    // open and Yes closes it, while a case that types nothing closes without a question.
    for (const Case& c : {Case{"M2", "100", forms::vbNo, false},
                          {"M2", "100", forms::vbYes, true},
                          {"M3", "5", forms::vbNo, false},
                          // A text that is no amount is a change, never a fee of 0.
                          {"M3", "0.5", forms::vbNo, false},
                          {"M2", nullptr, 0, true}}) {
        SCOPED_TRACE(std::string(c.box) + " " + (c.typed ? c.typed : "-"));
        Form7& f = Open(no);
        if (c.typed) {
            // The box is looked up by its name, and the cast to a reference throws when the
            // control found is no MaskedBox.
            auto& box = dynamic_cast<forms::MaskedBox&>(*f.FindControl(c.box));
            // The box is cleared first, so the typed text replaces the loaded value instead of
            // adding to it.
            box.SetText("");
            kit.Type(box, c.typed);
            kit.Advance(10);
        }
        // A zero answer means no question is expected, so no reply is queued.
        if (c.answer) kit.Answer(c.answer);
        kit.Click(f.Command2);
        if (c.answer) {
            const auto m = kit.PopMessage();
            ASSERT_TRUE(m);
            EXPECT_EQ(m->text, "ÜCRET BİLGİLERİNİ DEĞİŞTİRDİNİZ , KAYDETMEDEN ÇIKACAKMISINIZ ?");
            EXPECT_EQ(m->defaultButton, 1);
        }
        // No message may be left unread, which proves only one question was asked.
        EXPECT_EQ(kit.PendingMessages(), 0u);
        EXPECT_EQ(kit.app.IsLoaded<Form7>(), !c.closes);
        // A screen still open is closed with Yes, so the next case opens it fresh; the pop drops
        // that closing question.
        if (!c.closes) {
            kit.Answer(forms::vbYes);
            kit.Click(f.Command2);
            kit.PopMessage();
        }
        // The stored iscilik stays 20 after every case, since neither No nor Yes saves the fees.
        EXPECT_DOUBLE_EQ(Row(no).Number("iscilik"), 20);
    }
}

TEST_F(RecordTest, WithoutOption7ChangedStatusClosesQuietly) {
    // No optionFlags are set here, unlike the test above, and the changed status closes the screen
    // with no question.
    Form7& f = Open(AddRecord());
    kit.Select(f.Combo8, "PARÇA BEKLİYOR");
    kit.Click(f.Command2);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
}

TEST_F(RecordTest, SecondOpeningLoadsTheNewRecord) {
    const int first = AddRecord("adsoy='BİRİNCİ'");
    const int second = AddRecord("adsoy='İKİNCİ'");
    Open(first, "146");
    // A second opening while the screen is loaded reloads that same screen, so its number boxes
    // show the second record.
    Form7& f = Open(second, "146");
    EXPECT_EQ(f.Text12.Text(), std::to_string(second));
    EXPECT_EQ(f.Text2.Text(), "İKİNCİ");
    EXPECT_EQ(f.Label41.Caption(), std::to_string(second));
}

}  // namespace
}  // namespace kavorin::record::testing

namespace kavorin::record::testing {
namespace {

TEST_F(RecordTest, EarlierVisitLoadsIntoTheOpenScreen) {
    const int earlier = AddRecord("adsoy='ESKİ', garantibilgi='YG', gelsay=1");
    const int later = AddRecord("gelsay=2, garantibilgi='XX'");
    Form7& f = Open(later, "9");
    EXPECT_TRUE(f.Command11.Enabled());
    // Writing a record number into Text12 and switching on Timer1 makes the open screen load that
    // record when the timer fires during the advance.
    f.Text12.SetText(std::to_string(earlier));
    f.Timer1.SetEnabled(true);
    kit.Advance(5);
    EXPECT_EQ(f.Text2.Text(), "ESKİ");
    EXPECT_TRUE(f.C30.Checked());
    EXPECT_EQ(f.Label41.Caption(), std::to_string(earlier));
    // Text9 keeps the caller code "9" from the opening, and Timer2 stays off for the earlier
    // record.
    EXPECT_EQ(f.Text9.Text(), "9");
    EXPECT_TRUE(f.Command11.Enabled());  // only ever enabled
    EXPECT_FALSE(f.Timer2.Enabled());
}

}  // namespace
}  // namespace kavorin::record::testing
