/*
 * Renders a screen's window to a PNG and gathers the screen's layout problems. It uses the
 * application's Qt front end when that is the observer, or else makes a temporary one that does
 * not end the event loop; the window is synced and polished before it is grabbed.
 */
#include "platform/qt/ScreenRender.h"

#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/forms/App.h"
#include "platform/qt/CutTexts.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Looks.h"
#include "platform/qt/QtFrontend.h"

namespace kavorin::qt {

ScreenShot RenderScreen(forms::Form& form, const std::string& folder) {
    std::filesystem::path dir = folder;
    if (dir.empty()) {
        const char* build = std::getenv("KAVORIN_BUILD_DIR");
        dir = std::filesystem::path(build ? build : ".") / "screens";
    }
    std::error_code ec;
    // Errors creating the folder are ignored; a save that then fails leaves the path empty.
    std::filesystem::create_directories(dir, ec);

    // A temporary front end is destroyed on return, after the grab.
    std::unique_ptr<QtFrontend> own;
    auto* fe = dynamic_cast<QtFrontend*>(form.app().Observer());
    if (!fe) {
        own = std::make_unique<QtFrontend>(form.app());
        own->quitWhenEmpty = false;
        fe = own.get();
    }
    FormWindow& window = fe->WindowOf(form);
    window.Sync();
    window.ensurePolished();
    const QPixmap shot = window.grab();

    ScreenShot result;
    const std::filesystem::path file = dir / (form.Name() + ".png");
    if (shot.save(Q(file.string()), "PNG")) result.path = file.string();
    result.problems = forms::CheckLayout(form);
    // Texts cut by the window follow the model's own layout problems.
    for (forms::LayoutProblem& p : CheckCutTexts(form, window)) result.problems.push_back(std::move(p));
    return result;
}

}  // namespace kavorin::qt
