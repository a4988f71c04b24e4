/*
 * Loads screens through the registry and places them. OpenScreen also shows the screen, while the
 * header's hand-over template calls LoadPlaced itself so it can hand over between placing and
 * showing.
 */
#include "program/HandOver.h"

namespace kavorin::program {

forms::Form* LoadPlaced(forms::App& app, std::string_view name, std::optional<Placement> place,
                        Door door) {
    forms::Form* screen = ScreenRegistry::Of(app).Load(app, name, door);
    if (screen && place) screen->Move(place->left, place->top);
    return screen;
}

forms::Form* OpenScreen(forms::App& app, std::string_view name, std::optional<Placement> place,
                        Door door) {
    forms::Form* screen = LoadPlaced(app, name, place, door);
    if (screen) screen->Show();
    return screen;
}

}  // namespace kavorin::program
