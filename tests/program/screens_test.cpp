// The screen registry and the typed hand-overs: unknown names raise, screens not built yet open
// as nothing, a hand-over reaches the dialog before it shows, and the references a dialog keeps
// to its opener never outlive the opener.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "program/HandOver.h"
#include "program/RecordNumber.h"
#include "program/ScreenRegistry.h"
#include "support/ScreenTestKit.h"

namespace kavorin::program {
namespace {

using forms::testing::ScreenTestKit;

// The destructor is protected and not virtual, so an Answer can never be deleted through its own
// pointer. It serves only as the face a dialog calls its opener through.
class Answer {
  public:
    virtual void Answered(const std::string& text) = 0;

  protected:
    ~Answer() = default;
};

class Opener : public forms::Form, public Answer {
  public:
    explicit Opener(forms::App& app) : forms::Form(app, "Form7") {}
    // Answered writes into Text1, so the test can read Text1 back to see that the call reached the
    // opener.
    void Answered(const std::string& text) override { Text1.SetText(text); }
    forms::TextBox Text1{*this, "Text1"};
};

struct AskHandOver {
    ScreenRef<Answer> opener;
    FieldRef<forms::TextBox> field;
    std::string question;
};

class Dialog : public forms::Form, public TakesHandOver<AskHandOver> {
  public:
    explicit Dialog(forms::App& app) : forms::Form(app, "Form75") {}
    // Visible() and Left() are recorded at the moment the hand-over arrives. This shows whether
    // the dialog was already placed, and not yet shown, when it took the hand-over.
    void TakeHandOver(const AskHandOver& h) override {
        handOver = h;
        shownWhenTaken = Visible();
        placedWhenTaken = Left();
    }
    AskHandOver handOver;
    bool shownWhenTaken = true;
    int placedWhenTaken = 0;
};

struct Registry : ::testing::Test {
    ScreenTestKit kit;
    ScreenRegistry& registry = ScreenRegistry::Of(kit.app);
    Registry() {
        registry.Register("Form7", &LoadScreen<Opener>);
        registry.Register("Form75", &LoadScreen<Dialog>);
        // An empty loader stands for a screen whose name is known but which is not built, so Knows
        // is true and Built is false.
        registry.Register("Form9", {});  // not built yet
    }
};

// Names must match exactly: "form7" and "Formm75" raise UnknownScreen. A known but unbuilt name,
// Form9, opens as nullptr with or without a hand-over. IfLoaded gives nullptr for a known screen
// that is not loaded.
TEST_F(Registry, UnknownNamesRaiseAndScreensNotBuiltOpenAsNothing) {
    EXPECT_THROW(registry.Load(kit.app, "Form57"), UnknownScreen);
    EXPECT_THROW(registry.IfLoaded(kit.app, "form7"), UnknownScreen);
    EXPECT_THROW(OpenScreen(kit.app, "Formm75"), UnknownScreen);
    EXPECT_THROW(OpenScreen(kit.app, "Form57", AskHandOver{}), UnknownScreen);
    EXPECT_TRUE(registry.Knows("Form9"));
    EXPECT_FALSE(registry.Built("Form9"));
    EXPECT_TRUE(registry.Built("Form75"));
    EXPECT_EQ(OpenScreen(kit.app, "Form9"), nullptr);
    EXPECT_EQ(OpenScreen(kit.app, "Form9", AskHandOver{}), nullptr);
    EXPECT_EQ(registry.IfLoaded(kit.app, "Form7"), nullptr);
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Form7", "Form75", "Form9"}));
}

TEST_F(Registry, AHandOverReachesTheDialogPlacedAndBeforeItShows) {
    auto& opener = kit.Open<Opener>();
    opener.Move(1000, 2000);
    // Over(opener, 300, 500) offsets the dialog from the opener. With the opener at (1000, 2000),
    // Left becomes 1500 and Top becomes 2300, and Left is already 1500 when TakeHandOver runs.
    forms::Form* shown =
        OpenScreen(kit.app, "Form75", AskHandOver{opener, {opener, &Opener::Text1}, "Ne zaman?"},
                   Over(opener, 300, 500));
    auto* dialog = kit.app.IfLoaded<Dialog>();
    ASSERT_EQ(shown, dialog);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_FALSE(dialog->shownWhenTaken);
    EXPECT_EQ(dialog->placedWhenTaken, 1500);
    EXPECT_EQ(dialog->Top(), 2300);
    EXPECT_EQ(dialog->handOver.question, "Ne zaman?");

    // A screen that takes no hand-over of the type refuses it.
    EXPECT_THROW(OpenScreen(kit.app, "Form7", AskHandOver{}), std::logic_error);
}

TEST_F(Registry, TheOpenerIsReachedOnlyWhileItIsLoaded) {
    auto& opener = kit.Open<Opener>();
    const AskHandOver h{opener, {opener, &Opener::Text1}, ""};
    ASSERT_EQ(h.opener.get(), &opener);
    h.opener.get()->Answered("YARIN");
    EXPECT_EQ(opener.Text1.Text(), "YARIN");
    EXPECT_EQ(h.field.get(), &opener.Text1);
    opener.SetEnabled(false);
    h.opener.Enable();
    EXPECT_TRUE(opener.Enabled());

    // Unload takes effect only once ProcessPending runs. After that, both references read nullptr
    // and Enable does nothing.
    opener.Unload();
    kit.app.ProcessPending();
    EXPECT_EQ(h.opener.get(), nullptr);
    EXPECT_EQ(h.field.get(), nullptr);
    h.opener.Enable();  // nothing to enable

    // Loaded anew, the screen of that name is the opener again.
    auto& again = kit.Open<Opener>();
    // The references find the opener again after it is loaded anew, so they do not hold on to the
    // old object.
    EXPECT_EQ(h.opener.get(), &again);
    EXPECT_EQ(h.field.get(), &again.Text1);
    // References that were built empty always read nullptr.
    EXPECT_EQ(AskHandOver{}.opener.get(), nullptr);
    EXPECT_EQ(AskHandOver{}.field.get(), nullptr);
}

TEST(RecordNumber, IsTheNumberItsTextBeginsWith) {
    struct Case {
        const char* text;
        long long value;
        const char* shown;
    };
    // Leading blanks are skipped and leading zeros dropped, and digits are read up to the first
    // non-digit. "12.9" gives 12 and "1' OR '1'='1" gives 1, with Text() showing only those
    // digits. Text that begins with no digit, or with a minus sign, gives 0, and IsSet is true
    // only above 0.
    for (const Case& c : {Case{"12", 12, "12"},
                          {" 57 ", 57, "57"},
                          {"0012", 12, "12"},
                          {"12.9", 12, "12"},
                          {"", 0, "0"},
                          {"../57", 0, "0"},
                          {"-4", 0, "0"},
                          {"1' OR '1'='1", 1, "1"}}) {
        const RecordNumber n = RecordNumber::FromText(c.text);
        EXPECT_EQ(n.Value(), c.value) << c.text;
        EXPECT_EQ(n.Text(), c.shown) << c.text;
        EXPECT_EQ(n.IsSet(), c.value > 0) << c.text;
    }
    EXPECT_EQ(RecordNumber(7), RecordNumber::FromText("7"));
    EXPECT_FALSE(RecordNumber().IsSet());
}

}  // namespace
}  // namespace kavorin::program
