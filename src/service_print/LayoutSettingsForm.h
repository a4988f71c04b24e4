#pragma once
// The common part of the layout settings screens of pre-printed paper (the invoice and the
// letterhead service forms): a half-scale preview with one sample label per printed element, a
// position table with the X ("Yan Boşluk") and Y ("Üst Boşluk") of each element in twips, the
// general boxes (font size and the like), bold print and the printer list. Each screen lays out
// its own window and gives its limits, rows and general boxes; the preview follows every change.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/Numbers.h"
#include "platform/forms/Forms.h"

namespace kavorin::service_print {

// What makes one layout screen differ from the other.
struct LayoutScreenShape {
    int rows = 0;                       // printed elements: rows 1..rows of the position table
    std::array<int, 3> generalBoxes{};  // the general boxes shown, in keyboard order
    int fontSizeBox = 0;                // the general box of the font size
    double maxX = 0;                    // the largest X and Y a box keeps (twips)
    double maxY = 0;
    double previewDivisor = 1;  // twips of the paper to one preview unit
    double previewWidth = 0;    // the preview's size in its own units
    double previewHeight = 0;
    // Rows followedRow + 1 to lastFollower take the Y of followedRow and cannot be typed in
    // (0 for none).
    int followedRow = 0;
    int lastFollower = 0;
};

class LayoutSettingsForm : public forms::Form {
  public:
    using LayoutArray = forms::OneBased<std::string, 25>;

    static constexpr int kSettings = 25;  // elements of each layout array

    LayoutSettingsForm(forms::App& app, std::string name, const LayoutScreenShape& shape);

    void Form_Activate() override;
    void Timer1_Timer();  // the preview font size, 100 ms after the load
    void txtyan_Change(int i);
    void txtust_Change(int i);
    virtual void txtgen_Change(int i) = 0;
    void Check1_Click();
    virtual void Command1_Click() = 0;  // "TEST ÇIKTISI AL"
    virtual void Command2_Click() = 0;  // the save

    // The preview's font size: the font size box less one, rounded half to even.
    double PreviewFontSize() const { return previewFontSize_; }

    forms::Frame Frame1{*this, "Frame1"};  // "SAYFA ÖN İZLEME"
    forms::PictureBox Picture1{*this, "Picture1"};
    forms::ControlArray<forms::Label> Label1;  // sample of element i
    forms::Frame Frame2{*this, "Frame2"};      // the printer group
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::Frame Frame3{*this, "Frame3"};      // "EKSEN AYARLARI"
    forms::Label Label3{*this, "Label3"};      // "Yan Boşluk"
    forms::Label Label4{*this, "Label4"};      // "Üst Boşluk"
    forms::ControlArray<forms::Label> Label2;  // row captions
    forms::ControlArray<forms::TextBox> txtyan{*this, "txtyan", kSettings, 1};
    forms::ControlArray<forms::TextBox> txtust{*this, "txtust", kSettings, 1};
    forms::Frame Frame4{*this, "Frame4"};     // "YAZDIRMA SEÇENEKLERİ"
    forms::CheckBox Check1{*this, "Check1"};  // bold
    forms::CheckBox Check2{*this, "Check2"};  // hidden switches of general boxes 2 to 4
    forms::CheckBox Check3{*this, "Check3"};
    forms::CheckBox Check4{*this, "Check4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label7{*this, "Label7"};
    forms::ControlArray<forms::TextBox> txtgen{*this, "txtgen", kSettings, 1};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Timer Timer1{*this, "Timer1", 100};

  protected:
    // The size of the boxes of the position table (also the width of their column headings).
    static constexpr int kBoxWidth = 1095;
    static constexpr int kBoxHeight = 285;

    // The rows of the position table in Frame3: caption i - 1 for row i, the caption's width and
    // the left of the X and Y boxes.
    void LayOutRows(std::span<const std::string_view> captions, int captionWidth, int xLeft,
                    int yLeft);
    // Fonts, colours, visibility, the preview's labels, the keyboard order and the events; after
    // the screen's design table.
    void SetUpControls();

    // The preview's scale, at the start of a load.
    void ScalePreview();
    // The stored layout into the boxes.
    void LoadBoxes(const LayoutArray& x, const LayoutArray& y, const LayoutArray& general);
    // The printers into the list, the one chosen shown, and the check boxes from general boxes
    // 1 to 4.
    void LoadPrinterAndChecks(const std::string& printer);
    // The boxes as they stand, and the check boxes.
    void ReadBoxes(LayoutArray& x, LayoutArray& y, LayoutArray& general) const;
    std::array<bool, 4> Checks() const;
    // The preview font size from the font size box; applied at once when box i is the font size
    // box and the screen is not loading.
    void UpdatePreviewFontSize(int i, bool loading);
    // The sample texts and places of the printed elements, for a test print.
    template <class Items>
    void FillItems(Items& items) const {
        for (int i = 1; i <= shape_.rows; ++i) {
            auto& item = items[static_cast<std::size_t>(i - 1)];
            item.printed = Label1[i].Visible();
            item.x = common::Val(txtyan[i].Text());
            item.y = common::Val(txtust[i].Text());
            item.text = Label1[i].Caption();
        }
    }
    // Closing: the printer chosen is kept (and saved soon) when it changed, and the main screen
    // shows again.
    void KeepPrinter(std::string& stored);

  private:
    bool HasRow(int i) const { return i <= shape_.rows; }
    bool Follows(int i) const { return i > shape_.followedRow && i <= shape_.lastFollower; }
    void PlaceSample(int i);
    void ApplyPreviewFont();

    LayoutScreenShape shape_;
    double previewFontSize_ = 0;
};

}  // namespace kavorin::service_print
