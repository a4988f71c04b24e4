// The record screen's side of lending a spare device: the lend and information dialogs hand
// their result back through Text13 and txtyedek and start Timer7; this step writes the device's
// row and the record's yedekver flag at once, without waiting for the record's save.

#include "common/Utf8.h"
#include "intake/ServiceRecord.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/SaveEnd.h"
#include "record/Form7.h"
#include "record_ledgers/SpareDevices.h"

namespace kavorin::record {

void Form7::ApplySpareDeviceHandover() {
    Timer7.SetEnabled(false);
    const bool lend = Text13.Text() == "K";
    if (!lend && Text13.Text() != "S") return;
    if (!RecordNumber().IsSet()) return;
    const std::string recordNo = RecordNumber().Text();

    auto showNoneLent = [this] {
        for (forms::TextBox* t : {&Text14, &Text15, &Text16, &txtyedek}) t->SetText("");
        Check2.SetValue(forms::vbUnchecked);
        Check2.SetEnabled(true);
        Command16.SetEnabled(false);
    };
    // The screen shows the device lent or returned only once that is stored.
    bool taken = false;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            db::Transaction tx(mainDb);
            if (lend) {
                const auto outcome = record_ledgers::LendSpareDevice(
                    mainDb, record_ledgers::KeyOf(txtyedek.Text()), recordNo);
                // Lent to another record since the list was shown: nothing is lent.
                if (outcome == record_ledgers::LendOutcome::Taken) return !(taken = true);
            } else {
                record_ledgers::ReturnSpareDevice(mainDb, recordNo);
            }
            intake::WriteSpareLent(mainDb, RecordNumber(), lend);
            tx.Commit();
            if (lend) {
                Check2.SetValue(forms::vbChecked);
                Check2.SetEnabled(false);
                Command16.SetEnabled(true);
            } else {
                showNoneLent();
            }
            return true;
        },
        {}, "KAYDETME HATASI");
    if (taken) MsgBox(record_ledgers::kSpareTakenMessage, forms::vbExclamation);
    if (lend && (taken || end == forms::SaveEnd::NotSaved)) showNoneLent();
}

}  // namespace kavorin::record
