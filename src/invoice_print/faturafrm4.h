#pragma once
// "Cihaz Bul": picks the service record whose fees and work text the invoice takes. It opens
// with the records ready for delivery that carry a total, the newest first; a search by record
// number, customer name or serial number replaces the list once typing pauses. A double click
// writes the record number into the invoice screen's record box and closes.

#include <memory>
#include <string>

#include "invoice_print/InvoiceHandOvers.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::invoice_print {

class faturafrm4 : public forms::Form, public program::TakesHandOver<RecordFinderHandOver> {
  public:
    explicit faturafrm4(forms::App& app);
    ~faturafrm4() override;

    void TakeHandOver(const RecordFinderHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Text10_Change();
    void Text11_Change();
    void Text12_Change();
    void Text12_KeyPress(int& keyAscii);
    void Timer1_Timer();
    void Grid1_DblClick();
    void Command2_Click();  // "EKRANI KAPAT"

    forms::Label lblText10{*this, "lblText10"};
    forms::TextBox Text10{*this, "Text10"};
    forms::Label lblText12{*this, "lblText12"};
    forms::TextBox Text12{*this, "Text12"};
    forms::Label lblText11{*this, "lblText11"};
    forms::TextBox Text11{*this, "Text11"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    db::ListQuery txtsorgu;                    // the query of the next run
    forms::TextBox txtform{*this, "txtform"};  // the caller code
    forms::Timer Timer1{*this, "Timer1", 500};
    db::DataControl Data2;

    static constexpr const char* kSelect =
        "SELECT TOP 200 gseveservis,Kayitno,Gelyer,adsoy,Marka,Model,SeriNo,Durumu,Toplam FROM "
        "Kayit WHERE ";
    static constexpr const char* kOpeningQuery =
        "SELECT TOP 200 gseveservis,Kayitno,Gelyer,adsoy,Marka,Model,SeriNo,Durumu,Toplam FROM "
        "Kayit WHERE Durumu ='TESLİM EDİLECEK' AND Toplam > 0 ORDER BY Kayitno DESC";

  private:
    // A search box changed: the list keeps its header row and the query waits for the pause.
    void Queue(db::ListQuery query);
    // At most 200 records whose `column` holds the box's text (trimmed), newest first.
    static db::NameSearch RecordSearch(const char* column, db::NameSearch::Match match,
                                       const forms::TextBox& box);

    RecordFinderHandOver handOver_;
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::invoice_print
