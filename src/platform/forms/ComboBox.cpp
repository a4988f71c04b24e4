/*
 * Implements the combo box and the drop-down list: an item list that may be kept in Turkish
 * case-blind order, a selected index kept in step with the shown text, and an edit part with a
 * selection, typing and clipboard work. Most setters call Touch to mark the control changed. Index
 * changes through SetListIndex fire Click, while text changes through PutText fire Change. Editing
 * the text by typing, cutting or pasting drops the selected index to -1, while SetText in an
 * editable box looks the text up again. A drop-down list refuses text that is not among its items
 * and takes no clipboard work.
 */
#include "platform/forms/ComboBox.h"

#include <algorithm>
#include <stdexcept>

#include "platform/forms/Clipboard.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextUtil.h"

namespace kavorin::forms {

ComboBox::ComboBox(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::ComboBox, index) {}

DropDownList::DropDownList(Form& owner, std::string name, int index)
    : ComboBox(owner, std::move(name), index) {
    SetStyle(ComboStyle::DropDownList);
}

void ComboBox::SetStyle(ComboStyle s) {
    style_ = s;
    Touch();
}

void ComboBox::SetSorted(bool v) {
    sorted_ = v;
    if (v) {
        // A stable sort keeps items that compare equal, such as ones differing only in case, in
        // the order they were added.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return text::CompareTurkish(a.text, b.text) < 0;
        });
        // The selection is found again by its text. FindItem gives the first equal item, so with
        // twins the index may land on the other one.
        if (listIndex_ >= 0) listIndex_ = FindItem(text_);
    }
    Touch();
}

void ComboBox::SetLocked(bool v) {
    locked_ = v;
    Touch();
}

void ComboBox::SetMaxLength(int n) {
    maxLength_ = n < 0 ? 0 : n;
    Touch();
}

void ComboBox::AddItem(std::string_view t, int at) {
    int pos = ListCount();
    if (sorted_) {
        // upper_bound places the new item after any items that compare equal to it.
        const auto it = std::upper_bound(items_.begin(), items_.end(), t,
                                         [](std::string_view v, const Item& item) {
                                             return text::CompareTurkish(v, item.text) < 0;
                                         });
        pos = static_cast<int>(it - items_.begin());
    } else if (at >= 0) {
        // at equal to ListCount is allowed and appends.
        if (at > ListCount())
            throw std::out_of_range(DisplayName() + ": AddItem at " + std::to_string(at));
        pos = at;
    }
    items_.insert(items_.begin() + pos, Item{std::string(t), 0});
    // NewIndex is the real place of the item, which in a sorted list need not be the end.
    newIndex_ = pos;
    // Keeps the selection on the same item. E.g. selected 2, insert at 1 gives 3.
    if (listIndex_ >= pos) ++listIndex_;
    Touch();
}

void ComboBox::RemoveItem(int i) {
    // Used only for its range check, which throws out_of_range.
    List(i);
    items_.erase(items_.begin() + i);
    if (listIndex_ == i) {
        listIndex_ = -1;
        // An editable box keeps its text although the item is gone.
        if (style_ == ComboStyle::DropDownList) text_.clear();
    } else if (listIndex_ > i) {
        --listIndex_;
    }
    Touch();
}

void ComboBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    text_.clear();
    selStart_ = selLength_ = 0;
    Touch();
}

const std::string& ComboBox::List(int i) const {
    if (i < 0 || i >= ListCount())
        throw std::out_of_range(DisplayName() + ": no item " + std::to_string(i));
    return items_[static_cast<std::size_t>(i)].text;
}

void ComboBox::SetList(int i, std::string_view t) {
    List(i);
    items_[static_cast<std::size_t>(i)].text = std::string(t);
    // Renaming the shown item updates Text without firing Change.
    if (i == listIndex_) text_ = std::string(t);
    Touch();
}

std::int64_t ComboBox::ItemData(int i) const {
    List(i);
    return items_[static_cast<std::size_t>(i)].data;
}

