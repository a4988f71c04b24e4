#include "platform/qt/QtApp.h"

#include <QApplication>

#include <memory>

#include "platform/forms/App.h"
#include "platform/print/Printer.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFrontend.h"
#include "platform/qt/QtPrinter.h"

namespace kavorin::qt {

int runApplication(int argc, char** argv, const Program& program) {
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // the screens decide when the program ends
    forms::App app(std::make_unique<forms::SystemClock>(), std::make_unique<QtDialogs>());
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    QtFrontend frontend(app);
    program.installServices(app, MakeQtPrinter());
    frontend.Dispatch([&app, &program, &programDir] { program.start(app, programDir); });
    if (app.QuitRequested() || app.LoadedForms().empty()) return 0;
    return QApplication::exec();
}

}  // namespace kavorin::qt
