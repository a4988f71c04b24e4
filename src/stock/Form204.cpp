/*
 * Takes a quantity of one part out of stock through the shared stock move dialog, and adds the
 * exit place as three options, with "DİĞER" chosen first, plus two more ready-text buttons. Each
 * ready-text button fills the description, selects its place and focuses Text4. Party reports the
 * chosen place as a stored code for the movement row.
 */
#include "stock/Form204.h"

#include "platform/forms/Design.h"
#include "program/StockLedger.h"

namespace kavorin::stock {

namespace {

constexpr StockMoveTexts kExit{
    "Parça Çıkışı Yap",
    "PARÇA ÇIKIŞ AÇIKLAMASI",
    "Parça Çıkış Adet",
    "  PARÇA ÇIKIŞINI KAYDET",
    "Çıkış Yapılacak Adeti Belirtmelisiniz...",
    "STOK ADETİNİ GÜNCELLEMEK İÇİN PARÇA ÇIKIŞI YAPILDI",
    11025,  // client
    5625,
    2895,  // description frame
    1260,  // quantity panel
    615,
    2100,  // save
    1260,  // description box
    630,
    -1,
};

}  // namespace

Form204::Form204(forms::App& app) : StockMoveDialog(app, "Form204", kExit) {
    forms::LayOut({
        {Command31, "BAYİYE PARÇA ÇIKIŞI YAPILDI", 180, 780, 3195, 375, &Frame1},
        {Command32, "TEKNİSYENE PARÇA ÇIKIŞI YAPILDI", 3540, 780, 3555, 375, &Frame1},
        {Frame2, "Çıkış Yeri", 180, 2040, 6915, 735, &Frame1},
        {Option1, "BAYİYE ÇIKIŞ", 180, 360, 2295, 255, &Frame2},
        {Option2, "TEKNİSYENE ÇIKIŞ", 2580, 360, 2415, 255, &Frame2},
        {Option3, "DİĞER", 5640, 360, 1215, 255, &Frame2},
    });
    Option3.SetValue(true);
    // The two extra ready buttons are for the mouse only: bold, and left out of the Tab order.
    for (forms::CommandButton* b : {&Command31, &Command32}) {
        b->SetFontBold(true);
        b->SetTabStop(false);
    }
    // The keyboard: quantity, save, description, the chosen place.
    for (int i = 3; forms::OptionButton * o : {&Option1, &Option2, &Option3}) o->SetTabIndex(i++);
    // The money boxes keep the grouped format of the dialog's design.
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) box->SetFormat("#,##0.00");
    Command31.Click = [this] { Command31_Click(); };
    Command32.Click = [this] { Command32_Click(); };
}

// Shared by the three ready buttons: the caption goes into the description box, the matching place
// is selected, then the focus goes to Text4.
void Form204::Ready(const forms::CommandButton& button, forms::OptionButton& place) {
    Text1.SetText(button.Caption());
    place.SetValue(true);
    Text4.SetFocus();
}

void Form204::Command30_Click() {
    Ready(Command30, Option3);
}
void Form204::Command31_Click() {
    Ready(Command31, Option1);
}
void Form204::Command32_Click() {
    Ready(Command32, Option2);
}

// Option3 is the fallback, so "DIGER" comes back whenever neither of the other two is set. The
// three codes are among the exit places the movement report filters on.
std::optional<std::string> Form204::Party() const {
    if (Option1.Value()) return "BAYI";
    if (Option2.Value()) return "TEKNISYEN";
    return "DIGER";
}

std::string_view Form204::DefaultDetail() const {
    return program::StockText::Exited;
}

}  // namespace kavorin::stock
