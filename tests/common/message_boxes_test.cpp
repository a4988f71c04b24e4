// The common routines that speak to the user: the number check and the SMS client's refusal.
#include <gtest/gtest.h>

#include "common/EntryKeys.h"
#include "common/Sms.h"
#include "common/SmsClient.h"
#include "platform/forms/ScriptedDialogs.h"

namespace kavorin::common {
namespace {

TEST(CheckNumberBox, ShowsTheValueAndLabelOnlyWhenLabelled) {
    // Without a label an invalid value only returns false. With a label, a box shows the value, a
    // blank line and the label.
    forms::ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckNumber(dialogs, "12,5", "Ücret"));
    EXPECT_FALSE(CheckNumber(dialogs, "12a"));
    EXPECT_EQ(dialogs.PendingMessages(), 0u);

    EXPECT_FALSE(CheckNumber(dialogs, "12a", "İşçilik Ücreti"));
    const auto box = dialogs.PopMessage();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "12a\n\nİşçilik Ücreti");
    EXPECT_EQ(box->title, "HATALI DEĞER GİRİŞİ");
    EXPECT_EQ(box->icon, forms::MsgIcon::Exclamation);
}

TEST(SmsClient, RefusesSendingAndCreditWithItsBoxButNotTheDeliveryQuery) {
    // Sending and the credit query are refused with the 401 box and return an empty text or 0. The
    // delivery query returns an empty text and shows nothing, so two boxes wait.
    forms::ScriptedDialogs dialogs;
    PelmoraSmsClient client(dialogs);
    EXPECT_EQ(client.SendSms("u", "p", "FIRMA", "", "MESAJ", "5321234567", "E"), "");
    EXPECT_EQ(client.QueryCredit("u", "p", "E"), "0");
    EXPECT_EQ(client.QueryDeliveryStatus("u", "p", "123", "", "", "E"), "");
    ASSERT_EQ(dialogs.PendingMessages(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto box = dialogs.PopMessage();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, kSmsRefusedTitle);
        EXPECT_EQ(box->text, "Hata No : 401\r\n\r\nAçıklama : Üyelik Bilgileri Hatalı");
    }
}

}  // namespace
}  // namespace kavorin::common
