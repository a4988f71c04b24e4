/*
 * Tests Form92, the user rights screen opened by the main menu's mnkulayar. Combo1 lists a
 * new-user entry first, then the users; choosing one fills the name, the active box, the role
 * options and the C[n] checkboxes. Traced from the tests, C[n] is character n−1 of the
 * 80-character rights string, and character 59 holds the role. Command2 saves and Command1 closes.
 * The fixture gives AHMET full manager rights and VELİ a technician string; Rights reads the
 * stored string back.
 */
#include <gtest/gtest.h>

#include "program/HandOver.h"
#include "program/RowChanges.h"
#include "program/UserStore.h"
#include "settings/Form92.h"
#include "settings_fixture.h"
#include "support/DamagedFile.h"

namespace kavorin::settings::testing {
namespace {

class UserRights : public SettingsScreens {
  protected:
    UserRights() {
        program::CreateUser(folder.Main(), "AHMET", "gizli", program::ManagerRights());
        // VELİ's string has '1' at index 1, shown as C[2] checked, and '2' at index 59, shown as
        // Op2 chosen.
        std::string technician(80, '0');
        technician[1] = '1';
        technician[59] = '2';
        program::CreateUser(folder.Main(), "VELİ", "veli1", technician);
    }
    std::string Rights(const std::string& name) {
        return Column("SELECT usryetki FROM tbluser WHERE usradsoy='" + name + "';", "usryetki");
    }
};

TEST_F(UserRights, AnUnreadableUserTableIsToldNotShownAsNoUsers) {
    // The connections are closed first so the file can be damaged on disk; the screen then reports
    // error 11 instead of listing no users.
    folder.CloseConnections();
    kavorin::testing::DamageTable(folder.MainDbPath(), "tbluser");
    auto& f = Open<Form92>(main->mnkulayar);
    EXPECT_EQ(NextMessage(),
              "Hata No  :11\nAçıklama : PRODATA.mdb dosyası hasarlı. Programı kapatın; Yedekler "
              "klasöründeki son yedeği Data klasörüne kopyalayın ya da destek isteyin.\n !");
    EXPECT_EQ(f.Combo1.ListCount(), 1);  // the new user's entry alone
}

TEST_F(UserRights, ShowsAUserWithoutThePasswordAndSavesRightsForTheNextSignIn) {
    auto& f = Open<Form92>(main->mnkulayar);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(f.Caption(), "Kullanıcı Yetki Güncelle");
    // The new-user entry plus the two fixture users.
    EXPECT_EQ(f.Combo1.ListCount(), 3);
    EXPECT_EQ(f.C[21].Caption(), "Kullanıcı Ayarları");
    EXPECT_FALSE(f.C[3].Visible());
    ScreenTestKit::ExpectCleanLayout(f);

    kit.Select(f.Combo1, "VELİ");
    EXPECT_EQ(f.Text1.Text(), "VELİ");
    // The box is left blank rather than filled from the stored hash.
    EXPECT_EQ(f.Text2.Text(), "");
    EXPECT_EQ(f.Text2.PasswordChar(), "*");
    EXPECT_TRUE(f.Check1.Checked());
    EXPECT_TRUE(f.Op2.Value());
    EXPECT_TRUE(f.C[2].Checked());
    EXPECT_FALSE(f.C[22].Checked());

    // Right 22 and the role "both"; the password is left as it is.
    kit.Click(f.C[22]);
    kit.Click(f.Op3);
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "Kullanıcı Bilgileri Kaydedildi i");
    const std::string rights = Rights("VELİ");
    ASSERT_EQ(rights.size(), 80u);
    EXPECT_EQ(rights[21], '1');
    // C[22] set index 21, and Op3 wrote '3' into the role character.
    EXPECT_EQ(rights[59], '3');
    const auto signedIn = program::CheckSignIn(folder.Main(), "VELİ", "veli1");
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_EQ(signedIn->rights, rights);
    // The signed-in AHMET's rights held in the globals are still 80 '1' characters after another
    // user is saved.
    EXPECT_EQ(kit.app.Globals().gUserRights, std::string(59, '1') + "1" + std::string(20, '1'));

