/*
 * Implements the editing rules of text boxes, masked boxes and labels over state that the front
 * end draws. Every edit of a TextBox's text goes through ApplyText. ApplyText keeps the caret in
 * range, and only when the text differs does it clear the date-taken mark and fire Change. Typed
 * characters, clipboard keys, Delete and the arrow keys arrive through TakeTypedChar and
 * OnKeyDown, which respect Locked, MaxLength and the selection. Labels recompute their size in Fit
 * whenever the caption, auto-size or wrap changes.
 */
#include <algorithm>
#include <sstream>

#include "platform/forms/App.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextUtil.h"
#include "platform/regional/TypedDate.h"

namespace kavorin::forms {

// ---- TextBox ----

TextBox::TextBox(Form& owner, std::string name, ControlKind kind, int index)
    : Control(owner, std::move(name), kind, index) {}

int TextBox::TextLength() const {
    return text::Length(text_);
}

void TextBox::SetText(std::string_view t) {
    std::string clean = text::CleanInput(t);
    // Text longer than MaxLength, as counted by text::Length, is cut to its first MaxLength
    // characters; the caret goes to 0.
    if (maxLength_ > 0 && text::Length(clean) > maxLength_) clean = text::Left(clean, maxLength_);
    ApplyText(std::move(clean), 0);
}

void TextBox::ApplyText(std::string t, int caret) {
    const bool changed = t != text_;
    // Any change forgets that the date was taken, so MarkDateTaken can fire DateTaken again.
    if (changed) dateTaken_ = false;
    text_ = std::move(t);
    selStart_ = std::clamp(caret, 0, TextLength());
    selLength_ = 0;
    Touch();
    if (changed) Fire(Change);
}

void TextBox::SetMaxLength(int n) {
    maxLength_ = n < 0 ? 0 : n;
    Touch();
}
void TextBox::SetMultiLine(bool v) {
    multiLine_ = v;
    Touch();
}
void TextBox::SetScrollBars(int v) {
    scrollBars_ = v;
    Touch();
}
void TextBox::SetPasswordChar(std::string c) {
    passwordChar_ = std::move(c);
    Touch();
}
void TextBox::SetLocked(bool v) {
    locked_ = v;
    Touch();
}
void TextBox::SetAlignment(Align a) {
    alignment_ = a;
    Touch();
}

void TextBox::SetDateBox(bool v) {
    dateBox_ = v;
    Touch();
}

void TextBox::MarkDateTaken() {
    // DateTaken fires once per text; repeated calls are ignored until the text changes.
    if (dateTaken_) return;
    dateTaken_ = true;
    Fire(DateTaken);
}

bool TextBox::HoldsWholeDate() const {
    // A date being typed may have a year of one or two digits so far.
    const auto typed = regional::ReadTypedDate(text_);
    // A short year counts as whole only after the date was marked as taken.
    return typed && typed->hasDate && (!typed->shortYear || dateTaken_);
}

void TextBox::StartDateAnew() {
    // Selecting the whole date makes the next typed or pasted text replace it. A box that has a
    // selection, is locked, or does not hold a whole date is left alone.
    if (!dateBox_ || selLength_ > 0 || locked_ || !HoldsWholeDate()) return;
    selStart_ = 0;
    selLength_ = TextLength();
    Touch();
}

void TextBox::OnUserClick() {
    const std::string before = text_;
    Fire(Click);
    // When the Click handler changed the text of the focused box, all of that text is selected.
    if (text_ != before && HasFocus()) {
        selStart_ = 0;
        selLength_ = TextLength();
        Touch();
    }
}

void TextBox::SetHolds(BoxValue kind, std::string name) {
    holds_ = kind;
    valueName_ = std::move(name);
}

void TextBox::SetSelStart(int v) {
    selStart_ = std::clamp(v, 0, TextLength());
    selLength_ = 0;
    Touch();
}

void TextBox::SetSelLength(int v) {
    // The length is clamped to what remains after SelStart: with 5 characters and SelStart 3, a
    // length of 10 becomes 2.
    selLength_ = std::clamp(v, 0, TextLength() - selStart_);
    Touch();
}

std::string TextBox::SelText() const {
    return text::Mid(text_, selStart_, selLength_);
}

void TextBox::SetSelText(std::string_view t) {
    const std::string clean = text::CleanInput(t);
    std::string s = text::Left(text_, selStart_) + clean + text::Mid(text_, selStart_ + selLength_);
    // The caret lands after the inserted text and the selection is emptied.
    ApplyText(std::move(s), selStart_ + text::Length(clean));
}

std::optional<std::string> TextBox::Copy() const {
    // Nothing is copied from an empty selection or from a password box.
    if (selLength_ == 0 || !passwordChar_.empty()) return std::nullopt;
    return SelText();
}

std::optional<std::string> TextBox::Cut() {
    if (locked_) return std::nullopt;
    auto taken = Copy();
    if (taken) SetSelText("");
    return taken;
}

bool TextBox::Paste(std::string_view clipboardText) {
    if (locked_) return false;
    // Run before room is counted, so a whole date that is now selected counts as replaceable.
    StartDateAnew();
    // Room is MaxLength minus the text that stays. With MaxLength 10, 8 characters and 3 selected,
    // room is 5; -1 means no limit.
    const int room = maxLength_ > 0 ? std::max(0, maxLength_ - (TextLength() - selLength_)) : -1;
    if (room == 0) return false;
    const std::string insert = FilterPasted(clipboardText, multiLine_, room);
    if (insert.empty() || !AcceptsInput()) return false;
    SetSelText(insert);
    return true;
}

void TextBox::TakeTypedChar(int code) {
    // Clipboard keys are handled before any Locked check, so Copy still works on a locked box
    // while Cut and Paste refuse on their own.
    if (code == kCtrlC || code == kCtrlX || code == kCtrlV) {
        Clipboard* clip = AppClipboard();
        if (!clip) return;
        if (code == kCtrlV) {
            Paste(clip->Text());
        } else if (auto taken = code == kCtrlC ? Copy() : Cut()) {
            clip->SetText(*taken);
        }
        return;
    }
    if (code == vbKeyBack) {
        if (locked_) return;
        if (selLength_ > 0) {
            SetSelText("");
        } else if (selStart_ > 0) {
            const int at = selStart_ - 1;
            ApplyText(text::Left(text_, at) + text::Mid(text_, selStart_), at);
        }
        return;
    }
    std::string insert;
    if (code == vbKeyReturn) {
        if (!multiLine_) return;
        // Enter adds CR LF only in a multi-line box.
        insert = "\r\n";
    } else if (code < 32) {
        return;  // Ctrl-C, Tab and the other control keys change nothing here
    } else {
        insert = text::Encode(static_cast<char32_t>(code));
        StartDateAnew();
    }
    if (locked_) return;
    // The selection will be replaced, so it counts as free room: with MaxLength 5, 5 characters
    // and 2 selected, one more character is accepted.
    if (maxLength_ > 0 && TextLength() - selLength_ + text::Length(insert) > maxLength_) return;
    SetSelText(insert);
}

void TextBox::OnKeyDown(int keyCode, int shift) {
    const int len = TextLength();
    // With Shift the arrows, Home and End select: the front end's edit field does that and
    // reports the selection.
    if ((shift & vbShiftMask) && keyCode != vbKeyDelete) return;
    switch (keyCode) {
        case vbKeyDelete:
            if (locked_) return;
            if (selLength_ > 0) {
                SetSelText("");
            } else if (selStart_ < len) {
                ApplyText(text::Left(text_, selStart_) + text::Mid(text_, selStart_ + 1),
                          selStart_);
            }
            break;
        case vbKeyLeft:
            SetSelStart(selStart_ - 1);
            break;
        case vbKeyRight:
            // Right with a selection collapses it to the selection's end; without one it moves one
            // character.
            SetSelStart(selStart_ + selLength_ + (selLength_ ? 0 : 1));
            break;
        case vbKeyHome:
            SetSelStart(0);
            break;
        case vbKeyEnd:
            SetSelStart(len);
            break;
        default:
            break;
    }
}

// ---- MaskedBox ----

void MaskedBox::SetFormat(std::string f) {
    format_ = std::move(f);
    Touch();
}

void MaskedBox::SetMask(std::string m) {
    mask_ = std::move(m);
    Touch();
}

std::string MaskedBox::FormattedText() const {
    // Formatting is asked of the application only when a format is set and there is text.
    if (format_.empty() || Text().empty()) return Text();
    return app().FormatForDisplay(Text(), format_);
}

std::string MaskedBox::DisplayText() const {
    // While the box has focus the raw text is shown.
    return HasFocus() ? Text() : FormattedText();
}

// ---- Label ----

Label::Label(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Label, index) {}

void Label::SetCaption(std::string_view c) {
    // Setting the same caption again fires no Change and does not resize the label.
    if (caption_ == c) return;
    caption_ = std::string(c);
    Fit();
    Touch();
    Fire(Change);
}

void Label::SetAlignment(Align a) {
    alignment_ = a;
    Touch();
}
void Label::SetTransparent(bool v) {
    transparent_ = v;
    Touch();
}
void Label::SetAutoSize(bool v) {
    autoSize_ = v;
    Fit();
    Touch();
}
void Label::SetWordWrap(bool v) {
    wordWrap_ = v;
    Fit();
    Touch();
}
void Label::SetBorder(bool v) {
    border_ = v;
    Touch();
}
void Label::SetUseMnemonic(bool v) {
    useMnemonic_ = v;
    Touch();
}

void Label::Fit() {
    if (!autoSize_) return;
    std::string shown;
    if (useMnemonic_) {
        // With mnemonics, each '&' is dropped and the next character kept as it is, so "&&" shows
        // one '&' and a final lone '&' stays.
        for (std::size_t i = 0; i < caption_.size(); ++i) {
            if (caption_[i] == '&' && i + 1 < caption_.size()) ++i;
            shown += caption_[i];
        }
    } else {
        shown = caption_;
    }
    // An empty caption is measured as a space, so it still gets a line's height.
    const TextSize one = app().MeasureText(Font(), shown.empty() ? " " : shown);
    if (wordWrap_ && Width() > 0) {
        // Lines is the measured width divided by the label's width, rounded up: text 2500 wide in
        // a label 1000 wide gives 3 lines, each the height of "X".
        const int lines = std::max(1, (one.width + Width() - 1) / std::max(1, Width()));
        const TextSize h = app().MeasureText(Font(), "X");
        Move(Left(), Top(), Width(), h.height * lines);
    } else {
        Move(Left(), Top(), shown.empty() ? 0 : one.width, one.height);
    }
}

}  // namespace kavorin::forms
