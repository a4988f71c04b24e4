#pragma once
// The dialog service of the tests: every call is recorded and answered from a queue.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"

namespace kavorin::forms {

class ScriptedDialogs : public Dialogs {
  public:
    struct FileCall {
        bool save = false;
        FileDialogRequest request;
    };

    MsgResult MessageBox(const MessageRequest& request) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::vector<std::string> PrinterNames() override { return printers; }
    std::string DefaultPrinterName() override { return defaultPrinter; }

    // Queue the answer of the next message box (vbYes, vbNo, ... or MsgResult).
    void Answer(MsgResult r) { answers_.push_back(r); }
    void Answer(int vb) { answers_.push_back(static_cast<MsgResult>(vb)); }
    // Queue the result of the next file dialog (nothing = cancel).
    void AnswerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    // Every message box shown, oldest first.
    const std::vector<MessageRequest>& Messages() const { return messages_; }
    // Removes and returns the oldest message not yet popped; nothing when there is none.
    std::optional<MessageRequest> PopMessage();
    std::size_t PendingMessages() const { return messages_.size() - popped_; }
    const std::vector<FileCall>& FileCalls() const { return fileCalls_; }
    // Message boxes answered without a queued answer (they got their first button).
    int UnscriptedAnswers() const { return unscripted_; }
    std::size_t QueuedAnswers() const { return answers_.size(); }
    void Clear();

    // Runs while each message box is up, before it is answered (as timers run under a real one).
    std::function<void(const MessageRequest&)> whileShown;

    std::vector<std::string> printers{"Yazıcı 1", "Etiket Yazıcısı"};
    std::string defaultPrinter = "Yazıcı 1";

  private:
    std::vector<MessageRequest> messages_;
    std::size_t popped_ = 0;
    std::deque<MsgResult> answers_;
    std::deque<std::optional<std::string>> files_;
    std::vector<FileCall> fileCalls_;
    int unscripted_ = 0;
};

}  // namespace kavorin::forms
