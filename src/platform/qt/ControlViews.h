#pragma once
// The adapters of the control kinds, and what several of them share. Internal to the front end:
// a new control kind adds its adapter here and its line in the table of MakeControlView.

#include <QString>

#include <memory>
#include <string>

#include "platform/qt/ControlView.h"

class QFontMetrics;
class QKeyEvent;
class QLineEdit;

namespace kavorin::qt {

using ViewMaker = std::unique_ptr<ControlView> (*)(forms::Control&, ViewHost&);

std::unique_ptr<ControlView> MakeTextBoxView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeMaskedBoxView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeLabelView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeCommandButtonView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeCheckBoxView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeOptionButtonView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeFrameView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakePictureBoxView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeImageView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeStatusBarView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeChartView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeComboBoxView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeFileListBoxView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeDatePickerView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeMonthViewView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeFlexGridView(forms::Control& c, ViewHost& host);
std::unique_ptr<ControlView> MakeProgressBarView(forms::Control& c, ViewHost& host);

// An entry field whose selection the model follows: a text box or the edit part of a combo box.
class EditView : public ControlView {
  public:
    using ControlView::ControlView;
    bool IsEntryField() const override { return true; }

  protected:
    // The user's selection (characters) into the model.
    virtual void SetModelSelection(int start, int length) = 0;
    // The selection of a line edit follows into the model; its context menu is the edit menu.
    void FollowSelection(QLineEdit* e);
    // The model's selection into a line edit. One the edit field already shows stays as it is,
    // with its caret at the end where the user put it (Shift+Left selects further leftwards).
    static void ShowSelection(QLineEdit* e, int start, int length);
};

// Left, Right, Home and End: keys that move the caret along a line.
bool IsCaretKey(const QKeyEvent& e);

// The control's own colours over the widget's palette (entry fields colour their base and text,
// the others their window, button and text).
void SetColors(QWidget* w, const forms::Control& c, bool entry);
// A command button's caption broken between its words into lines no wider than `width`
// pixels (a word wider than that keeps a line of its own).
QString WrapCaption(const QString& caption, const QFontMetrics& metrics, int width);
// A model text with "\r\n" line breaks as Qt shows it.
QString CrLfToLf(const std::string& s);

}  // namespace kavorin::qt
