/*
 * Implements the behaviour shared by the layout settings screens, around the stored
 * LayoutScreenShape (shape_) and the preview font size. A screen builds its design, then calls
 * LayOutRows and SetUpControls. A load runs ScalePreview, LoadBoxes and LoadPrinterAndChecks. Each
 * X or Y edit is held to the shape's limits and moves that row's sample label inside Picture1. The
 * font size box sets previewFontSize_, which is applied to the samples either at once or by the
 * one-shot Timer1.
 */
#include "service_print/LayoutSettingsForm.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/PrinterList.h"
#include "common/Utf8.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/MainScreen.h"
#include "service_print/FormSettingsRules.h"

namespace kavorin::service_print {

namespace {

// Font sizes a label can take.
constexpr double kSmallestFont = 1;
constexpr double kLargestFont = 2160;

constexpr forms::Color kEntryBack = 0x00C0FFFF;  // light yellow
// Vertical step between rows of the position table: row 1 starts at 480 and row 3 at 480 + 2 * 300
// = 1080.
constexpr int kRowPitch = 300;

}  // namespace

// The label arrays are sized from the parameter rather than shape_, because shape_ is declared
// after the controls and is still unset while they are built; both arrays start at index 1.
LayoutSettingsForm::LayoutSettingsForm(forms::App& app, std::string name,
                                       const LayoutScreenShape& shape)
    : forms::Form(app, std::move(name)),
      Label1{*this, "Label1", shape.rows, 1},
      Label2{*this, "Label2", shape.rows, 1},
      shape_(shape) {}

void LayoutSettingsForm::LayOutRows(std::span<const std::string_view> captions, int captionWidth,
                                    int xLeft, int yLeft) {
    std::vector<forms::ControlDesign> rows;
    for (int i = 1; i <= shape_.rows; ++i) {
        // Each caption sits 30 below its row's box top. captions must hold at least shape_.rows
        // entries, since caption i - 1 is read unchecked.
        const int top = 480 + kRowPitch * (i - 1);
        rows.push_back({Label2[i], captions[static_cast<std::size_t>(i - 1)], 180, top + 30,
                        captionWidth, 255, &Frame3});
        rows.push_back({txtyan[i], "", xLeft, top, kBoxWidth, kBoxHeight, &Frame3});
        rows.push_back({txtust[i], "", yLeft, top, kBoxWidth, kBoxHeight, &Frame3});
    }
    forms::LayOut(rows);
}

void LayoutSettingsForm::SetUpControls() {
    // Captions, boxes, the list and the buttons in Tahoma 8.25 pt bold; the entry boxes and the
    // list light yellow.
    std::vector<forms::Control*> bold = {&Frame1, &Frame2,   &Frame3,  &Frame4, &Label3,
                                         &Label4, &Label5,   &Label6,  &Label7, &Check1,
                                         &Combo1, &Command1, &Command2};
    for (int i = 1; i <= shape_.rows; ++i) bold.push_back(&Label2[i]);
    // All kSettings boxes are styled, but only the table's rows show X and Y boxes, and only the
    // listed general boxes show. The five-character limit applies to every box.
    for (int i = 1; i <= kSettings; ++i) {
        for (forms::TextBox* box : {&txtyan[i], &txtust[i], &txtgen[i]}) {
            bold.push_back(box);
            box->SetAlignment(forms::Align::Center);
            box->SetBackColor(kEntryBack);
            box->SetMaxLength(5);
        }
        txtyan[i].SetVisible(HasRow(i));
        txtust[i].SetVisible(HasRow(i));
        txtgen[i].SetVisible(std::ranges::find(shape_.generalBoxes, i) !=
                             shape_.generalBoxes.end());
        // A following row's Y box is read-only and skipped by Tab, because txtust_Change alone
        // writes it.
        if (Follows(i)) {
            txtust[i].SetLocked(true);
            txtust[i].SetTabStop(false);
            txtust[i].SetBackColor(forms::vbButtonFace);
        }
    }
    Combo1.SetBackColor(kEntryBack);
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    for (forms::Control* c : bold) {
        c->SetFontName("Tahoma");
        c->SetFontSize(8.25);
        c->SetFontBold(true);
    }
    // These check boxes stay hidden, yet LoadPrinterAndChecks still sets them and Checks still
    // reports them.
    for (forms::CheckBox* hidden : {&Check2, &Check3, &Check4}) hidden->SetVisible(false);

    Picture1.SetBackColor(forms::vbWhite);
    // The samples live inside the preview and stay hidden until PlaceSample finds both of a row's
    // places above 0.
    for (forms::Label& sample : Label1) {
        sample.SetContainer(Picture1);
        sample.SetFontName("Tahoma");
        sample.SetFontSize(8.25);
        sample.SetAutoSize(true);
        sample.SetTransparent(true);
        sample.SetAllowOverlap(true);
        sample.SetVisible(false);
    }

    // The keyboard walks the position table row by row, then the options, the save, the
    // printer and the test print.
    std::vector<forms::Control*> order;
    for (int i = 1; i <= shape_.rows; ++i) {
        order.push_back(&txtyan[i]);
        order.push_back(&txtust[i]);
    }
    order.push_back(&Check1);
    for (int i : shape_.generalBoxes) order.push_back(&txtgen[i]);
    order.push_back(&Command2);
    order.push_back(&Combo1);
    order.push_back(&Command1);
    // Tab indexes are numbered from 0 in the order built above.
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));

    txtyan.Change = [this](int i) { txtyan_Change(i); };
    txtust.Change = [this](int i) { txtust_Change(i); };
    txtgen.Change = [this](int i) { txtgen_Change(i); };
    Check1.Click = [this] { Check1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void LayoutSettingsForm::Form_Activate() {
    // Focus goes to the first X box only when nothing has focus yet, so reactivating the screen
    // keeps the user's place.
    if (!ActiveControl()) txtyan[1].SetFocus();
}

void LayoutSettingsForm::ScalePreview() {
    // PlaceSample's positions are measured in these preview units.
    Picture1.SetUserScale(0, 0, shape_.previewWidth, shape_.previewHeight);
}

void LayoutSettingsForm::LoadBoxes(const LayoutArray& x, const LayoutArray& y,
                                   const LayoutArray& general) {
    // Stored X and Y values are rewritten as numbers by SettingNumberText, while general boxes
    // keep their trimmed text.
    const auto number = [](const std::string& stored) {
        return SettingNumberText(common::Val(stored));
    };
    for (int i = 1; i <= kSettings; ++i) {
        const auto k = static_cast<std::size_t>(i);
        txtgen[i].SetText(common::Trimmed(general[k]));
        txtyan[i].SetText(number(x[k]));
        txtust[i].SetText(number(y[k]));
    }
}

void LayoutSettingsForm::LoadPrinterAndChecks(const std::string& printer) {
    common::ShowPrinters(Combo1, app().FindService<print::Printer>(), printer);
    const std::array<forms::CheckBox*, 4> checks = {&Check1, &Check2, &Check3, &Check4};
    for (forms::CheckBox* check : checks) check->SetValue(forms::vbUnchecked);
    // Every check is cleared first, then check i is set only when general box i reads exactly 1;
    // any other value leaves it unchecked.
    for (int i = 1; i <= 4; ++i)
        if (common::Val(txtgen[i].Text()) == 1)
            checks[static_cast<std::size_t>(i - 1)]->SetValue(forms::vbChecked);
}

void LayoutSettingsForm::ReadBoxes(LayoutArray& x, LayoutArray& y, LayoutArray& general) const {
    for (int i = 1; i <= kSettings; ++i) {
        const auto k = static_cast<std::size_t>(i);
        x[k] = txtyan[i].Text();
        y[k] = txtust[i].Text();
        general[k] = txtgen[i].Text();
    }
}

std::array<bool, 4> LayoutSettingsForm::Checks() const {
    return {Check1.Checked(), Check2.Checked(), Check3.Checked(), Check4.Checked()};
}

void LayoutSettingsForm::Timer1_Timer() {
    // Disabling first makes the timer fire only once per enabling.
    Timer1.SetEnabled(false);
    ApplyPreviewFont();
}

void LayoutSettingsForm::UpdatePreviewFontSize(int i, bool loading) {
    // Example: a box of 11.5 gives 10.5, which rounds half to even to 10; 10.5 gives 9.5, which
    // also rounds to 10.
    previewFontSize_ = common::RoundHalfEven(common::Val(txtgen[shape_.fontSizeBox].Text()) - 1);
    // While loading, the size is only stored and Timer1 applies it later.
    if (!loading && i == shape_.fontSizeBox) ApplyPreviewFont();
}

void LayoutSettingsForm::ApplyPreviewFont() {
    // A size that a label cannot take (below one point, or too large) leaves the labels as they
    // are.
    if (previewFontSize_ < kSmallestFont || previewFontSize_ > kLargestFont) return;
    for (forms::Label& sample : Label1) sample.SetFontSize(previewFontSize_);
}

void LayoutSettingsForm::PlaceSample(int i) {
    forms::Label& sample = Label1[i];
    const double x = common::Val(txtyan[i].Text());
    const double y = common::Val(txtust[i].Text());
    sample.SetVisible(false);
    // Twips become preview units by dividing by previewDivisor and flooring: with a divisor of 2,
    // 1001 gives 500. A value beyond previewWidth * 100 in either direction leaves that coordinate
    // of the sample where it was.
    const auto place = [this](double position) {
        const double units = std::floor(position / shape_.previewDivisor);
        return std::abs(units) <= shape_.previewWidth * 100 ? std::optional<double>(units)
                                                            : std::nullopt;
    };
    if (const auto left = place(x)) sample.SetLeft(Picture1.ToTwipsX(*left));
    if (const auto top = place(y)) sample.SetTop(Picture1.ToTwipsY(*top));
    // The new place is taken even for values of 0 or below, but the sample shows only when both X
    // and Y are above 0.
    sample.SetVisible(x > 0 && y > 0);
}

void LayoutSettingsForm::txtyan_Change(int i) {
    if (!HasRow(i)) return;
    // A value equal to maxX is kept; only a larger one is replaced by the limit.
    if (common::Val(txtyan[i].Text()) > shape_.maxX) {
        txtyan[i].SetText(SettingNumberText(shape_.maxX));  // places it again
        return;
    }
    PlaceSample(i);
}

void LayoutSettingsForm::txtust_Change(int i) {
    if (!HasRow(i)) return;
    // The limit first: a follower set over it is brought back to the followed row's Y at once.
    if (common::Val(txtust[i].Text()) > shape_.maxY) {
        txtust[i].SetText(SettingNumberText(shape_.maxY));  // runs this again
        return;
    }
    // The followers' Y is copied from the followed row on every Y change, whichever row changed.
    for (int follower = shape_.followedRow + 1; follower <= shape_.lastFollower; ++follower)
        txtust[follower].SetText(txtust[shape_.followedRow].Text());
    PlaceSample(i);
}

void LayoutSettingsForm::Check1_Click() {
    // Every sample takes the weight, including those still hidden.
    for (forms::Label& sample : Label1) sample.SetFontBold(Check1.Checked());
}

void LayoutSettingsForm::KeepPrinter(std::string& stored) {
    // The name is compared exactly. The main screen is asked to save printer names only when it is
    // loaded, but it is shown again either way.
    if (Combo1.Text() != stored) {
        stored = Combo1.Text();
        if (program::MainScreen* main = program::LoadedMainScreen(app()))
            main->SavePrinterNamesSoon();
    }
    program::ShowMainScreen(app());
}

}  // namespace kavorin::service_print
