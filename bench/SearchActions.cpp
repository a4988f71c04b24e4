// Every search box and finder: the device search opening and each of its boxes (the customer's
// name in each order of the screen and without completed records), the intake's customer and
// dealer finders, the dealer list's search, the invoice's record finder, the on-site list's name
// search, the parts list's three boxes, the record screen's part picker and the stock part
// picker. A move is the term typed, the screen's pause and the first screenful it shows.

#include <stdexcept>
#include <utility>
#include <vector>

#include "Actions.h"
#include "WorkshopProgram.h"
#include "dealers/Form26.h"
#include "dealers/Form54.h"
#include "dealers/Form55.h"
#include "invoice_print/faturafrm4.h"
#include "lists/Form146.h"
#include "lists/Form9.h"
#include "record_ledgers/Form37.h"
#include "stock/Form20.h"
#include "stock/Form209.h"

namespace kavorin::bench {
namespace {

// The one aim every action of this file is judged by; AimText and Verdict in Runner turn it into
// the table's aim for the row count and the engine.
constexpr Aim kKeystroke{50};

// A search box of a screen: the box emptied before each term (untimed), the term typed and the
// screen's pause let pass.
template <class F>
struct SearchBox {
    // Held by reference and copied into each action's lambdas, so the program must outlive the
    // actions.
    WorkshopProgram& program;
    forms::TextBox F::*box;
    forms::Timer F::*timer;  // nullptr: the box searches at every change
    // The grid whose first screenful ends each timed move, so the time covers the rows being shown
    // and not only the query.
    const forms::FlexGrid F::*grid;

