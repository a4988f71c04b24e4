// The screen registry, unloading, timers, messages and services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SampleScreens.h"
#include "platform/forms/Design.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

using ::testing::ElementsAre;

TEST(Registry, TouchingAScreenLoadsItBeforeTheOpenersWriteLands) {
    ScreenTestKit kit;
    EXPECT_FALSE(kit.app.IsLoaded<DialogForm>());
    kit.app.Screen<DialogForm>().txtCaller.SetText("721");
    auto& d = kit.app.Screen<DialogForm>();
    EXPECT_THAT(d.seen, ElementsAre("Load:", "Change:721"));
    EXPECT_EQ(d.loads, 1);
    EXPECT_TRUE(kit.app.IsLoaded<DialogForm>());
    EXPECT_FALSE(d.Visible());  // touching does not show
}

TEST(Registry, UnloadRunsFormUnloadWhichMayCancel) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.cancelUnload = true;
    f.Take();
    EXPECT_FALSE(kit.Close(f));
    EXPECT_TRUE(kit.app.IsLoaded<SampleForm>());
    EXPECT_TRUE(f.Visible());
    EXPECT_THAT(f.Take(), ElementsAre("Form_Unload"));
}

TEST(Registry, AnUnloadedScreenIsDestroyedAfterTheHandlerAndComesBackFresh) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Text1.SetText("changed");
    bool stillThere = false;
    f.Command1.Click = [&] {
        f.Unload();
        stillThere = f.Text1.Text() == "changed";  // the screen lives on until the handler ends
    };
    kit.Click(f.Command1);
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(kit.app.IsLoaded<SampleForm>());
    auto& again = kit.app.Screen<SampleForm>();
    EXPECT_EQ(again.Text1.Text(), "");
    EXPECT_THAT(again.Take(), ElementsAre("Form_Load"));
}

TEST(Registry, TouchingAScreenThatIsUnloadingGivesANewOne) {
    ScreenTestKit kit;
    auto& d = kit.app.Screen<DialogForm>();
    d.Unload();  // not yet destroyed: no ProcessPending ran
    auto& fresh = kit.app.Screen<DialogForm>();
    EXPECT_NE(&d, &fresh);
    EXPECT_EQ(fresh.loads, 1);
    kit.app.ProcessPending();
    EXPECT_EQ(&kit.app.Screen<DialogForm>(), &fresh);
}

// A dialog: no minimise button.
class Picker : public Form {
  public:
    explicit Picker(App& app) : Form(app, "Picker") {
        SetMinButton(false);
        Text1.KeyPress = [this](int& k) {
            if (k == vbKeyEscape && log) log->push_back("Text1 Escape");
        };
    }
    bool Form_Unload() override {
        if (log) log->push_back("Form_Unload");
        return false;
    }
    TextBox Text1{*this, "Text1"};
    std::vector<std::string>* log = nullptr;  // outlives the screen
};

class SubPicker : public Form {
  public:
    explicit SubPicker(App& app) : Form(app, "SubPicker") { SetMinButton(false); }
};

TEST(Windows, ADialogBelongsToTheWindowItWasOpenedFromAndEscapeClosesIt) {
    ScreenTestKit kit;
    auto& screen = kit.Open<SampleForm>();
    auto& picker = kit.Open<Picker>();
    EXPECT_EQ(screen.Opener(), nullptr);  // a work screen stands on its own
    EXPECT_EQ(picker.Opener(), &screen);
    auto& sub = kit.Open<SubPicker>();
    EXPECT_EQ(sub.Opener(), &picker);

    // The control sees Escape first, then the dialog closes as with its close box; its own
    // dialog then belongs to the window the closed one belonged to.
    std::vector<std::string> log;
    picker.log = &log;
    picker.Text1.SetFocus();
    picker.PressKey(vbKeyEscape);
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<Picker>());
    EXPECT_THAT(log, ElementsAre("Text1 Escape", "Form_Unload"));
    EXPECT_EQ(sub.Opener(), &screen);

    // A work screen stays open on Escape.
    screen.PressKey(vbKeyEscape);
    kit.app.ProcessPending();
    EXPECT_TRUE(screen.Visible());
}

