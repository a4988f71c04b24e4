/*
 * Lists the devices of one status: the opener's hand-over puts the title in Label55 and the status
 * in the hidden Text33, and Head closes the design's query head with that status.
 */
#include "lists/StatusList.h"

#include "common/Utf8.h"
#include "platform/db/SqlText.h"

namespace kavorin::lists {

StatusList::StatusList(forms::App& app, std::string name, const ListDesign& design)
    : DeviceList(app, std::move(name), design) {
    Text33.SetVisible(false);
}

void StatusList::TakeHandOver(const program::StatusListHandOver& handOver) {
    Label55.SetCaption(handOver.title);
    Text33.SetText(handOver.status);
}

std::string StatusList::Head() const {
    return std::string(Design().head) + db::SqlText(common::Trimmed(Text33.Text())) + "'";
}

}  // namespace kavorin::lists