    // The screen is looked up on each call rather than held, since the `after` step closes the
    // screens and the opening step shows them again between runs.
    void Empty() const { (program.Loaded<F>().*box).SetText(""); }
    // Order matters: the timer is fired only after the whole term is typed, so one search runs for
    // the term, and the grid is read after that search has filled it.
    void Search(const std::string& term) const {
        F& f = program.Loaded<F>();
        Type(f.*box, term);
        // A box with no timer has already searched on each change made by Type, so there is
        // nothing left to fire.
        if (timer) program.Fire(f.*timer);
        Screenful(f.*grid);
    }
};

// Turns one box into the term actions: `open` before the runs, the box emptied before each term
// (untimed), the search as the timed move, and every screen closed afterwards.
template <class F>
void AddBox(std::vector<Action>& into, const std::string& label, const Terms& terms,
            const SearchBox<F>& box, const std::function<void()>& open) {
    WorkshopProgram& program = box.program;
    AddTermActions(
        into, label, terms, kKeystroke, open, [box] { box.Empty(); },
        [box](const std::string& t) { box.Search(t); }, [&program] { program.CloseScreens(); });
}

// Replaces the patterns LetterTerms, CodeTerms or PrefixTerms set rather than adding to them;
// `terms` is taken by value, so the caller's copy is left as it was.
Terms WithPatterns(Terms terms, std::vector<std::string> patterns) {
    terms.patterns = std::move(patterns);
    return terms;
}

// The device search's orders of its list (the sort list's entry, ascending or not).
struct Order {
    const char* label;
    // Chosen by its exact text in Combo2, so it must match the list's entry character for
    // character.
    const char* entry;
    // Picks Option3 when true and Option4 when false.
    bool ascending;
    bool openOnly;  // "Tamamlanmış Cihazları Gösterme"
};
// Each order becomes its own set of customer-name actions, so the name search is measured five
// times, once per arrangement of the list.
constexpr Order kOrders[] = {
    {"newest first", "Kayıt Numarasına Göre", false, false},
    {"by arrival date", "Geliş Tarihine Göre", false, false},
    {"by name", "Müşteri Adına Göre", true, false},
    {"by serial number", "Seri Numarasına Göre", true, false},
    {"newest first, without completed", "Kayıt Numarasına Göre", false, true},
};

void DeviceSearch(std::vector<Action>& into, WorkshopProgram& program, const Facts& facts) {
    using lists::Form9;
    // Every device-search action starts the same way: the route opens Form9 and Timer6 is fired so
    // the unfiltered list is loaded before anything is typed.
    const auto open = [&program] {
        program.OpenRoute("Command2");
        program.Fire(program.Loaded<Form9>().Timer6);
    };
    // The opening is timed on its own: the route, the first load and its first screenful, with the
    // screens closed afterwards so the next action opens them afresh.
    Action opening = One("device search (Form9), opening", kKeystroke, [&program, open] {
        open();
        Screenful(program.Loaded<Form9>().Grid1);
    });
    opening.after = [&program] { program.CloseScreens(); };
    into.push_back(std::move(opening));

    // Every Form9 box searches through Timer6 and shows its result in Grid1; only the text box
    // differs.
    const auto box = [&program](forms::TextBox Form9::*b) {
        return SearchBox<Form9>{program, b, &Form9::Timer6, &Form9::Grid1};
    };
    // The name patterns replace whatever LetterTerms gave, here with a single one.
    Terms names = LetterTerms(facts.names, Match::Contains, "XQZW");
    names.patterns = {"A*A*A*A*A"};
    for (const Order& o : kOrders)
        AddBox(into, std::string("device search, customer name, ") + o.label, names,
               box(&Form9::Text4), [&program, open, o] {
                   open();
                   Form9& f = program.Loaded<Form9>();
                   Choose(f.Combo2, o.entry);
                   Click(o.ascending ? f.Option3 : f.Option4);
                   if (o.openOnly) Click(f.Check1);
                   // Fired again so the list reloads in the chosen order, with the chosen filter,
                   // before the first term is typed.
                   program.Fire(f.Timer6);
               });
    AddBox(into, "device search, dealer name",
           LetterTerms(facts.dealers, Match::StartsWith, "XQZW"), box(&Form9::Text4),
           [&program, open] {
               open();
               // Option2 is clicked before the reload, so the same Text4 box searches dealer names
               // instead of customer names.
               Click(program.Loaded<Form9>().Option2);
               program.Fire(program.Loaded<Form9>().Timer6);
           });
    // The remaining boxes need no setting beyond the plain opening, so a table drives them.
    const struct {
        const char* label;
        forms::TextBox Form9::*box;
        Terms terms;
    } boxes[] = {
        {"device search, model", &Form9::Text3, CodeTerms(facts.models, "Q9Q9")},
        {"device search, serial number", &Form9::Text1,
         WithPatterns(CodeTerms(facts.serials, "QQQQ"), {"?O"})},
        {"device search, tracking number", &Form9::Text8,
         PrefixTerms(facts.tracking, {1, 2, 3, 5}, "QQ")},
        {"device search, incoming cargo", &Form9::Text12, CodeTerms(facts.cargo, "QQ")},
        {"device search, national id", &Form9::Text15,
         WithPatterns(PrefixTerms(facts.idNumbers, {1, 2, 3, 5}, "0000"), {"[!2]"})},
        {"device search, mobile number", &Form9::Text7,
         PrefixTerms(facts.mobiles, {5, 6, 8}, "19999")},
        {"device search, telephone number", &Form9::Text9,
         PrefixTerms(facts.phones, {5, 6, 8}, "19999")},
        {"device search, record number", &Form9::Text5,
         Terms{{std::to_string(facts.newestOpen)}, std::to_string(facts.old), "99999999"}},
    };
    for (const auto& b : boxes) AddBox(into, b.label, b.terms, box(b.box), open);
}

void Finders(std::vector<Action>& into, WorkshopProgram& program, const Facts& facts) {
    using dealers::Form54;
    using dealers::Form55;
    // Form55 is shown directly rather than through a route, and its Timer1 is fired so the list is
    // filled before typing.
    const auto openCustomers = [&program] {
        Form55& f = program.App().Screen<Form55>();
        f.Show();
        program.Fire(f.Timer1);
    };
    const auto customers = [&program](forms::TextBox Form55::*b) {
        return SearchBox<Form55>{program, b, &Form55::Timer1, &Form55::Grid1};
    };
    AddBox(into, "customer finder (Form55), name",
           LetterTerms(facts.names, Match::Contains, "XQZW"), customers(&Form55::Text1),
           openCustomers);
    AddBox(into, "customer finder, mobile number", PrefixTerms(facts.mobiles, {3, 5, 7}, "19999"),
           customers(&Form55::Text3), openCustomers);
    AddBox(into, "customer finder, telephone number", PrefixTerms(facts.phones, {3, 5, 7}, "19999"),
           customers(&Form55::Text4), openCustomers);
    AddBox(into, "dealer finder (Form54), name",
           LetterTerms(facts.dealers, Match::Contains, "XQZW"),
           SearchBox<Form54>{program, &Form54::Text2, &Form54::Timer1, &Form54::Grid1}, [&program] {
               Form54& f = program.App().Screen<Form54>();
               f.Show();
               program.Fire(f.Timer1);
           });
    using dealers::Form26;
    // Form26 is opened through its route and loaded by Timer2, while its name box searches through
    // Timer1.
    AddBox(into, "dealer list (Form26), name", LetterTerms(facts.dealers, Match::Contains, "XQZW"),
           SearchBox<Form26>{program, &Form26::Text10, &Form26::Timer1, &Form26::Grid1},
           [&program] {
               program.OpenRoute("sabmusayar");
               program.Fire(program.Loaded<Form26>().Timer2);
           });
    using invoice_print::faturafrm4;
    const auto openRecordFinder = [&program] {
        faturafrm4& f = program.App().Screen<faturafrm4>();
        f.Show();
        program.Fire(f.Timer1);
    };
    const auto recordFinder = [&program](forms::TextBox faturafrm4::*b) {
        return SearchBox<faturafrm4>{program, b, &faturafrm4::Timer1, &faturafrm4::Grid1};
    };
    AddBox(into, "invoice's record finder (faturafrm4), customer name",
           LetterTerms(facts.names, Match::Contains, "XQZW"), recordFinder(&faturafrm4::Text12),
           openRecordFinder);
    AddBox(into, "invoice's record finder, serial number", CodeTerms(facts.serials, "QQQQ"),
           recordFinder(&faturafrm4::Text11), openRecordFinder);
    using lists::Form146;
    // Form146 is loaded by Timer1 on opening but searches through Timer2.
    AddBox(into, "on-site services (Form146), customer name",
           WithPatterns(LetterTerms(facts.names, Match::StartsWith, "XQZW"), {"?İ", "[ÇŞ]"}),
           SearchBox<Form146>{program, &Form146::Text1, &Form146::Timer2, &Form146::Grid1},
           [&program] {
               program.OpenRoute("Command10");
               program.Fire(program.Loaded<Form146>().Timer1);
           });
    using stock::Form20;
    const auto openParts = [&program] {
        program.OpenRoute("parislem");
        program.Fire(program.Loaded<Form20>().Timer1);
    };
    const auto parts = [&program](forms::TextBox Form20::*b) {
        return SearchBox<Form20>{program, b, &Form20::Timer1, &Form20::Grid1};
    };
    AddBox(into, "parts (Form20), code", PrefixTerms(facts.partCodes, {1, 2, 4}, "Q"),
           parts(&Form20::Text20), openParts);
    AddBox(into, "parts, name", LetterTerms(facts.partNames, Match::Contains, "XQZW"),
           parts(&Form20::Text21), openParts);
    AddBox(into, "parts, drawer", CodeTerms(facts.drawers, "Q"), parts(&Form20::Text22), openParts);
    using record_ledgers::Form37;
    // No timer is fired on opening here; pending events are processed instead, so the picker's own
    // start-up has run before the first term.
    const auto openPartPicker = [&program] {
        program.App().Screen<Form37>().Show();
        program.App().ProcessPending();
    };
    const auto partPicker = [&program](forms::TextBox Form37::*b) {
        return SearchBox<Form37>{program, b, &Form37::Timer1, &Form37::Grid1};
    };
    AddBox(into, "record's part picker (Form37), code",
           PrefixTerms(facts.partCodes, {1, 2, 4}, "Q"), partPicker(&Form37::Text20),
           openPartPicker);
    AddBox(into, "record's part picker, name",
           LetterTerms(facts.partNames, Match::Contains, "XQZW"), partPicker(&Form37::Text21),
           openPartPicker);
    using stock::Form209;
    const auto openPicker = [&program] {
        program.App().Screen<Form209>().Show();
        program.App().ProcessPending();
    };
    // With a null timer, Search types the term and reads the grid without firing anything.
    AddBox(into, "stock part picker (Form209), code", PrefixTerms(facts.partCodes, {1, 2, 4}, "Q"),
           SearchBox<Form209>{program, &Form209::Text2, nullptr, &Form209::Grid1}, openPicker);
    AddBox(into, "stock part picker, name", LetterTerms(facts.partNames, Match::Contains, "XQZW"),
           SearchBox<Form209>{program, &Form209::Text3, nullptr, &Form209::Grid1}, openPicker);
}

}  // namespace

// The device search's actions come first, then the finders', in the order they are added; that
// order is the order in which they are run and printed.
std::vector<Action> SearchActions(WorkshopProgram& program, const Facts& facts) {
    std::vector<Action> actions;
    DeviceSearch(actions, program, facts);
    Finders(actions, program, facts);
    return actions;
}

}  // namespace kavorin::bench