void ComboBox::SetItemData(int i, std::int64_t v) {
    List(i);
    items_[static_cast<std::size_t>(i)].data = v;
}

int ComboBox::FindItem(std::string_view t) const {
    for (int i = 0; i < ListCount(); ++i)
        if (text::CompareTurkish(items_[static_cast<std::size_t>(i)].text, t) == 0) return i;
    return -1;
}

void ComboBox::SetListIndex(int i) {
    if (i < -1 || i >= ListCount())
        throw std::out_of_range(DisplayName() + ": ListIndex " + std::to_string(i));
    // Re-selecting the same index fires no Click; UserSelect fires it itself for a re-pick.
    if (i == listIndex_) return;
    listIndex_ = i;
    text_ = i >= 0 ? items_[static_cast<std::size_t>(i)].text : std::string();
    selStart_ = selLength_ = 0;
    Touch();
    // Click fires after the new text is in place, so handlers see it; -1 fires nothing.
    if (i >= 0) Fire(Click);
}

bool ComboBox::SetText(std::string_view typed) {
    const std::string clean = text::CleanInput(typed);
    const std::string_view t = clean;
    if (style_ == ComboStyle::DropDownList) {
        const int i = t.empty() ? -1 : FindItem(t);
        // An unknown text leaves the index and text as they were.
        if (!t.empty() && i < 0) return false;
        listIndex_ = i;
        text_ = i >= 0 ? items_[static_cast<std::size_t>(i)].text : std::string();
        // A drop-down list changes through SetText without firing Click or Change.
        Touch();
        return true;
    }
    std::string s(t);
    // Cut to MaxLength characters. E.g. MaxLength 5 and "Ankara" give "Ankar".
    if (maxLength_ > 0 && text::Length(s) > maxLength_) s = text::Left(s, maxLength_);
    // The index is set before PutText, so a Change handler already sees the matching item.
    listIndex_ = FindItem(s);
    PutText(std::move(s), true);
    selStart_ = 0;
    return true;
}

void ComboBox::PutText(std::string t, bool fireChange) {
    const bool changed = t != text_;
    text_ = std::move(t);
    Touch();
    if (changed && fireChange) Fire(Change);
}

void ComboBox::SetSelStart(int v) {
    // Start is clamped to 0..length, and moving it drops the selection length.
    selStart_ = std::clamp(v, 0, text::Length(text_));
    selLength_ = 0;
    Touch();
}

void ComboBox::SetSelLength(int v) {
    // The selection is kept inside the text. E.g. 6 characters, start 4, SetSelLength(10) gives 2.
    selLength_ = std::clamp(v, 0, text::Length(text_) - selStart_);
    Touch();
}

bool ComboBox::UserSelect(int i) {
    if (!AcceptsInput() || i < 0 || i >= ListCount()) return false;
    if (!HasFocus()) SetFocus();
    // Moving the focus can run handlers that disable the form or the box, so input is checked
    // again.
    if (!AcceptsInput()) return false;
    if (i == listIndex_)
        Fire(Click);  // the item already shown, picked again
    else
        SetListIndex(i);
    return true;
}

bool ComboBox::UserSelect(std::string_view t) {
    return UserSelect(FindItem(t));
}

std::optional<std::string> ComboBox::Copy() const {
    if (style_ == ComboStyle::DropDownList) return std::nullopt;
    const int len = text::Length(text_);
    // Both are clamped again, since not every text change resets the selection.
    const int start = std::min(selStart_, len);
    const int count = std::min(selLength_, len - start);
    if (count <= 0) return std::nullopt;
    return text::Mid(text_, start, count);
}

std::optional<std::string> ComboBox::Cut() {
    if (locked_) return std::nullopt;
    auto taken = Copy();
    if (taken) ReplaceSelection("");
    return taken;
}

