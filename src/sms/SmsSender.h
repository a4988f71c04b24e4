#pragma once
// What the single, manual and automatic SMS windows share: the message box with its size
// counter, the number box, the hidden time and package fields, the window's connection to the
// SMS database, and the send: clean the message and the number, refuse what is empty, send and
// log.

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::sms {

// Puts a text into a message box by program: a filled template may be longer than the typing
// limit and is kept whole.
void PutMessage(forms::TextBox& box, std::string_view text);

class SmsSender : public forms::Form {
  public:
    SmsSender(forms::App& app, std::string name);

    forms::TextBox Text2{*this, "Text2"};  // the message
    forms::Label Label2{*this, "Label2"};  // characters of the message
    forms::Label Label3{*this, "Label3"};  // SMS parts of the message
    forms::TextBox Text3{*this, "Text3"};  // the GSM number
    forms::TextBox txtzaman{*this, "txtzaman"};
    forms::TextBox txtmesson{*this, "txtmesson"};

  protected:
    // Opens the window's connection on the SMS database; a database that cannot be opened is
    // reported and the window sends nothing.
    void OpenSmsData();
    void CloseSmsData() { smsDb.Close(); }

    // How a send ended: nothing went out (refused, or the SMS data cannot be opened), the
    // message went out and was logged, or it went out and its log row could not be written.
    enum class Sent { No, Logged, NotLogged };

    // The message box and the number box get their cleaned texts; an empty message (and, when
    // asked, an empty number) is refused with its message. Then the message goes to the service
    // with the flag "E" and, when accepted, is logged under the kind (with the record number
    // when one is given). A message that went out without its log row is told here as sent.
    Sent CleanAndSend(const std::optional<std::string>& recordNo, std::string_view kind,
                      bool numberRequired);

    db::Database smsDb;
};

}  // namespace kavorin::sms
