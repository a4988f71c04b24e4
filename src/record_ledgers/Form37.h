#pragma once
// "Parça Ekle": takes one part out of stock and records it as used on the service record open on
// the record screen. The list shows the parts master (at most 200 rows), narrowed by code, name
// or drawer; a double click on a part takes the typed quantity of it.

#include "platform/db/Database.h"
#include "record_ledgers/LedgerHandOvers.h"
#include "record_ledgers/PartPickerForm.h"

namespace kavorin::record_ledgers {

class Form37 : public PartPickerForm, public program::TakesHandOver<RecordSideHandOver> {
  public:
    explicit Form37(forms::App& app);
    ~Form37() override;

    // The record the parts are used on.
    void TakeHandOver(const RecordSideHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;

    void Grid1_DblClick();

    // The connection the writes go through (the list reads through Data1).
    db::Database Data2;

    static constexpr const char* kDefaultQuery =
        "SELECT TOP 200 parcaid,parcakodu,parcaadi,paradet,paralfiyat,parbayifiyat,parsatfiyat,"
        "parkutu FROM Parca WHERE paradet > 0 ORDER BY parcaadi;";

  private:
    RecordSideHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