bool ComboBox::Paste(std::string_view clipboardText) {
    if (style_ == ComboStyle::DropDownList || locked_) return false;
    const int len = text::Length(text_);
    const int count = std::min(selLength_, len - std::min(selStart_, len));
    // room is how many characters may go in once the selection is removed, -1 meaning no limit.
    // E.g. MaxLength 10, text 8, selection 3: room is 5.
    const int room = maxLength_ > 0 ? std::max(0, maxLength_ - (len - count)) : -1;
    if (room == 0) return false;
    // Single-line filtering stops at the first line break, and each character passes KeyPress.
    const std::string insert = FilterPasted(clipboardText, false, room);
    // KeyPress handlers run during filtering and may disable input, so it is checked afterwards.
    if (insert.empty() || !AcceptsInput()) return false;
    ReplaceSelection(insert);
    return true;
}

void ComboBox::ReplaceSelection(std::string_view s) {
    const int len = text::Length(text_);
    const int start = std::min(selStart_, len);
    const int count = std::min(selLength_, len - start);
    std::string t = text::Left(text_, start) + std::string(s) + text::Mid(text_, start + count);
    listIndex_ = -1;
    selStart_ = start + text::Length(s);
    selLength_ = 0;
    PutText(std::move(t), true);
}

void ComboBox::TakeTypedChar(int code) {
    // Clipboard keys are handled before the Locked check: Copy works when locked, while Cut and
    // Paste refuse by themselves.
    if (code == kCtrlC || code == kCtrlX || code == kCtrlV) {
        Clipboard* clip = AppClipboard();
        // Without a Clipboard service of the application the keys do nothing.
        if (!clip) return;
        if (code == kCtrlV) {
            Paste(clip->Text());
        } else if (auto taken = code == kCtrlC ? Copy() : Cut()) {
            clip->SetText(*taken);
        }
        return;
    }
    if (locked_) return;
    if (style_ == ComboStyle::DropDownList) {
        if (code < 32) return;
        // Jumps to the next item that begins with the typed letter.
        const std::string typed = text::UpperTurkish(text::Encode(static_cast<char32_t>(code)));
        const int n = ListCount();
        for (int k = 1; k <= n; ++k) {
            // The search starts after the current item and wraps around. E.g. 4 items, index 2
            // checks 3, 0, 1, 2; index -1 starts at 0.
            const int i = (listIndex_ + k + n) % n;
            const std::string first =
                text::UpperTurkish(text::Left(items_[static_cast<std::size_t>(i)].text, 1));
            if (first == typed) {
                SetListIndex(i);
                return;
            }
        }
        return;
    }
    const int len = text::Length(text_);
    std::string insert;
    int start = std::min(selStart_, len);
    int count = std::min(selLength_, len - start);
    // Backspace removes the selection, or with none the character before the caret.
    if (code == vbKeyBack) {
        if (count == 0) {
            if (start == 0) return;
            --start;
            count = 1;
        }
    } else if (code < 32) {
        return;
    } else {
        insert = text::Encode(static_cast<char32_t>(code));
        // The new length would be len - count + 1. E.g. MaxLength 5 and 5 characters with nothing
        // selected refuses the key, while one selected character lets it replace that one.
        if (maxLength_ > 0 && len - count + 1 > maxLength_) return;
    }
    std::string s = text::Left(text_, start) + insert + text::Mid(text_, start + count);
    listIndex_ = -1;
    PutText(std::move(s), true);
    // The caret is set after PutText, so a Change handler still sees the old selection.
    selStart_ = start + (insert.empty() ? 0 : 1);
    selLength_ = 0;
}

void ComboBox::OnKeyDown(int keyCode, int shift) {
    if (locked_ || ListCount() == 0) return;
    // Down from -1 selects item 0 and stops at the last item; Up never clears the selection.
    if (keyCode == vbKeyDown) SetListIndex(std::min(listIndex_ + 1, ListCount() - 1));
    if (keyCode == vbKeyUp && listIndex_ > 0) SetListIndex(listIndex_ - 1);
}

}  // namespace kavorin::forms
