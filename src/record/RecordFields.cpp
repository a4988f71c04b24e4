// The table of the record screen's plain fields.

#include "record/RecordFields.h"

#include <string_view>
#include <type_traits>
#include <variant>

#include "common/Utf8.h"
#include "platform/db/Recordset.h"
#include "record/Form7.h"

namespace kavorin::record {

namespace {

// A text or combo box shows a text column (stored trimmed); a check box a yes/no column.
using FieldControl =
    std::variant<forms::TextBox Form7::*, forms::ComboBox Form7::*, forms::CheckBox Form7::*>;

struct RecordField {
    FieldControl control;
    std::string_view column;
};

// In the order the loader fills them. Dates, times, the on-site service, the warranty code, the
// approval kind, the fees and the spare-device tick are handled by the loader and the save.
constexpr RecordField kPlainFields[] = {
    {&Form7::Combo1, "Gelyer"},
    {&Form7::Text26, "yedekalan1"},
    {&Form7::Text22, "kargoirsaliye"},
    {&Form7::Text17, "caseno"},
    {&Form7::C3, "gsnormalservis"},
    {&Form7::Check4, "gskargo"},
    {&Form7::Text2, "adsoy"},
    {&Form7::Text32, "Evtel"},
    {&Form7::Text34, "Ceptel"},
    {&Form7::Text37, "istel"},
    {&Form7::Text6, "Adres"},
    {&Form7::Text39, "email"},
    {&Form7::Text11, "mustcno"},
    {&Form7::Check3, "krt"},
    {&Form7::Text1, "SeriNo"},
    {&Form7::Combo3, "Marka"},
    {&Form7::Combo2, "Model"},
    {&Form7::Combo4, "kategori"},
    {&Form7::Text23, "takipno"},
    {&Form7::Combo5, "teslimsekli"},
    {&Form7::Combo6, "satan"},
    {&Form7::Text47, "yedekalan2"},
    {&Form7::Text8, "Sikayet"},
    {&Form7::C13, "durumyeni"},  // C13 before C14: ticking one clears the other
    {&Form7::C14, "durumeski"},
    {&Form7::C15, "durumkur"},
    {&Form7::Text25, "fhasar"},
    {&Form7::Text20, "gaksesuar"},
    {&Form7::Text10, "Yapislem"},
    {&Form7::Combo8, "Durumu"},
    {&Form7::Combo9, "Teknisyen"},
    {&Form7::Combo10, "Gonyer"},
    {&Form7::Combo11, "onarbilgi"},
};

}  // namespace

void LoadPlainFields(Form7& form, const db::Recordset& row) {
    for (const RecordField& f : kPlainFields) {
        std::visit(
            [&](auto member) {
                auto& control = form.*member;
                if constexpr (std::is_same_v<decltype(member), forms::CheckBox Form7::*>)
                    control.SetValue(row.Bool(f.column) ? forms::vbChecked : forms::vbUnchecked);
                else
                    control.SetText(row.Text(f.column));
            },
            f.control);
    }
}

void SavePlainFields(const Form7& form, db::Recordset& row) {
    for (const RecordField& f : kPlainFields) {
        std::visit(
            [&](auto member) {
                const auto& control = form.*member;
                if constexpr (std::is_same_v<decltype(member), forms::CheckBox Form7::*>)
                    row.Set(f.column, control.Checked());
                else
                    row.Set(f.column, common::Trimmed(control.Text()));
            },
            f.control);
    }
}

}  // namespace kavorin::record
