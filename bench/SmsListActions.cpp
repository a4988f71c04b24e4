// The bulk SMS recipient lists: the devices in service of each status (Form147) and all customers
// of this year and of ten years (Form148), of every status and of each one, their first screenful
// (what the user waits for) and the whole list (read while the program waits, as the bulk sender
// needs it), and the memory the largest of them keeps.

#include "Actions.h"
#include "WorkshopProgram.h"
#include "program/ProgramValues.h"
#include "sms/Form147.h"
#include "sms/Form148.h"

namespace kavorin::bench {
namespace {

constexpr Aim kFirstScreenful{20};
constexpr Aim kWholeList{.ms = 100, .rawRatio = 1.3, .serverRatio = 1.5};

// A list of the screen opened by the main screen's menu entry `route`, its filters set by `pick`
// and run ("RAPORU GÖSTER"): its grid.
template <class F>
const forms::FlexGrid& RunList(WorkshopProgram& program, const char* route,
                               const std::function<void(F&)>& pick) {
    F* f = program.App().IfLoaded<F>();
    if (!f || !f->Visible()) {
        program.CloseScreens();
        program.OpenRoute(route);
        f = &program.Loaded<F>();
        program.Fire(f->Timer1);
    }
    pick(*f);
    Click(f->Command3);
    return f->Grid1;
}

// The first screenful and the whole list, one line each; a list of several choices (`picks`,
// each named) gives the worst of them.
template <class F>
void AddRecipientList(std::vector<Action>& into, WorkshopProgram& program, const std::string& label,
                      const char* route,
                      const std::vector<std::pair<std::string, std::function<void(F&)>>>& picks) {
    Action first, whole;
    first.what = "bulk SMS list: " + label + ", first screenful";
    first.aim = kFirstScreenful;
    whole.what = "bulk SMS list: " + label + ", whole";
    whole.aim = kWholeList;
    for (const auto& [name, pick] : picks) {
        first.runs.emplace_back(
            name, [&program, route, pick] { Screenful(RunList<F>(program, route, pick)); });
        whole.runs.emplace_back(name, [&program, route, pick] {
            WholeGrid(program, RunList<F>(program, route, pick));
        });
    }
    first.tearDown = whole.tearDown = [&program] { program.CloseScreens(); };
    into.push_back(std::move(first));
    into.push_back(std::move(whole));
}

// Form148's date range from 1 January `years` years back to the end of this year.
std::function<void(sms::Form148&)> YearsBack(WorkshopProgram& program, int years) {
    return [&program, years](sms::Form148& f) {
        const forms::DateTime today = program.App().Now();
        if (!f.DT2.UserSetValue(forms::DateTime::Date(today.year, 12, 31)) ||
            !f.DT1.UserSetValue(forms::DateTime::Date(today.year - years, 1, 1)))
            throw std::runtime_error("the date range took no date");
    };
}

}  // namespace

std::vector<Action> SmsListActions(WorkshopProgram& program, const Facts&) {
    std::vector<Action> actions;
    std::vector<std::pair<std::string, std::function<void(sms::Form147&)>>> statuses;
    for (const std::string& status : program::Values(program.App()).statuses)
        statuses.emplace_back(status, [status](sms::Form147& f) { Choose(f.Combo5, status); });
    AddRecipientList<sms::Form147>(actions, program, "devices in service (Form147), each status",
                                   "toplusmscihaz", statuses);
    const auto thisYear = YearsBack(program, 0);
    const auto tenYears = YearsBack(program, 10);
    AddRecipientList<sms::Form148>(actions, program, "all customers (Form148), this year",
                                   "toplusmsmusteri", {{"", thisYear}});
    AddRecipientList<sms::Form148>(actions, program, "all customers (Form148), ten years",
                                   "toplusmsmusteri", {{"", tenYears}});
    // The same list of one status chosen: each of the workshop's statuses and the completed
    // records, which are most of every period.
    std::vector<std::string> chosen = program::Values(program.App()).statuses.Items();
    chosen.emplace_back("TAMAMLANDI");
    for (const auto& [period, range] :
         {std::pair{"this year", thisYear}, {"ten years", tenYears}}) {
        std::vector<std::pair<std::string, std::function<void(sms::Form148&)>>> picks;
        for (const std::string& status : chosen)
            picks.emplace_back(status, [status, range](sms::Form148& f) {
                Choose(f.Combo5, status);
                range(f);
            });
        AddRecipientList<sms::Form148>(
            actions, program, std::string("all customers (Form148), each status, ") + period,
            "toplusmsmusteri", picks);
    }
    // The largest list a user makes, read whole: what it keeps in memory.
    Action held =
        One("bulk SMS list: all customers (Form148), ten years, read whole: its memory", {},
            [&program, tenYears] {
                WholeGrid(program, RunList<sms::Form148>(program, "toplusmsmusteri", tenYears));
            });
    held.heldRows = [&program] { return program.Loaded<sms::Form148>().Grid1.Rows() - 1L; };
    held.before = held.tearDown = [&program] { program.CloseScreens(); };
    actions.push_back(std::move(held));
    return actions;
}

}  // namespace kavorin::bench
