/*
 * Carries a screen's load and save through fixed steps. LoadRow sets the LoadedRow state and
 * MayWrite checks that state before anything is written. RunSave runs write and then refresh,
 * turning any DbError into one message and a SaveEnd. When the application holds a SaveWatch, it
 * is told of each step together with the caller's source location.
 */
#include "platform/forms/SaveEnd.h"

#include "platform/forms/App.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListCount.h"

namespace kavorin::forms {

namespace {

SaveWatch* WatchOf(const Form& form) {
    // Every caller checks the result for null, so without that service nothing is reported.
    return form.app().FindService<SaveWatch>();
}

}  // namespace

std::string FailureText(const db::DbError& failure) {
    return ErrorText(failure.Number(), failure.Description());
}

std::string FailureText(const db::DbError& failure, ListQuery when) {
    return when == ListQuery::AfterSave
               ? SavedButNotListedText(failure.Number(), failure.Description())
               : FailureText(failure);
}

bool LoadRow(Form& form, LoadedRow& row, const std::function<bool()>& read,
             std::source_location where) {
    if (SaveWatch* watch = WatchOf(form)) watch->RowLoading(where);
    // The state is reset first, so a row read by an earlier load does not stay Read when this read
    // returns false.
    row.SetNotRead();
    try {
        if (read()) row.SetRead();
    } catch (const db::DbError& e) {
        // The failure is kept so that MayWrite can show it if a save is still attempted.
        row.SetReadFailed(e);
        if (SaveWatch* watch = WatchOf(form)) watch->RowLoaded(where, false);
        form.MsgBox(FailureText(e), vbExclamation);
        form.Unload();
        return false;
    }
    if (SaveWatch* watch = WatchOf(form)) watch->RowLoaded(where, row.IsRead());
    return row.IsRead();
}

bool MayWrite(Form& form, const LoadedRow& row, std::source_location where) {
    if (SaveWatch* watch = WatchOf(form)) watch->WriteAsked(where, row.IsRead());
    if (row.IsRead()) return true;
    std::string text(kRowNotReadText);
    // A ReadFailed row adds its failure text on a new line; a row that was never read shows only
    // the fixed words.
    if (row.Failure()) text += "\n" + FailureText(*row.Failure());
    form.MsgBox(text, vbExclamation);
    return false;
}

SaveEnd RunSave(Form& form, const std::function<bool()>& write,
                const std::function<void()>& refresh, std::string_view title,
                std::source_location where) {
    // The watch hears where the save ended, however it ends.
    struct Watched {
        SaveWatch* watch;
        const std::source_location& where;
        Watched(SaveWatch* w, const std::source_location& at) : watch(w), where(at) {
            if (watch) watch->SaveBegins(where);
        }
        ~Watched() {
            if (watch) watch->SaveEnded(where);
        }
        Watched(const Watched&) = delete;
        Watched& operator=(const Watched&) = delete;
    } watched(WatchOf(form), where);
    try {
        // Refused gets no message here, because the screen has already said why.
        if (!write()) return SaveEnd::Refused;
    } catch (const db::DbError& e) {
        form.MsgBox(FailureText(e), vbExclamation, title);
        return e.Number() == static_cast<int>(db::DbErrorCode::OutcomeUnknown) ? SaveEnd::NotKnown
                                                                               : SaveEnd::NotSaved;
    }
    // With no refresh given, a commit alone counts as Saved.
    if (!refresh) return SaveEnd::Saved;
    try {
        refresh();
    } catch (const db::DbError& e) {
        form.MsgBox(FailureText(e, ListQuery::AfterSave), vbExclamation, title);
        return SaveEnd::SavedNotListed;
    }
    return SaveEnd::Saved;
}

void RefreshGrid(FlexGrid& grid, db::DataControl& data) {
    // The failure is thrown on so that RunSave's refresh catch reports it as SavedNotListed.
    if (auto failure = TryGridQuery(grid, data)) throw *failure;
}

bool AskToCloseUnsaved(Form& form, std::string_view question, std::string_view title) {
    return form.MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}

}  // namespace kavorin::forms
