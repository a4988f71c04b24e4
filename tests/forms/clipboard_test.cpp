// Copy, cut and paste in entry fields: the key handlers see Ctrl-C, Ctrl-X and Ctrl-V first,
// and a pasted text obeys the same key rules as typing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "common/Keys.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

using ::testing::ElementsAre;

// Entry fields with the program's usual key handlers: free text, a multi-line note whose Enter
// moves on, a money field, a field without rules and an editable combo box.
class ClipForm : public Form {
  public:
    // Gives each of the five controls a KeyPress that first records the key under the control's
    // name and then applies its filter, and gives each a Change that counts under the same name;
    // the tests read both maps.
    explicit ClipForm(App& app) : Form(app, "ClipForm") {
        SetClientSize(6000, 4000);
        txtAd.Move(120, 120, 3000, 315);
        txtNot.Move(120, 600, 3000, 900);
        // The "multi-line keeps line breaks" paste case depends on this: pasted breaks stay in
        // txtNot as "\r\n", while single-line txtSeri keeps only the first line.
        txtNot.SetMultiLine(true);
        txtUcret.Move(120, 1600, 1500, 315);
        txtSeri.Move(120, 2000, 3000, 315);
        cmbMarka.Move(120, 2400, 3000, 315);
        Watch(txtAd, [](int k) { return static_cast<int>(common::UpperKeyFilter(k)); });
        // Enter sends a Tab and returns 0, so no newline goes into the text; the paste test checks
        // that focus never moved, so pasted line breaks do not pass through this handler.
        Watch(txtNot, [this](int k) {
            if (k == vbKeyReturn) {
                this->app().SendKey(vbKeyTab);
                return 0;
            }
            return static_cast<int>(common::UpperKeyFilter(k));
        });
        // The filter is given the current text and "," as the decimal mark; the cases show it also
        // returns 0 for Ctrl-V and Ctrl-X, so this field refuses paste and cut but still copies.
        Watch(txtUcret, [this](int k) {
            return static_cast<int>(common::NumericKeyFilter(txtUcret.Text(), k, ","));
        });
        // Every key passes unchanged unless refuseClipboardKeys is set; then Ctrl-C, Ctrl-X and
        // Ctrl-V return 0, which refuses the copy, cut or paste.
        Watch(txtSeri, [this](int k) {
            const bool clipKey = k == kCtrlC || k == kCtrlX || k == kCtrlV;
            return clipKey && refuseClipboardKeys ? 0 : k;
        });
        Watch(cmbMarka, [](int k) { return static_cast<int>(common::UpperKeyFilter(k)); });
        // The pointer b is captured by value, so each lambda counts changes under its own box's
        // name.
        for (TextBox* b : std::initializer_list<TextBox*>{&txtAd, &txtNot, &txtUcret, &txtSeri})
            b->Change = [this, b] { ++changes[b->Name()]; };
        cmbMarka.Change = [this] { ++changes["cmbMarka"]; };
    }

    template <class Filter>
    void Watch(Control& c, Filter filter) {
        // The key is recorded before the filter runs, so keys also holds keys the filter refused;
        // c is captured by reference, and the controls it names are members of this form.
        c.KeyPress = [this, &c, filter](int& k) {
            keys[c.Name()].push_back(k);
            k = filter(k);
        };
    }

    TextBox txtAd{*this, "txtAd"};
    TextBox txtNot{*this, "txtNot"};
    // Box() returns this MaskedBox as a TextBox&, so the same paste, copy and cut calls reach it.
    MaskedBox txtUcret{*this, "txtUcret"};
    TextBox txtSeri{*this, "txtSeri"};
    ComboBox cmbMarka{*this, "cmbMarka"};
    // Read at every key by txtSeri's handler, so a test can switch it between cases.
    bool refuseClipboardKeys = false;
    // Every key code each control's KeyPress received, before filtering, keyed by control name.
    std::map<std::string, std::vector<int>> keys;
    std::map<std::string, int> changes;
};

