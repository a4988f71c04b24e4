// The write actions of the settings: the first manager, definitions, options, rights, password,
// the printing, label, SMS and web settings and the letterhead layout.

#include "SaveSweep.h"
#include "letterhead/asfayar.h"
#include "program/UserStore.h"
#include "service_print/frm_ser_bar_ayar.h"
#include "service_print/frmsersoz.h"
#include "settings/Form16.h"
#include "settings/Form240.h"
#include "settings/Form241.h"
#include "settings/Form92.h"
#include "shell/Form8.h"
#include "shell/Form90.h"
#include "shell/MainRoutes.h"
#include "sms/frmsmsayar.h"
#include "stock/frm_par_bar_ayar.h"
#include "web_upload/frmwebayar.h"

namespace kavorin::saves {
namespace {

using settings::Form16;
using settings::Form240;
using settings::Form241;
using settings::Form92;

const std::vector<std::string> kSettingTables{"tblgeneltan", "Model"};
// The password "eski" hashed once: the users' rows are the same on every run.
const std::string& OldHash() {
    // A function-local static: the hash is computed on the first call and reused, so every bench
    // in the process writes and compares the same text.
    static const std::string hash = program::HashPassword("eski");
    return hash;
}

// The users without the random salt of a new hash: whether each still holds the old one.
std::vector<std::string> UserTables() {
    // A derived table with an alias, so it can follow the digest's SELECT * FROM. The usrsifre
    // column is reduced to whether it still equals the old hash. A run where a save rehashed a
    // password then differs from one where it did not, and degsay shows whether the change counter
    // moved.
    return {"(SELECT usradsoy, usryetki, usraktif, degsay, usrsifre = '" + OldHash() +
            "' AS oldpassword FROM tbluser) AS users"};
}

// Opens a screen as the main screen's menu does and lets its load run.
void Choose(SaveBench& b, const char* menu) {
    // The route found is dereferenced without a check, so menu must be a key the main routes know.
    shell::OpenRoute(b.kit.app, *shell::FindRoute(menu));
    b.kit.app.ProcessPending();
    // ProcessPending first runs what OpenRoute queued. The 300 ms on the test clock then let the
    // screen's load finish before any box is filled.
    b.kit.Advance(300);
}

void AddUsers(SaveBench& b) {
    program::CreateUser(b.folder.Main(), "AHMET", "eski", program::ManagerRights());
    program::CreateUser(b.folder.Main(), "VELİ", "eski", program::ManagerRights());
    // The one old hash replaces the salted hashes of both new users, so the password action can
    // type eski as the old password.
    b.folder.Exec("UPDATE tbluser SET usrsifre = '" + OldHash() + "';");
}

// Stores one settings row as genkod = key and gentan = value. Both go straight into the SQL text,
// so neither may hold a quote.
void AddSetting(SaveBench& b, const std::string& key, const std::string& value) {
    b.folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('" + key + "', '" + value +
                  "');");
}

// Each entry is a name, the tables digested, a setup lambda run before any fault is set, and a
// press lambda that alone runs under it. The press finds its screen again through Loaded, since no
// reference is kept from the setup.
std::vector<WriteAction> SettingsActions() {
    return {
        {"first_manager",
         {"(SELECT usradsoy, usryetki, usraktif FROM tbluser) AS users"},
         [](SaveBench& b) {
             // Opened by its type rather than through Choose. The press finds it again as the
             // loaded Form90.
             auto& start = b.kit.Open<shell::Form90>();  // no user yet: it asks for the manager
             start.txtyonad.SetText("MERT");
             start.txtyonsifre.SetText("gizli");
             start.txtyonsifre2.SetText("gizli");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<shell::Form90>()->cmdyonkaydet); }},
        {"definition_entry", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "genayartan");
             b.Loaded<Form240>()->Text1.SetText("YENİMARKA");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form240>()->Command1); }},
        {"definition_model", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "genayartan");
             const auto f = b.Loaded<Form240>();
             // The option picks what the definition screen enters. The 100 ms let the click's
             // handling run before Combo2 and Text2 are filled.
             b.kit.Click(f->Option50);
             b.kit.Advance(100);
             f->Combo2.SetText("VESTEL");
             f->Text2.SetText("YENİ MODEL");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form240>()->Command2); }},
        {"definition_technician", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "genayartan");
             const auto f = b.Loaded<Form240>();
             b.kit.Click(f->Option2);
             b.kit.Advance(100);
             f->Text3.SetText("YENİ USTA");
             f->Text4.SetText("05321112233");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form240>()->Command3); }},
        {"definition_technician_change", kSettingTables,
         [](SaveBench& b) {
             // A technician row with the name later typed into Text3 is stored first. This press
             // therefore meets an existing row, where definition_technician meets none.
             AddSetting(b, "2", "VELİ USTA");
             Choose(b, "genayartan");
             const auto f = b.Loaded<Form240>();
             b.kit.Click(f->Option2);
             b.kit.Advance(100);
             f->Text3.SetText("VELİ USTA");
             f->Text4.SetText("05329998877");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form240>()->Command3); }},
        {"definition_deletion", kSettingTables,
         [](SaveBench& b) {
             // A stored row gives the grid something to list. With Check1 ticked and row 1
             // selected, the press is a double click on the grid rather than a button.
             AddSetting(b, "3", "SİLİNECEK");
             Choose(b, "genayartan");
             const auto f = b.Loaded<Form240>();
             f->Check1.SetValue(forms::vbChecked);
             f->Grid1.SetRow(1);
         },
         [](SaveBench& b) { b.kit.DblClick(b.Loaded<Form240>()->Grid1); }},
        {"options", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "genayarsec");
             const auto f = b.Loaded<Form241>();
             // This screen has no save button pressed. The press is closing the screen, so
             // whatever it writes is written as it closes.
             f->txtayrac.SetText("|");
             f->txtkdv.SetText("20");
         },
         [](SaveBench& b) { b.kit.Close(*b.Loaded<Form241>()); }},
        {"rights", UserTables(),
         [](SaveBench& b) {
             AddUsers(b);
             Choose(b, "mnkulayar");
             const auto f = b.Loaded<Form92>();
             // A user is chosen in Combo1 before one rights box is cleared, so the press writes
             // for an existing user.
             b.kit.Select(f->Combo1, "VELİ");
             f->C[21].SetValue(forms::vbUnchecked);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form92>()->Command2); }},
        {"new_user", UserTables(),
         [](SaveBench& b) {
             AddUsers(b);
             Choose(b, "mnkulayar");
             const auto f = b.Loaded<Form92>();
             // Only names are typed and no user is chosen in Combo1. The same Command2 as in the
             // rights action is pressed.
             f->Text1.SetText("YENİ");
             f->Text2.SetText("yeni1");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form92>()->Command2); }},
        {"password", UserTables(),
         [](SaveBench& b) {
             AddUsers(b);
             Choose(b, "sifdeg");
             const auto f = b.Loaded<Form16>();
             // Text2 holds eski, the password AddUsers gave every user. The new password is typed
             // twice.
             f->Text2.SetText("eski");
             f->Text3.SetText("yeni");
             f->Text4.SetText("yeni");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form16>()->Command2); }},
        {"service_form_settings", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "serformayar");
             b.Loaded<service_print::frmsersoz>()->txtsoz[22].SetText("YENİ FİRMA");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<service_print::frmsersoz>()->Command1); }},
        // One of its settings stored before, the others not.
        {"service_label_settings", kSettingTables,
         [](SaveBench& b) {
             AddSetting(b, "SBE_1", "5");
             Choose(b, "seretktayar");
             b.Loaded<service_print::frm_ser_bar_ayar>()->txtbar[7].SetText("YENİ SERVİS");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<service_print::frm_ser_bar_ayar>()->Command1); }},
        {"part_label_settings", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "paretktayar");
             b.Loaded<stock::frm_par_bar_ayar>()->txtbar[5].SetText("9");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<stock::frm_par_bar_ayar>()->Command1); }},
        {"letterhead_layout", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "antserform1");
             b.Loaded<letterhead::asfayar1>()->txtyan[1].SetText("1200");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<letterhead::asfayar1>()->Command2); }},
        {"sms_settings", kSettingTables,
         [](SaveBench& b) {
             Choose(b, "smsayar");
             b.Loaded<sms::frmsmsayar>()->txtsms[1].SetText("KULLANICI");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frmsmsayar>()->Command9); }},
        {"sms_template",
         {"tblsmssablon"},
         [](SaveBench& b) {
             Choose(b, "smsayar");
             const auto f = b.Loaded<sms::frmsmsayar>();
             f->Combo1.SetText("TESLİM");
             f->Text1.SetText("CIHAZINIZ HAZIR");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frmsmsayar>()->Command3); }},
        {"sms_template_change",
         {"tblsmssablon"},
         [](SaveBench& b) {
             // A template named TESLİM exists before the screen opens, so choosing it in Combo1
             // meets a stored row. sms_template runs the same steps with none stored.
             b.folder.Exec(
                 "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TESLİM', 'HAZIR');");
             Choose(b, "smsayar");
             const auto f = b.Loaded<sms::frmsmsayar>();
             f->Combo1.SetText("TESLİM");
             f->Text1.SetText("CIHAZINIZ HAZIR");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frmsmsayar>()->Command3); }},
        {"sms_template_deletion",
         {"tblsmssablon"},
         [](SaveBench& b) {
             // A stored template for Command20 to act on once Combo1 names it.
             b.folder.Exec(
                 "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TESLİM', 'HAZIR');");
             Choose(b, "smsayar");
             b.Loaded<sms::frmsmsayar>()->Combo1.SetText("TESLİM");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<sms::frmsmsayar>()->Command20); }},
        // One of its settings stored before, the others not.
        {"web_settings", kSettingTables,
         [](SaveBench& b) {
             AddSetting(b, "607", "adres");
             Choose(b, "webdbol");
             const auto f = b.Loaded<web_upload::frmwebayar>();
             f->Text9.SetText("30");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<web_upload::frmwebayar>()->Command1); }},
    };
}

