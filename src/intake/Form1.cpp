/*
 * Runs the intake screen. The constructor sizes the window, places every control, connects the
 * click handlers and gives each entry field its own key handling. Form_Load clears the fields,
 * finds the file system and the main database, and starts Timer1. On its first tick the screen is
 * reset and the pick lists are filled from the program's cached values. Timer2 and TimerSms each
 * hand one step to a member function so it runs after the current event. PickListsReloaded refills
 * the lists from a fresh cache and keeps what each list showed.
 */
#include "intake/Form1.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/Design.h"
#include "program/ColumnLengths.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::intake {

namespace {

// The background of every entry text box and combo box in LayOut, so the fields the user fills
// stand out.
constexpr forms::Color kEntryBack = 0x00C0FFFF;  // light yellow of the entry fields
// The caption of the four finder buttons Command60 to Command63; their tooltips name what each one
// finds.
constexpr std::string_view kFinder = "⌕";        // a magnifier: the finder's picture

}  // namespace

// Each handler and key rule reaches controls that are members of this form, so they all exist
// before the wiring runs.
Form1::Form1(forms::App& app) : forms::Form(app, "Form1") {
    forms::SetWindow(*this, forms::WindowKind::Screen, "", 15825, 9375);
    SetClosesWithEscape(true);  // as its close box does
    LayOut();
    WireEvents();
    WireKeys();
}

// Defined here and not in the header, because ownFiles_ is a unique_ptr to files::FileSystem. Its
// deleter needs the complete type, and only this file includes FileSystem.h.
Form1::~Form1() = default;

