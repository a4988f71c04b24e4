#pragma once
// A program folder with a signed-in user, every screen registered, the main screen loaded with
// its cache, a recording SMS service and an SMS account in the settings, for the SMS screens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/sms/SmsService.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::sms::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class SmsTest : public ::testing::Test {
  protected:
    SmsTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        auto fake = std::make_unique<FakeSmsService>();
        service = fake.get();
        service->countPackages = true;
        kit.app.SetService<SmsService>(std::move(fake));
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);  // the main screen's cache load
        values.SmsSettings[1] = " KULLANICI ";
        values.SmsSettings[2] = "GIZLI";
        values.SmsSettings[4] = "SERVISIM";
    }

    // The screen of that name while it is loaded.
    template <class F>
    F* Loaded(const char* name) {
        return dynamic_cast<F*>(program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, name));
    }

    // The log, oldest first: record number, user, text, number, package, state, kind, parts.
    std::vector<std::string> Log() const {
        std::vector<std::string> rows;
        auto rs = folder.Sms().OpenRecordset(
            "SELECT smskno, smsuser, smsbilgi, smstelno, smspaket, smssonuc, smsdurum, smsadet "
            "FROM tblsmsdata ORDER BY smsid");
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i) row += (i ? "|" : "") + rs.Text(i);
            rows.push_back(row);
        }
        return rows;
    }
    // The sends the service was asked for: the arguments joined by "|".
    std::vector<std::string> Sends() const {
        std::vector<std::string> sends;
        for (const auto& call : service->Calls()) {
            if (call.operation != "SendSms") continue;
            std::string s;
            for (std::size_t i = 0; i < call.arguments.size(); ++i)
                s += (i ? "|" : "") + call.arguments[i];
            sends.push_back(s);
        }
        return sends;
    }
    // The next message: its text, and " !" with the exclamation icon or " i" with the
    // information icon.
    std::string NextMessage() {
        const auto m = kit.PopMessage();
        if (!m) return "<none>";
        return m->text + (m->icon == forms::MsgIcon::Exclamation   ? " !"
                          : m->icon == forms::MsgIcon::Information ? " i"
                                                                   : "");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
    FakeSmsService* service = nullptr;
    shell::Form8* main = nullptr;
};

}  // namespace kavorin::sms::testing