KAVORIN_SAVE_SWEEP(Settings, SettingsActions);

// The main screen reads its copy of the settings again (the load fails), then the screen that
// shows them from that copy opens.
std::function<void(SaveBench&)> FromProgramCopy(const char* menu) {
    // menu is a captured pointer, so the text it points at must outlive the lambda. The string
    // literals passed below do.
    return [menu](SaveBench& b) {
        const auto main = b.Loaded<shell::Form8>();
        // Interval 250 ms and a 300 ms advance make Timer2 tick once, at 250, inside the open
        // step, where the fault applies.
        main->Timer2.SetInterval(250);
        main->Timer2.SetEnabled(true);
        b.kit.Advance(300);
        // These three are set off again whatever the tick did, as the bench's constructor left
        // them. Their steps then do not run while the chosen screen loads.
        for (forms::Timer* t : {&main->Timer17, &main->Timer15, &main->Timer20})
            t->SetEnabled(false);
        Choose(b, menu);
    };
}

// Each entry is a name, the tables digested, a setup run before the fault, an open step run under
// it, and a write tried once. The write runs when the first failure message is shown, or else
// after the fault is lifted.
std::vector<FailedLoad> SettingsLoads() {
    return {
        {"sms_settings_from_program_copy", kSettingTables,
         [](SaveBench& b) { AddSetting(b, "SMS_AYR_1", "KULLANICI"); }, FromProgramCopy("smsayar"),
         [](SaveBench& b) {
             // A screen whose load failed may never have opened, so the write is tried only if it
             // is loaded.
             if (const auto f = b.Loaded<sms::frmsmsayar>()) b.kit.Click(f->Command9);
         }},
        {"letterhead_from_program_copy", kSettingTables,
         [](SaveBench& b) { AddSetting(b, "SELYAN_1", "1200"); }, FromProgramCopy("antserform1"),
         [](SaveBench& b) {
             if (const auto f = b.Loaded<letterhead::asfayar1>()) b.kit.Click(f->Command2);
         }},
        {"service_label_from_program_copy", kSettingTables,
         [](SaveBench& b) { AddSetting(b, "SBE_1", "5"); }, FromProgramCopy("seretktayar"),
         [](SaveBench& b) {
             if (const auto f = b.Loaded<service_print::frm_ser_bar_ayar>())
                 b.kit.Click(f->Command1);
         }},
        {"options", kSettingTables, [](SaveBench& b) { AddSetting(b, "93", "|"); },
         [](SaveBench& b) { Choose(b, "genayarsec"); },
         [](SaveBench& b) {
             if (const auto f = b.Loaded<Form241>()) b.kit.Close(*f);
         }},
        {"rights", UserTables(),
         [](SaveBench& b) {
             // Here the screen opens before the fault is set. What the open step loads under the
             // fault is VELİ's row, read as it is chosen in Combo1.
             AddUsers(b);
             Choose(b, "mnkulayar");
         },
         [](SaveBench& b) { b.kit.Select(b.Loaded<Form92>()->Combo1, "VELİ"); },
         [](SaveBench& b) {
             if (const auto f = b.Loaded<Form92>()) {
                 // Pressing save on a row that may stand unread is what writesOfUnreadRow counts,
                 // whatever the gate decides.
                 f->Text1.SetText("VELİ");
                 b.kit.Click(f->Command2);
             }
         }},
        {"service_form_settings", kSettingTables, [](SaveBench& b) { AddSetting(b, "122", "X"); },
         [](SaveBench& b) { Choose(b, "serformayar"); },
         [](SaveBench& b) {
             if (const auto f = b.Loaded<service_print::frmsersoz>()) b.kit.Click(f->Command1);
         }},
        {"web_settings", kSettingTables, [](SaveBench& b) { AddSetting(b, "607", "adres"); },
         [](SaveBench& b) { Choose(b, "webdbol"); },
         [](SaveBench& b) {
             if (const auto f = b.Loaded<web_upload::frmwebayar>()) b.kit.Click(f->Command1);
         }},
    };
}

KAVORIN_LOAD_SWEEP(Settings, SettingsLoads);

}  // namespace
}  // namespace kavorin::saves
