#pragma once
// How a screen loads the row it will save, and how a save ends and is told.
//
// A screen that loads a row, lets the user change it and writes it back holds a LoadedRow and
// reads the row through LoadRow: a read that failed is told and closes the screen, and the save
// path asks MayWrite before it writes, so that a screen whose row was not read never writes it.
// A save runs through RunSave, which tells the user exactly once how it ended.

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"

namespace kavorin::forms {

class FlexGrid;
class Form;

// The text that tells a failure of the data layer: "Hata No" and the layer's Turkish
// description (for a save whose COMMIT went unanswered, that its outcome is not known).
std::string FailureText(const db::DbError& failure);
// The same for a read: after a save (what a save reads again, a moment later too), told as a
// save that was done and a list that was not read again.
std::string FailureText(const db::DbError& failure, ListQuery when);

// The row a screen will write, as its load left it.
class LoadedRow {
  public:
    enum class State { NotRead, Read, ReadFailed };

    State state() const { return state_; }
    bool IsRead() const { return state_ == State::Read; }
    // The failure of the last read, when it failed.
    const std::optional<db::DbError>& Failure() const { return failure_; }

    void SetRead() {
        state_ = State::Read;
        failure_.reset();
    }
    void SetReadFailed(db::DbError failure) {
        state_ = State::ReadFailed;
        failure_ = std::move(failure);
    }
    void SetNotRead() {
        state_ = State::NotRead;
        failure_.reset();
    }

  private:
    State state_ = State::NotRead;
    std::optional<db::DbError> failure_;
};

// What sees the loads and saves of the screens: set by a test as a service of the application
// (App::SetService), never by the program. Each is known by where the screen's code runs it (the
// caller's line), so that a sweep can tell which of them it reached.
class SaveWatch {
  public:
    virtual ~SaveWatch() = default;
    virtual void RowLoading(const std::source_location& where) = 0;
    // The load at `where` ended, and whether its row was read.
    virtual void RowLoaded(const std::source_location& where, bool read) = 0;
    // MayWrite asked, and whether the row was read.
    virtual void WriteAsked(const std::source_location& where, bool read) = 0;
    virtual void SaveBegins(const std::source_location& where) = 0;
    virtual void SaveEnded(const std::source_location& where) = 0;
};

// Reads the screen's row: `read` fills the screen from it and returns false when the row is
// not stored (the screen tells that in its own words). A failure of the data layer is told and
// closes the screen, which then holds nothing it could write over the stored row; the user opens
// it again once the data can be read. Returns true when the row was read.
bool LoadRow(Form& form, LoadedRow& row, const std::function<bool()>& read,
             std::source_location where = std::source_location::current());

// The words of a save refused because the screen's row was never read.
inline constexpr std::string_view kRowNotReadText =
    "Kayıt okunamadığı için değişiklikler kaydedilemez. Ekranı kapatıp kaydı yeniden açın.";

// The save path's gate: true when the screen's row was read; otherwise tells why nothing is
// written and returns false.
bool MayWrite(Form& form, const LoadedRow& row,
              std::source_location where = std::source_location::current());

// How a save ended.
enum class SaveEnd {
    Saved,           // written, and the screen's list read again
    Refused,         // the screen's own check refused it and said why: nothing was written
    NotSaved,        // the data layer failed before the COMMIT: nothing was written
    NotKnown,        // the COMMIT went unanswered: it may or may not be written
    SavedNotListed,  // written; what the screen reads again after it could not be read
};

// True when the save reached the data (a list that was not read again included).
inline bool Written(SaveEnd end) {
    return end == SaveEnd::Saved || end == SaveEnd::SavedNotListed;
}

// Runs a save and tells the user exactly once how it ended. `write` writes (one transaction)
// and returns true when it committed, false when the screen refused it and said why. A DbError
// from it is told as not saved, or as not known when the COMMIT went unanswered; the screen
// keeps what was typed. Only after a commit does `refresh` run (the screen's list, its totals,
// what the save hands over): a DbError from it is told as "Kayıt yapıldı; ancak liste
// yenilenemedi." `title` is the message's title (empty: the program's).
SaveEnd RunSave(Form& form, const std::function<bool()>& write,
                const std::function<void()>& refresh = {}, std::string_view title = {},
                std::source_location where = std::source_location::current());

// The refresh step of a list grid bound to a data control: reads it again and, when that
// fails, marks the grid's list as failed and throws the failure on for RunSave to tell.
void RefreshGrid(FlexGrid& grid, db::DataControl& data);

// Asks whether the screen is to be closed without saving what was changed (Yes and No, the
// question icon); No is the default button, so that Enter throws nothing away. True when Yes.
bool AskToCloseUnsaved(Form& form, std::string_view question, std::string_view title = {});

}  // namespace kavorin::forms