    kit.Click(f.Command1);
    EXPECT_FALSE(kit.app.IsLoaded<Form92>());
    EXPECT_TRUE(main->Visible());
}

TEST_F(UserRights, ANewUserNeedsANameAndAPasswordThatNoOtherUserHas) {
    auto& f = Open<Form92>(main->mnkulayar);
    EXPECT_EQ(f.Combo1.ListIndex(), 0);  // the new user
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "Kullanıcı Adını Belirtmelisiniz... !");
    // Typed keys come out in capitals and the quote is refused.
    kit.Type(f.Text1, "mehmet'");
    EXPECT_EQ(f.Text1.Text(), "MEHMET");
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "Giriş Şifresini Belirtmelisiniz... !");
    f.Text1.SetText("VELİ");
    f.Text2.SetText("x");
    kit.Click(f.Command2);
    // The name already belongs to VELİ, so nothing is added and the count stays at two.
    EXPECT_EQ(NextMessage(), "Bu Kullanıcı Adı Zaten Kayıtlı... !");
    EXPECT_EQ(Count("SELECT * FROM tbluser;"), 2);

    f.Text1.SetText(" mehmet ");  // pasted: stored as the keys would have typed it
    f.Text2.SetText("m'1");
    kit.Click(f.C[40]);
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "Kullanıcı Bilgileri Kaydedildi i");
    EXPECT_EQ(f.Combo1.Text(), "MEHMET");
    EXPECT_EQ(Column("SELECT usradsoy FROM tbluser WHERE usradsoy='MEHMET';", "usradsoy"),
              "MEHMET");
    const auto signedIn = program::CheckSignIn(folder.Main(), "MEHMET", "m'1");
    ASSERT_TRUE(signedIn.has_value());
    // C[40] set index 39, and the role character is '2' without any role being chosen.
    EXPECT_EQ(signedIn->rights[39], '1');
    EXPECT_EQ(signedIn->rights[59], '2');
    EXPECT_EQ(Column("SELECT usrsifre FROM tbluser WHERE usradsoy='MEHMET';", "usrsifre")
                  .rfind("$argon2id$", 0),
              0u);
}

// Right 21 is index 20, which VELİ lacks, so AHMET is the only active user holding it; removing it
// or making him inactive is refused alike.
TEST_F(UserRights, TheLastActiveUserManagerCannotBeTakenAway) {
    auto& f = Open<Form92>(main->mnkulayar);
    kit.Select(f.Combo1, "AHMET");
    kit.Click(f.C[21]);
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(),
              "Kullanıcı Ayarları Yetkisi Olan En Az Bir Aktif Kullanıcı Kalmalıdır... !");
    kit.Click(f.C[21]);
    kit.Click(f.Check1);  // inactive
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(),
              "Kullanıcı Ayarları Yetkisi Olan En Az Bir Aktif Kullanıcı Kalmalıdır... !");
    EXPECT_EQ(Rights("AHMET"), program::ManagerRights());
    EXPECT_EQ(Count("SELECT * FROM tbluser WHERE usraktif <> 0;"), 2);

    // Renaming and a new password keep the user one row.
    kit.Click(f.Check1);
    f.Text1.SetText("AHMET BEY");
    f.Text2.SetText("yeni");
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "Kullanıcı Bilgileri Kaydedildi i");
    EXPECT_EQ(Count("SELECT * FROM tbluser;"), 2);
    EXPECT_TRUE(program::CheckSignIn(folder.Main(), "AHMET BEY", "yeni").has_value());
}

// Two managers on one user: a save from the screen that read the user before the other's save
// is refused with the cards' message and keeps what was typed; the other's change stays, and
// the user chosen again shows it.
TEST_F(UserRights, ASaveFromAStaleScreenIsRefusedAndGivesNoRightBack) {
    OtherWorkstation other(folder, "MEHMET");
    auto& a = Open<Form92>(main->mnkulayar);
    auto& b = other.Open<Form92>(other.main->mnkulayar);
    kit.Select(a.Combo1, "VELİ");
    other.kit.Select(b.Combo1, "VELİ");
    other.kit.Click(b.C[2]);  // right 2 taken away
    other.kit.Click(b.Command2);
    ASSERT_TRUE(other.kit.PopMessage());
    // A's screen was filled before B's save, so it still shows C[2] checked.
    kit.Click(a.C[30]);  // right 30 given, on the screen that still shows right 2
    kit.Click(a.Command2);
    EXPECT_EQ(NextMessage(), std::string(program::kChangedElsewhere) + " !");
    EXPECT_TRUE(a.C[30].Checked());
    // The first 30 characters stay zero: B's removal of right 2 holds and A's right 30 was not
    // written.
    EXPECT_EQ(Rights("VELİ").substr(0, 30), std::string(30, '0'));

    // Choosing another user and then VELİ again rereads the row, so the screen takes B's change
    // and the next save is accepted.
    kit.Select(a.Combo1, "AHMET");
    kit.Select(a.Combo1, "VELİ");
    EXPECT_FALSE(a.C[2].Checked());
    kit.Click(a.C[30]);
    kit.Click(a.Command2);
    EXPECT_EQ(NextMessage(), "Kullanıcı Bilgileri Kaydedildi i");
    // Right 30 lands at index 29.
    EXPECT_EQ(Rights("VELİ").substr(0, 30), std::string(29, '0') + "1");
}

TEST_F(UserRights, WithoutTheRightTheScreenDoesNotOpen) {
    // Index 20 is the right behind C[21], "Kullanıcı Ayarları".
    kit.app.Globals().gUserRights[20] = '0';
    EXPECT_EQ(program::OpenScreen(kit.app, "Form92"), nullptr);
    // The refusal's message is queued; this delivers it so it can be read.
    kit.app.ProcessPending();
    EXPECT_EQ(NextMessage(), "Kullanıcı Ayarları İçin Yetkiniz Yok... !");
    EXPECT_FALSE(kit.app.IsLoaded<Form92>());
}

}  // namespace
}  // namespace kavorin::settings::testing
