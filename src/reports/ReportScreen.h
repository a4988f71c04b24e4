#pragma once
// What the report screens share: the main screen's caption, their own connection on the main
// database, the wheel over their grids, the pick-lists copied behind "HEPSİ", the export of a
// grid, the money texts of the hidden money field, and the main screen shown again when they
// close.

#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::program {
class PickList;
}

namespace kavorin::reports {

// The first entry of every filter list: no condition.
inline constexpr std::string_view kAll = "HEPSİ";
// The display format of the hidden money field of a report.
inline constexpr std::string_view kMoneyFormat = "#,##0.00";

class ReportScreen : public forms::Form {
  public:
    ReportScreen(forms::App& app, std::string name);

    // The grid under the pointer scrolls.
    void MouseWheel(int keys, int rotation, int x, int y) override;

  protected:
    // Takes the main screen's caption and opens the screen's connection on the main database
    // path. A database that cannot be opened is reported; the screen stays usable and lists
    // nothing.
    void OpenReport();
    // Lets go of the data control and the connection and shows the main screen again.
    void CloseReport(forms::FlexGrid& grid, db::DataControl& data);

    // Runs a query into the grid bound to the data control (with redrawing off). A query that
    // fails leaves the header row only and is reported. False on a failure.
    bool RunBoundQuery(forms::FlexGrid& grid, db::DataControl& data, std::string query);
    // Binds the grid to the data control of the screen's connection.
    void BindGrid(forms::FlexGrid& grid, db::DataControl& data);

    // The export buttons: with the hourglass, the grid from its header row and column 1 goes to
    // Excel with option 10, else to a CSV file.
    void ExportGrid(const forms::FlexGrid& grid);

    // "HEPSİ", then every entry of the pick-list in its order.
    static void FillWithAll(forms::ComboBox& list, const program::PickList& entries);
    // The condition of a list decided by its text: nothing for "HEPSİ" (or no choice), else the
    // head, the entry quoted for SQL, and "'".
    static std::string TextCondition(std::string_view head, const forms::ComboBox& list);

    // An amount as the hidden money field shows it ("#,##0.00": 1.234,50).
    static std::string MoneyText(forms::MaskedBox& field, std::string_view raw);
    static std::string MoneyText(forms::MaskedBox& field, double value);
    // The amount the money field shows, read back as a number: rounded to two decimals; 0 when
    // the text is no number.
    static double MoneyValue(forms::MaskedBox& field, std::string_view raw);

    db::Database mainDb;
};

}  // namespace kavorin::reports