// Each entry gives a control, its caption, its left, top, width and height, and optionally the
// frame that holds it. Sizes are in the same units as the window size passed to SetWindow.
void Form1::LayOut() {
    // clang-format off
    forms::LayOut({
        // Customer or dealer.
        {Frame18, "MÜŞTERİ BİLGİLERİ", 60, 60, 10275, 2715},
        {Label30, "Bayi Adı", 150, 390, 1000, 255, &Frame18},
        {Combo1, "", 1200, 330, 4935, 315, &Frame18},
        {Command5, "BAYİ BUL", 6240, 300, 1860, 375, &Frame18},
        {Command6, "MÜŞTERİ BUL", 8220, 300, 1905, 375, &Frame18},
        {Label31, "Müş. Adı", 150, 870, 1000, 255, &Frame18},
        {Text2, "", 1200, 810, 8925, 315, &Frame18},
        {Label32, "Adresi", 150, 1350, 1000, 255, &Frame18},
        {Text6, "", 1200, 1290, 8925, 315, &Frame18},
        {Label33, "Gsm No", 150, 1830, 1000, 255, &Frame18},
        {Text33, "", 1200, 1770, 2340, 315, &Frame18},
        {Label34, "Telefon", 3660, 1830, 840, 255, &Frame18},
        {Text32, "", 4560, 1770, 2340, 315, &Frame18},
        {Label35, "Faks", 7020, 1830, 620, 255, &Frame18},
        {Text34, "", 7680, 1770, 2445, 315, &Frame18},
        {Label36, "E-Mail", 150, 2310, 1000, 255, &Frame18},
        {Text12, "", 1200, 2250, 5640, 315, &Frame18},
        {Label1, "T.C No", 6960, 2310, 680, 255, &Frame18},
        {Text13, "", 7680, 2250, 2445, 315, &Frame18},

        // Kind of service.
        {Frame6, "SERVİS BİLGİSİ", 10500, 60, 5235, 2715},
        {Option1, "NORMAL SERVİS", 150, 300, 2400, 315, &Frame6},
        {Option2, "DIŞ SERVİS", 2700, 300, 2385, 315, &Frame6},
        {Label16, "Geliş Tarihi", 150, 810, 1530, 255, &Frame6},
        {Text21, "", 1740, 750, 1500, 315, &Frame6},
        {Text4, "", 3300, 750, 900, 315, &Frame6},
        {Command13, "...", 4260, 750, 420, 315, &Frame6},
        {Label37, "İlgili Teknisyen", 150, 1290, 1530, 255, &Frame6},
        {Combo9, "", 1740, 1230, 3345, 315, &Frame6},
        {Label12, "Dış Servis Bölgesi", 150, 1770, 1530, 255, &Frame6},
        {Combo8, "", 1740, 1710, 3345, 315, &Frame6},
        {Check4, "Cihaz Kargo İle Geldi", 150, 2220, 2280, 315, &Frame6},
        {Command42, "GELEN KARGO BİLGİSİ", 2520, 2190, 2565, 375, &Frame6},

        // Device.
        {Frame19, "CİHAZ BİLGİLERİ", 60, 2880, 15675, 6375},
        {Label6, "", 6480, 330, 5580, 285, &Frame19},
        {Frame2, "", 12240, 240, 3285, 420, &Frame19},
        {Label38, "KAYIT NO :", 120, 120, 1260, 255, &Frame2},
        {Label14, "000000", 1440, 120, 1725, 255, &Frame2},
        {Label39, "Cihaz Türü", 150, 690, 2670, 255, &Frame19},
        {Combo4, "", 150, 960, 2700, 315, &Frame19},
        {Command60, kFinder, 2880, 960, 315, 315, &Frame19},
        {Label40, "Marka", 3330, 690, 2670, 255, &Frame19},
        {Combo3, "", 3330, 960, 2700, 315, &Frame19},
        {Command61, kFinder, 6060, 960, 315, 315, &Frame19},
        {Label41, "Model", 6510, 690, 2670, 255, &Frame19},
        {Combo2, "", 6510, 960, 2700, 315, &Frame19},
        {Command62, kFinder, 9240, 960, 315, 315, &Frame19},
        {Label42, "Seri No", 9690, 690, 2970, 255, &Frame19},
        {Text1, "", 9690, 960, 2970, 315, &Frame19},
        {Check1, "Seri Numarası Yok", 12900, 960, 2565, 315, &Frame19},
        {Label43, "Fatura Tarihi", 150, 1410, 2250, 255, &Frame19},
        {Text24, "", 150, 1680, 2250, 315, &Frame19},
        {Command12, "...", 2445, 1680, 420, 315, &Frame19},
        {Label44, "Satıcı Firma", 3330, 1410, 2670, 255, &Frame19},
        {Combo6, "", 3330, 1680, 2700, 315, &Frame19},
        {Command63, kFinder, 6060, 1680, 315, 315, &Frame19},
        {Label45, "Takip No - Özel Kod", 6510, 1410, 2970, 255, &Frame19},
        {Text23, "", 6510, 1680, 2970, 315, &Frame19},
        {Check2, "Yedek Cihaz Verildi", 12900, 1680, 2565, 315, &Frame19},
        {Frame20, "Garanti Bilgisi", 150, 2190, 3000, 1410, &Frame19},
        {C30, "Garantili", 150, 300, 2700, 285, &Frame20},
        {C32, "Garantisiz", 150, 630, 2700, 285, &Frame20},
        {C31, "Servis Garantili", 150, 960, 2700, 285, &Frame20},
        {Frame21, "Genel Durumu", 3270, 2190, 3480, 1410, &Frame19},
        {C13, "Yeni Cihaz", 150, 300, 3180, 255, &Frame21},
        {C14, "Eski Cihaz", 150, 570, 3180, 255, &Frame21},
        {C15, "Kurcalanmış Cihaz", 150, 840, 3180, 255, &Frame21},
        {Check3, "Bilgiler Yedeklensin", 150, 1110, 3180, 255, &Frame21},
        {Frame22, "Şikayeti - Arıza Bilgisi", 6870, 2190, 8655, 1410, &Frame19},
        {Text8, "", 150, 300, 6300, 975, &Frame22},
        {Command41, " ŞİKAYET BİLGİSİ", 6570, 300, 1935, 975, &Frame22},
        {Frame23, "Cihazla Gelen Aksesuarlar", 150, 3720, 7620, 1530, &Frame19},
        {Text20, "", 150, 300, 5445, 1095, &Frame23},
        {Command20, "AKSESUAR BİLGİSİ", 5715, 300, 1755, 1095, &Frame23},
        {Frame24, "Fiziksel Hasar - Dış Görünüm", 7905, 3720, 7620, 1530, &Frame19},
        {Text25, "", 150, 300, 5445, 1095, &Frame24},
        {Command30, "FİZİKSEL HASAR", 5715, 300, 1755, 1095, &Frame24},
        {Command40, " RESİM-BELGE EKLE", 150, 5490, 2655, 735, &Frame19},
        {Frame25, "Ücret", 2955, 5370, 4815, 855, &Frame19},
        {Label46, "Toplam Ücret", 150, 405, 1500, 255, &Frame25},
        {M6, "", 1740, 345, 2000, 315, &Frame25},

        // The save button stands over the bottom right corner of the device frame.
        {Command1, " CİHAZI KAYDET", 13140, 8400, 2415, 735},
        {Frame55, "", 0, 0, 4000, 1500},
    });
    // clang-format on
    Label6.SetForeColor(forms::vbRed);
    Label6.SetFontBold(true);
    // Label6 and Frame2 with the record number start hidden. ResetIntakeScreen hides them again
    // before each next device.
    Label6.SetVisible(false);
    Frame2.SetVisible(false);
    Label38.SetFontBold(true);
    Label14.SetFontBold(true);
    Label14.SetForeColor(forms::vbRed);
    // The finder buttons show only the magnifier, so the tooltip is their only text.
    const std::pair<forms::CommandButton*, const char*> finders[] = {
        {&Command60, " CİHAZ TÜRÜ BUL "},
        {&Command61, " MARKA BUL "},
        {&Command62, " MODEL BUL "},
        {&Command63, " SATICI FİRMA BUL "}};
    for (const auto& [button, tip] : finders) button->SetToolTipText(tip);
    Command1.SetFontBold(true);
    // Needed because Command1 stands over the device frame Frame19, as the layout table notes.
    Command1.SetAllowOverlap(true);

    // Frame55 is never shown. Its controls hold values and not input, so they are all stacked on
    // the same rectangle.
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
    // Grid1 starts with a single row; the queue of files grows from there.
    Grid1.SetCols(3);
    Grid1.SetRows(1);

    // Entry fields.
    for (forms::TextBox* t :
         {&Text2, &Text6, &Text33, &Text32, &Text34, &Text12, &Text13, &Text21, &Text4, &Text1,
          &Text24, &Text23, &Text8, &Text20, &Text25, static_cast<forms::TextBox*>(&M6)})
        t->SetBackColor(kEntryBack);
    // The combo boxes take the same entry background as the text boxes.
    for (forms::ComboBox* c : {&Combo1, &Combo9, &Combo8, &Combo4, &Combo3, &Combo2, &Combo6})
        c->SetBackColor(kEntryBack);
    Text2.SetMaxLength(50);
    Text6.SetMaxLength(100);
    for (forms::TextBox* t : {&Text33, &Text32, &Text34, &Text13, &Text23}) t->SetMaxLength(15);
    common::MarkAmountBox(M6, "Toplam Ücret");
    Text12.SetMaxLength(50);
    // Five characters fit exactly the "HH:MM" that NowTimeText writes into Text4.
    Text4.SetMaxLength(5);
    Text1.SetMaxLength(25);
    Text8.SetMaxLength(200);
    Text20.SetMaxLength(100);
    Text25.SetMaxLength(100);
    // The list texts are cut to their fields by the save; they take no more when typed either.
    program::LimitToColumns({{Combo1, "Kayit.Gelyer"},
                             {Combo2, "Kayit.Model"},
                             {Combo3, "Kayit.Marka"},
                             {Combo4, "Kayit.kategori"},
                             {Combo6, "Kayit.satan"},
                             {Combo8, "Kayit.dsrvbolge"},
                             {Combo9, "Kayit.Teknisyen"}});
    for (forms::TextBox* t : {&Text8, &Text20, &Text25}) {
        t->SetMultiLine(true);
        t->SetScrollBars(2);
    }
    // Combo4 and Combo6 keep the order in which they are filled. This matters for Combo4, where
    // FillListsFromCache appends the default device type after the cached entries.
    for (forms::ComboBox* c : {&Combo1, &Combo3, &Combo9, &Combo8, &Combo2}) c->SetSorted(true);

    // Tab order: the main fields, then the save button; nothing else is a tab stop.
    for (forms::Control* c : Controls()) c->SetTabStop(false);
    // Tab indexes follow the list order: Text2 gets 0, Combo4 gets 7 and Command1 gets 17.
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text2, &Text6, &Text33, &Text32, &Text34, &Text12, &Text13, &Combo4, &Combo3, &Combo2,
             &Text1, &Text24, &Combo6, &Text23, &Text8, &Text20, &Text25, &Command1}) {
        c->SetTabIndex(tab++);
        c->SetTabStop(true);
    }
}

