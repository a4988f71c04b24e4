#pragma once
// The keys of a finder's search boxes over the list they narrow, the same in every finder and
// picker. Down goes from a box into the list, onto its first row. Enter in a box picks the list's
// current row as a double click on it does (after a fill that is the first row, so the only row
// when one is left); Enter in the list does so already. A search still waiting for the pause
// after typing runs first, so that both keys act on the list of what was typed, never on an
// emptied or an older one. The list comes right after the last box in the tab order.

#include <initializer_list>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"

namespace kavorin::common {

void WireSearchListKeys(std::initializer_list<forms::TextBox*> boxes, forms::FlexGrid& list,
                        forms::Timer& searchWait);

}  // namespace kavorin::common
