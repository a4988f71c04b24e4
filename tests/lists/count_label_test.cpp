// Every list with a count label says, while its rows are read, that they are being read: a read
// on a server that does not answer holds the window for up to 20 s, and the label must not show
// a count (0, or the list before) meanwhile.

#include <cctype>
#include <functional>
#include <optional>
#include <string>

#include "lists_support.h"
#include "platform/forms/ListCount.h"
#include "program/MainDatabase.h"
#include "program/ScreenRegistry.h"
#include "support/StatementFaults.h"

namespace kavorin::lists::testing {
namespace {

// A list screen: how its read is started once it is open, the label that counts it, and a word
// of the table it reads (in lower case), on the main or the SMS database.
struct CountedList {
    const char* screen;
    const char* label;
    const char* table;
    std::function<void(ScreenTestKit&, forms::Form&)> start;
    bool onSms = false;
};

void Click(ScreenTestKit& kit, forms::Form& f, const char* button) {
    kit.Click(*f.FindControl(button));
}

const CountedList kLists[] = {
    // Read one timer interval after they open.
    {"Form13", "Label66", "kayit", {}},
    {"Form14", "Label66", "kayit", {}},
    {"Form140", "Label66", "kayit", {}},
    {"Form141", "Label66", "kayit", {}},
    {"Form142", "Label66", "kayit", {}},
    {"Form143", "Label66", "kayit", {}},
    {"Form146", "Label66", "kayit", {}},
    {"firmacarifrm1", "Label66", "tblfirmacari", {}},
    {"Form144", "Label66", "kayit", {}},
    {"Form150", "Label66", "oprhar", {}},
    // Read when a search is typed.
    {"Form146", "Label66", "kayit",
     [](ScreenTestKit& kit, forms::Form& f) {
         kit.Type(*dynamic_cast<forms::TextBox*>(f.FindControl("Text1")), "ALİ");
     }},
    {"Form9", "Label15", "kayit",
     [](ScreenTestKit& kit, forms::Form& f) {
         kit.Type(*dynamic_cast<forms::TextBox*>(f.FindControl("Text5")), "1");
     }},
    // Read when their button is pressed.
    {"Form145", "Label66", "kayit",
     [](ScreenTestKit& k, forms::Form& f) { Click(k, f, "Command3"); }},
    {"Form147", "Label66", "kayit",
     [](ScreenTestKit& k, forms::Form& f) { Click(k, f, "Command3"); }},
    {"Form148", "Label66", "kayit",
     [](ScreenTestKit& k, forms::Form& f) { Click(k, f, "Command3"); }},
    {"frmsmsrapor", "Label66", "tblsmsdata",
     [](ScreenTestKit& k, forms::Form& f) { Click(k, f, "Command3"); }, true},
};

class CountLabels : public ListsTest {};

TEST_F(CountLabels, SayThatTheListIsReadWhileItIsRead) {
    AddRecord();
    Main();
    program::ScreenRegistry& registry = program::ScreenRegistry::Of(kit.app);
    for (const CountedList& list : kLists) {
        SCOPED_TRACE(std::string(list.screen) + (list.start ? " (started)" : ""));
        // What the label shows when the list's statement goes to the engine.
        forms::Label* label = nullptr;
        std::optional<std::string> shown;
        const db::Database db =
            list.onSms ? program::OpenSmsDb(kit.app) : program::OpenMainDb(kit.app);
        const auto watch = [&] {
            kavorin::testing::SetStatementFault(db, [&](std::int64_t, std::string_view sql) {
                std::string text(sql);
                for (char& c : text)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (label && !shown && text.find(list.table) != std::string::npos)
                    shown = label->Caption();
            });
        };
        if (!list.start) watch();
        forms::Form& f = *registry.Load(kit.app, list.screen);
        label = dynamic_cast<forms::Label*>(f.FindControl(list.label));
        ASSERT_TRUE(label);
        f.Show();
        if (list.start) {
            kit.Advance(300);  // what the screen reads as it opens
            watch();
            list.start(kit, f);
        }
        kit.Advance(600);
        kavorin::testing::SetStatementFault(db, nullptr);
        EXPECT_EQ(shown, std::string(forms::kListReadingText));
        // Once read, the count.
        EXPECT_NE(label->Caption(), forms::kListReadingText);
        while (kit.PendingMessages() > 0) ADD_FAILURE() << kit.PopMessage()->text;
        kit.Close(f);
    }
}

}  // namespace
}  // namespace kavorin::lists::testing
