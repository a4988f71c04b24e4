#include "record/Form7.h"
#include "common/Utf8.h"
#include "platform/forms/Dialogs.h"
#include "record/RecordText.h"

#include <string>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "platform/db/DbError.h"
#include "record/Callers.h"
#include "record/RecordWindows.h"
#include "shell/Form8.h"
#include "shell/MainDatabase.h"
#include "shell/ProgramDialogs.h"

namespace kavorin::record {

namespace {

// Copies a list of the main screen's cache item by item, as every reader of the cache does.
void CopyList(forms::ComboBox& from, forms::ComboBox& to) {
    for (int i = 0; i < from.ListCount(); ++i) {
        from.SetListIndex(i);
        to.AddItem(from.Text());
    }
}

}  // namespace

Form7::Form7(forms::App& app) : forms::Form(app, "Form7") {
    LayOut();
    // The stored texts of the working fields.
    Text12.SetText("12");
    Text9.SetText("Text9");
    frmkont.SetText("frmkont");
    txtdurum.SetText("txtdurum");
    Text60.SetText("onaybilgi");
    Text33.SetText("geliş sayısı");
    txtyedek.SetText("txtyedek");

    struct Limit {
        forms::TextBox& box;
        int max;
    };
    for (const Limit& l :
         {Limit{Text4, 5}, {Text49, 5},   {Text2, 50},   {Text32, 15}, {Text34, 15}, {Text37, 15},
          {Text6, 100},    {Text39, 50},  {Text11, 15},  {Text1, 25},  {Text23, 15}, {Text8, 200},
          {Text25, 100},   {Text20, 100}, {Text10, 250}, {Text36, 10}, {Text35, 10}, {Text17, 15},
          {Text47, 15},    {Text26, 15},  {Text22, 15}}) {
        l.box.SetMaxLength(l.max);
    }
    for (forms::TextBox* t : {&Text8, &Text25, &Text20, &Text10}) {
        t->SetMultiLine(true);
        t->SetScrollBars(2);
    }
    WireEvents();
    RegisterPickTargets(app);
    shell::RegisterProgramDialogs(app);
}

Form7::~Form7() = default;

void Form7::Form_Load() {
    auto& g = app().Globals();
    for (forms::MaskedBox* m : {&M1, &M2, &M3, &M4, &M5, &M6, &M7, &M8, &M9, &M10})
        m->SetFormat(g.gMoneyFormat);

    struct Gate {
        forms::Control& control;
        int right;
    };
    for (const Gate& r : {Gate{Frame17, 32},
                          {Frame18, 20},
                          {Frame19, 2},
                          {Frame28, 31},
                          {Command7, 18},
                          {Frame45, 49},
                          {Command21, 10},
                          {Command20, 40}}) {
        r.control.SetEnabled(g.HasRight(r.right));
    }

    auto& f8 = app().Screen<shell::Form8>();
    try {
        mainDb = shell::OpenMainDb(app());
        Data10.SetDatabase(mainDb);
    } catch (const db::DbError& e) {
        ShowFailure({}, e.Number(), e.Description());
    }

    CopyList(f8.Combo12, Combo8);
    Combo8.AddItem("TAMAMLANDI");
    CopyList(f8.Combo2, Combo3);
    CopyList(f8.Combo1, Combo1);
    CopyList(f8.Combo11, Combo4);
    for (const char* way : {"ELDEN", "KARGO", "KURYE", "ADRESE"}) Combo5.AddItem(way);
    CopyList(f8.Combo5, Combo6);
    CopyList(f8.Combo6, Combo9);
    CopyList(f8.Combo7, Combo10);
    CopyList(f8.Combo16, Combo12);
    CopyList(f8.Combo10, Combo11);

    Timer1.SetEnabled(true);
}

bool Form7::Form_Unload() {
    if (OptionOn(7) && common::Trimmed(txtdurum.Text()) != common::Trimmed(Combo8.Text())) {
        const int answer =
            MsgBox("CİHAZIN SERVİSTEKİ DURUMUNU DEĞİŞTİRDİNİZ , KAYDETMEDEN ÇIKACAKMISINIZ ?",
                   forms::vbYesNo + forms::vbQuestion);
        if (answer != forms::vbYes) return true;
    }
    Data2.Close();
    if (auto* f8 = app().IfLoaded<shell::Form8>()) f8->Text9.SetText("11");
    ShowCaller(app(), Text9.Text(), frmkont.Text() == "KAYDET");
    return false;
}

void Form7::LoadUsedParts() {
    Timer3.SetEnabled(false);
    FillUsedPartsGrid();
    HideCaller(app(), Text9.Text());
}

void Form7::Timer2_Timer() {
    Label27.SetVisible(!Label27.Visible());
}

void Form7::CloseAfterSms() {
    TimerSms.SetEnabled(false);
    Unload();
}

void Form7::Command2_Click() {
    Unload();
}

// ---- Helpers ----

bool Form7::ShowWindow(const WindowRequest& request) {
    return OpenWindow(app(), request);
}

WindowRequest Form7::Placed(std::string window, int top, int left) const {
    WindowRequest r;
    r.window = std::move(window);
    r.placed = true;
    r.top = Top() + top;
    r.left = Left() + left;
    return r;
}

void Form7::MoveFocusOn() {
    common::PressKey(app(), forms::vbKeyTab, true);
}

void Form7::ShowFailure(const std::string& title, int number, const std::string& description) {
    MsgBox(forms::ErrorText(number, description), forms::vbExclamation, title);
}

std::string Form7::TodayText() const {
    const auto now = common::FromForms(app().Now());
    return now ? common::DateText(now->date) : std::string();
}

std::string Form7::NowTimeText() const {
    const auto now = common::FromForms(app().Now());
    return now ? common::FormatTime(*now) : std::string();
}

long long Form7::RecordNumber() const {
    return static_cast<long long>(common::Val(Text12.Text()));
}

bool Form7::OptionOn(int n) const {
    auto* f8 = app().IfLoaded<shell::Form8>();
    if (!f8) return false;
    const std::string& flags = f8->txtkontrol.Text();
    return n >= 1 && static_cast<std::size_t>(n) <= flags.size() && flags[n - 1] == '1';
}

}  // namespace kavorin::record
