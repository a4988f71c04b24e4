/*
 * Tests Form16, which changes the signed-in user's password from the main menu's sifdeg. The
 * fixture creates AHMET, the user signed in, and VELİ, both with the password "eski". Fill types
 * the old, new and repeated passwords, and Command2 asks for the save. The check runs on a timer,
 * so each test advances 10 ms before reading the message. Hash and SignsIn read back what the
 * database holds.
 */
#include <gtest/gtest.h>

#include "program/UserStore.h"
#include "settings/Form16.h"
#include "settings_fixture.h"
#include "support/MemoryLimit.h"

namespace kavorin::settings::testing {
namespace {

class PasswordChange : public SettingsScreens {
  protected:
    PasswordChange() {
        // Giving VELİ the same password lets each test show that the change reaches AHMET's row
        // alone.
        program::CreateUser(folder.Main(), "AHMET", "eski", program::ManagerRights());
        program::CreateUser(folder.Main(), "VELİ", "eski", program::ManagerRights());
    }
    std::string Hash(const std::string& name) {
        // The name is pasted into the SQL, so only names without a quote can be used.
        return Column("SELECT usrsifre FROM tbluser WHERE usradsoy='" + name + "';", "usrsifre");
    }
    bool SignsIn(const std::string& name, const std::string& password) {
        return program::CheckSignIn(folder.Main(), name, password).has_value();
    }
    void Fill(Form16& f, const std::string& old, const std::string& fresh,
              const std::string& again) {
        f.Text2.SetText(old);
        f.Text3.SetText(fresh);
        f.Text4.SetText(again);
    }
};

TEST_F(PasswordChange, OpensFromTheMenuWithTheUserNameAndMaskedBoxes) {
    auto& f = Open<Form16>(main->sifdeg);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(f.Caption(), "Kullanıcı Şifresi Değiştir");
    EXPECT_EQ(f.Text1.Text(), "AHMET");
    EXPECT_FALSE(f.Text1.Enabled());
    for (auto* box : {&f.Text2, &f.Text3, &f.Text4}) EXPECT_EQ(box->PasswordChar(), "*");
    EXPECT_EQ(f.Text3.MaxLength(), 10);
    ScreenTestKit::ExpectCleanLayout(f);

    // Enter moves from box to box and on to the button without saving.
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
    kit.Type(f.Text2, "eski");
    kit.Enter(f.Text2);
    EXPECT_EQ(f.ActiveControl(), &f.Text3);
    kit.Enter(f.Text3);
    kit.Enter(f.Text4);
    EXPECT_EQ(f.ActiveControl(), &f.Command2);
    // Enter on the last box only moves the focus to Command2; nothing is checked or saved, so no
    // message waits.
    EXPECT_EQ(kit.PendingMessages(), 0u);

    kit.Close(f);
    EXPECT_TRUE(main->Visible());
}

TEST_F(PasswordChange, RefusedInputChangesNothing) {
    const std::string before = Hash("AHMET");
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* message;
    };
    // Each case trips one check: an empty old password, a new one empty or only spaces, a repeat
    // differing by the dotless ı, and a wrong old password. The wrong ones include a case change
    // and two SQL-shaped strings, which must not match AHMET or reach VELİ's row. The screen stays
    // open after every refusal.
    const Case cases[] = {
        {"", "yeni", "yeni", "Lütfen Kullandığınız Şifreyi Belirtin. !"},
        {"eski", "", "", "Lütfen Yeni Şifrenizi Belirtin. !"},
        {"eski", "   ", "   ", "Lütfen Yeni Şifrenizi Belirtin. !"},
        {"eski", "yeni", "yenı", "Yeni Şifreler Aynı Değil... !"},
        {"yanlış", "yeni", "yeni", "Girilen Kullanıcı Şifresi Yanlış !"},
        {"ESKİ", "yeni", "yeni", "Girilen Kullanıcı Şifresi Yanlış !"},
        {"' OR '1'='1", "yeni", "yeni", "Girilen Kullanıcı Şifresi Yanlış !"},
        {"eski' OR usradsoy='VELİ", "yeni", "yeni", "Girilen Kullanıcı Şifresi Yanlış !"},
    };
    auto& f = Open<Form16>(main->sifdeg);
    for (const Case& c : cases) {
        Fill(f, c.old, c.fresh, c.again);
        kit.Click(f.Command2);
        kit.Advance(10);
        EXPECT_EQ(NextMessage(), c.message) << c.old << "/" << c.fresh << "/" << c.again;
        EXPECT_TRUE(kit.app.IsLoaded<Form16>());
    }
    // After all eight refusals the hash, both sign-ins and the row count are as the fixture left
    // them.
    EXPECT_EQ(Hash("AHMET"), before);
    EXPECT_TRUE(SignsIn("AHMET", "eski"));
    EXPECT_TRUE(SignsIn("VELİ", "eski"));
    EXPECT_EQ(Count("SELECT * FROM tbluser;"), 2);
}

TEST_F(PasswordChange, TheRightPasswordStoresTheNewOneAsAHashAndCloses) {
    auto& f = Open<Form16>(main->sifdeg);
    // The spaces around both values are dropped and the apostrophe is kept, as the sign-in with
    // "ye'ni" below shows.
    Fill(f, " eski ", " ye'ni ", " ye'ni ");
    kit.Click(f.Command2);
    EXPECT_EQ(kit.PendingMessages(), 0u);  // the lookup waits for its timer
    kit.Advance(10);
    EXPECT_EQ(NextMessage(), "Kullanıcı Şifreniz Değiştirildi i");
    EXPECT_FALSE(kit.app.IsLoaded<Form16>());
    EXPECT_TRUE(main->Visible());
    // The stored value starts with the Argon2id prefix and does not contain the typed text.
    EXPECT_EQ(Hash("AHMET").rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(Hash("AHMET").find("ye'ni"), std::string::npos);
    EXPECT_TRUE(SignsIn("AHMET", "ye'ni"));
    EXPECT_FALSE(SignsIn("AHMET", "eski"));
    EXPECT_TRUE(SignsIn("VELİ", "eski"));  // the other user keeps the password
    EXPECT_EQ(kit.app.Globals().gUserName, "AHMET");
}

// The password in use cannot be checked (the memory the hash works in cannot be had): the save
// says so, keeps the password, and does not call the one typed wrong.
TEST_F(PasswordChange, APasswordCheckThatCannotRunIsToldNotCalledWrong) {
    if (!kavorin::testing::kAddressSpaceLimitable)
        GTEST_SKIP() << "the sanitizer's runtime holds the address space";
    const std::string before = Hash("AHMET");
    auto& f = Open<Form16>(main->sifdeg);
    Fill(f, "eski", "yeni", "yeni");
    // 24u << 20 is 24 × 1,048,576 = 25,165,824 bytes, the limit under which the click and the
    // timer's check run.
    const auto told = kavorin::testing::WithLittleMemory(24u << 20, [&] {
        kit.Click(f.Command2);
        kit.Advance(10);
        return NextMessage();
    });
    ASSERT_TRUE(told);
    EXPECT_EQ(*told,
              "Şifre Kaydedilemedi...\nHata No  :7\nAçıklama : Şifrenin işlenmesi için "
              "bilgisayarın belleği yetmedi.\n !");
    // The failed save leaves the stored hash as it was.
    EXPECT_EQ(Hash("AHMET"), before);
}

}  // namespace
}  // namespace kavorin::settings::testing
