/*
 * Builds the new-dealer screen and saves one dealer row into musteri. The constructor lays out
 * eight boxes with their lengths, tab order and key filters. Form_Load opens Data1 and Form_Unload
 * releases it, then enables the opener from the hand-over. Command1_Click refuses an empty or
 * already used name and writes the row inside RunSave. On success it tells the finder the stored
 * name and unloads.
 */
#include "dealers/Form541.h"

#include <string_view>

#include "common/EntryKeys.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "dealers/DealerData.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"

namespace kavorin::dealers {

namespace {

constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kEntryBack = 0x00C0FFFF;  // light yellow
constexpr std::string_view kNoName = "Bayi Adını Belirtmelisiniz...";
constexpr std::string_view kNameTaken = "Bu Bayi Adı ile Kayıt Oluşturulmuş...";

}  // namespace

Form541::Form541(forms::App& app) : forms::Form(app, "Form541") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Yeni Bayi Kaydet", 7830, 4530);
    SetBackColor(kWindowBack);
    forms::LayOut({
        {Frame1, "Bayi Adı", 120, 60, 7590, 660},
        {Text1, "", 120, 240, 7350, 330, &Frame1},
        {Frame2, "Adresi", 120, 780, 7590, 1020},
        {Text3, "", 120, 240, 7350, 660, &Frame2},
        {Frame3, "Telefon", 120, 1860, 2460, 660},
        {Text4, "", 120, 240, 2220, 330, &Frame3},
        {Frame4, "Gsm", 2685, 1860, 2460, 660},
        {Text5, "", 120, 240, 2220, 330, &Frame4},
        {Frame5, "Faks", 5250, 1860, 2460, 660},
        {Text6, "", 120, 240, 2220, 330, &Frame5},
        {Frame7, "E- Mail", 120, 2580, 7590, 660},
        {Text7, "", 120, 240, 7350, 330, &Frame7},
        {Frame8, "Vergi Dairesi", 120, 3300, 2460, 660},
        {Text8, "", 120, 240, 2220, 330, &Frame8},
        {Frame9, "Vergi Numarası", 2685, 3300, 2460, 660},
        {Text9, "", 120, 240, 2220, 330, &Frame9},
        {Command1, "KAYDET", 5250, 3390, 2460, 570},
    });
    struct Box {
        forms::TextBox& box;
        int maxLength;
        bool upper;
    };
    int tab = 0;
    // Tab order runs from name to tax number, with KAYDET last. Name, address, tax office and tax
    // number get the upper-case filter; the number and e-mail boxes only turn Enter into Tab.
    for (const Box& b : {Box{Text1, 50, true}, Box{Text3, 100, true}, Box{Text4, 15, false},
                         Box{Text5, 15, false}, Box{Text6, 15, false}, Box{Text7, 50, false},
                         Box{Text8, 20, true}, Box{Text9, 20, true}}) {
        b.box.SetMaxLength(b.maxLength);
        b.box.SetBackColor(kEntryBack);
        b.box.SetTabIndex(tab++);
        // Only name and address stay left-aligned; the other boxes are centred.
        if (&b.box != &Text1 && &b.box != &Text3) b.box.SetAlignment(forms::Align::Center);
        forms::TextBox* box = &b.box;
        // Text3 is multi-line but also upper, so Enter in it moves to the next box instead of
        // starting a new line.
        if (b.upper)
            b.box.KeyPress = [this, box](int& k) { UpperBox_KeyPress(*box, k); };
        else
            b.box.KeyPress = [this](int& k) { PlainBox_KeyPress(k); };
    }
    Command1.SetTabIndex(tab);
    Text3.SetMultiLine(true);
    Text3.SetScrollBars(2);
    for (forms::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5, &Frame7, &Frame8, &Frame9})
        f->SetBackColor(kWindowBack);

    Command1.Click = [this] { Command1_Click(); };
}

Form541::~Form541() = default;

void Form541::TakeHandOver(const NewDealerHandOver& handOver) {
    handOver_ = handOver;
}

void Form541::Form_Load() {
    Data1 = program::MainDbOrFailure(app());
}

bool Form541::Form_Unload() {
    Data1 = db::Database();
    handOver_.opener.Enable();
    return false;
}

void Form541::UpperBox_KeyPress(forms::TextBox& box, int& keyAscii) {
    if (keyAscii == static_cast<int>(common::kKeyEnter)) {
        keyAscii = 0;
        common::PressKey(app(), common::kVkTab);
        return;
    }
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form541::PlainBox_KeyPress(int& keyAscii) {
    if (keyAscii != static_cast<int>(common::kKeyEnter)) return;
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void Form541::Command1_Click() {
    if (common::TrimBlanks(Text1.Text()).empty()) {
        MsgBox(kNoName, forms::vbExclamation);
        return;
    }
    // The name is looked up as it will be stored, so that a name typed in other letters or with
    // a pasted line break is found as the same name.
    const std::string name = common::NormalizeUpper(Text1.Text());
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // The name goes through SqlText before it is put between the quotes. The lookup is
            // limited to rows with mstrkod='S', the same set the finder lists.
            db::Recordset rows(Data1, "SELECT * FROM musteri WHERE mstrkod='S' AND mstrunvan = '" +
                                          db::SqlText(name) + "';");
            if (!rows.Eof()) {
                MsgBox(kNameTaken, forms::vbExclamation);
                // Returning false leaves the save not written, so the check below returns and the
                // boxes keep their text.
                return false;
            }
            rows.AddNew();
            // The boxes' texts are passed as typed; the normalised name is used only for the
            // lookup and the finder.
            WriteDealer(rows, {Text1.Text(), Text3.Text(), Text4.Text(), Text5.Text(), Text6.Text(),
                               Text7.Text(), Text8.Text(), Text9.Text()});
            rows.Update();
            return true;
        },
        {}, "KAYDETME HATASI");
    // Not written, or not known whether: the boxes keep what was typed.
    if (!forms::Written(end)) return;
    // The finder gets the normalised name, which it types into its search box. Unload then runs
    // Form_Unload, which enables the finder again.
    if (NewDealerOpener* finder = handOver_.opener.get()) finder->DealerAdded(name);
    Unload();
}

}  // namespace kavorin::dealers