TEST(Windows, EscapeClosesDialogsAndListScreensNotWorkScreens) {
    struct Case {
        WindowKind kind;
        bool closes;
    };
    for (const Case& c : {Case{WindowKind::Main, false}, Case{WindowKind::Screen, false},
                          Case{WindowKind::ListScreen, true}, Case{WindowKind::Fixed, true},
                          Case{WindowKind::Dialog, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ScreenTestKit kit;
        auto& f = kit.Open<SampleForm>();
        SetWindow(f, c.kind, "", 4800, 3600);
        f.PressKey(vbKeyEscape);
        kit.app.ProcessPending();
        EXPECT_EQ(kit.app.IsLoaded<SampleForm>(), !c.closes);
    }
}

TEST(Windows, ShowingAnOpenScreenAgainBringsItForward) {
    ScreenTestKit kit;
    auto& screen = kit.Open<SampleForm>();
    auto& picker = kit.Open<Picker>();
    EXPECT_EQ(kit.app.ActiveForm(), &picker);
    const auto shown = screen.ShowCount();
    screen.Show();
    EXPECT_EQ(screen.ShowCount(), shown + 1);
    EXPECT_EQ(kit.app.ActiveForm(), &screen);
    EXPECT_EQ(picker.Opener(), &screen);  // shown again, it keeps the window it belongs to
}

TEST(Windows, AWindowShownWithoutActivatingLeavesTheKeysWithTheWindowInUse) {
    ScreenTestKit kit;
    auto& screen = kit.Open<SampleForm>();
    screen.Text1.SetFocus();
    auto& upload = kit.app.Screen<Picker>();
    upload.SetShowsWithoutActivating(true);
    upload.Show();
    upload.Show();
    EXPECT_TRUE(upload.Visible());
    EXPECT_EQ(kit.app.ActiveForm(), &screen);
    EXPECT_EQ(upload.Opener(), nullptr);  // it belongs to no window the user opened
    // The Tab an Enter of the user's field sends moves the user's focus.
    kit.app.SendKey(vbKeyTab);
    kit.app.ProcessPending();
    EXPECT_EQ(screen.ActiveControl(), &screen.Check1);
}

// A menu entry's work starts with the window drawn, the menu closed: a load that waits next (a
// table another computer holds) does not leave the menu drawn open over a window that stands
// still.
TEST(Windows, AMenuIsDrawnClosedBeforeItsEntrysWork) {
    struct MenuForm : Form {
        explicit MenuForm(App& a) : Form(a, "MenuForm") {}
        Menu mnKasa{*this, "mnKasa", "Kasa"};
        Menu mnFirma{*this, "mnFirma", "Firma Cari Hesap", &mnKasa};
    };
    struct Watch : AppObserver {
        std::vector<std::string> log;
        void DoEvents() override { log.push_back("drawn"); }
    } watch;
    ScreenTestKit kit;
    auto& f = kit.Open<MenuForm>();
    f.mnFirma.Click = [&] { watch.log.push_back("work"); };
    kit.app.SetObserver(&watch);
    EXPECT_TRUE(kit.Choose(f.mnFirma));
    kit.app.SetObserver(nullptr);
    EXPECT_THAT(watch.log, ElementsAre("drawn", "work"));
}

// While a long check runs the window shows the hourglass and takes no input: drawn so before the
// work starts, and still so when the input that came meanwhile is dropped.
TEST(Windows, ABusyWindowIsDrawnBusyFirstAndDropsTheInputOfItsWait) {
    struct Watch : AppObserver {
        Form* form = nullptr;
        std::vector<std::string> log;
        void DoEvents() override { log.push_back("drawn " + State()); }
        void DropPendingInput() override { log.push_back("dropped " + State()); }
        std::string State() const {
            return std::string(form->MousePointer() == MousePointer::Hourglass ? "busy" : "idle") +
                   (form->Enabled() ? " enabled" : " disabled");
        }
    } watch;
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Text1.SetFocus();
    watch.form = &f;
    kit.app.SetObserver(&watch);
    f.Take();
    {
        BusyWindow busy(f);
        watch.log.push_back("work " + watch.State());
        EXPECT_FALSE(kit.Click(f.Command1));  // a second click on the save is not taken
    }
    kit.app.SetObserver(nullptr);
    EXPECT_THAT(watch.log,
                ElementsAre("drawn busy disabled", "work busy disabled", "dropped busy disabled"));
    EXPECT_EQ(f.MousePointer(), MousePointer::Default);
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.ActiveControl(), &f.Text1);
    EXPECT_THAT(f.Take(), ::testing::Not(::testing::Contains("Command1_Click")));
}

TEST(Timers, FireEveryIntervalWhileEnabledAndInOrderOfDueTime) {
    struct Case {
        const char* name;
        std::function<void(SampleForm&, ScreenTestKit&)> run;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"fires each interval",
         [](SampleForm& f, ScreenTestKit& k) {
             f.Timer1.SetEnabled(true);
             k.Advance(350);
         },
         {"Timer1_Timer", "Timer1_Timer", "Timer1_Timer"}},
        {"enabling a running timer does not restart it",
         [](SampleForm& f, ScreenTestKit& k) {
             f.Timer1.SetEnabled(true);
             k.Advance(60);
             f.Timer1.SetEnabled(true);
             k.Advance(40);  // 100 ms after the first enable
         },
         {"Timer1_Timer"}},
        {"disabling and enabling restarts it",
         [](SampleForm& f, ScreenTestKit& k) {
             f.Timer1.SetEnabled(true);
             k.Advance(60);
             f.Timer1.SetEnabled(false);
             f.Timer1.SetEnabled(true);
             k.Advance(40);
         },
         {}},
        {"interval 0 never fires",
         [](SampleForm& f, ScreenTestKit& k) {
             f.Timer1.SetInterval(0);
             f.Timer1.SetEnabled(true);
             k.Advance(10000);
         },
         {}},
        {"due times in order",
         [](SampleForm& f, ScreenTestKit& k) {
             f.Timer2.SetEnabled(true);  // 250
             f.Timer1.SetEnabled(true);  // 100
             k.Advance(300);
         },
         {"Timer1_Timer", "Timer1_Timer", "Timer2_Timer", "Timer1_Timer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTestKit kit;
        auto& f = kit.app.Screen<SampleForm>();
        f.Take();
        c.run(f, kit);
        EXPECT_EQ(f.Take(), c.events);
    }
}

TEST(Timers, OneShotTimerSwitchesItselfOffAndTimersOfUnloadedScreensStop) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    int runs = 0;
    f.Timer1.OnTimer = [&] {
        f.Timer1.SetEnabled(false);
        ++runs;
        f.Timer2.SetEnabled(true);  // the next step of a chain
    };
    f.Timer2.OnTimer = [&] {
        f.Timer2.SetEnabled(false);
        f.Unload();
    };
    f.Timer1.SetEnabled(true);
    kit.Advance(100);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(kit.app.IsLoaded<SampleForm>());
    kit.Advance(250);
    EXPECT_FALSE(kit.app.IsLoaded<SampleForm>());
    EXPECT_FALSE(kit.app.NextTimerDue().has_value());
    kit.Advance(1000);
    EXPECT_EQ(runs, 1);
}

// Work of no screen (the watch of an outside program) runs on the same clock: once, when due, in
// order with the screens' timers; a call may ask for the next one; the end of the program drops
// what still waits.
TEST(Timers, ACallAfterADelayRunsOnceInOrderWithTheTimers) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    std::vector<std::string> events;
    f.Timer1.OnTimer = [&] { events.push_back("Timer1"); };
    f.Timer1.SetEnabled(true);                                  // every 100 ms
    kit.app.After(100, [&] { events.push_back("call 100"); });  // asked after the timer
    kit.app.After(150, [&] {
        events.push_back("call 150");
        kit.app.After(100, [&] { events.push_back("call 250"); });
    });
    kit.Advance(99);
    EXPECT_TRUE(events.empty());
    kit.Advance(201);
    EXPECT_EQ(events, (std::vector<std::string>{"Timer1", "call 100", "call 150", "Timer1",
                                                "call 250", "Timer1"}));
    f.Timer1.SetEnabled(false);
    EXPECT_FALSE(kit.app.NextTimerDue().has_value());

    bool ran = false;
    kit.app.After(10, [&] { ran = true; });
    kit.app.Quit();
    kit.Advance(100);
    EXPECT_FALSE(ran);
}

