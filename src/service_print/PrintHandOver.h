#pragma once
// How a screen opens the print dialog: it hands over itself, seen as the record the dialog copies
// and the screen it gives input back to, and its caller code ("1" the intake screen, "7" the
// record screen).
//
//   if (program::OpenScreen(app(), "frmformyaz", service_print::PrintHandOver{{*this}, "7"},
//                           program::Over(*this, 2300, 8000)))
//       SetEnabled(false);

#include <string>

#include "program/HandOver.h"
#include "service_print/RecordCopy.h"

namespace kavorin::service_print {

class PrintDialogOpener {
  public:
    // The record as the screen shows it at this moment, saved or not.
    virtual OpenerRecord RecordForPrint() const = 0;
    // The print dialog has closed: the screen takes input again (the intake screen then clears
    // itself for the next device).
    virtual void PrintDialogClosed() = 0;

  protected:
    ~PrintDialogOpener() = default;
};

// The record fields that the intake screen and the record screen show in controls of the same
// names; each screen adds its record number, mobile number, fee amount and what only it has.
template <class Screen>
OpenerRecord SharedRecordFields(const Screen& s) {
    OpenerRecord r;
    r.arrivalDate = s.Text21.Text();
    r.customer = s.Text2.Text();
    r.address = s.Text6.Text();
    r.homePhone = s.Text32.Text();
    r.dealer = s.Combo1.Text();
    r.brand = s.Combo3.Text();
    r.model = s.Combo2.Text();
    r.serialNo = s.Text1.Text();
    r.deviceType = s.Combo4.Text();
    r.trackingNo = s.Text23.Text();
    r.invoiceDate = s.Text24.Text();
    r.accessories = s.Text20.Text();
    r.damage = s.Text25.Text();
    r.complaint = s.Text8.Text();
    r.warranty = {WarrantyBox{s.C30.Checked(), s.C30.Caption()},
                  WarrantyBox{s.C31.Checked(), s.C31.Caption()},
                  WarrantyBox{s.C32.Checked(), s.C32.Caption()}};
    return r;
}

struct PrintHandOver {
    program::ScreenRef<PrintDialogOpener> opener;
    std::string callerCode;
};

}  // namespace kavorin::service_print
