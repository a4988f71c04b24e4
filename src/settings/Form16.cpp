#include "settings/Form16.h"

#include <optional>
#include <string>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/forms/App.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/UserStore.h"
#include "settings/SettingsLook.h"

namespace kavorin::settings {

namespace {

constexpr int kPasswordLength = 10;
constexpr int kNameLength = 20;

}  // namespace

Form16::Form16(forms::App& app) : forms::Form(app, "Form16") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Kullanıcı Şifresi Değiştir", 4200, 3660);
    SetBackColor(kScreenBack);
    forms::LayOut({
        {Frame1, "Kullanıcı Adı", 120, 60, 3960, 660},
        {Text1, "", 120, 270, 3720, 315, &Frame1},
        {Frame2, "Kullanılan Şifre", 120, 780, 3960, 660},
        {Text2, "", 120, 270, 3720, 315, &Frame2},
        {Frame3, "Yeni Şifre", 120, 1500, 3960, 660},
        {Text3, "", 120, 270, 3720, 315, &Frame3},
        {Frame4, "Yeni Şifre (Tekrar)", 120, 2220, 3960, 660},
        {Text4, "", 120, 270, 3720, 315, &Frame4},
        {Command2, "YENİ ŞİFREYİ KAYDET", 120, 3000, 3960, 540},
    });
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4}) f->SetBackColor(kScreenBack);
    Text1.SetMaxLength(kNameLength);
    Text1.SetEnabled(false);
    Text1.SetTabStop(false);
    // The password in use is not cut: a password chosen at the first start may be longer.
    for (forms::TextBox* box : {&Text2, &Text3, &Text4}) {
        box->SetPasswordChar("*");
        box->SetBackColor(kEntryBack);
        box->SetAlignment(forms::Align::Center);
    }
    Text3.SetMaxLength(kPasswordLength);
    Text4.SetMaxLength(kPasswordLength);
    Text2.SetTabIndex(0);
    Text3.SetTabIndex(1);
    Text4.SetTabIndex(2);
    Command2.SetTabIndex(3);
    Command2.SetFontBold(true);

    Command2.Click = [this] { Command2_Click(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    for (forms::TextBox* box : {&Text2, &Text3, &Text4})
        box->KeyPress = [this](int& k) { PasswordBox_KeyPress(k); };
}

void Form16::Form_Load() {
    Text1.SetText(app().Globals().gUserName);
    Text2.SetText("");
    Text3.SetText("");
    Text4.SetText("");
}

bool Form16::Form_Unload() {
    program::ShowMainScreen(app());
    return false;
}

void Form16::PasswordBox_KeyPress(int& keyAscii) {
    // Enter moves on as Tab does; it does not save by itself.
    if (keyAscii != common::kKeyEnter) return;
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void Form16::Command2_Click() {
    if (Text1.Text().empty()) {
        MsgBox("Lütfen Kullanıcı Adını Belirtin.", forms::vbExclamation);
        return;
    }
    if (Text2.Text().empty()) {
        MsgBox("Lütfen Kullandığınız Şifreyi Belirtin.", forms::vbExclamation);
        Text2.SetFocus();
        return;
    }
    // A new password of blanks only would be stored as an empty one: it counts as none.
    if (common::TrimBlanks(Text3.Text()).empty()) {
        MsgBox("Lütfen Yeni Şifrenizi Belirtin.", forms::vbExclamation);
        Text3.SetFocus();
        return;
    }
    if (Text3.Text() != Text4.Text()) {
        MsgBox("Yeni Şifreler Aynı Değil...", forms::vbExclamation);
        Text4.SetText("");
        Text4.SetFocus();
        return;
    }
    Timer2.SetEnabled(true);
}

void Form16::Timer2_Timer() {
    Timer2.SetEnabled(false);
    bool changed = false;
    std::optional<std::string> notChecked;
    const forms::SaveEnd end = forms::RunSave(*this, [&] {
        // The passwords' check takes seconds on a loaded machine: the busy cursor shows, and a
        // click on the save meanwhile does not save a second time.
        forms::BusyWindow busy(*this);
        try {
            changed = program::ChangePassword(program::OpenMainDb(app()), Text1.Text(),
                                              Text2.Text(), Text3.Text());
        } catch (const program::PasswordError& e) {
            // The password in use could not be checked, or the new one hashed: nothing was
            // written, and the password typed is not called wrong.
            notChecked = program::PasswordFailureText(program::kPasswordNotSavedText, e);
        }
        return changed;
    });
    if (end == forms::SaveEnd::Refused) {
        MsgBox(notChecked ? *notChecked : std::string("Girilen Kullanıcı Şifresi Yanlış"),
               forms::vbExclamation);
        return;
    }
    if (!forms::Written(end)) return;
    MsgBox("Kullanıcı Şifreniz Değiştirildi", forms::vbInformation);
    Unload();
}

}  // namespace kavorin::settings
