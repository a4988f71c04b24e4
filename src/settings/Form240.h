#pragma once
// The definitions editor ("Genel Ayarlar - Tanımlar"): the pick-lists of single texts in
// `tblgeneltan`, the technicians with their mobile numbers and the brand and model pairs of
// `Model`. Sixteen choices on the left pick what the grid shows and what the entry panel below it
// adds; a double click deletes a row while the delete box is ticked. Every change is written at
// once, and the main screen reloads its cache after it (and when the editor closes), so every
// open screen's lists, this screen's brand choice among them, follow at once.

#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "program/ProgramValues.h"

namespace kavorin::settings {

class Form240 : public forms::Form, public program::PickListCopier {
  public:
    explicit Form240(forms::App& app);
    ~Form240() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    // The brand choice of the pair panel takes the reloaded brands.
    void PickListsReloaded() override;

    // One of the sixteen choices (its place in the table of choices).
    void Choice_Click(std::size_t choice);
    void Combo2_Click();
    void txtgenkod_Change();
    void txtsecim_Change();
    void Timer1_Timer();  // the list view
    void Timer2_Timer();  // the pair view
    void Timer3_Timer();  // the technician view
    void Timer5_Timer();  // the highlight of the chosen button
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Grid1_Click();
    void Grid1_DblClick();

    // The choices, in screen order: the first column top to bottom, then the second.
    forms::Frame Frame4{*this, "Frame4"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option50{*this, "Option50"};
    forms::OptionButton Option4{*this, "Option4"};
    forms::OptionButton Option6{*this, "Option6"};
    forms::OptionButton Option7{*this, "Option7"};
    forms::OptionButton Option11{*this, "Option11"};
    forms::OptionButton Option5{*this, "Option5"};
    forms::OptionButton Option30{*this, "Option30"};
    forms::OptionButton Option10{*this, "Option10"};
    forms::OptionButton Option17{*this, "Option17"};
    forms::OptionButton Option12{*this, "Option12"};
    forms::OptionButton Option13{*this, "Option13"};
    forms::OptionButton Option20{*this, "Option20"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option8{*this, "Option8"};
    forms::OptionButton Option9{*this, "Option9"};

    forms::CheckBox Check1{*this, "Check1"};  // deleting allowed
    forms::FlexGrid Grid1{*this, "Grid1"};
    // The list panel.
    forms::Frame Frame1{*this, "Frame1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::CommandButton Command1{*this, "Command1"};
    // The pair panel.
    forms::Frame Frame2{*this, "Frame2"};
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command2{*this, "Command2"};
    // The technician panel.
    forms::Frame Frame3{*this, "Frame3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::TextBox Text4{*this, "Text4"};
    forms::CommandButton Command3{*this, "Command3"};

    // Hidden state: the chosen caption, the chosen list code and the current view ("1" list,
    // "2" pairs, "3" technicians, "" while the grid is read again).
    forms::TextBox txtheader{*this, "txtheader"};
    forms::TextBox txtgenkod{*this, "txtgenkod"};
    forms::TextBox txtsecim{*this, "txtsecim"};

    forms::Timer Timer1{*this, "Timer1", 50, false};
    forms::Timer Timer2{*this, "Timer2", 50, false};
    forms::Timer Timer3{*this, "Timer3", 50, false};
    forms::Timer Timer5{*this, "Timer5", 50, false};

    db::DataControl Data1;

  private:
    // The first step of every reader: the grid cut to its header row, no panel shown.
    void BeginRead(forms::Timer& timer);
    // Runs the view's query and gives the grid its columns.
    void ReadView(const std::string& query, std::string_view view);
    // Runs a write; a database failure is shown and false returned.
    template <class Write>
    bool Written(Write&& write);
    // After a change: the main screen loads its cache again.
    void ReloadLists();

    std::size_t chosen_ = 0;
};

}  // namespace kavorin::settings
