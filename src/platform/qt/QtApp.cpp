#include "platform/qt/QtApp.h"

#include <QApplication>

#include <memory>

#include "platform/forms/App.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFrontend.h"
#include "shell/StartScreen.h"

namespace kavorin::qt {

int runApplication(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the screens decide when the program ends
    forms::App app(std::make_unique<forms::SystemClock>(), std::make_unique<QtDialogs>());
    app.Globals().gProgramDir = QCoreApplication::applicationDirPath().toStdString();
    QtFrontend frontend(app);
    frontend.Dispatch([&app] { shell::ShowStartScreen(app); });
    if (app.QuitRequested() || app.LoadedForms().empty()) return 0;
    return QApplication::exec();
}

}  // namespace kavorin::qt