// C30, C31 and C32 form one group, and C13 and C14 form another, through ExclusiveClick. C15 and
// Check3 get no click handler here, so they tick on their own.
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

// A table pairs each field with what Enter does and how every other key is filtered. Fields not in
// the table keep their default key handling, except Text24, which WireDateBox wires below.
void Form1::WireKeys() {
    // What Enter does in a field, and what happens to every other key.
    enum class OnEnter { Tab, TabKeepKey, PhoneTab, FocusName, None };
    enum class OnKey { AsTyped, Upper, Refused, PickOnly, Money };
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
        {Text21, OnEnter::None, OnKey::PickOnly},
        {Text4, OnEnter::TabKeepKey, OnKey::AsTyped},
        {Combo9, OnEnter::TabKeepKey, OnKey::Refused},
        {Combo8, OnEnter::TabKeepKey, OnKey::Refused},
        {Check4, OnEnter::TabKeepKey, OnKey::AsTyped},
        {Combo4, OnEnter::TabKeepKey, OnKey::Upper},
        {Combo3, OnEnter::TabKeepKey, OnKey::Upper},
        {Combo2, OnEnter::TabKeepKey, OnKey::Upper},
        {Text1, OnEnter::Tab, OnKey::AsTyped},
        {Combo6, OnEnter::Tab, OnKey::Upper},
        {Text23, OnEnter::Tab, OnKey::Upper},
        {Text8, OnEnter::Tab, OnKey::Upper},
        {Text20, OnEnter::Tab, OnKey::Upper},
        {Text25, OnEnter::Tab, OnKey::Upper},
        {M6, OnEnter::None, OnKey::Money},
    };
    // The lambda copies the control pointer and both rule values. The rules array is local and
    // goes away when WireKeys returns.
    for (const Rule& r : rules) {
        forms::Control* c = &r.control;
        r.control.KeyPress = [this, c, enter = r.enter, keys = r.keys](int& key) {
            // box is null for the combo and check box rules. The table never pairs those rules
            // with PhoneTab or Money, the only cases that use box.
            auto* box = dynamic_cast<forms::TextBox*>(c);
            // Text21 is the only PickOnly field. Every key goes to PickOnlyKeyPress, and that
            // includes Enter, because this check comes before the Enter handling.
            if (keys == OnKey::PickOnly) {
                common::PickOnlyKeyPress(app(), key);
                return;
            }
            // Trace of Enter. With Tab, the key is set to 0 and a Tab press follows. With
            // PhoneTab, the text is reformatted, Tab is pressed, and Enter still reaches the box.
            // With TabKeepKey in Combo3, Tab is pressed and Enter then passes through the
            // upper-case filter to the combo. With FocusName, Combo1 sends focus to Text2 and no
            // Tab is pressed. None skips this block, so Enter in M6 goes to the money filter.
            if (key == common::kKeyEnter && enter != OnEnter::None) {
                switch (enter) {
                    case OnEnter::Tab:
                        key = 0;
                        break;
                    case OnEnter::PhoneTab:
                        box->SetText(common::FormatPhone(box->Text()));
                        break;
                    // The dealer combo refuses typing; Enter jumps straight to the customer name.
                    case OnEnter::FocusName:
                        key = 0;
                        Text2.SetFocus();
                        return;
                    default:
                        break;
                }
                // A Tab press follows Enter for every rule except FocusName and None.
                common::PressKey(app(), forms::vbKeyTab);
                // The Enter key goes on to the field only through the upper-case filter.
                if (key == 0 || keys != OnKey::Upper) return;
            }
            switch (keys) {
                case OnKey::Upper:
                    key = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(key)));
                    break;
                case OnKey::Refused:
                    // Setting the key to 0 drops it, so these combos can only be changed by
                    // choosing from their lists.
                    key = 0;
                    break;
                case OnKey::Money:
                    // The money filter sees the box's current text and the decimal separator from
                    // the globals, so it can judge the key in context.
                    key = static_cast<int>(common::NumericKeyFilter(
                        box->Text(), static_cast<char32_t>(key), app().Globals().gDecimalSep));
                    break;
                default:
                    break;
            }
        };
    }
    // The invoice date: Enter completes a short date, or refuses a text that gives no date.
    common::WireDateBox(app(), Text24, std::string(kInvoiceDateRefusal));
}

