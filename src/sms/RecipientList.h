#pragma once
// What the two recipient lists of the bulk SMS share: the filter lists of status, device type,
// repair result, warranty and brand, the run of the list query into the grid of recipients, the
// hand-over of the list to the bulk sender, the double click that opens a record, and the reset
// that empties the list whenever a filter changes.

#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/ResultModel.h"
#include "platform/forms/Forms.h"

namespace kavorin::sms {

// Columns 1 to 9 of a recipient row.
namespace RecipientColumn {
inline constexpr int RecordNo = 1;
inline constexpr int Arrival = 2;
inline constexpr int Customer = 3;
inline constexpr int Gsm = 4;
inline constexpr int Brand = 5;
inline constexpr int Model = 6;
inline constexpr int Serial = 7;
inline constexpr int Status = 8;
inline constexpr int Total = 9;
}  // namespace RecipientColumn

class RecipientList : public forms::Form {
  public:
    RecipientList(forms::App& app, std::string name, std::string callerCode,
                  std::string_view title);

    void MouseWheel(int keys, int rotation, int x, int y) override;

    // The list query of the filters as they stand.
    virtual std::string ListQuery() const = 0;
    // The bulk sender has sent to the list (Form147 empties it).
    virtual void BulkRunDone() {}
    // The caller code the list gives the bulk sender and the record screen.
    const std::string& CallerCode() const { return callerCode_; }

    void FilterChanged();   // a filter list clicked: the reset follows
    void Timer1_Timer();    // the reset
    void Command3_Click();  // "RAPORU GÖSTER"
    void Command1_Click();  // "TOPLU SMS GÖNDER"
    void Grid1_DblClick();  // the record of the row

    forms::Frame Frame1{*this, "Frame1"};  // the title band
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    forms::Frame Frame2{*this, "Frame2"};  // the filters
    forms::Label Label5{*this, "Label5"};
    forms::DropDownList Combo5{*this, "Combo5"};  // status
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
    forms::Label Label9{*this, "Label9"};
    forms::DropDownList Combo9{*this, "Combo9"};  // repair result
    forms::Label Label7{*this, "Label7"};
    forms::DropDownList Combo7{*this, "Combo7"};  // warranty
    forms::Label Label3{*this, "Label3"};
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};

  protected:
    // Opens the main database, takes the main screen's title and sets up the grid; the lists
    // get "HEPSİ" first where they have it (the warranty entries too) and the pick-lists.
    void LoadCommon();
    void CloseCommon();
    // The filter conditions the two lists share, in their order: warranty, then brand, device
    // type and repair result.
    std::string WarrantyCondition() const;
    std::string PickConditions() const;
    // Which rows of the list query (its ten fields) a run lists, asked of each row in the query's
    // order as the list reads it (the first screenful at once, the rest while the program
    // waits); what it keeps belongs to this run alone. Nothing: the run lists nothing. Throws
    // db::DbError when what it needs cannot be read (Form147 reads the counts of the log).
    virtual std::optional<db::RowFilter> RunFilter() = 0;
    // Lays out the shared controls with the filter band of one or two rows; the shared lists
    // stand in row 1 from the column given (a filter column is kFilterStep wide).
    void LayOutShared(int filterRows, int firstColumn);
    static constexpr int kFilterStep = 2250;
    static constexpr int kFilterWidth = 2190;
    // The place of filter column `col` in row `row` (from 0), for the lists of each screen.
    static int FilterLeft(int col) { return 120 + col * kFilterStep; }
    static int FilterTop(int row) { return 120 + row * 720; }
    // The face of a filter list.
    static void SetFilterFont(forms::ComboBox& list) { list.SetFont({"Tahoma", 8.25, false}); }

    db::Database mainDb;
    std::string callerCode_;
};

}  // namespace kavorin::sms
