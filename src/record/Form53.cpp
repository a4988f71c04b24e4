#include "record/Form53.h"

#include <array>
#include <memory>
#include <string_view>

#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/ControlOf.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Dialogs.h"
#include "shell/MainDatabase.h"

namespace kavorin::record {

namespace {

constexpr forms::Color kWindowColor = 0x00E3DFE0;

// The grid columns: title and width; column 0 (gelsay) is hidden.
struct Column {
    const char* title;
    int width;
};
constexpr std::array<Column, 6> kColumns{{
    {"", 0},
    {"KAYIT NO", 1500},
    {"GELİŞ TARİHİ", 1800},
    {"SERİ NO", 2200},
    {"MARKA", 2200},
    {"MODEL", 2200},
}};

}  // namespace

Form53::Form53(forms::App& app) : forms::Form(app, "Form53") {
    SetCaption("Önceki Gelişleri");
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetBackColor(kWindowColor);
    SetClientSize(10140, 3975);

    Grid1.Move(60, 60, 10035, 3855);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

std::string Form53::VisitsQuery(std::string_view serialNo, std::string_view model) {
    return "SELECT gelsay,Kayitno,Geltar,SeriNo,Marka,Model FROM Kayit WHERE SeriNo='" +
           db::SqlText(serialNo) + "' AND Model='" + db::SqlText(model) + "' ORDER BY Geltar;";
}

void Form53::Form_Load() {
    const auto* text1 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text1");
    const auto* combo2 = forms::ControlOf<forms::ComboBox>(app(), "Form7", "Combo2");
    const std::string serialNo(common::TrimBlanks(text1 ? text1->Text() : std::string()));
    const std::string model(common::TrimBlanks(combo2 ? combo2->Text() : std::string()));

    Grid1.BindTo(std::make_shared<forms::DataGridSource>(Data1));
    try {
        Data1.SetDatabase(shell::OpenMainDb(app()));
        Data1.SetRecordSource(VisitsQuery(serialNo, model));
        Data1.Refresh();
    } catch (const db::DbError& e) {
        // The list stays empty; the window still opens so that it can be closed.
        MsgBox(forms::ErrorText(e.Number(), e.Description()), forms::vbExclamation);
    }
    Grid1.Refresh();

    if (Grid1.Cols() < static_cast<int>(kColumns.size())) Grid1.SetCols(kColumns.size());
    for (int col = 0; col < static_cast<int>(kColumns.size()); ++col) {
        const Column& c = kColumns[static_cast<std::size_t>(col)];
        Grid1.SetColWidth(col, c.width);
        Grid1.SetTextMatrix(0, col, c.title);
        if (col >= 1) {
            Grid1.SetColAlignment(col, forms::flexAlignCenterCenter);
            Grid1.SetFixedAlignment(col, forms::flexAlignCenterCenter);
        }
    }
}

void Form53::Grid1_DblClick() {
    if (Data1.Result().RowCount() == 0) return;
    const int row = Grid1.Row();
    if (row < Grid1.FixedRows() || row >= Grid1.Rows()) return;
    if (auto* text12 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text12"))
        text12->SetText(Grid1.TextMatrix(row, 1));
    if (auto* timer1 = forms::ControlOf<forms::Timer>(app(), "Form7", "Timer1"))
        timer1->SetEnabled(true);
    Unload();
}

bool Form53::Form_Unload() {
    if (forms::Form* screen = app().FindForm("Form7")) screen->SetEnabled(true);
    return false;
}

}  // namespace kavorin::record
