// The write actions of the SMS senders: the single, manual, automatic, bulk and the settings'
// trial message, each sent to a service that takes it and logged in the SMS data. A message the
// service took is never told as not sent (a second press would send it again).

#include <memory>

#include "SaveSweep.h"
#include "platform/sms/SmsService.h"
#include "record/OpenRecordScreen.h"
#include "shell/MainRoutes.h"
#include "sms/Form148.h"
#include "sms/frm_man_sms.h"
#include "sms/frm_oto_sms.h"
#include "sms/frm_tek_sms.h"
#include "sms/frm_toplu_sms.h"
#include "sms/frmsmsayar.h"

namespace kavorin::saves {
namespace {

const std::vector<std::string> kSmsLog{"tblsmsdata"};

// A service that takes every message, and the account of the settings.
void TakeMessages(SaveBench& b) {
    auto service = std::make_unique<sms::FakeSmsService>();
    service->countPackages = true;
    b.kit.app.SetService<sms::SmsService>(std::move(service));
    auto& settings = program::Values(b.kit.app).SmsSettings;
    settings[1] = "KULLANICI";
    settings[2] = "GIZLI";
    settings[4] = "SERVISIM";
}

void Open(SaveBench& b, const char* menu) {
    shell::OpenRoute(b.kit.app, *shell::FindRoute(menu));
    b.kit.app.ProcessPending();
    b.kit.Advance(300);
}

// The record screen of a record with a mobile number.
Live<record::Form7> RecordWithNumber(SaveBench& b) {
    return b.OpenRecord(b.AddRecord("Ceptel='5321112233'"));
}

std::vector<WriteAction> SmsActions() {
    return {
        {"sms_single",
         {},
         [](SaveBench& b) {
             TakeMessages(b);
             Open(b, "birsmsgonder");
             const auto f = b.Loaded<sms::frm_tek_sms>("frm_tek_sms");
             f->Text3.SetText("5321112233");
             f->Text2.SetText("CIHAZINIZ HAZIR");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frm_tek_sms>("frm_tek_sms")->Command1); },
         kSmsLog},
        {"sms_manual",
         {"Kayit"},
         [](SaveBench& b) {
             TakeMessages(b);
             b.kit.Click(RecordWithNumber(b)->Command50);
             b.kit.Advance(250);
             b.Loaded<sms::frm_man_sms>("frm_man_sms")->Text2.SetText("CIHAZINIZ HAZIR");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frm_man_sms>("frm_man_sms")->Command1); },
         kSmsLog},
        // The automatic message of a record saved in a status with a template: the window it
        // opens after the save sends it.
        {"sms_automatic",
         {"Kayit"},
         [](SaveBench& b) {
             TakeMessages(b);
             program::Values(b.kit.app).SmsSettings[10] = "1";
             b.folder.Exec(
                 "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TEKNİK SERVİSTE', "
                 "'CİHAZINIZ ALINDI');");
             const auto f = RecordWithNumber(b);
             b.kit.Type(f->Text10, "EKRAN DEĞİŞTİ");
             b.kit.Click(f->Command1);
             b.kit.Advance(300);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frm_oto_sms>("frm_oto_sms")->Command1); },
         kSmsLog},
        {"sms_trial",
         {"tblgeneltan"},
         [](SaveBench& b) {
             TakeMessages(b);
             Open(b, "smsayar");
             const auto f = b.Loaded<sms::frmsmsayar>();
             f->txtsms[3].SetText("10");
             b.kit.Type(f->txtsms[5], "5321112233");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frmsmsayar>()->Command2); },
         kSmsLog},
        {"sms_bulk",
         {},
         [](SaveBench& b) {
             TakeMessages(b);
             b.AddRecord("Ceptel='5321112233'");
             Open(b, "toplusmsmusteri");
             const auto list = b.Loaded<sms::Form148>("Form148");
             b.kit.Click(list->Command3);
             b.kit.Click(list->Command1);
             b.kit.Advance(250);
             b.Loaded<sms::frm_toplu_sms>("frm_toplu_sms")->Text1.SetText("DUYURU");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frm_toplu_sms>("frm_toplu_sms")->Command1); },
         kSmsLog},
    };
}

KAVORIN_SAVE_SWEEP(Sms, SmsActions);

}  // namespace
}  // namespace kavorin::saves
