#pragma once
// What the part dialogs share (update and delete, stock entry, stock exit): the part's frame with
// its code, name, stock, prices, drawer, minimum stock and warning, the hidden key box written by
// the opener, and the part loader, which fills the frame 250 ms after the dialog loads.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"
#include "stock/StockHandOvers.h"

namespace kavorin::stock {

class PartDialog : public forms::Form, public program::TakesHandOver<PartDialogHandOver> {
  public:
    // The list that opened the dialog and the part's key, into the hidden box.
    void TakeHandOver(const PartDialogHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    // The part loader: fills the part's boxes from the row of the key in `Text7`; a part that is
    // not found shows "Seçilen Parça Stokta Bulunamadı" and closes the dialog, as does a read that
    // failed, with its failure.
    void Timer1_Timer();

    forms::Frame Frm3{*this, "Frm3"};
    forms::Label lblText12{*this, "lblText12"};
    forms::TextBox Text12{*this, "Text12"};  // code
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};  // name
    forms::CheckBox C1{*this, "C1"};       // warn at minimum stock
    forms::Label lblText3{*this, "lblText3"};
    forms::TextBox Text3{*this, "Text3"};  // stock count
    forms::Label lblM1{*this, "lblM1"};
    forms::MaskedBox M1{*this, "M1"};  // purchase price
    forms::Label lblM3{*this, "lblM3"};
    forms::MaskedBox M3{*this, "M3"};  // dealer price
    forms::Label lblM2{*this, "lblM2"};
    forms::MaskedBox M2{*this, "M2"};  // sale price
    forms::Label lblText8{*this, "lblText8"};
    forms::TextBox Text8{*this, "Text8"};  // drawer
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};              // minimum stock
    forms::CommandButton Command2{*this, "Command2"};  // "KAPAT"
    forms::TextBox Text7{*this, "Text7"};              // hidden: the part's key
    forms::Timer Timer1{*this, "Timer1", 250};

    // The connection of the dialog's reads and writes.
    db::Database Data5;

  protected:
    // `loaderGap`: the loader's query has a blank after "=" (the update dialog) or none.
    PartDialog(forms::App& app, std::string name, bool loaderGap);
    ~PartDialog() = default;

    // The key of `Text7` when it is a whole number; nothing otherwise (no query runs on it).
    std::optional<std::int64_t> PartKey() const;
    // Closing gives the list back (enables it); the update dialog keeps it for the entry or
    // exit dialog it hands over to.
    virtual bool GivesListBack() const { return true; }
    const PartDialogHandOver& HandOver() const { return handOver_; }
    // The list runs its query again.
    void RefreshList() const;
    // "Seçilen Parça Stokta Bulunamadı", then the dialog closes.
    void PartNotFound();
    // The part's change count as the loader read it.
    std::int64_t LoadedChangeCount() const { return loadedChangeCount_; }
    // The save path's gate: the part's row was read (told otherwise).
    bool MayWrite() { return forms::MayWrite(*this, loaded_); }

  private:
    forms::LoadedRow loaded_;
    std::int64_t loadedChangeCount_ = 0;
    PartDialogHandOver handOver_;
    bool loaderGap_;
};

}  // namespace kavorin::stock
