#include "intake/Form1.h"

#include <cstdio>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/files/FileSystem.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::intake {

namespace {

constexpr forms::Color kEntryBack = 0x00C0FFFF;  // light yellow of the entry fields

}  // namespace

Form1::Form1(forms::App& app) : forms::Form(app, "Form1") {
    SetClientSize(15825, 9375);
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMaxButton(false);
    LayOut();
    WireEvents();
    WireKeys();
}

Form1::~Form1() = default;

void Form1::LayOut() {
    // Customer or dealer.
    Frame18.SetCaption("MÜŞTERİ BİLGİLERİ");
    Frame18.Move(60, 60, 10275, 2715);
    struct Caption {
        forms::Label& label;
        const char* text;
        int left, top, width;
    };
    const Caption customerCaptions[] = {
        {Label30, "Bayi Adı", 150, 390, 1000}, {Label31, "Müş. Adı", 150, 870, 1000},
        {Label32, "Adresi", 150, 1350, 1000},  {Label33, "Gsm No", 150, 1830, 1000},
        {Label34, "Telefon", 3660, 1830, 840}, {Label35, "Faks", 7020, 1830, 620},
        {Label36, "E-Mail", 150, 2310, 1000},  {Label1, "T.C No", 6960, 2310, 680},
    };
    for (const auto& c : customerCaptions) {
        c.label.SetCaption(c.text);
        c.label.Place(Frame18, c.left, c.top, c.width, 255);
    }
    Combo1.Place(Frame18, 1200, 330, 4935, 315);
    Command5.SetCaption("BAYİ BUL");
    Command5.Place(Frame18, 6240, 300, 1860, 375);
    Command6.SetCaption("MÜŞTERİ BUL");
    Command6.Place(Frame18, 8220, 300, 1905, 375);
    Text2.Place(Frame18, 1200, 810, 8925, 315);
    Text6.Place(Frame18, 1200, 1290, 8925, 315);
    Text33.Place(Frame18, 1200, 1770, 2340, 315);
    Text32.Place(Frame18, 4560, 1770, 2340, 315);
    Text34.Place(Frame18, 7680, 1770, 2445, 315);
    Text12.Place(Frame18, 1200, 2250, 5640, 315);
    Text13.Place(Frame18, 7680, 2250, 2445, 315);

    // Kind of service.
    Frame6.SetCaption("SERVİS BİLGİSİ");
    Frame6.Move(10500, 60, 5235, 2715);
    Option1.SetCaption("NORMAL SERVİS");
    Option1.Place(Frame6, 150, 300, 2400, 315);
    Option2.SetCaption("DIŞ SERVİS");
    Option2.Place(Frame6, 2700, 300, 2385, 315);
    Label16.SetCaption("Geliş Tarihi");
    Label16.Place(Frame6, 150, 810, 1530, 255);
    Text21.Place(Frame6, 1740, 750, 1500, 315);
    Text4.Place(Frame6, 3300, 750, 900, 315);
    Command13.SetCaption("...");
    Command13.Place(Frame6, 4260, 750, 420, 315);
    Label37.SetCaption("İlgili Teknisyen");
    Label37.Place(Frame6, 150, 1290, 1530, 255);
    Combo9.Place(Frame6, 1740, 1230, 3345, 315);
    Label12.SetCaption("Dış Servis Bölgesi");
    Label12.Place(Frame6, 150, 1770, 1530, 255);
    Combo8.Place(Frame6, 1740, 1710, 3345, 315);
    Check4.SetCaption("Cihaz Kargo İle Geldi");
    Check4.Place(Frame6, 150, 2220, 2280, 315);
    Command42.SetCaption("GELEN KARGO BİLGİSİ");
    Command42.Place(Frame6, 2520, 2190, 2565, 375);

    // Device.
    Frame19.SetCaption("CİHAZ BİLGİLERİ");
    Frame19.Move(60, 2880, 15675, 6375);
    Label6.Place(Frame19, 6480, 330, 5580, 285);
    Label6.SetForeColor(forms::vbRed);
    Label6.SetFontBold(true);
    Label6.SetVisible(false);
    Frame2.Place(Frame19, 12240, 240, 3285, 420);
    Frame2.SetVisible(false);
    Label38.SetCaption("KAYIT NO :");
    Label38.Place(Frame2, 120, 120, 1260, 255);
    Label38.SetFontBold(true);
    Label14.Place(Frame2, 1440, 120, 1725, 255);
    Label14.SetFontBold(true);
    Label14.SetForeColor(forms::vbRed);
    Label14.SetCaption("000000");

    const Caption deviceCaptions[] = {
        {Label39, "Cihaz Türü", 150, 690, 2670},
        {Label40, "Marka", 3330, 690, 2670},
        {Label41, "Model", 6510, 690, 2670},
        {Label42, "Seri No", 9690, 690, 2970},
        {Label43, "Fatura Tarihi", 150, 1410, 2250},
        {Label44, "Satıcı Firma", 3330, 1410, 2670},
        {Label45, "Takip No - Özel Kod", 6510, 1410, 2970},
    };
    for (const auto& c : deviceCaptions) {
        c.label.SetCaption(c.text);
        c.label.Place(Frame19, c.left, c.top, c.width, 255);
    }
    struct Finder {
        forms::ComboBox& list;
        forms::CommandButton& button;
        int left, top;
        const char* tip;
    };
    const Finder finders[] = {
        {Combo4, Command60, 150, 960, " CİHAZ TÜRÜ BUL "},
        {Combo3, Command61, 3330, 960, " MARKA BUL "},
        {Combo2, Command62, 6510, 960, " MODEL BUL "},
        {Combo6, Command63, 3330, 1680, " SATICI FİRMA BUL "},
    };
    for (const auto& f : finders) {
        f.list.Place(Frame19, f.left, f.top, 2700, 315);
        f.button.Place(Frame19, f.left + 2730, f.top, 315, 315);
        f.button.SetToolTipText(f.tip);
        f.button.SetCaption("⌕");  // a magnifier: the finder's picture
    }
    Text1.Place(Frame19, 9690, 960, 2970, 315);
    Check1.SetCaption("Seri Numarası Yok");
    Check1.Place(Frame19, 12900, 960, 2565, 315);
    Text24.Place(Frame19, 150, 1680, 2250, 315);
    Command12.SetCaption("...");
    Command12.Place(Frame19, 2445, 1680, 420, 315);
    Text23.Place(Frame19, 6510, 1680, 2970, 315);
    Check2.SetCaption("Yedek Cihaz Verildi");
    Check2.Place(Frame19, 12900, 1680, 2565, 315);

    Frame20.SetCaption("Garanti Bilgisi");
    Frame20.Place(Frame19, 150, 2190, 3000, 1410);
    C30.SetCaption("Garantili");
    C30.Place(Frame20, 150, 300, 2700, 285);
    C32.SetCaption("Garantisiz");
    C32.Place(Frame20, 150, 630, 2700, 285);
    C31.SetCaption("Servis Garantili");
    C31.Place(Frame20, 150, 960, 2700, 285);

    Frame21.SetCaption("Genel Durumu");
    Frame21.Place(Frame19, 3270, 2190, 3480, 1410);
    C13.SetCaption("Yeni Cihaz");
    C13.Place(Frame21, 150, 300, 3180, 255);
    C14.SetCaption("Eski Cihaz");
    C14.Place(Frame21, 150, 570, 3180, 255);
    C15.SetCaption("Kurcalanmış Cihaz");
    C15.Place(Frame21, 150, 840, 3180, 255);
    Check3.SetCaption("Bilgiler Yedeklensin");
    Check3.Place(Frame21, 150, 1110, 3180, 255);

    Frame22.SetCaption("Şikayeti - Arıza Bilgisi");
    Frame22.Place(Frame19, 6870, 2190, 8655, 1410);
    Text8.Place(Frame22, 150, 300, 6300, 975);
    Command41.SetCaption(" ŞİKAYET BİLGİSİ");
    Command41.Place(Frame22, 6570, 300, 1935, 975);

    Frame23.SetCaption("Cihazla Gelen Aksesuarlar");
    Frame23.Place(Frame19, 150, 3720, 7620, 1530);
    Text20.Place(Frame23, 150, 300, 5445, 1095);
    Command20.SetCaption("AKSESUAR BİLGİSİ");
    Command20.Place(Frame23, 5715, 300, 1755, 1095);

    Frame24.SetCaption("Fiziksel Hasar - Dış Görünüm");
    Frame24.Place(Frame19, 7905, 3720, 7620, 1530);
    Text25.Place(Frame24, 150, 300, 5445, 1095);
    Command30.SetCaption("FİZİKSEL HASAR");
    Command30.Place(Frame24, 5715, 300, 1755, 1095);

    Command40.SetCaption(" RESİM-BELGE EKLE");
    Command40.Place(Frame19, 150, 5490, 2655, 735);
    Frame25.SetCaption("Ücret");
    Frame25.Place(Frame19, 2955, 5370, 4815, 855);
    Label46.SetCaption("Toplam Ücret");
    Label46.Place(Frame25, 150, 405, 1500, 255);
    M6.Place(Frame25, 1740, 345, 2000, 315);

    // The save button stands over the bottom right corner of the device frame.
    Command1.SetCaption(" CİHAZI KAYDET");
    Command1.Move(13140, 8400, 2415, 735);
    Command1.SetFontBold(true);
    Command1.SetAllowOverlap(true);

    // Hidden holder.
    Frame55.Move(0, 0, 4000, 1500);
    Frame55.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text26, &Text22, &txtyedek, &Text47, &txtdurum, &Label27, &txtgelresim,
             &txtkopyaresim, &Label3, &Grid1}) {
        c->Place(Frame55, 60, 60, 1000, 285);
    }
    Text26.SetMaxLength(15);
    Text22.SetMaxLength(15);
    Text47.SetMaxLength(10);
    Label3.SetVisible(false);
    Grid1.SetCols(3);
    Grid1.SetRows(1);

    // Entry fields.
    for (forms::TextBox* t :
         {&Text2, &Text6, &Text33, &Text32, &Text34, &Text12, &Text13, &Text21, &Text4, &Text1,
          &Text24, &Text23, &Text8, &Text20, &Text25, static_cast<forms::TextBox*>(&M6)})
        t->SetBackColor(kEntryBack);
    for (forms::ComboBox* c : {&Combo1, &Combo9, &Combo8, &Combo4, &Combo3, &Combo2, &Combo6})
        c->SetBackColor(kEntryBack);
    Text2.SetMaxLength(50);
    Text6.SetMaxLength(100);
    for (forms::TextBox* t : {&Text33, &Text32, &Text34, &Text13, &Text23}) t->SetMaxLength(15);
    Text12.SetMaxLength(50);
    Text4.SetMaxLength(5);
    Text1.SetMaxLength(25);
    Text8.SetMaxLength(200);
    Text20.SetMaxLength(100);
    Text25.SetMaxLength(100);
    for (forms::TextBox* t : {&Text8, &Text20, &Text25}) {
        t->SetMultiLine(true);
        t->SetScrollBars(2);
    }
    for (forms::ComboBox* c : {&Combo1, &Combo3, &Combo9, &Combo8, &Combo2}) c->SetSorted(true);

    // Tab order: the main fields, then the save button; nothing else is a tab stop.
    for (forms::Control* c : Controls()) c->SetTabStop(false);
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text2, &Text6, &Text33, &Text32, &Text34, &Text12, &Text13, &Combo4, &Combo3, &Combo2,
             &Text1, &Text24, &Combo6, &Text23, &Text8, &Text20, &Text25, &Command1}) {
        c->SetTabIndex(tab++);
        c->SetTabStop(true);
    }
}

