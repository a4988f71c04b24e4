#pragma once
// How one screen hands values to another: the opener loads the dialog through the registry by
// its name, hands it a typed hand-over (a struct with what the dialog needs and the way back to
// the opener) and shows it. The dialog keeps the hand-over and gives its result back through it:
// a reply interface that the opener implements (ScreenRef<I>), or a field of the opener that it
// fills (FieldRef<C>). Neither holds a pointer into a screen: both find the opener again by its
// name whenever they are used, so an opener that was unloaded meanwhile is simply not there.
//
// The types of a hand-over live in the lower of the two folders (the folder that the other one
// builds on), or here in program when neither builds on the other.
//
//   // record_ledgers/Form75.h: what the dialog needs and how it answers.
//   class SpareInfoOpener { public: virtual void CancelSpareLending() = 0; ... };
//   struct SpareInfoHandOver { program::ScreenRef<SpareInfoOpener> opener; SpareDevice device; };
//   class Form75 : public forms::Form, public program::TakesHandOver<SpareInfoHandOver> {
//       void TakeHandOver(const SpareInfoHandOver& h) override { handOver_ = h; ... }
//   };
//
//   // The opener (it implements SpareInfoOpener):
//   if (program::OpenScreen(app(), "Form75", SpareInfoHandOver{{*this}, device},
//                           program::Over(*this, 500, 8700)))
//       SetEnabled(false);  // the dialog enables it again when it closes

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/forms/App.h"
#include "platform/forms/ControlOf.h"
#include "program/ScreenRegistry.h"

namespace kavorin::program {

// A screen held by another, seen as I (the screen's class or an interface it implements).
template <class I = forms::Form>
class ScreenRef {
  public:
    ScreenRef() = default;
    template <class F>
    requires std::is_base_of_v<forms::Form, F> && std::is_base_of_v<I, F> ScreenRef(F& screen)
        : app_(&screen.app()), name_(screen.Name()) {}

    // The screen while it is loaded; nullptr when it is not (or the reference is empty).
    I* get() const {
        forms::Form* form = app_ ? forms::LoadedForm(*app_, name_) : nullptr;
        return dynamic_cast<I*>(form);
    }
    explicit operator bool() const { return get() != nullptr; }
    const std::string& Name() const { return name_; }

    // Enables the screen again when it is loaded (a dialog does so when it closes).
    void Enable() const {
        if (forms::Form* form = app_ ? forms::LoadedForm(*app_, name_) : nullptr)
            form->SetEnabled(true);
    }

  private:
    forms::App* app_ = nullptr;
    std::string name_;
};

// A control of a screen held by another screen: a dialog fills it with its result.
template <class C>
class FieldRef {
  public:
    FieldRef() = default;
    template <class F, class M>
    requires std::is_base_of_v<forms::Form, F> && std::is_base_of_v<C, M> FieldRef(F& screen,
                                                                                   M F::*member)
        : find_([app = &screen.app(), name = screen.Name(), member]() -> C* {
              auto* form = dynamic_cast<F*>(forms::LoadedForm(*app, name));
              return form ? &(form->*member) : nullptr;
          }) {}

    // The control while its screen is loaded; nullptr otherwise.
    C* get() const { return find_ ? find_() : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::function<C*()> find_;
};

// A dialog that takes a hand-over of type H. The registry loads the dialog (its Form_Load runs
// first), places it, then calls TakeHandOver and shows it: what the dialog does with the values
// of its opener belongs in TakeHandOver, not in Form_Load.
template <class H>
class TakesHandOver {
  public:
    virtual void TakeHandOver(const H& handOver) = 0;

  protected:
    ~TakesHandOver() = default;
};

// Where a screen opens, in twips on the screen.
struct Placement {
    int left = 0;
    int top = 0;
};

// A place over an opener: the opener's Left and Top plus the offsets (top first, as the
// program's screens give them).
inline Placement Over(const forms::Form& opener, int top, int left) {
    return {opener.Left() + left, opener.Top() + top};
}

// The screen of that name loaded and placed; nullptr when it is not built yet or the signed-in
// user lacks its right (ScreenRegistry::Load). Raises UnknownScreen for a name the registry does
// not hold.
forms::Form* LoadPlaced(forms::App& app, std::string_view name, std::optional<Placement> place,
                        Door door = Door::ByRight);

// Opens a screen that takes no hand-over: loads it, places it and shows it. nullptr when the
// screen is not built yet or refused for want of its right (the opener goes on as if it had been
// shown and closed at once).
forms::Form* OpenScreen(forms::App& app, std::string_view name,
                        std::optional<Placement> place = std::nullopt, Door door = Door::ByRight);

// Opens a screen with a hand-over: loads it, places it, hands over and shows it. nullptr when the
// screen is not built yet or refused for want of its right. Raises UnknownScreen for an unknown
// name and std::logic_error when the screen takes no hand-over of this type.
template <class H>
forms::Form* OpenScreen(forms::App& app, std::string_view name, const H& handOver,
                        std::optional<Placement> place = std::nullopt, Door door = Door::ByRight) {
    forms::Form* screen = LoadPlaced(app, name, place, door);
    if (!screen) return nullptr;
    auto* taker = dynamic_cast<TakesHandOver<H>*>(screen);
    if (!taker)
        throw std::logic_error(std::string(name) + " takes no hand-over " + typeid(H).name());
    taker->TakeHandOver(handOver);
    screen->Show();
    return screen;
}

}  // namespace kavorin::program
