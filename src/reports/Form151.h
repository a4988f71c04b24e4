#pragma once
// The general service report: the service records whose arrival, repair-end or delivery date
// lies in a range and that pass up to eight filters, with a summary grid of counts and totals
// beside them and, on demand, the parts used on them with their cost at today's purchase prices.
// A double click opens a record on the record screen; three buttons export the three grids.

#include <array>
#include <string>

#include "reports/ReportScreen.h"

namespace kavorin::reports {

class Form151 : public ReportScreen {
  public:
    explicit Form151(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;

    // The query of the filters as they stand.
    std::string ReportQuery() const;
    // Its condition alone: the records the report lists, for the summary and the parts view.
    std::string ReportCondition() const;
    // The summary of the records that `condition` lists, in one statement.
    static std::string SummaryQuery(const std::string& condition);
    // The parts used on the records that `condition` lists, in one statement.
    static std::string UsedPartsQuery(const std::string& condition);

    void FilterChanged();
    void DT1_Change();
    void DT2_Change();
    void Timer1_Timer();    // the reset step
    void Timer2_Timer();    // the summary step
    void Command3_Click();  // "RAPORU GÖSTER"
    void Command4_Click();  // "KULLANILAN PARÇALAR": the parts view
    void Command5_Click();  // "CİHAZ BİLGİLERİ": back to the record list
    void Grid1_DblClick();
    void Grid3_DblClick();

    forms::Frame Frame1{*this, "Frame1"};  // the band at the top
    forms::Label Label55{*this, "Label55"};
    forms::Frame Frame2{*this, "Frame2"};  // the filter panel
    forms::Label Label11{*this, "Label11"};
    forms::DropDownList Combo10{*this, "Combo10"};
    forms::Label Label8{*this, "Label8"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command21{*this, "Command21"};
    forms::CommandButton Command23{*this, "Command23"};
    forms::CommandButton Command22{*this, "Command22"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Label Label3{*this, "Label3"};
    forms::DropDownList Combo2{*this, "Combo2"};
    forms::Label Label2{*this, "Label2"};
    forms::DropDownList Combo4{*this, "Combo4"};
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo3{*this, "Combo3"};
    forms::Label Label6{*this, "Label6"};
    forms::DropDownList Combo7{*this, "Combo7"};
    forms::Label Label5{*this, "Label5"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::Label Label10{*this, "Label10"};
    forms::DropDownList Combo9{*this, "Combo9"};
    forms::Label Label12{*this, "Label12"};
    forms::DropDownList Combo6{*this, "Combo6"};
    forms::Label Label7{*this, "Label7"};
    forms::DropDownList Combo5{*this, "Combo5"};
    forms::CommandButton Command4{*this, "Command4"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::FlexGrid Grid2{*this, "Grid2"};
    forms::FlexGrid Grid3{*this, "Grid3"};
    forms::TextBox frmkont{*this, "frmkont"};  // busy mark: today's date while the query runs
    forms::MaskedBox M1{*this, "M1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    forms::Timer Timer2{*this, "Timer2", 250, false};
    db::DataControl Data5;

  private:
    void WriteRecordHeaders();
    void LayOutSummary();
    void ResetParts();
    void WritePartsHeaders();
    void BuildPartsList();
    void OpenRecord(const std::string& number);

    // The summary's row of the parts' cost, which the parts view fills.
    static constexpr int kPartsCostRow = 19;
    // The condition of the listed records, as the last query ran it; empty while none is listed.
    std::string listed_;
};

}  // namespace kavorin::reports
