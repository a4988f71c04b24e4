#include "platform/qt/QtFrontend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

#include "platform/qt/FormWindow.h"
#include "platform/qt/Looks.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDialogs.h"

namespace kavorin::qt {

QtFrontend::QtFrontend(forms::App& app)
    : app_(app),
      timer_(std::make_unique<QTimer>()),
      idle_(std::make_unique<QTimer>()),
      translator_(std::make_unique<QTranslator>()) {
    // Calendars, date pickers and number widgets speak Turkish whatever the host's locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Qt's own dialogs too; without the translations installed they stay English.
    if (translator_->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        Dispatch([this] { app_.RunDueTimers(); });
        ArmTimer();
    });
    idle_->setSingleShot(true);
    QObject::connect(idle_.get(), &QTimer::timeout, [this] {
        if (app_.RunIdleWork()) idle_->start(0);
    });
    app_.SetObserver(this);
    app_.SetTextMeasurer([](const forms::FontInfo& f, std::string_view text) {
        const QFontMetrics fm(ToQFont(f));
        const QStringList lines = WithLineBreaks(std::string(text)).split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& l : lines) width = std::max(width, fm.horizontalAdvance(l));
        return forms::TextSize{PxToTwips(width + 2),
                               PxToTwips(fm.height() * static_cast<int>(lines.size()))};
    });
    if (auto* d = dynamic_cast<QtDialogs*>(&app_.GetDialogs()))
        d->beforeModal = [this] { SyncAll(); };
    if (!app_.FindService<forms::Clipboard>())
        app_.SetService<forms::Clipboard>(std::make_unique<QtClipboard>());
    for (forms::Form* f : app_.LoadedForms()) WindowOf(*f);
    ArmTimer();
    if (app_.HasIdleWork()) idle_->start(0);
}

QtFrontend::~QtFrontend() {
    QCoreApplication::removeTranslator(translator_.get());
    if (app_.Observer() == this) app_.SetObserver(nullptr);
    if (auto* d = dynamic_cast<QtDialogs*>(&app_.GetDialogs())) d->beforeModal = nullptr;
    for (auto& [form, window] : windows_) window->Detach();
    windows_.clear();
    ShowBusy(false);
}

void QtFrontend::Dispatch(const std::function<void()>& action) {
    {
        forms::App::HandlerScope scope(app_);
        action();
    }
    app_.ProcessPending();
    SyncAll();
    if (quitWhenEmpty && !app_.InHandler() && app_.LoadedForms().empty()) QApplication::quit();
}

void QtFrontend::SyncAll() {
    if (syncing_) return;
    syncing_ = true;
    bool busy = false;
    for (forms::Form* f : app_.LoadedForms()) {
        WindowOf(*f).Sync();
        busy = busy || (f->Visible() && f->MousePointer() == forms::MousePointer::Hourglass);
    }
    // The window of a screen unloaded meanwhile goes at once, not when the screen is destroyed
    // after the handler: a message that the handler shows next must not stand over it.
    for (auto& [form, window] : windows_)
        if (form->IsUnloaded()) window->hide();
    ShowBusy(busy);
    syncing_ = false;
}

void QtFrontend::ShowBusy(bool busy) {
    // The application's cursor: the window at work is disabled, and Qt shows the arrow over a
    // disabled window whatever its own cursor.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

FormWindow& QtFrontend::WindowOf(forms::Form& form) {
    auto it = windows_.find(&form);
    if (it == windows_.end())
        it = windows_.emplace(&form, std::make_unique<FormWindow>(*this, form)).first;
    return *it->second;
}

FormWindow* QtFrontend::FindWindow(const forms::Form& form) const {
    const auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

void QtFrontend::ActivateActiveForm() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    if (forms::Form* f = app_.ActiveForm())
        if (FormWindow* w = FindWindow(*f); w && w->isVisible()) w->activateWindow();
}

void QtFrontend::FormLoaded(forms::Form& form) {
    WindowOf(form);
}

void QtFrontend::FormDestroying(forms::Form& form) {
    const auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    std::unique_ptr<FormWindow> w = std::move(it->second);
    windows_.erase(it);
    w->Detach();
    // The window may be inside one of its own signals: Qt deletes it when that has returned.
    w.release()->deleteLater();
}

void QtFrontend::TimersChanged() {
    ArmTimer();
}

void QtFrontend::ArmTimer() {
    const auto due = app_.NextTimerDue();
    if (!due) {
        timer_->stop();
        return;
    }
    const auto wait = std::max<std::int64_t>(0, *due - app_.GetClock().Millis());
    timer_->start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

void QtFrontend::IdleWorkAdded() {
    if (!idle_->isActive()) idle_->start(0);
}

void QtFrontend::DoEvents() {
    SyncAll();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A window that a menu closed over just now (a menu entry's work follows) is drawn at once,
    // not left with the menu drawn open over it until the work is done.
    for (auto& [form, window] : windows_) window->DrawUnderClosedMenu();
    // A window shown just now is drawn once the window system has put it up, a moment later:
    // that moment is waited for (up to kFirstDrawMs), so that work that holds the program next
    // (a server that does not answer) does not leave the window empty.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    constexpr int kFirstDrawMs = 500;
    const auto undrawn = [this] {
        return std::any_of(windows_.begin(), windows_.end(), [](const auto& w) {
            return w.second->isVisible() && !w.second->Drawn();
        });
    };
    QElapsedTimer waited;
    waited.start();
    while (undrawn() && waited.elapsed() < kFirstDrawMs) {
        QThread::msleep(10);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void QtFrontend::DropPendingInput() {
    // The busy window is still disabled: the input that waited for the program reaches it now
    // and is dropped there.
    SyncAll();
    QApplication::processEvents();
}

void QtFrontend::QuitRequested() {
    SyncAll();
    QApplication::quit();
}

}  // namespace kavorin::qt
