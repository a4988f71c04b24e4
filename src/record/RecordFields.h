#pragma once
// The record screen's plain fields: each control with the field of the service record row it
// shows as it stands, read by the loader and written back by the save from one table.

namespace kavorin::intake {
struct ServiceRecordRow;
}

namespace kavorin::record {

class Form7;

// Fills the plain fields from the record row, in the table's order (the order matters where a
// box's Click clears its neighbours).
void LoadPlainFields(Form7& form, const intake::ServiceRecordRow& row);

// Puts the plain fields into the row to be saved: texts trimmed, check boxes as yes/no.
void SavePlainFields(const Form7& form, intake::ServiceRecordRow& row);

}  // namespace kavorin::record
