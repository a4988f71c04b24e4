/*
 * Implements the shared send of the SMS windows. The constructor sets the typing limits, hides the
 * time and package fields and ties the message box to its size counter. CleanAndSend cleans both
 * boxes and refuses empty input, opening the SMS connection on demand if needed. It then hands the
 * text to SendAndLogSms and copies the time and package id into the hidden fields.
 */
#include "sms/SmsSender.h"

#include "common/Sms.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "sms/SmsLog.h"

namespace kavorin::sms {

SmsSender::SmsSender(forms::App& app, std::string name) : forms::Form(app, std::move(name)) {
    Text2.SetMaxLength(kMaxTyped);
    Text3.SetMaxLength(kMaxGsm);
    Label2.SetCaption("0");
    Label3.SetCaption("0");
    Label2.SetToolTipText(" SMS KARAKTER SAYISI ");
    Label3.SetToolTipText(" SMS ADETİ  ");
    Text2.SetToolTipText(" SMS İÇERİĞİ ");
    txtzaman.SetVisible(false);
    txtmesson.SetVisible(false);
    // Every change of the message, typed or set by program, refreshes both labels, and Label3's
    // caption is what CleanAndSend later logs as the part count.
    Text2.Change = [this] { ShowSmsSize(Text2.Text(), Label2, Label3); };
}

void PutMessage(forms::TextBox& box, std::string_view text) {
    // The limit is dropped to 0 only while the text goes in and is put back afterwards, so later
    // typing is limited again.
    const int limit = box.MaxLength();
    box.SetMaxLength(0);
    box.SetText(text);
    box.SetMaxLength(limit);
}

void SmsSender::OpenSmsData() {
    try {
        smsDb = program::OpenSmsDb(app());
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
}

SmsSender::Sent SmsSender::CleanAndSend(const std::optional<std::string>& recordNo,
                                        std::string_view kind, bool numberRequired) {
    // The cleaned message goes in through PutMessage so that a filled template longer than
    // kMaxTyped is not cut.
    PutMessage(Text2, common::CleanSmsText(Text2.Text()));
    Text3.SetText(common::CleanNumber(Text3.Text()));
    if (common::TrimBlanks(Text2.Text()).empty()) {
        MsgBox(kNoText, forms::vbExclamation);
        return Sent::No;
    }
    if (numberRequired && common::TrimBlanks(Text3.Text()).empty()) {
        MsgBox(kNoNumber, forms::vbExclamation);
        return Sent::No;
    }
    if (!smsDb.IsOpen()) OpenSmsData();
    // OpenSmsData has already reported why the connection failed, so nothing more is shown here.
    if (!smsDb.IsOpen()) return Sent::No;
    // The service gets the trimmed text while the log keeps the box text as it stands, and the
    // parts come from the counter as it stands after cleaning.
    const SmsSendResult r = SendAndLogSms(
        app(), smsDb, SettingsAccount(app()), common::Trimmed(Text2.Text()), Text3.Text(), "E",
        SmsLogValues{recordNo, Text2.Text(), std::string(kind), Label3.Caption()});
    txtzaman.SetText(r.time);
    txtmesson.SetText(r.packageId);
    if (!r.sent) return Sent::No;
    if (!r.notLogged) return Sent::Logged;
    MsgBox(SentNotLoggedText(*r.notLogged), forms::vbExclamation);
    return Sent::NotLogged;
}

}  // namespace kavorin::sms
