/*
 * Tests CopyRecord, which turns what the opening screen shows (an OpenerRecord) into the
 * RecordCopy the prints use, and CallerOf, which maps a caller code to a Caller. Caller::None
 * yields an empty copy, and an intake leaves out the work done and the delivery date. For both
 * callers the copy pads the record number, groups the phones, picks the label phone, turns the
 * three warranty boxes into words and marks, and formats the fee.
 */
#include <gtest/gtest.h>

#include "service_print/RecordCopy.h"

namespace kavorin::service_print {
namespace {

// Only accessories, damage, complaint and serial number carry stray blanks, and the mobile phone
// is empty, so each test can see what the copy trims and which phone it picks.
OpenerRecord Opener() {
    OpenerRecord o;
    o.recordNumber = "7";
    o.arrivalDate = "12.03.2024";
    o.customer = "AYŞE ÇELİK";
    o.address = "İNÖNÜ CAD. 5";
    o.homePhone = "2121234567";
    o.mobilePhone = "";
    o.dealer = "MÜŞTERİ";
    o.brand = "ARÇELİK";
    o.model = "2450";
    o.serialNo = "SN 1 ";
    o.deviceType = "FIRIN";
    o.trackingNo = "TK";
    o.invoiceDate = "01.02.2023";
    o.accessories = "  KABLO  ";
    o.damage = " ÇİZİK ";
    o.complaint = " ISITMIYOR ";
    o.workDone = "REZİSTANS";
    o.deliveryDate = "20.03.2024";
    o.warranty = {WarrantyBox{false, "Garantili"}, WarrantyBox{false, "Ser. Garantili"},
                  WarrantyBox{false, "Garantisiz"}};
    return o;
}

TEST(RecordCopy, CopiesTheFieldsAsTheOpenerShowsThem) {
    const RecordCopy c = CopyRecord(Opener(), Caller::RecordScreen);
    EXPECT_EQ(c.recordNo, "00007");
    EXPECT_EQ(c.arrivalDate, "12.03.2024");
    EXPECT_EQ(c.brandModel, "ARÇELİK 2450");
    EXPECT_EQ(c.serialNo, "SN 1 ");
    // Damage, complaint and serial number keep their blanks.
    EXPECT_EQ(c.accessories, "KABLO");  // the only field trimmed by the copy
    EXPECT_EQ(c.damage, " ÇİZİK ");
    EXPECT_EQ(c.complaint, " ISITMIYOR ");
    EXPECT_EQ(c.workDone, "REZİSTANS");
    EXPECT_EQ(c.deliveryDate, "20.03.2024");
    // The mobile phone is empty, so the label phone is the home phone, grouped and followed by
    // "(Tel)".
    EXPECT_EQ(c.labelPhone, "0 212 123 45 67 (Tel)");

    const RecordCopy intake = CopyRecord(Opener(), Caller::Intake);
    // From an intake, the work done and the delivery date are left empty.
    EXPECT_EQ(intake.workDone, "");
    EXPECT_EQ(intake.deliveryDate, "");
    EXPECT_EQ(intake.recordNo, "00007");
    // Caller::None copies nothing; every field stays at its default.
    EXPECT_EQ(CopyRecord(Opener(), Caller::None), RecordCopy{});
}

// The forms print the numbers grouped as the record screen shows them, also after an intake,
// whose boxes hold the digits as typed.
TEST(RecordCopy, TelephonesGroupedWhicheverScreenOpened) {
    struct Case {
        const char* shown;
        const char* copied;
    };
    for (const Caller caller : {Caller::Intake, Caller::RecordScreen}) {
        // Ten digits get a leading 0 and are grouped 3-3-2-2 (5321234567 → 0 532 123 45 67), and
        // seven digits are grouped 3-2-2. A number already grouped stays as it is, and five digits
        // or an empty box pass through.
        for (const Case& c :
             {Case{"5321234567", "0 532 123 45 67"}, Case{"0 532 123 45 67", "0 532 123 45 67"},
              Case{"2125556677", "0 212 555 66 77"}, Case{"1234567", "123 45 67"},
              Case{"12345", "12345"}, Case{"", ""}}) {
            OpenerRecord o = Opener();
            o.mobilePhone = c.shown;
            o.homePhone = c.shown;
            const RecordCopy copy = CopyRecord(o, caller);
            EXPECT_EQ(copy.mobilePhone, c.copied) << c.shown;
            EXPECT_EQ(copy.homePhone, c.copied) << c.shown;
        }
    }
}

TEST(RecordCopy, RecordNumber) {
    struct Case {
        const char* shown;
        Caller caller;
        const char* copied;
    };
    // From the intake, "000000" counts as no number. Shorter numbers are zero-padded to five
    // digits (12 → 00012, 1234 → 01234), and longer ones are kept whole (123456).
    for (const Case& c :
         {Case{"000000", Caller::Intake, ""}, Case{"", Caller::Intake, ""},
          Case{"123456", Caller::Intake, "123456"}, Case{"12", Caller::Intake, "00012"},
          Case{"1234", Caller::RecordScreen, "01234"}, Case{"12345", Caller::RecordScreen, "12345"},
          Case{"", Caller::RecordScreen, ""}}) {
        OpenerRecord o = Opener();
        o.recordNumber = c.shown;
        EXPECT_EQ(CopyRecord(o, c.caller).recordNo, c.copied) << c.shown;
    }
}

TEST(RecordCopy, LabelPhoneWarrantyAndFee) {
    struct Phones {
        const char* home;
        const char* mobile;
        const char* label;
    };
    // The label phone takes a mobile number that is not all blanks, with "(Gsm)", and otherwise
    // the home phone with "(Tel)"; with neither it is empty.
    for (const Phones& p : {Phones{"2121234567", "5321112233", "0 532 111 22 33 (Gsm)"},
                            Phones{"  ", "5321112233", "0 532 111 22 33 (Gsm)"},
                            Phones{"1234567", " ", "123 45 67 (Tel)"}, Phones{"", "", ""}}) {
        OpenerRecord o = Opener();
        o.homePhone = p.home;
        o.mobilePhone = p.mobile;
        EXPECT_EQ(CopyRecord(o, Caller::Intake).labelPhone, p.label) << p.home << "/" << p.mobile;
    }

    struct Warranty {
        std::array<bool, 3> ticked;
        const char* words;
        const char* warranted;
        const char* none;
    };
    // The boxes are Garantili, Ser. Garantili and Garantisiz. The words are the ticked box's
    // caption in upper case, and box three wins over box one when both are ticked. The warranted
    // mark follows box one and the no-warranty mark box three.
    for (const Warranty& w : {Warranty{{true, false, true}, "GARANTİSİZ", "X", "X"},
                              Warranty{{false, true, false}, "SER. GARANTİLİ", "", ""},
                              Warranty{{true, false, false}, "GARANTİLİ", "X", ""},
                              Warranty{{false, false, false}, "", "", ""}}) {
        OpenerRecord o = Opener();
        for (std::size_t i = 0; i < 3; ++i) o.warranty[i].ticked = w.ticked[i];
        const RecordCopy c = CopyRecord(o, Caller::RecordScreen);
        EXPECT_EQ(c.warranty, w.words);
        EXPECT_EQ(c.warrantedMark, w.warranted);
        EXPECT_EQ(c.noWarrantyMark, w.none);
    }

    struct Fee {
        double amount;
        const char* printed;
    };
    // The stored amount prints in the money format, so a fee below one lira prints too.
    for (const Fee& f : {Fee{150, "150,00  TL"}, Fee{1250.75, "1250,75  TL"}, Fee{0.5, "0,50  TL"},
                         Fee{0, ""}, Fee{-5, ""}}) {
        OpenerRecord o = Opener();
        o.fee = f.amount;
        EXPECT_EQ(CopyRecord(o, Caller::Intake).fee, f.printed) << f.amount;
    }
}

TEST(RecordCopy, CallerCodes) {
    EXPECT_EQ(CallerOf("1"), Caller::Intake);
    // Code "1" is the intake and "7" the record screen, and a leading blank is tolerated. Any
    // other code, the empty one included, is None.
    EXPECT_EQ(CallerOf(" 7"), Caller::RecordScreen);
    EXPECT_EQ(CallerOf("2"), Caller::None);
    EXPECT_EQ(CallerOf(""), Caller::None);
}

}  // namespace
}  // namespace kavorin::service_print