// Writes day, month and four-digit year, padded with zeros and separated by dots. The ten
// characters and the terminator fit in the 16-byte buffer.
std::string Form1::TodayText() const {
    const forms::DateTime now = app().Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", now.day, now.month, now.year);
    return buf;
}

// Writes hours and minutes padded to two digits, five characters in all, as Text4's length limit
// expects.
std::string Form1::NowTimeText() const {
    const forms::DateTime now = app().Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", now.hour, now.minute);
    return buf;
}

// Form_Load only clears the screen. The lists stay empty until Timer1's first tick runs
// ResetIntakeScreen, which fills them.
void Form1::Form_Load() {
    const program::ProgramValues& values = program::Values(app());
    M6.SetFormat(app().Globals().gMoneyFormat);
    SetCaption(app().Globals().gAppTitle);
    // A file system service from the app is borrowed. Without one, a local one is made and owned
    // by ownFiles_. Either way files_ is not null after this.
    if (!(files_ = app().FindService<files::FileSystem>())) {
        ownFiles_ = files::MakeLocalFileSystem();
        files_ = ownFiles_.get();
    }
    // The save opens the database again when it could not be opened now, and tells why not.
    mainDb_ = program::MainDbOrFailure(app());
    // M6 is cast so that the braced list has a single element type, TextBox*.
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
    // A disabled Combo4 means the device type is fixed. FillListsFromCache then shows the default
    // type, and FocusDeviceFields and PickListsReloaded test Enabled() for this case.
    if (!values.OptionOn(program::Option::FreeDeviceType)) Combo4.SetEnabled(false);
    if (values.OptionOn(program::Option::OnSiteByDefault))
        Option2.SetValue(true);
    else
        Option1.SetValue(true);
    Timer1.SetEnabled(true);
}

