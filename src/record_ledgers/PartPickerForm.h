#pragma once
// The "Parça Ekle" window that picks a part from the parts master: three search boxes (code, name,
// drawer), a quantity box and the list of at most 200 parts. Each search box rebuilds the whole
// query from its own text and the list is read again once the timer fires. What a double click on
// a part does, and what the window loads and releases, is up to the screen built on it.

#include <memory>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/forms/Design.h"
#include "platform/forms/Forms.h"

namespace kavorin::record_ledgers {

class PartPickerForm : public forms::Form {
  public:
    ~PartPickerForm() override;

    void MouseWheel(int keys, int rotation, int x, int y) override;

    // The search boxes: part code, name (anywhere in it) and drawer.
    void Text20_Change();
    void Text21_Change();
    void Text22_Change();
    void Text21_KeyPress(int& keyAscii);
    void Text7_KeyPress(int& keyAscii);
    void Timer1_Timer();
    void Command2_Click();  // "KAPAT"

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
    forms::Timer Timer1;
    db::DataControl Data1;

    static constexpr const char* kSelect =
        "SELECT TOP 200 parcaid,parcakodu,parcaadi,paradet,paralfiyat,parbayifiyat,parsatfiyat,"
        "parkutu FROM Parca WHERE ";
    static constexpr long kCap = 200;  // the rows of a list

  protected:
    struct Shape {
        forms::WindowKind kind;
        int timerInterval;
        // The alignment given to the hidden key column with the headers (a negative value leaves
        // it as it is).
        int keyColumnAlign;
        // A search box holding blanks alone lists the parts in stock, as an empty one does.
        bool blankListsStock;
    };
    PartPickerForm(forms::App& app, std::string name, const Shape& shape);

    void SetColumnWidths();
    void SetHeaders();
    // The query of one search box: the parts whose `field` holds the trimmed `typed` at its
    // beginning (anywhere when `anywhere`), at most 200 in the order of the field; an empty `typed`
    // (or a blank one, by the shape) lists the parts in stock ordered by `emptyOrder`. The list is
    // read when the timer fires.
    void SearchBy(const std::string& typed, const char* field, bool anywhere,
                  const char* emptyOrder);

  private:
    int keyColumnAlign_;
    bool blankListsStock_;
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::record_ledgers
