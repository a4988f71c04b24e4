#include "platform/qt/QtApp.h"

#include <QApplication>
#include <QMainWindow>

namespace kavorin::qt {

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kavorin"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

}  // namespace kavorin::qt