struct Clip : ::testing::Test {
    ScreenTestKit kit;
    MemoryClipboard* clip = nullptr;
    ClipForm* f = nullptr;
    void SetUp() override {
        auto c = std::make_unique<MemoryClipboard>();
        clip = c.get();
        // The app takes ownership of the clipboard; clip is a non-owning pointer used to set and
        // read its text.
        kit.app.SetService<Clipboard>(std::move(c));
        f = &kit.Open<ClipForm>();
    }
    // Looks the name up among the three plain text boxes; any other name, not only "txtUcret",
    // yields the money field.
    TextBox& Box(std::string_view name) {
        for (TextBox* b : {&f->txtAd, &f->txtNot, &f->txtSeri})
            if (b->Name() == name) return *b;
        return f->txtUcret;
    }
    // A user action, then what waits for its handlers.
    bool Act(bool ok) {
        // Runs what the app has pending before returning the action's result, so the checks that
        // follow see its effects.
        kit.app.ProcessPending();
        return ok;
    }
    // Puts a text and a selection without counting it as a change.
    void Prepare(TextBox& b, std::string_view text, int selStart, int selLength) {
        b.SetText(text);
        b.SetSelStart(selStart);
        b.SetSelLength(selLength);
        // Cleared after the setters, so the Change raised by SetText and any recorded keys do not
        // count toward the action that follows.
        f->changes.clear();
        f->keys.clear();
    }
};