TEST(Timers, TheClockGivesTodayAndMovesWithTheTimers) {
    ScreenTestKit kit({2024, 12, 31, 23, 59, 59, 500});
    kit.Advance(600);
    const DateTime now = kit.app.Now();
    EXPECT_EQ(now.year, 2025);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.second, 0);
    EXPECT_EQ(now.millisecond, 100);
    EXPECT_EQ(now.Weekday(), 4);  // a Wednesday
}

TEST(Messages, AreRecordedWithTextTitleButtonsAndIconAndAnsweredFromTheQueue) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    kit.app.Globals().gAppTitle = "Kavorin Servis";
    kit.Answer(vbNo);
    EXPECT_EQ(
        f.MsgBox("BU ÖDEME GİRİŞİ SİLİNSİNMİ ?", vbYesNo + vbQuestion + vbDefaultButton2, "SİLME"),
        vbNo);
    EXPECT_EQ(f.MsgBox("Tamam"), vbOK);
    const auto first = kit.PopMessage();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "BU ÖDEME GİRİŞİ SİLİNSİNMİ ?");
    EXPECT_EQ(first->title, "SİLME");
    EXPECT_EQ(first->buttons, MsgButtons::YesNo);
    EXPECT_EQ(first->icon, MsgIcon::Question);
    EXPECT_EQ(first->defaultButton, 1);
    EXPECT_EQ(kit.PopMessage()->title, "Kavorin Servis");  // no title: the program's
    EXPECT_FALSE(kit.PopMessage());
    EXPECT_EQ(kit.dialogs.UnscriptedAnswers(), 1);
}

