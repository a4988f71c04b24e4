#include "program/HandOver.h"

namespace kavorin::program {

forms::Form* LoadPlaced(forms::App& app, std::string_view name, std::optional<Placement> place) {
    forms::Form* screen = ScreenRegistry::Of(app).Load(app, name);
    if (screen && place) screen->Move(place->left, place->top);
    return screen;
}

forms::Form* OpenScreen(forms::App& app, std::string_view name, std::optional<Placement> place) {
    forms::Form* screen = LoadPlaced(app, name, place);
    if (screen) screen->Show();
    return screen;
}

}  // namespace kavorin::program