TEST_F(Clip, PasteKeepsTheKeyRulesOfEachField) {
    struct Case {
        const char* name;
        const char* box;
        std::string start;
        int selStart, selLength;
        int maxLength;
        bool locked;
        std::string clipboard;
        std::string expected;
        int caret;  // SelStart afterwards
    };
    // MaxLength counts characters: "AB" with a limit of 5 takes only "şğü" from "şğüçö", caret 5;
    // in txtNot "ab\ncd" becomes "AB\r\nCD", six characters, cut to "AB\r\nC". A paste that leaves
    // nothing to insert keeps the old text and selection.
    const std::vector<Case> cases = {
        {"plain text at the caret", "txtSeri", "ab", 1, 0, 0, false, "XY", "aXYb", 3},
        {"replaces the selection", "txtSeri", "ABCD", 1, 2, 0, false, "xy", "AxyD", 3},
        {"cut to MaxLength in characters", "txtSeri", "AB", 2, 0, 5, false, "şğüçö", "ABşğü", 5},
        {"a full box takes nothing", "txtSeri", "AB", 2, 0, 2, false, "x", "AB", 2},
        {"locked", "txtSeri", "AB", 0, 2, 0, true, "x", "AB", 0},
        {"upper case per character", "txtAd", "", 0, 0, 0, false, "çiı ş5", "ÇİI Ş5", 6},
        {"quotes dropped", "txtAd", "", 0, 0, 0, false, "a\"b'c`d", "ABCD", 4},
        {"nothing left keeps the selection", "txtAd", "X", 0, 1, 0, false, "\"'", "X", 0},
        {"money field refuses Ctrl-V", "txtUcret", "12", 2, 0, 0, false, "34", "12", 2},
        {"single line takes the first line", "txtSeri", "", 0, 0, 0, false, "ab\r\ncd\nef", "ab",
         2},
        {"control characters dropped", "txtSeri", "", 0, 0, 0, false,
         "a\x01"
         "b\x1f",
         "ab", 2},
        {"a tab keeps the words apart", "txtAd", "", 0, 0, 0, false, "pil\t2 adet", "PİL 2 ADET",
         10},
        {"NUL dropped, malformed bytes replaced", "txtSeri", "", 0, 0, 0, false,
         std::string("a\0b\xC0\x80", 5), "ab\xEF\xBF\xBD\xEF\xBF\xBD", 4},
        {"multi-line keeps line breaks", "txtNot", "", 0, 0, 0, false, "ab\ncd\r\nef",
         "AB\r\nCD\r\nEF", 10},
        {"a line break counts two", "txtNot", "", 0, 0, 5, false, "ab\ncd", "AB\r\nC", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox& box = Box(c.box);
        // The same boxes are reused across cases, so MaxLength and Locked are set before Prepare
        // and reset at the end of each pass.
        box.SetMaxLength(c.maxLength);
        box.SetLocked(c.locked);
        Prepare(box, c.start, c.selStart, c.selLength);
        clip->SetText(c.clipboard);
        EXPECT_TRUE(Act(box.UserPaste()));
        EXPECT_EQ(box.Text(), c.expected);
        // Change fires exactly once when the text differs from the start and not at all when the
        // paste changed nothing.
        EXPECT_EQ(f->changes[box.Name()], c.expected == c.start ? 0 : 1);
        EXPECT_EQ(box.SelStart(), c.caret);
        EXPECT_EQ(clip->Text(), c.clipboard);  // a paste leaves the clipboard alone
        EXPECT_EQ(f->ActiveControl(), &box);   // an Enter handler never ran
        box.SetMaxLength(0);
        box.SetLocked(false);
    }
}

// Ctrl-V is seen first, then each pasted character, including the quote the filter drops; in the
// money field Ctrl-V is refused, so no character follows it.
TEST_F(Clip, KeyPressSeesCtrlVFirstAndOnlyThenThePastedCharacters) {
    Prepare(f->txtAd, "", 0, 0);
    clip->SetText("a\"b");
    Act(f->txtAd.UserPaste());
    EXPECT_THAT(f->keys["txtAd"], ElementsAre(kCtrlV, 'a', '"', 'b'));
    EXPECT_EQ(f->txtAd.Text(), "AB");

    Prepare(f->txtUcret, "1", 1, 0);
    clip->SetText("23");
    Act(f->txtUcret.UserPaste());
    EXPECT_THAT(f->keys["txtUcret"], ElementsAre(kCtrlV));
    EXPECT_EQ(f->txtUcret.Text(), "1");
}

TEST_F(Clip, CopyAndCutGiveTheSelectionUnlessRefused) {
    struct Case {
        const char* name;
        const char* box;
        bool cut;
        std::string start;
        int selStart, selLength;
        bool locked;
        bool password;
        bool refuse;
        std::string clipboard;  // afterwards; "-" untouched
        std::string text;       // afterwards
    };
    // A locked box still copies but will not cut; a password box does neither; the money field
    // copies but refuses Ctrl-X.
    const std::vector<Case> cases = {
        {"copy", "txtSeri", false, "ABCD", 1, 2, false, false, false, "BC", "ABCD"},
        {"copy without a selection", "txtSeri", false, "ABCD", 2, 0, false, false, false, "-",
         "ABCD"},
        {"copy from a multi-line box", "txtNot", false, "A\r\nB", 0, 4, false, false, false,
         "A\r\nB", "A\r\nB"},
        {"copy refused by KeyPress", "txtSeri", false, "ABCD", 0, 4, false, false, true, "-",
         "ABCD"},
        {"copy from a password box", "txtSeri", false, "gizli", 0, 5, false, true, false, "-",
         "gizli"},
        {"copy from a locked box", "txtSeri", false, "ABCD", 0, 2, true, false, false, "AB",
         "ABCD"},
        {"copy from a money field", "txtUcret", false, "12,5", 0, 4, false, false, false, "12,5",
         "12,5"},
        {"cut", "txtSeri", true, "ABCD", 1, 2, false, false, false, "BC", "AD"},
        {"cut refused by KeyPress", "txtSeri", true, "ABCD", 1, 2, false, false, true, "-", "ABCD"},
        {"cut from a locked box", "txtSeri", true, "ABCD", 1, 2, true, false, false, "-", "ABCD"},
        {"cut from a password box", "txtSeri", true, "gizli", 0, 5, false, true, false, "-",
         "gizli"},
        {"money field refuses Ctrl-X", "txtUcret", true, "12,5", 0, 4, false, false, false, "-",
         "12,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox& box = Box(c.box);
        box.SetLocked(c.locked);
        box.SetPasswordChar(c.password ? "*" : "");
        f->refuseClipboardKeys = c.refuse;
        Prepare(box, c.start, c.selStart, c.selLength);
        // Writing "-" before each case lets a case that expects "-" show that the clipboard was
        // not written.
        clip->SetText("-");
        EXPECT_TRUE(Act(c.cut ? box.UserCut() : box.UserCopy()));
        EXPECT_EQ(clip->Text(), c.clipboard);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(f->changes[box.Name()], c.text == c.start ? 0 : 1);
        // The first key is Ctrl-C or Ctrl-X even when the handler refuses it.
        EXPECT_EQ(f->keys[box.Name()].front(), c.cut ? kCtrlX : kCtrlC);
        box.SetLocked(false);
        box.SetPasswordChar("");
    }
    // Cut and paste give the text back where it was.
    Prepare(f->txtSeri, "SERİ 123", 4, 4);
    // Selection 4,4 counts characters, so with "SERİ" four characters long the cut takes " 123"
    // and the paste puts it back at the caret, one Change each.
    Act(f->txtSeri.UserCut());
    Act(f->txtSeri.UserPaste());
    EXPECT_EQ(f->txtSeri.Text(), "SERİ 123");
    EXPECT_EQ(f->changes["txtSeri"], 2);
}

TEST_F(Clip, TheEditPartOfAComboBoxCopiesCutsAndPastesTheSameWay) {
    ComboBox& cb = f->cmbMarka;
    cb.SetMaxLength(6);
    cb.SetText("AB");
    cb.SetSelStart(2);
    f->changes.clear();
    // Ten bytes with an embedded NUL: the paste drops the NUL and the quote, upper-cases, keeps
    // the first line "ÇİDEM", and MaxLength 6 with "AB" already there leaves room for four
    // characters.
    clip->SetText(std::string("çi\0\"dem\nX", 10));
    Act(cb.UserPaste());
    EXPECT_EQ(cb.Text(), "ABÇİDE");  // filtered, first line, MaxLength
    EXPECT_EQ(cb.SelStart(), 6);
    EXPECT_EQ(f->changes["cmbMarka"], 1);

    cb.SetSelStart(0);
    cb.SetSelLength(2);
    // Selection 0,2 cuts "AB" into the clipboard and leaves "ÇİDE".
    Act(cb.UserCut());
    EXPECT_EQ(clip->Text(), "AB");
    EXPECT_EQ(cb.Text(), "ÇİDE");

    // A locked combo refuses the paste and keeps its text.
    cb.SetLocked(true);
    Act(cb.UserPaste());
    EXPECT_EQ(cb.Text(), "ÇİDE");

    // A drop-down list has no edit part.
    cb.SetLocked(false);
    cb.AddItem("ARÇELİK");
    // In DropDownList style a paste leaves the selected item and Copy returns no value.
    cb.SetStyle(ComboStyle::DropDownList);
    cb.SetListIndex(0);
    clip->SetText("VESTEL");
    Act(cb.UserPaste());
    EXPECT_EQ(cb.Text(), "ARÇELİK");
    EXPECT_FALSE(cb.Copy().has_value());
}

// No Clipboard service is set here, so the cut keeps its selected text and the paste inserts
// nothing.
TEST(ClipNone, WithoutAClipboardNothingIsPastedAndACutKeepsItsText) {
    ScreenTestKit kit;
    auto& f = kit.Open<ClipForm>();
    f.txtSeri.SetText("ABC");
    f.txtSeri.SetSelLength(3);
    (void)(f.txtSeri.UserCut());
    (void)(f.txtSeri.UserPaste());
    EXPECT_EQ(f.txtSeri.Text(), "ABC");
}

}  // namespace
}  // namespace kavorin::forms::testing
