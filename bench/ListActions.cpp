// The main screen's cache load and counts, and every list a workshop opens: its first screenful
// (what the user waits for) and the whole list (read while the program waits, as a scroll to its
// end or an export needs it).

#include <stdexcept>

#include "Actions.h"
#include "WorkshopProgram.h"
#include "lists/DeviceList.h"
#include "program/ProgramValues.h"
#include "reports/Form144.h"
#include "reports/Form150.h"
#include "shell/Form8.h"
#include "stock/Form20.h"

namespace kavorin::bench {
namespace {

// A list the main screen opens: the entry or button that opens it, its screen and what it shows.
struct ListEntry {
    const char* route;
    const char* screen;
    const char* label;
};
constexpr ListEntry kDeviceLists[] = {
    {"Command5", "Form13", "devices in service (Form13)"},
    {"Command13", "Form14", "in the workshop (Form14)"},
    {"Command17", "Form14", "waiting for parts (Form14)"},
    {"Command18", "Form14", "fee to be told (Form14)"},
    {"Command6", "Form140", "to deliver (Form140)"},
    {"Command15", "Form141", "at an outside service (Form141)"},
    {"Command11", "Form142", "overdue (Form142)"},
    {"Command16", "Form143", "waiting for approval (Form143)"},
    {"Command12", "Form143", "approval given (Form143)"},
    {"Command10", "Form146", "on-site services (Form146)"},
};

constexpr Aim kFirstScreenful{20};
constexpr Aim kWholeList{.ms = 100, .rawRatio = 1.3, .serverRatio = 1.5};

// A list opened, with its first query run: its grid.
template <class F>
const forms::FlexGrid& OpenList(WorkshopProgram& program, const char* route, const char* screen) {
    program.OpenRoute(route);
    F& f = program.Loaded<F>(screen);
    program.Fire(f.Timer1);
    return f.Grid1;
}

// The first screenful and the whole of a list that `open` opens and runs.
void AddList(std::vector<Action>& into, WorkshopProgram& program, const std::string& label,
             const std::function<const forms::FlexGrid&()>& open) {
    Action first =
        One("list: " + label + ", first screenful", kFirstScreenful, [open] { Screenful(open()); });
    Action whole = One("list: " + label + ", whole", kWholeList,
                       [&program, open] { WholeGrid(program, open()); });
    first.after = whole.after = [&program] { program.CloseScreens(); };
    into.push_back(std::move(first));
    into.push_back(std::move(whole));
}

}  // namespace

std::vector<Action> MainAndListActions(WorkshopProgram& program, const Facts&) {
    std::vector<Action> actions;
    actions.push_back(One("main screen: cache load and counts", {30}, [&program] {
        program.Main().LoadCache();
        program::HandOutPickLists(program.App());
        program.Main().CountStatuses();
    }));
    for (const ListEntry& e : kDeviceLists)
        AddList(actions, program, e.label, [&program, e]() -> const forms::FlexGrid& {
            return OpenList<lists::DeviceList>(program, e.route, e.screen);
        });
    AddList(actions, program, "end-of-day report (Form144), today",
            [&program]() -> const forms::FlexGrid& {
                return OpenList<reports::Form144>(program, "gsonrap", "Form144");
            });
    AddList(actions, program, "deleted records (Form150)", [&program]() -> const forms::FlexGrid& {
        return OpenList<reports::Form150>(program, "silkayrap", "Form150");
    });
    AddList(actions, program, "parts (Form20)", [&program]() -> const forms::FlexGrid& {
        return OpenList<stock::Form20>(program, "parislem", "Form20");
    });
    // A user who leaves a long list before its rest is read: what the main screen's count then
    // waits for.
    Action counts = One("counts while the list of devices in service is unread", {20}, [&program] {
        Screenful(OpenList<lists::DeviceList>(program, "Command5", "Form13"));
        program.Main().CountStatuses();
    });
    counts.after = [&program] { program.CloseScreens(); };
    actions.push_back(std::move(counts));
    return actions;
}

}  // namespace kavorin::bench
