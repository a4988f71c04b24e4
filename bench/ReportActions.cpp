// The reports: the general report for a month and a year, with its summary and its parts view;
// the statistics for each measure with and without each filter; the detailed query for a table of
// filters, periods and orders (its first screen, and read whole); the cash report for a month and
// for a year.

#include <stdexcept>

#include "Actions.h"
#include "WorkshopProgram.h"
#include "cash/Form39.h"
#include "lists/Form145.h"
#include "reports/Form151.h"
#include "reports/Form62.h"

namespace kavorin::bench {
namespace {

using forms::DateTime;

// Sets a date as the user would. A refused date throws, so the action fails and names the picker
// instead of timing a screen left on its old date.
void Pick(forms::DatePicker& picker, const DateTime& day) {
    if (!picker.UserSetValue(day)) throw std::runtime_error(picker.Name() + " took no date");
}

// Selects by position; the month lists below are given month - 1, so entries count from zero. A
// missing index throws, naming the list.
void PickAt(forms::ComboBox& list, int index) {
    if (!list.UserSelect(index))
        throw std::runtime_error("the list " + list.Name() + " has no entry " +
                                 std::to_string(index));
}

// The periods the reports are run for: the last whole month and the last whole year.
struct Period {
    const char* label;
    DateTime first, last;
    // The time aim for this period's actions. CashReport also uses it to tell the month from the
    // year.
    double aim;
};
// Take today as mid-March of year Y. monthStart is 1 March and lastMonthEnd is the end of
// February, so "a month" is February of Y and "a year" is all of Y-1. In January, AddDays(-1)
// crosses into December of the previous year.
std::vector<Period> Periods(const DateTime& today) {
    const DateTime monthStart = DateTime::Date(today.year, today.month, 1);
    const DateTime lastMonthEnd = monthStart.AddDays(-1);
    return {
        {"a month", DateTime::Date(lastMonthEnd.year, lastMonthEnd.month, 1), lastMonthEnd, 100},
        {"a year", DateTime::Date(today.year - 1, 1, 1), DateTime::Date(today.year - 1, 12, 31),
         500}};
}

void GeneralReport(std::vector<Action>& into, WorkshopProgram& program) {
    using reports::Form151;
    // Looks the screen up on every call rather than holding a reference, as the actions close and
    // reopen it between runs.
    const auto f = [&program]() -> Form151& { return program.Loaded<Form151>(); };
    for (const Period& p : Periods(program.App().Now())) {
        // The range chosen (a change of the dates starts the screen's reset step).
        const auto choose = [&program, f, p] {
            program.CloseScreens();
            program.OpenRoute("sergelcih");
            program.Fire(f().Timer1);
            Pick(f().DT1, p.first.AddDays(-1));
            Pick(f().DT2, p.last);
            Pick(f().DT1, p.first);
            program.Fire(f().Timer1);
        };
        const auto query = [&program, f] {
            Click(f().Command3);
            program.App().ProcessPending();
        };
        const std::string head = std::string("general report (Form151), ") + p.label;
        // Times the query and the first screenful of the main grid only.
        Action list = One(head, {p.aim}, [f, query] {
            query();
            Screenful(f().Grid1);
        });
        // Also fires Timer2 after the query and reads the first screenful of both grids, so its
        // time includes the summary.
        Action summary = One(head + " with its summary", {p.aim}, [&program, f, query] {
            query();
            program.Fire(f().Timer2);
            Screenful(f().Grid1);
            Screenful(f().Grid2);
        });
        Action parts = One(head + ", parts view", {p.aim}, [&program, f] {
            Click(f().Command4);
            program.App().ProcessPending();
            Screenful(f().Grid3);
        });
        list.before = summary.before = choose;
        // The parts view needs the query run and Timer2 fired. Both happen untimed here, so only
        // Command4 and Grid3 are timed.
        parts.before = [&program, f, choose, query] {
            choose();
            query();
            program.Fire(f().Timer2);
        };
        // The three locals are moved into the list and not used afterwards. tearDown runs once
        // after all of an action's runs.
        for (Action* a : {&list, &summary, &parts}) {
            a->tearDown = [&program] { program.CloseScreens(); };
            into.push_back(std::move(*a));
        }
    }
}

// Three measures by seven filters make twenty-one actions, all on the one screen.
void Statistics(std::vector<Action>& into, WorkshopProgram& program, const Facts& facts) {
    using reports::Form62;
    const auto f = [&program]() -> Form62& { return program.Loaded<Form62>(); };
    struct Measure {
        const char* label;
        // Member pointers pick which option button and which timer of Form62 a measure uses.
        forms::OptionButton Form62::*option;
        forms::Timer Form62::*timer;
    };
    const Measure measures[] = {{"devices in", &Form62::Op1, &Form62::Timer1},
                                {"devices delivered", &Form62::Op2, &Form62::Timer2},
                                {"average repair time", &Form62::Op5, &Form62::Timer5}};
    struct Filter {
        std::string label;
        forms::DropDownList Form62::*list;  // nullptr: every filter at "HEPSİ"
        std::string entry;                  // "" : the first entry after "HEPSİ"
    };
    const Filter filters[] = {{"", nullptr, ""},
                              {"one dealer", &Form62::Combo2, facts.dealer},
                              {"the busiest dealer", &Form62::Combo2, facts.busiestDealer},
                              {"one brand", &Form62::Combo3, "ARÇELİK"},
                              {"one device type", &Form62::Combo4, "BUZDOLABI"},
                              {"warranted", &Form62::Combo6, ""},
                              {"one technician", &Form62::Combo7, "AHMET USTA"}};
    for (const Measure& m : measures)
        for (const Filter& filter : filters) {
            Action a = One(std::string("statistics (Form62), ") + m.label +
                               (filter.label.empty() ? "" : ", " + filter.label),
                           {500, 0, true}, [&program, f, m] {
                               Click(f().Command1);
                               program.Fire(f().*m.timer);
                           });
            // setUp runs once per action, not per run, so the screen stays open with its option
            // and filter set across all runs. Pass(200) lets the screen's pauses elapse on the
            // manual clock.
            a.setUp = [&program, f, m, filter] {
                program.OpenRoute("grafrap");
                program.Pass(200);
                Click(f().*m.option);
                if (filter.list) {
                    // An empty entry picks index 1, the first entry after "HEPSİ". A non-empty one
                    // is chosen by its text.
                    if (filter.entry.empty())
                        PickAt(f().*filter.list, 1);
                    else
                        Choose(f().*filter.list, filter.entry);
                }
                program.Pass(200);
            };
            a.tearDown = [&program] { program.CloseScreens(); };
            into.push_back(std::move(a));
        }
}

// Eight cases, each timed as a first screen and as a whole read, make sixteen actions.
void DetailedQuery(std::vector<Action>& into, WorkshopProgram& program, const Facts& facts) {
    using lists::Form145;
    const auto f = [&program]() -> Form145& { return program.Loaded<Form145>(); };
    const DateTime today = program.App().Now();
    const std::string lastYear = std::to_string(today.year - 1);
    // Ninety days before the first of this month; with today in mid-June that falls in early
    // March.
    const DateTime quarterStart = DateTime::Date(today.year, today.month, 1).AddDays(-90);
    const std::string dealer = facts.dealer;
    struct Case {
        const char* label;
        std::function<void(Form145&)> choose;
    };
    // The first case chooses nothing, so it times the screen's defaults.
    const Case cases[] = {
        {"this month by arrival date (as it opens)", [](Form145&) {}},
        {"a year by delivery date, warranted, by name",
         [lastYear](Form145& q) {
             Click(q.Op6);
             Choose(q.Combo10, lastYear);
             Choose(q.Combo6, "GARANTİLİ");
             Choose(q.Combo11, "Müşteri Adına Göre");
         }},
        {"a year by arrival date, one brand, by record number",
         [lastYear](Form145& q) {
             Choose(q.Combo10, lastYear);
             Choose(q.Combo3, "ARÇELİK");
             Choose(q.Combo11, "Kayıt Numarasına Göre");
         }},
        {"three months by repair end, one technician",
         [quarterStart, today](Form145& q) {
             Click(q.Op7);
             Pick(q.DT3, today);
             Pick(q.DT2, quarterStart);
             Choose(q.Combo7, "AHMET USTA");
         }},
        {"a year by arrival date, one dealer, by status",
         [lastYear, dealer](Form145& q) {
             Choose(q.Combo10, lastYear);
             Choose(q.Combo2, dealer);
             Choose(q.Combo11, "Servisteki Durumuna Göre");
         }},
        {"a year by delivery date, KARGO, by status",
         [lastYear](Form145& q) {
             Click(q.Op6);
             Choose(q.Combo10, lastYear);
             Choose(q.Combo15, "KARGO");
             Choose(q.Combo11, "Servisteki Durumuna Göre");
         }},
        {"a year by date sent out, by outside service",
         [lastYear](Form145& q) {
             Click(q.Op8);
             Choose(q.Combo10, lastYear);
             Choose(q.Combo11, "Gönderildiği Servise Göre");
         }},
        {"last month by arrival, one status and device type, by brand",
         [today](Form145& q) {
             // Last month is found as in Periods, with its year picked by text and its month by
             // zero-based index.
             const DateTime last = DateTime::Date(today.year, today.month, 1).AddDays(-1);
             Choose(q.Combo8, std::to_string(last.year));
             PickAt(q.Combo9, last.month - 1);
             Choose(q.Combo5, "TESLİM EDİLECEK");
             Choose(q.Combo4, "BUZDOLABI");
             Choose(q.Combo11, "Markaya Göre");
         }},
    };
    for (const Case& c : cases) {
        // The case's choice is captured by value because the actions outlive the local cases
        // array.
        const auto setUp = [&program, f, choose = c.choose] {
            program.OpenRoute("detsorrap");
            program.Pass(100);
            choose(f());
            // Fires Timer1 after the choices, as part of setup, so it is not timed.
            program.Fire(f().Timer1);
        };
        const auto run = [&program, f] {
            Click(f().Command3);
            program.App().ProcessPending();
        };
        const std::string head = std::string("detailed query (Form145), ") + c.label;
        Action first = One(head + ": first screen", {100}, [f, run] {
            run();
            Screenful(f().Grid1);
        });
        // Sets only ratio aims: reading every row depends on the row count, so the layer is held
        // against raw rather than against a time.
        Action whole =
            One(head + ": read whole", {.rawRatio = 1.3, .serverRatio = 1.5}, [&program, f, run] {
                run();
                WholeGrid(program, f().Grid1);
            });
        for (Action* a : {&first, &whole}) {
            a->setUp = setUp;
            a->tearDown = [&program] { program.CloseScreens(); };
            into.push_back(std::move(*a));
        }
    }
}

void CashReport(std::vector<Action>& into, WorkshopProgram& program) {
    using cash::Form39;
    const auto f = [&program]() -> Form39& { return program.Loaded<Form39>(); };
    const auto open = [&program] {
        program.OpenRoute("kasrap");
        program.Pass(200);
    };
    for (const Period& p : Periods(program.App().Now())) {
        // Periods gives the month an aim of 100 and the year 500, so an aim below 500 marks the
        // month.
        const bool month = p.aim < 500;
        Action a =
            One(std::string("cash report (Form39), ") + p.label, {p.aim}, [&program, f, month] {
                Click(f().Command3);
                // The month view is driven by Timer2 and the date range by Timer1.
                program.Fire(month ? f().Timer2 : f().Timer1);
                Screenful(f().Grid1);
            });
        a.setUp = [&program, f, open, p, month] {
            open();
            if (month) {
                // The month is chosen by year text and zero-based month index. The year is chosen
                // by the pickers, with DT2 set before DT1.
                Choose(f().Combo3, std::to_string(p.first.year));
                PickAt(f().Combo4, p.first.month - 1);
            } else {
                Pick(f().DT2, p.last);
                Pick(f().DT1, p.first);
            }
            program.Pass(200);
        };
        a.tearDown = [&program] { program.CloseScreens(); };
        into.push_back(std::move(a));
    }
}

}  // namespace

// The actions appear in the table in this order: general report, statistics, detailed query, cash
// report.
std::vector<Action> ReportActions(WorkshopProgram& program, const Facts& facts) {
    std::vector<Action> actions;
    GeneralReport(actions, program);
    Statistics(actions, program, facts);
    DetailedQuery(actions, program, facts);
    CashReport(actions, program);
    return actions;
}

}  // namespace kavorin::bench
