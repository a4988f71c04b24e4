#pragma once
// "Parça Ekle": takes one part out of stock and records it as used on the service record open on
// the record screen. The list shows the parts master (at most 200 rows), narrowed by code, name
// or drawer; a double click on a part takes the typed quantity of it.

#include <memory>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::record_ledgers {

class Form37 : public forms::Form, public program::TakesHandOver<RecordSideHandOver> {
  public:
    explicit Form37(forms::App& app);
    ~Form37() override;

    // The record the parts are used on.
    void TakeHandOver(const RecordSideHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Text20_Change();
    void Text21_Change();
    void Text22_Change();
    void Text21_KeyPress(int& keyAscii);
    void Text7_KeyPress(int& keyAscii);
    void Timer1_Timer();
    void Grid1_DblClick();
    void Command2_Click();

    forms::Label lblText20{*this, "lblText20"};
    forms::TextBox Text20{*this, "Text20"};
    forms::Label lblText21{*this, "lblText21"};
    forms::TextBox Text21{*this, "Text21"};
    forms::Label lblText22{*this, "lblText22"};
    forms::TextBox Text22{*this, "Text22"};
    forms::Label lblText7{*this, "lblText7"};
    forms::TextBox Text7{*this, "Text7"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 500, false};

    // The list's connection and the one the writes go through.
    db::DataControl Data1;
    db::Database Data2;

    static constexpr const char* kDefaultQuery =
        "SELECT TOP 200 parcaid,parcakodu,parcaadi,paradet,paralfiyat,parbayifiyat,parsatfiyat,"
        "parkutu FROM Parca WHERE paradet > 0 ORDER BY parcaadi;";

  private:
    void LayOut();
    void RunQuery();
    void SetHeaders();
    // The whole query from one box: `field` LIKE the text at its beginning (anywhere when
    // `anywhere`); an empty text lists the stocked parts ordered by `emptyOrder` (nullptr: the
    // default query).
    void SearchBy(const std::string& text, const char* field, bool anywhere,
                  const char* emptyOrder);

    std::shared_ptr<forms::GridSource> source_;
    RecordSideHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
