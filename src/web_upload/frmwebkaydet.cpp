/*
 * Runs one upload pass driven by three timers. "BASLA" in the hidden txtbasla resets the counters
 * and starts Timer1, which stages the waiting records. With nothing staged it closes through
 * Timer3; otherwise it shows the window and starts Timer2. Timer2 sends the record whose 1-based
 * position is in the hidden Text1, with one request at a time held in pending_. Handle counts the
 * answer, logs it, marks an accepted record as sent and moves Text1 on. After the last record
 * Timer3 unloads the screen, and Form_Unload clears txtbasla so that Running reads false again.
 */
#include "web_upload/frmwebkaydet.h"

#include <chrono>
#include <memory>

#include "common/HttpText.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Design.h"
#include "platform/http/HttpClient.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "web_upload/WebStaging.h"

namespace kavorin::web_upload {

namespace {

// Reads the caption as a number and adds one: "41" becomes "42", and a non-numeric caption
// restarts at 1.
void AddOne(forms::Label& count) {
    count.SetCaption(std::to_string(static_cast<long long>(common::Val(count.Caption())) + 1));
}

}  // namespace

frmwebkaydet::frmwebkaydet(forms::App& app) : forms::Form(app, "frmwebkaydet") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Web Kayıtları Güncelleniyor", 6600, 4200);
    forms::LayOut({
        {Image1, "", 120, 120, 1200, 1200},
        {ProgressBar1, "", 1440, 120, 5040, 360},
        {Label4, "TOPLAM", 1440, 600, 1560, 285},
        {Label1, "0", 1440, 900, 1560, 285},
        {Label5, "GÖNDERİLEN", 3180, 600, 1560, 285},
        {Label2, "0", 3180, 900, 1560, 285},
        {Label6, "BAŞARISIZ", 4920, 600, 1560, 285},
        {Label3, "0", 4920, 900, 1560, 285},
        {Text2, "", 120, 1440, 6360, 2640},
        {Frame1, "", 0, 0, 1800, 1200},
        {txtbasla, "", 60, 60, 1600, 315, &Frame1},
        {Text1, "", 60, 420, 1600, 315, &Frame1},
        {txtwebsonuc, "", 60, 780, 1600, 315, &Frame1},
    });
    // It comes up every period while the user works elsewhere: it never takes the keyboard.
    SetShowsWithoutActivating(true);
    Frame1.SetVisible(false);
    Text2.SetMultiLine(true);
    Text2.SetLocked(true);
    txtbasla.Change = [this] { txtbasla_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer3.OnTimer = [this] { Timer3_Timer(); };
}

void frmwebkaydet::txtbasla_Change() {
    // Clearing txtbasla in Form_Unload fires this handler too; only "BASLA" starts a run.
    if (txtbasla.Text() != "BASLA") return;
    ProgressBar1.SetValue(0);
    for (forms::Label* count : {&Label1, &Label2, &Label3}) count->SetCaption("0");
    Text2.SetText("");
    // The window stays hidden while staging and is shown only when there are records to send.
    Hide();
    Timer1.SetEnabled(true);
}

void frmwebkaydet::Timer1_Timer() {
    Timer1.SetEnabled(false);
    staged_.clear();
    try {
        staged_ = StageWaitingRecords(program::OpenMainDb(app()), program::Values(app()));
    } catch (const std::exception&) {
        staged_.clear();  // an unreadable database sends nothing this time
    }
    // Label1 is the TOTAL counter.
    Label1.SetCaption(std::to_string(staged_.size()));
    if (staged_.empty()) {
        Timer3.SetEnabled(true);
        return;
    }
    ProgressBar1.SetMax(static_cast<double>(staged_.size()));
    // Text1 holds the 1-based position of the next record to send.
    Text1.SetText("1");
    Show();
    Timer2.SetEnabled(true);
}

void frmwebkaydet::Timer2_Timer() {
    // An out-of-range position makes the tick do nothing. Examples are 0 from an empty Text1, or
    // one past the end after the last record.
    const auto k = static_cast<std::size_t>(common::Val(Text1.Text()));
    if (k < 1 || k > staged_.size()) return;
    // pending_ is invalid when no request is in flight, because get() below leaves the future
    // invalid. Each position therefore starts exactly one request.
    if (!pending_.valid()) {
        const auto& values = program::Values(app());
        const WebTarget target{values.WebSettings[7], values.webCompanyCode, values.WebSettings[8]};
        auto* client = app().FindService<http::HttpClient>();
        const std::string url = BuildWebQuery(target, staged_[k - 1]);
        // The worker gets copies of the client pointer and the URL and never reads the form. A
        // null client, meaning no HTTP service, yields the failure text.
        pending_ = std::async(std::launch::async, [client, url] {
            return client ? SendWebQuery(*client, url) : std::string(common::kHttpFailed);
        });
        // A quick server is answered within the same tick.
        if (pending_.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) return;
    } else if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    Handle(k, pending_.get());
}

void frmwebkaydet::Handle(std::size_t k, const std::string& answer) {
    const auto& sent = staged_[k - 1];
    txtwebsonuc.SetText(answer);
    // The bar's maximum is the staged count, so the third of 10 records shows 3.
    ProgressBar1.SetValue(static_cast<double>(k));
    if (WebStored(answer)) {
        AddOne(Label2);
        AddToLog("GÖNDERİLDİ : " + sent.recordNo + " - " + sent.name);
        try {
            // A false result means the record changed since staging. It is not counted as a
            // failure; the record simply stays waiting.
            MarkSent(program::OpenMainDb(app()), program::Values(app()), sent);
        } catch (const std::exception&) {
            // The record keeps "E" and is sent again by the next run.
        }
    } else {
        // AddToLog puts each entry on top, so the failure line appears above the answer it belongs
        // to.
        AddToLog(answer);
        AddToLog("GÖNDERİLEMEDİ : " + sent.recordNo + " - " + sent.name);
        AddOne(Label3);
    }
    // After the last record, for example k = 10 of 10, Text1 becomes 11, and Timer3 takes over.
    Text1.SetText(std::to_string(k + 1));
    if (k + 1 > staged_.size()) {
        Timer2.SetEnabled(false);
        Timer3.SetEnabled(true);
    }
}

void frmwebkaydet::AddToLog(const std::string& entry) {
    // Newest entry first.
    Text2.SetText(entry + "\r\n" + Text2.Text());
}

void frmwebkaydet::Timer3_Timer() {
    Timer3.SetEnabled(false);
    Unload();
}

bool frmwebkaydet::Form_Unload() {
    // Clearing txtbasla ends Running(), and stopping the timers keeps any tick from running after
    // the screen is gone.
    txtbasla.SetText("");
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    Timer3.SetEnabled(false);
    return false;
}

}  // namespace kavorin::web_upload