// The SMS database is closed here; the save opens it, and the rest of the screen does not.
bool Form1::Form_Unload() {
    smsDb_.Close();
    return false;
}

// Timer1 fires the reset once, because ResetIntakeScreen disables Timer1 first.
void Form1::Timer1_Timer() {
    ResetIntakeScreen();
}
// FocusDeviceFields disables Timer2 itself, so each enable gives one focus move.
void Form1::Timer2_Timer() {
    FocusDeviceFields();
}
void Form1::TimerSms_Timer() {
    OpenPrintAfterSms();
}

// Re-enables the frames and the save button and clears every field and check box. It also empties
// the lists before filling them again. FillListsFromCache only adds items, so without the Clear
// each reset would repeat every entry.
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
    // Combo2 stays empty here; models are added only for a chosen brand, by FillModels.
    FillListsFromCache();
    Text2.SetFocus();
}

// Only adds items, so callers must clear the lists first. The brand list starts with an empty
// item, so no brand can be chosen again.
void Form1::FillListsFromCache() {
    const program::ProgramValues& values = program::Values(app());
    Combo3.AddItem("");
    values.brands.CopyTo(Combo3);
    values.dealers.CopyTo(Combo1);
    values.deviceTypes.CopyTo(Combo4);
    values.sellerFirms.CopyTo(Combo6);
    values.technicians.CopyTo(Combo9);
    values.onSiteRegions.CopyTo(Combo8);
    // With a fixed device type, the default type from the cache is appended after the cached types
    // and shown as Combo4's text.
    if (!values.OptionOn(program::Option::FreeDeviceType)) {
        Combo4.AddItem(values.defaultDeviceType);
        Combo4.SetText(values.defaultDeviceType);
    }
}

// Each list's text is saved under the same index as the list, then every list is cleared and
// refilled. Combo2 comes last in the array on purpose. By the time it is reached, Combo3's brand
// text has been restored at index 1, so FillModels lists the models of that brand before the model
// text is put back.
void Form1::PickListsReloaded() {
    forms::ComboBox* const lists[] = {&Combo1, &Combo3, &Combo4, &Combo6,
                                      &Combo8, &Combo9, &Combo2};
    std::vector<std::string> texts;
    for (forms::ComboBox* c : lists) {
        texts.push_back(c->Text());
        c->Clear();
    }
    FillListsFromCache();
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        if (lists[i] == &Combo2) FillModels();  // of the brand shown again
        // A fixed device type is the one the cache gives now.
        if (lists[i] != &Combo4 || Combo4.Enabled()) lists[i]->SetText(texts[i]);
    }
}

// The first device field is the device type when it can be edited, otherwise the brand. Timer2 is
// stopped so this runs only once per enable.
void Form1::FocusDeviceFields() {
    if (Combo4.Enabled())
        Combo4.SetFocus();
    else
        Combo3.SetFocus();
    Timer2.SetEnabled(false);
}

}  // namespace kavorin::intake
