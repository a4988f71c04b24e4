/*
 * Gives every search box of a finder the same Down and Return handling over its list grid, and
 * puts the list right after the last box in the tab order.
 */
#include "common/SearchListKeys.h"

#include <algorithm>

namespace kavorin::common {

namespace {

void RunWaitingSearch(forms::Timer& searchWait) {
    if (searchWait.Armed() && searchWait.OnTimer) searchWait.OnTimer();
}

}  // namespace

void WireSearchListKeys(std::initializer_list<forms::TextBox*> boxes, forms::FlexGrid& list,
                        forms::Timer& searchWait) {
    int lastTab = 0;
    for (forms::TextBox* box : boxes) {
        lastTab = std::max(lastTab, box->TabIndex());
        // The handler holds references to the list and the timer, so both must live as long as the
        // boxes.
        box->KeyDown = [&list, &searchWait](int& keyCode, int) {
            if (keyCode == forms::vbKeyDown) {
                // Zeroing the key code keeps the box from handling the key itself.
                keyCode = 0;
                RunWaitingSearch(searchWait);
                // Focus moves only when the grid has rows below its fixed ones and actually takes
                // the focus.
                if (list.Rows() > list.FixedRows() && list.SetFocus()) list.GoToFirstRow();
            } else if (keyCode == forms::vbKeyReturn) {
                keyCode = 0;
                RunWaitingSearch(searchWait);
                list.ChooseCurrentRow();
            }
        };
    }
    list.SetTabIndex(lastTab + 1);
}

}  // namespace kavorin::common
