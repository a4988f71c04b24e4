#pragma once
// A stand-in for a dialog that a screen opens through the screen registry: registered under the
// dialog's name, it takes the hand-overs of the types it is given and keeps the last of each.
//
//   using Finder = FakeDialog<1, intake::FinderHandOver>;
//   RegisterFake<Finder>(kit.app, "frm_marka_bul");
//   kit.Click(f.Command61);
//   const auto& h = kit.app.IfLoaded<Finder>()->Taken<intake::FinderHandOver>();
//   EXPECT_EQ(h->pick.get(), &f.Combo3);

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/Forms.h"
#include "program/HandOver.h"
#include "program/ScreenRegistry.h"

namespace kavorin::testing {

template <class H>
class HandOverTaker : public program::TakesHandOver<H> {
  public:
    void TakeHandOver(const H& handOver) override { taken = handOver; }
    std::optional<H> taken;
};

template <int N, class... HandOvers>
class FakeDialog : public forms::Form, public HandOverTaker<HandOvers>... {
  public:
    explicit FakeDialog(forms::App& app) : forms::Form(app, "Fake" + std::to_string(N)) {}

    // The last hand-over of type H; empty when none came.
    template <class H>
    const std::optional<H>& Taken() const {
        return static_cast<const HandOverTaker<H>&>(*this).taken;
    }
};

// Registers a stand-in under a screen's name, in place of the screen.
template <class F>
void RegisterFake(forms::App& app, std::string_view name) {
    program::ScreenRegistry::Of(app).Register(name, &program::LoadScreen<F>);
}

}  // namespace kavorin::testing
