#pragma once
// The monthly and yearly statistics: the devices that came in, the devices delivered or the
// average repair time, month by month over a chosen year and year by year over the five years up
// to it, narrowed by five filters, drawn in two charts and written to a workbook.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/excel/Workbook.h"
#include "reports/ReportScreen.h"

namespace kavorin::reports {

// One of the three statistics: its queries and titles.
struct Statistic {
    std::string_view head;   // the select list and table, followed by the period's condition
    std::string_view field;  // the date field a month or a year is read from
    std::string_view monthTitle;
    std::string_view yearTitle;
    // The average repair time: each query gives the count and, beside it, the total days of
    // the same records, so a month or year is read once.
    bool average = false;
};

class Form62 : public ReportScreen {
  public:
    // A row of a chart table: its label and its value as text (a count, or an average in the
    // format "#,##0.00").
    struct StatRow {
        std::string label;
        std::string value;
        bool average = false;  // the value is an average in days
    };

    explicit Form62(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;

    // The clearing step without hiding the monthly chart: both charts with every value 0 and
    // both titles empty. A run titles each chart with the title of its figures.
    void bosgrafik();
    void Timer9_Timer();     // the clearing step
    void FilterPicked();     // a pick in a list
    void Command1_Click();   // builds the condition and starts the chosen statistic
    void Command20_Click();  // the workbook, written into the reports folder and opened
    // A run of a statistic, started by its timer.
    void RunStatistic(const Statistic& statistic, forms::Timer& timer);

    // The query of one month (1 to 12) or, with month 0, of one year: the period as the range of
    // its days in the date field, which the field's index reads on either engine.
    static std::string StatQuery(const Statistic& statistic, int year, int month,
                                 std::string_view condition);

    static const Statistic kIncoming;
    static const Statistic kDelivered;
    static const Statistic kRepairTime;
    static const std::array<std::string_view, 12> MonthNames;

    std::array<StatRow, 12> MonthlyData;
    std::array<StatRow, 5> YearlyData;
    std::string StatCondition;

    forms::Chart Chart2{*this, "Chart2"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label Label2{*this, "Label2"};
    forms::DropDownList Combo2{*this, "Combo2"};
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo3{*this, "Combo3"};
    forms::Label Label3{*this, "Label3"};
    forms::DropDownList Combo4{*this, "Combo4"};
    forms::Label Label7{*this, "Label7"};
    forms::DropDownList Combo6{*this, "Combo6"};
    forms::Label Label1{*this, "Label1"};
    forms::DropDownList Combo7{*this, "Combo7"};
    forms::OptionButton Op1{*this, "Op1"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::OptionButton Op5{*this, "Op5"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command1{*this, "Command1"};
    // The year list, over the left end of Command1 (made after it, so it stands in front).
    forms::DropDownList Combo10{*this, "Combo10"};
    forms::Chart Chart1{*this, "Chart1"};
    forms::TextBox txtsene{*this, "txtsene"};  // the title of the yearly figures
    forms::TextBox txtay{*this, "txtay"};      // the title of the monthly figures
    forms::Timer Timer1{*this, "Timer1", 100, false};
    forms::Timer Timer2{*this, "Timer2", 100, false};
    forms::Timer Timer5{*this, "Timer5", 100, false};
    forms::Timer Timer9{*this, "Timer9", 100, false};

    // The workbook of the figures on screen: sheet 1 the titles, months, years and values,
    // sheet 2 a column chart of each table.
    excel::Workbook BuildWorkbook() const;

  private:
    // The first two fields of the single row of a query, as numbers (Null, or no second
    // field: 0).
    std::pair<double, double> FirstValues(const std::string& query) const;
    bool loading_ = true;
    // Whether the tables hold the figures of a run read whole: an empty chart, or a run that
    // failed, has no figures to write into the workbook.
    bool figuresRead_ = false;
};

}  // namespace kavorin::reports
