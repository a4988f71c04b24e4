// The signed-in user's rights on the main screen's menus and the intake button.

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "shell/Form8.h"

namespace kavorin::shell {

namespace {

struct MenuRight {
    int right;
    std::string_view entry;  // shown exactly when the right is granted
};

// In the order of the menus, top-level menu by top-level menu.
constexpr std::array<MenuRight, 28> kMenuRights = {{
    {33, "gsonrap"},   {25, "sergelcih"},    {26, "dserrap"},        {4, "detsorrap"},
    {5, "grafrap"},    {6, "smsrap"},        {29, "kasgelyap"},      {7, "kasgidyap"},
    {8, "kasrap"},     {9, "carrap"},        {39, "chodegir"},       {47, "chesodeme"},
    {13, "parislem"},  {36, "fatpargir"},    {37, "stokparsat"},     {52, "pargirrapor"},
    {38, "grnttakip"}, {19, "parhareket"},   {11, "sabmusayar"},     {44, "yedcihayar"},
    {16, "webdbol"},   {23, "birsmsgonder"}, {24, "toplusmsgonder"}, {15, "mnlogosec"},
    {21, "mnkulayar"}, {22, "genayar"},      {14, "sersozayar"},     {28, "smsayar"},
}};

constexpr int kIntakeRight = 1;

bool HasEntries(const std::vector<forms::Menu*>& menus, const forms::Menu& menu) {
    return std::any_of(menus.begin(), menus.end(),
                       [&menu](const forms::Menu* m) { return m->Parent() == &menu; });
}

// An entry the user may choose: shown, not a separator, and either enabled on its own or a
// submenu holding such an entry.
bool Usable(const std::vector<forms::Menu*>& menus, const forms::Menu& menu);

bool HasUsableEntry(const std::vector<forms::Menu*>& menus, const forms::Menu& menu) {
    return std::any_of(menus.begin(), menus.end(), [&](const forms::Menu* m) {
        return m->Parent() == &menu && Usable(menus, *m);
    });
}

bool Usable(const std::vector<forms::Menu*>& menus, const forms::Menu& menu) {
    if (!menu.Visible() || menu.IsSeparator()) return false;
    return HasEntries(menus, menu) ? HasUsableEntry(menus, menu) : menu.Enabled();
}

}  // namespace

void Form8::Timer17_Timer() {
    Timer17.SetEnabled(false);
    ApplyRights();
    Timer15.SetEnabled(true);
}

bool Form8::MayUse(std::string_view entry) const {
    const auto& g = app().Globals();
    auto granted = [&g](std::string_view name) {
        if (name == "cihkay" || name == "Command1") return g.HasRight(kIntakeRight);
        for (const MenuRight& row : kMenuRights)
            if (row.entry == name) return g.HasRight(row.right);
        return true;
    };
    if (!granted(entry)) return false;
    // A submenu entry needs the rights of the entries it hangs under.
    const auto* menu = dynamic_cast<const forms::Menu*>(FindControl(entry));
    for (const forms::Menu* m = menu ? menu->Parent() : nullptr; m; m = m->Parent())
        if (!granted(m->Name())) return false;
    return true;
}

void Form8::ApplyRights() {
    const auto& g = app().Globals();
    const bool intake = g.HasRight(kIntakeRight);
    cihkay.SetEnabled(intake);
    Command1.SetEnabled(intake);
    for (const MenuRight& row : kMenuRights)
        if (forms::Control* entry = FindControl(row.entry))
            entry->SetVisible(g.HasRight(row.right));
    // A menu none of whose entries the user may use would drop down empty: it is greyed.
    const std::vector<forms::Menu*> menus = Menus();
    for (forms::Menu* menu : menus)
        if (HasEntries(menus, *menu)) menu->SetEnabled(HasUsableEntry(menus, *menu));
}

}  // namespace kavorin::shell
