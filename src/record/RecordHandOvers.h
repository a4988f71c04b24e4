#pragma once
// What the record screen's own dialogs take from it, and what they give back.

#include <string>

#include "platform/forms/Forms.h"
#include "program/HandOver.h"
#include "program/RecordNumber.h"

namespace kavorin::record {

// The earlier visits (Form53): the visits of the serial number and model; a double click opens
// that visit on the record screen.
class VisitOpener {
  public:
    virtual void OpenVisit(program::RecordNumber visit) = 0;

  protected:
    ~VisitOpener() = default;
};

struct VisitsHandOver {
    program::ScreenRef<VisitOpener> opener;  // enabled again when the dialog closes
    std::string serialNo;
    std::string model;
};

// The approval-kind dialog (Form78): the record's approval kind ("1" to "6"), shown when the
// dialog opens and written back when it closes with a kind chosen.
struct ApprovalHandOver {
    program::ScreenRef<> opener;  // enabled again when the dialog closes
    program::FieldRef<forms::TextBox> kind;
};

// The outside-service dialog (Form79): the centre, the dates sent and back and the centre's fee,
// copied in when it opens and written back when it closes.
struct OutsideServiceHandOver {
    program::ScreenRef<> opener;  // enabled again when the dialog closes
    program::FieldRef<forms::ComboBox> centre;
    program::FieldRef<forms::TextBox> sent;
    program::FieldRef<forms::TextBox> back;
    program::FieldRef<forms::MaskedBox> fee;
};

// The information pop-up (Form74): the approval kind and the outside-service details, shown
// read-only.
struct RecordInfoHandOver {
    program::ScreenRef<> opener;  // enabled again when the pop-up closes
    std::string approvalKind;
    std::string centre;
    std::string sent;
    std::string back;
    std::string fee;
};

}  // namespace kavorin::record