// A delete question has No as its default button, so that Enter pressed once too often keeps
// the row.
TEST(Messages, ADeleteQuestionDefaultsToNo) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    kit.Answer(vbYes);
    kit.Answer(vbNo);
    EXPECT_TRUE(f.AskToDelete("YEDEK CİHAZ SİLİNSİNMİ..?"));
    EXPECT_FALSE(f.AskToDelete("BU ÖDEME GİRİŞİ SİLİNSİNMİ ?", "SİLME"));
    for (const MessageRequest& m : kit.dialogs.Messages()) {
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.icon, MsgIcon::Question);
        EXPECT_EQ(ButtonsOf(m.buttons).at(static_cast<std::size_t>(m.defaultButton)),
                  MsgResult::No);
    }
    EXPECT_EQ(kit.dialogs.Messages().back().title, "SİLME");
}

TEST(Services, AreFoundByTheirInterfaceType) {
    struct Printer {
        virtual ~Printer() = default;
        virtual std::string Name() const = 0;
    };
    struct FakePrinter : Printer {
        std::string Name() const override { return "PDF"; }
    };
    ScreenTestKit kit;
    EXPECT_EQ(kit.app.FindService<Printer>(), nullptr);
    EXPECT_THROW(kit.app.Service<Printer>(), std::logic_error);
    kit.app.SetService<Printer>(std::make_unique<FakePrinter>());
    EXPECT_EQ(kit.app.Service<Printer>().Name(), "PDF");
}

TEST(Globals, StartCleanPerApplicationAndCountFromOne) {
    ScreenTestKit kit;
    auto& g = kit.app.Globals();
    EXPECT_EQ(g.gMoneyFormat, "0.00");
    g.gUserName = "AHMET";
    g.gUserRights = std::string(59, '0') + "1";
    EXPECT_TRUE(g.HasRight(60));
    EXPECT_FALSE(g.HasRight(1));
    EXPECT_FALSE(g.HasRight(81));
    ScreenTestKit other;
    EXPECT_EQ(other.app.Globals().gUserName, "");
}

}  // namespace
}  // namespace kavorin::forms::testing
