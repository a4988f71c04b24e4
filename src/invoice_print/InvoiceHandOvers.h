#pragma once
// What the invoice screen's dialogs take from it and hand back.
//
// The line dialog and the part picker post invoice lines into the invoice screen's line mailbox
// (LineMailbox): a command word with the row it concerns and the texts of the line. The screen
// queues every post and takes them in order at the next tick of its mailbox timer, so a second
// post before that tick is never lost. The record finder writes the picked record number into
// the screen's record box, whose change loads the record. Each dialog enables the invoice
// screen again when it closes.

#include <string>
#include <string_view>

#include "platform/forms/Forms.h"
#include "program/HandOver.h"

namespace kavorin::invoice_print {

// Command words of the mailbox.
inline constexpr std::string_view kAddPart = "FPRC_EKLE";    // a stock part appended
inline constexpr std::string_view kAddLine = "FSTR_EKLE";    // a typed line appended
inline constexpr std::string_view kEditLine = "FSTR_DZNL";   // row `row` replaced
inline constexpr std::string_view kDeleteLine = "FSTR_SIL";  // row `row` removed

// One post: the texts go into columns 1 to 4 (code, description, quantity, price as entered).
struct LinePost {
    std::string command;
    std::string row;  // the row concerned, as text ("" for a new line; 1 is the first line)
    std::string code;
    std::string description;
    std::string quantity;
    std::string price;
};

class LineMailbox {
  public:
    // Queues the post and starts the mailbox timer.
    virtual void PostLine(const LinePost& post) = 0;

  protected:
    ~LineMailbox() = default;
};

// The line dialog: the row it edits ("" for a new line) and, for an edit, the line's texts.
struct LineDialogHandOver {
    program::ScreenRef<LineMailbox> invoice;
    std::string row;
    std::string code;
    std::string description;
    std::string quantity;
    std::string price;
};

// The stock part picker: it posts one line per part picked and stays open.
struct PartPickerHandOver {
    program::ScreenRef<LineMailbox> invoice;
};

// The record finder: the caller code ("2", the invoice screen) and the box that takes the
// record number.
struct RecordFinderHandOver {
    program::ScreenRef<> opener;
    std::string callerCode;
    program::FieldRef<forms::TextBox> recordNo;
};

}  // namespace kavorin::invoice_print
