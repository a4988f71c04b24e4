/*
 * Answers the dialogs of tests from queues, recording each call before answering it in queue
 * order.
 */
#include "platform/forms/ScriptedDialogs.h"

namespace kavorin::forms {

MsgResult ScriptedDialogs::MessageBox(const MessageRequest& request) {
    messages_.push_back(request);
    // The request is recorded before whileShown runs, so the callback already finds it in
    // Messages().
    if (whileShown) whileShown(request);
    if (answers_.empty()) {
        ++unscripted_;
        return ButtonsOf(request.buttons).front();
    }
    const MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
    fileCalls_.push_back({false, request});
    // Open and save dialogs draw from one shared queue. An empty queue gives nothing, the same as
    // a cancel.
    if (files_.empty()) return std::nullopt;
    auto r = std::move(files_.front());
    files_.pop_front();
    return r;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest& request) {
    fileCalls_.push_back({true, request});
    if (files_.empty()) return std::nullopt;
    auto r = std::move(files_.front());
    files_.pop_front();
    return r;
}

std::optional<MessageRequest> ScriptedDialogs::PopMessage() {
    // Popping only advances popped_, so Messages() still returns every message.
    if (popped_ >= messages_.size()) return std::nullopt;
    return messages_[popped_++];
}

void ScriptedDialogs::Clear() {
    messages_.clear();
    popped_ = 0;
    answers_.clear();
    files_.clear();
    fileCalls_.clear();
    unscripted_ = 0;
}

}  // namespace kavorin::forms
