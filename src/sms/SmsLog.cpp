#include "sms/SmsLog.h"

#include <array>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/App.h"
#include "platform/forms/Controls.h"
#include "platform/sms/SmsService.h"
#include "program/ProgramValues.h"

namespace kavorin::sms {

namespace {

// The highest character count of each part count.
constexpr std::array<std::size_t, 3> kPartLimits = {160, 306, 459};

// The error report of the bulk run: the number (with a blank before one that is not negative),
// two line breaks and the description.
std::string RunErrorText(int number, std::string_view description) {
    return "Hata No  : " + std::string(number >= 0 ? " " : "") + std::to_string(number) +
           "\n\nAçıklama : " + std::string(description);
}

// Writes the log row of an accepted message.
void WriteLogRow(forms::App& app, const db::Database& smsDb, const forms::DateTime& now,
                 std::string_view gsm, const SmsLogValues& log, const SmsSendResult& result) {
    db::Recordset rs = smsDb.OpenRecordset("SELECT * FROM tblsmsdata WHERE smsid = 0;");
    rs.AddNew();
    if (log.recordNo)
        rs.Set("smskno", static_cast<std::int64_t>(common::Val(common::Trimmed(*log.recordNo))));
    rs.SetDate("smstarih", common::DateText(common::FromForms(now)->date));
    rs.Set("smssaat", result.time);
    rs.Set("smsuser", app.Globals().gUserName);
    rs.Set("smsbilgi", log.text);
    rs.Set("smstelno", std::string(gsm));
    rs.Set("smspaket", result.packageId);
    rs.Set("smssonuc", "0");
    rs.Set("smsdurum", log.kind);
    rs.Set("smsadet", static_cast<std::int64_t>(common::Val(log.parts)));
    rs.Update();
}

}  // namespace

int SmsParts(std::size_t characters) {
    if (characters == 0) return 0;
    int parts = 1;
    for (std::size_t limit : kPartLimits) {
        if (characters <= limit) return parts;
        ++parts;
    }
    return parts;
}

std::string SmsPartsText(std::size_t characters) {
    const int parts = SmsParts(characters);
    return parts == 0 ? std::string("0") : std::to_string(parts) + " SMS";
}

void ShowSmsSize(std::string_view text, forms::Label& characters, forms::Label& parts) {
    const std::size_t count = common::CharCount(text);
    characters.SetCaption(std::to_string(count));
    parts.SetCaption(SmsPartsText(count));
}

std::string SentNotLoggedText(const db::DbError& failure) {
    const bool unknown = failure.Number() == static_cast<int>(db::DbErrorCode::OutcomeUnknown);
    // What happened to the message comes first; the log's failure, in the run's words, after it.
    return std::string(unknown ? "SMS gönderildi; SMS kayıtlarına yazılıp yazılmadığı bilinmiyor."
                               : "SMS gönderildi; ancak SMS kayıtlarına yazılamadı.") +
           "\nMesaj alıcıya gitti: yeniden göndermeyin.\n\n" +
           RunErrorText(failure.Number(), failure.Cause());
}

SmsAccount SettingsAccount(forms::App& app) {
    const auto& s = program::Values(app).SmsSettings;
    return {common::Trimmed(s[1]), common::Trimmed(s[2]), common::Trimmed(s[4])};
}

SmsSendResult SendAndLogSms(forms::App& app, const db::Database& smsDb, const SmsAccount& account,
                            std::string_view text, std::string_view gsm, std::string_view flag,
                            const SmsLogValues& log, Refusals refusals) {
    SmsSendResult result;
    const forms::DateTime now = app.Now();
    result.time = common::FormatTime(now);
    SmsService& service = app.Service<SmsService>();
    if (refusals == Refusals::ToCaller) {
        SmsAnswer answer = service.SendSmsQuietly(account.user, account.password, account.header,
                                                  "", text, gsm, flag);
        result.packageId = std::move(answer.packageId);
        result.refusal = std::move(answer.refusal);
    } else {
        result.packageId =
            service.SendSms(account.user, account.password, account.header, "", text, gsm, flag);
    }
    if (!(common::Val(common::Trimmed(result.packageId)) > 0)) return result;
    result.sent = true;
    try {
        WriteLogRow(app, smsDb, now, gsm, log, result);
    } catch (const db::DbError& e) {
        // The service has taken the message: it is told as sent, never as a failure that a
        // second press would send again.
        result.notLogged = e;
    }
    return result;
}

}  // namespace kavorin::sms