void Form1::WireEvents() {
    Command1.Click = [this] { Command1_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command12.Click = [this] { Command12_Click(); };
    Command13.Click = [this] { Command13_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command30.Click = [this] { Command30_Click(); };
    Command40.Click = [this] { Command40_Click(); };
    Command41.Click = [this] { Command41_Click(); };
    Command42.Click = [this] { Command42_Click(); };
    Command60.Click = [this] { Command60_Click(); };
    Command61.Click = [this] { Command61_Click(); };
    Command62.Click = [this] { Command62_Click(); };
    Command63.Click = [this] { Command63_Click(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Check2.Click = [this] { Check2_Click(); };
    Check4.Click = [this] { Check4_Click(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Label1.Click = [this] { Label1_Click(); };
    C30.Click = [this] { ExclusiveClick(C30, {&C31, &C32}); };
    C31.Click = [this] { ExclusiveClick(C31, {&C30, &C32}); };
    C32.Click = [this] { ExclusiveClick(C32, {&C30, &C31}); };
    C13.Click = [this] { ExclusiveClick(C13, {&C14}); };
    C14.Click = [this] { ExclusiveClick(C14, {&C13}); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    TimerSms.OnTimer = [this] { TimerSms_Timer(); };
}

void Form1::WireKeys() {
    // What Enter does in a field, and what happens to every other key.
    enum class OnEnter { Tab, TabKeepKey, PhoneTab, DateTab, FocusName, None };
    enum class OnKey { AsTyped, Upper, Refused, RefusedTab, Money };
    struct Rule {
        forms::Control& control;
        OnEnter enter;
        OnKey keys;
    };
    const Rule rules[] = {
        {Combo1, OnEnter::FocusName, OnKey::Refused},
        {Text2, OnEnter::Tab, OnKey::Upper},
        {Text6, OnEnter::Tab, OnKey::Upper},
        {Text33, OnEnter::PhoneTab, OnKey::AsTyped},
        {Text32, OnEnter::PhoneTab, OnKey::AsTyped},
        {Text34, OnEnter::PhoneTab, OnKey::AsTyped},
        {Text12, OnEnter::Tab, OnKey::AsTyped},
        {Text13, OnEnter::Tab, OnKey::AsTyped},
        {Text21, OnEnter::None, OnKey::RefusedTab},
        {Text4, OnEnter::TabKeepKey, OnKey::AsTyped},
        {Combo9, OnEnter::TabKeepKey, OnKey::Refused},
        {Combo8, OnEnter::TabKeepKey, OnKey::Refused},
        {Check4, OnEnter::TabKeepKey, OnKey::AsTyped},
        {Combo4, OnEnter::TabKeepKey, OnKey::Upper},
        {Combo3, OnEnter::TabKeepKey, OnKey::Upper},
        {Combo2, OnEnter::TabKeepKey, OnKey::Upper},
        {Text1, OnEnter::Tab, OnKey::AsTyped},
        {Text24, OnEnter::DateTab, OnKey::AsTyped},
        {Combo6, OnEnter::Tab, OnKey::Upper},
        {Text23, OnEnter::Tab, OnKey::Upper},
        {Text8, OnEnter::Tab, OnKey::Upper},
        {Text20, OnEnter::Tab, OnKey::Upper},
        {Text25, OnEnter::Tab, OnKey::Upper},
        {M6, OnEnter::None, OnKey::Money},
    };
    for (const Rule& r : rules) {
        forms::Control* c = &r.control;
        r.control.KeyPress = [this, c, enter = r.enter, keys = r.keys](int& key) {
            auto* box = dynamic_cast<forms::TextBox*>(c);
            if (keys == OnKey::RefusedTab) {
                key = 0;
                common::PressKey(app(), forms::vbKeyTab);
                return;
            }
            if (key == common::kKeyEnter && enter != OnEnter::None) {
                switch (enter) {
                    case OnEnter::Tab:
                        key = 0;
                        break;
                    case OnEnter::PhoneTab:
                        box->SetText(common::FormatPhone(box->Text()));
                        break;
                    case OnEnter::DateTab:
                        box->SetText(common::ExpandShortDate(box->Text()));
                        break;
                    case OnEnter::FocusName:
                        key = 0;
                        Text2.SetFocus();
                        return;
                    default:
                        break;
                }
                common::PressKey(app(), forms::vbKeyTab);
                // The Enter key goes on to the field only through the upper-case filter.
                if (key == 0 || keys != OnKey::Upper) return;
            }
            switch (keys) {
                case OnKey::Upper:
                    key = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(key)));
                    break;
                case OnKey::Refused:
                    key = 0;
                    break;
                case OnKey::Money:
                    key = static_cast<int>(common::NumericKeyFilter(
                        box->Text(), static_cast<char32_t>(key), app().Globals().gDecimalSep));
                    break;
                default:
                    break;
            }
        };
    }
}

std::string Form1::TodayText() const {
    const forms::DateTime now = app().Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", now.day, now.month, now.year);
    return buf;
}

std::string Form1::NowTimeText() const {
    const forms::DateTime now = app().Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour, now.minute);
    return buf;
}

void Form1::Form_Load() {
    const program::ProgramValues& values = program::Values(app());
    M6.SetFormat(app().Globals().gMoneyFormat);
    SetCaption(app().Globals().gAppTitle);
    if (!(files_ = app().FindService<files::FileSystem>())) {
        ownFiles_ = files::MakeLocalFileSystem();
        files_ = ownFiles_.get();
    }
    try {
        mainDb_ = program::OpenMainDb(app());
    } catch (const std::exception&) {
        // The save reports the database when it cannot reach it.
        mainDb_ = db::Database();
    }
    for (forms::TextBox* t :
         {&Text2, &Text6, &Text33, &Text32, &Text34, &Text12, &Text13, &Text1, &Text24, &Text23,
          &Text8, &Text20, &Text25, &Text22, &Text26, &Text47, static_cast<forms::TextBox*>(&M6)})
        t->SetText("");
    Text4.SetText(NowTimeText());
    Text21.SetText(TodayText());
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo6, &Combo8, &Combo9})
        c->Clear();
    for (forms::CheckBox* c : {&C13, &C14, &C15, &C30, &C31}) c->SetValue(forms::vbUnchecked);
    Label14.SetCaption("000000");
    if (!values.OptionOn(program::Option::FreeDeviceType)) Combo4.SetEnabled(false);
    if (values.OptionOn(program::Option::OnSiteByDefault))
        Option2.SetValue(true);
    else
        Option1.SetValue(true);
    Timer1.SetEnabled(true);
}

bool Form1::Form_Unload() {
    smsDb_.Close();
    return false;
}

void Form1::Timer1_Timer() {
    ResetIntakeScreen();
}
void Form1::Timer2_Timer() {
    FocusDeviceFields();
}
void Form1::TimerSms_Timer() {
    OpenPrintAfterSms();
}

void Form1::ResetIntakeScreen() {
    Timer1.SetEnabled(false);
    Frame2.SetVisible(false);
    Frame18.SetEnabled(true);
    Frame19.SetEnabled(true);
    Command1.SetEnabled(true);
    Label3.SetCaption("");
    Label3.SetVisible(false);
    Label6.SetCaption("");
    Label6.SetVisible(false);
    M6.SetText("");
    txtyedek.SetText("");
    for (forms::CheckBox* c : {&C30, &C31, &C32}) c->SetValue(forms::vbUnchecked);
    for (forms::TextBox* t :
         {&Text33, &Text32, &Text34, &Text1, &Text2, &Text6, &Text8, &Text12, &Text13, &Text20,
          &Text23, &Text24, &Text25, &Text22, &Text26, &Text47})
        t->SetText("");
    Text4.SetText(NowTimeText());
    Text21.SetText(TodayText());
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo6, &Combo8, &Combo9})
        c->Clear();
    for (forms::CheckBox* c :
         {&Check1, &Check2, &Check3, &Check4, &C13, &C14, &C15, &C30, &C31, &C32})
        c->SetValue(forms::vbUnchecked);
    Label14.SetCaption("000000");
    FillListsFromCache();
    Text2.SetFocus();
}

void Form1::FillListsFromCache() {
    const program::ProgramValues& values = program::Values(app());
    Combo3.AddItem("");
    values.brands.CopyTo(Combo3);
    values.dealers.CopyTo(Combo1);
    values.deviceTypes.CopyTo(Combo4);
    values.sellerFirms.CopyTo(Combo6);
    values.technicians.CopyTo(Combo9);
    values.onSiteRegions.CopyTo(Combo8);
    if (!values.OptionOn(program::Option::FreeDeviceType)) {
        Combo4.AddItem(values.defaultDeviceType);
        Combo4.SetText(values.defaultDeviceType);
    }
}

void Form1::FocusDeviceFields() {
    if (Combo4.Enabled())
        Combo4.SetFocus();
    else
        Combo3.SetFocus();
    Timer2.SetEnabled(false);
}

}  // namespace kavorin::intake
