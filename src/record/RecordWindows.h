#pragma once
// The windows that the record screen hands over to (pickers, calendar, side dialogs, print and
// SMS windows) are reached by their screen names. A screen registered in the program's dialog
// table (intake::DialogOpeners, where each subsystem registers its screens) is loaded, placed,
// given the request's hidden fields by their control names and shown. An opener registered here
// takes precedence (tests record the requests this way). A window that is neither is treated as
// if it had been shown and closed at once.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kavorin::forms {
class App;
}

namespace kavorin::record {

// What the record screen asks of a window it opens: its place (offsets already added to the
// record screen's Top and Left) and the hidden fields to write before it is shown, in order.
struct WindowRequest {
    std::string window;  // "Form78", "frm_marka_bul", ...
    bool placed = false;
    int top = 0;
    int left = 0;
    std::vector<std::pair<std::string, std::string>> fields;

    // The value written into a field, "" when none.
    std::string Field(const std::string& name) const {
        for (const auto& [n, v] : fields)
            if (n == name) return v;
        return {};
    }
};

// Registered in the application object as a service. The opener of a window writes the fields
// of the request into the window, places it and shows it (not modally); that window enables the
// record screen again when it closes.
class RecordWindows {
  public:
    using Opener = std::function<void(forms::App&, const WindowRequest&)>;

    void Register(std::string window, Opener opener) {
        openers_[std::move(window)] = std::move(opener);
    }
    const Opener* Find(const std::string& window) const {
        auto it = openers_.find(window);
        return it == openers_.end() || !it->second ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Opener> openers_;
};

// The application's table of request openers, created on first use.
RecordWindows& RecordWindowsOf(forms::App& app);

// Registers the record screen's fields that those windows write into.
void RegisterPickTargets(forms::App& app);

// Opens the window; false when it is not there.
bool OpenWindow(forms::App& app, const WindowRequest& request);

}  // namespace kavorin::record
