#include "platform/qt/QtApp.h"

#include <QApplication>

#include <clocale>
#include <memory>

#include "platform/forms/App.h"
#include "platform/print/Printer.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFrontend.h"
#include "platform/qt/QtPrinter.h"

namespace kavorin::qt {

int runApplication(int argc, char** argv, const Program& program) {
    QApplication qapp(argc, argv);
    // Qt takes the whole locale of the environment; the program's numbers follow its own
    // regional settings, and files, SQL and workbooks need the point: the C library's number
    // conventions stay those of "C" (Turkish ones would put a comma into every %g and strtod).
    std::setlocale(LC_NUMERIC, "C");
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
