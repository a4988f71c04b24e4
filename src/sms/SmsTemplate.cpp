/*
 * Reads a template's stored text by its name from `tblsmssablon` in the main database and writes
 * it into a target box.
 */
#include "sms/SmsTemplate.h"

#include <string>

#include "common/EntryKeys.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"

namespace kavorin::sms {

void TemplateChosen(forms::Form& form, const forms::DropDownList& combo, forms::TextBox& target) {
    // A blank name, a name with no row and a failed read all leave the target empty; only the
    // first matching row is used.
    target.SetText("");
    const std::string name = common::Trimmed(combo.Text());
    if (!name.empty()) {
        try {
            db::Recordset rs = program::OpenMainDb(form.app())
                                   .OpenRecordset("SELECT * FROM tblsmssablon WHERE sblad = '" +
                                                  db::SqlText(name) + "';");
            if (!rs.Eof()) target.SetText(rs.Text("sblbilgi"));
        } catch (const db::DbError& e) {
            form.MsgBox(forms::FailureText(e), forms::vbExclamation);
        }
    }
    // Tab is pressed in every case, after an error too.
    common::PressKey(form.app(), common::kVkTab);
}

}  // namespace kavorin::sms
