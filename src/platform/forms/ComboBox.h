#pragma once
// Drop-down list and editable combo box.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace kavorin::forms {

enum class ComboStyle { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };

// Items counted from 0. A sorted list keeps its items in Turkish alphabetical order without
// regard to case, whatever the order of adding. Setting ListIndex fires Click when it changes to
// an item; setting Text by code never fires Click (it fires Change in an editable box).
class ComboBox : public Control {
  public:
    ComboBox(Form& owner, std::string name, int index = -1);

    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle s);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);  // resorts the items
    bool Locked() const { return locked_; }
    void SetLocked(bool v);
    int MaxLength() const { return maxLength_; }  // of the edit part, 0 = no limit
    void SetMaxLength(int n);

    // Adds at the end (or at its sorted place, or at `at` when given and the list is unsorted).
    void AddItem(std::string_view text, int at = -1);
    void RemoveItem(int i);
    // Removes every item and empties the text.
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int i) const;
    void SetList(int i, std::string_view text);
    std::int64_t ItemData(int i) const;
    void SetItemData(int i, std::int64_t v);
    // Index of the item added last.
    int NewIndex() const { return newIndex_; }
    // First item equal to text (Turkish, without regard to case); -1 when none.
    int FindItem(std::string_view text) const;

    int ListIndex() const { return listIndex_; }
    // Selects an item (its text becomes Text) and fires Click when the index changes; -1
    // clears the selection.
    void SetListIndex(int i);
    const std::string& Text() const { return text_; }
    // In a drop-down list, selects the item of that text (or nothing for ""); a text that is
    // not in the list is refused (returns false). In an editable box, puts the text and selects
    // the item with exactly that text, if any. NUL is dropped and malformed UTF-8 becomes U+FFFD,
    // as in a text box; typing and pasting give nothing else either.
    bool SetText(std::string_view text);
    int SelStart() const { return selStart_; }
    void SetSelStart(int v);
    int SelLength() const { return selLength_; }
    void SetSelLength(int v);

    // The user picks an item from the list; Click fires also when it is the item already shown.
    bool UserSelect(int i);
    bool UserSelect(std::string_view text);

    // The clipboard work of the edit part, once KeyPress let Ctrl-C, Ctrl-X or Ctrl-V through
    // (typed 3, 24 and 22 do it with the application's clipboard). A drop-down list takes none.
    // Copy gives the selected text; nothing when none is selected.
    std::optional<std::string> Copy() const;
    // Copy, and the selection taken out (Change fires); nothing when Locked.
    std::optional<std::string> Cut();
    // Replaces the selection with the first line of a clipboard text, each character through
    // KeyPress as if typed (those dropped are left out), cut to MaxLength; nothing when Locked.
    // Change fires once. False when nothing went in.
    bool Paste(std::string_view clipboardText);

    std::function<void()> Change;
    std::function<void()> DropDown;

    struct Item {
        std::string text;
        std::int64_t data = 0;
    };
    const std::vector<Item>& Items() const { return items_; }

  protected:
    void TakeTypedChar(int code) override;
    void OnKeyDown(int keyCode, int shift) override;

  private:
    void PutText(std::string t, bool fireChange);
    // Puts s in place of the selection, the caret after it, and fires Change.
    void ReplaceSelection(std::string_view s);
    ComboStyle style_ = ComboStyle::DropDownCombo;
    bool sorted_ = false;
    bool locked_ = false;
    int maxLength_ = 0;
    std::vector<Item> items_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};

// A drop-down list: a combo box whose style is DropDownList.
class DropDownList : public ComboBox {
  public:
    DropDownList(Form& owner, std::string name, int index = -1);
};

}  // namespace kavorin::forms
