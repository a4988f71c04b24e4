// Process start to the sign-in window: starts itself as a child process that does what the
// program's main does (Qt, the services, the start-up screen) for a program folder and reports
// the moment the first window is drawn; the parent times it from just before the start.
//
//     bench_start <program folder> [--runs=N]
// The folder holds Data/PRODATA.mdb (the build folder after set-up). Runs with the platform Qt
// picks (QT_QPA_PLATFORM, DISPLAY), as the program would.

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/forms/App.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFrontend.h"
#include "platform/qt/QtPrinter.h"
#include "shell/Startup.h"

namespace {

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Ends the child at the first paint of a window, writing the time to stdout.
class FirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) {
                std::printf("%lld\n", MonotonicNs());
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }
};

// The program's start, as app/main.cpp and the Qt front end's runApplication do it.
int Child(int argc, char** argv, const char* programDir, long long started) {
    using namespace kavorin;
    // The moments of the start's steps go to stderr (the parent passes it through).
    const auto mark = [started](const char* step) {
        std::fprintf(stderr, "  %-22s %6.1f ms\n", step,
                     static_cast<double>(MonotonicNs() - started) / 1e6);
    };
    mark("main");
    QApplication qapp(argc, argv);
    mark("QApplication");
    QApplication::setQuitOnLastWindowClosed(false);
    FirstPaint firstPaint;
    qapp.installEventFilter(&firstPaint);
    forms::App app(std::make_unique<forms::SystemClock>(), std::make_unique<qt::QtDialogs>());
    qt::QtFrontend frontend(app);
    mark("front end");
    shell::InstallServices(app, qt::MakeQtPrinter());
    mark("services");
    frontend.Dispatch([&app, programDir] { shell::ShowStartScreen(app, programDir); });
    mark("start-up screen shown");
    if (app.QuitRequested() || app.LoadedForms().empty()) return 2;
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return Child(argc, argv, argv[2], std::atoll(argv[3]));
    if (argc < 2) {
        std::fprintf(stderr, "bench_start <program folder> [--runs=N]\n");
        return 1;
    }
    int runs = 7;
    for (int i = 2; i < argc; ++i)
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        int out[2];
        if (pipe(out) != 0) return 1;
        const long long start = MonotonicNs();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string started = std::to_string(start);
            execl("/proc/self/exe", argv[0], "--child", argv[1], started.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char buf[64] = {};
        const ssize_t n = read(out[0], buf, sizeof buf - 1);
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (n <= 0) {
            std::fprintf(stderr, "run %d: no window was drawn (exit status %d)\n", run, status);
            return 1;
        }
        times.push_back(static_cast<double>(std::atoll(buf) - start) / 1e6);
        std::printf("run %d: %.1f ms\n", run + 1, times.back());
    }
    std::sort(times.begin(), times.end());
    std::printf("process start to the sign-in window, median of %d: %.1f ms (aim <= 300)\n", runs,
                times[times.size() / 2]);
    return 0;
}
