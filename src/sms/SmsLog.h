#pragma once
// What every SMS screen shares: the size counter of a message box, the service account of the
// settings, and the send-and-log sequence (one call of the SMS service and, when it accepts the
// message, one new row of the SMS log `tblsmsdata`).

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/sms/SmsService.h"

namespace kavorin::db {
class Database;
}
namespace kavorin::forms {
class App;
class Label;
}  // namespace kavorin::forms

namespace kavorin::sms {

// Kinds of message of the log that name no status.
inline constexpr std::string_view kTestSms = "TEST_SMS";
inline constexpr std::string_view kSingleSms = "TEK_SMS";
inline constexpr std::string_view kManualSms = "MANUEL_SMS";
inline constexpr std::string_view kBulkSms = "TOPLU_SMS";

// Message texts shared by the senders.
inline constexpr std::string_view kNoText = "SMS İÇERİĞİNİ BELİRTMELİSİNİZ";
inline constexpr std::string_view kNoNumber = "SMS GÖNDERİLECEK GSM NUMARASINI BELİRTMELİSİNİZ";
// The most characters a message box takes by typing.
inline constexpr int kMaxTyped = 612;
// The most characters a GSM number box takes by typing.
inline constexpr int kMaxGsm = 15;

// The number of SMS parts of a text of that many characters: 0, then 1 up to 160, 2 up to 306,
// 3 up to 459, 4 beyond.
int SmsParts(std::size_t characters);
// The parts as the counter label shows them: "0" or "1 SMS" to "4 SMS".
std::string SmsPartsText(std::size_t characters);
// The size counter of a message box: characters into one label, parts into the other.
void ShowSmsSize(std::string_view text, forms::Label& characters, forms::Label& parts);

// The SMS service account: user name, password and sender title.
struct SmsAccount {
    std::string user;
    std::string password;
    std::string header;
};
// The account of the settings (elements 1, 2 and 4, each trimmed).
SmsAccount SettingsAccount(forms::App& app);

// What one accepted message writes into the log.
struct SmsLogValues {
    std::optional<std::string> recordNo;  // none for the test and single messages
    std::string text;                     // the text kept in the log
    std::string kind;                     // `smsdurum`
    std::string parts;                    // the counter label's text ("2 SMS" logs 2)
};

// The answer of one send.
struct SmsSendResult {
    std::string time;       // "HH:MM:SS", taken just before the service was called
    std::string packageId;  // what the service answered
    bool sent = false;      // the service took the message: its answer is a number above 0
    // The message went out, but its log row could not be written (why).
    std::optional<db::DbError> notLogged;
    std::optional<SmsRefusal> refusal;  // why it was refused, when the caller tells refusals
};

// What the user is told of a message that went out but whose log row could not be written, by
// every sender: first that it was sent and must not be sent again (the advice to try again would
// send it twice), then why the log was not written, as the bulk run's error report ("Hata No  : ",
// two line breaks, "Açıklama : ").
std::string SentNotLoggedText(const db::DbError& failure);

// Who tells the user that the service refused a message: the service, in a box of its own, or
// the caller, from the result's reason.
enum class Refusals { ShownByService, ToCaller };

// Sends the text to the number through the program's SMS service with the flag ("E" or "H"),
// and when the service answers a package id above 0 adds the log row. A refusal writes nothing
// and is told as `refusals` says. A log row that cannot be written is returned as `notLogged`
// (the message went out all the same), for the caller to tell with SentNotLoggedText.
SmsSendResult SendAndLogSms(forms::App& app, const db::Database& smsDb, const SmsAccount& account,
                            std::string_view text, std::string_view gsm, std::string_view flag,
                            const SmsLogValues& log, Refusals refusals = Refusals::ShownByService);

}  // namespace kavorin::sms
