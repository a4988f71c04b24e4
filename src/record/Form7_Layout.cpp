// The record screen's design, in twips.

#include "platform/forms/Design.h"
#include "record/Form7.h"

namespace kavorin::record {
namespace {

using forms::Control;

// All sizes are in twips. A caption 195 high at y 240 ends at 435 and its field starts at 450, 210
// below the caption's top; the next rows of Frame19 repeat this at 840 and 1050, then 1440 and
// 1650.
constexpr int kField = 315;    // height of a one-line field
constexpr int kCaption = 195;  // height of a caption label
// The calendar and finder buttons are as wide as a field is high, a square at the field's right:
// Combo4 ends at 120+2300 = 2420 and its finder fills 2440 to 2755.
constexpr int kDateButton = 315;
// The picture on each of the three finder buttons, Command60 to Command62.
constexpr std::string_view kFinder = "⌕";  // a magnifier: the finder's picture

}  // namespace

// Places the record screen's controls from one table, then sets what the table does not hold: tool
// tips, tab stops, colours, fonts, and last the hidden working fields under Frame55. The frame
// tool tips copy the frame captions, so they must come after the table has set them.
void Form7::LayOut() {
    // The frames leave 60 twips to each window edge and between each other. Frame19 spans x 60 to
    // 8460, and Frame17 and Frame18 span 8520 to 15300, 60 short of 15360. Frame17 ends at y 1200
    // and Frame18 runs 1260 to 3840, level with Frame19's bottom (60+3780). Frame28 runs 3900 to
    // 8460 and Frame2 8520 to 9240, 60 short of 9300.
    forms::SetWindow(*this, forms::WindowKind::Screen, "Teslimat-Onarım Ekranı", 15360, 9300);
    // In the table, an entry that ends in a container is placed relative to it. One without a
    // container sits on the window, as Command2 does at x 13380, 120 past Frame2's end (60+13200);
    // its width of 1920 reaches 15300, like the frames above.
    SetBackColor(forms::Rgb(224, 223, 227));

    // clang-format off
    forms::LayOut({
        // Device: the left top quarter.
        {Frame19, " CİHAZ BİLGİLERİ ", 60, 60, 8400, 3780},
        // The three lists share the frame's width: a device type of 16 letters ("ÇAMAŞIR
        // MAKİNESİ") shows whole.
        {lblCombo4, "Cihaz Türü", 120, 240, 2300, kCaption, &Frame19},
        {Combo4, "", 120, 450, 2300, kField, &Frame19},
        {Command60, kFinder, 2440, 450, kDateButton, kField, &Frame19},
        {lblCombo3, "Marka", 2880, 240, 2300, kCaption, &Frame19},
        {Combo3, "", 2880, 450, 2300, kField, &Frame19},
        {Command61, kFinder, 5200, 450, kDateButton, kField, &Frame19},
        {lblCombo2, "Model", 5640, 240, 2300, kCaption, &Frame19},
        {Combo2, "", 5640, 450, 2300, kField, &Frame19},
        {Command62, kFinder, 7960, 450, kDateButton, kField, &Frame19},
        {lblText1, "Seri No", 120, 840, 2700, kCaption, &Frame19},
        {Text1, "", 120, 1050, 2700, kField, &Frame19},
        {lblText23, "Takip No - Özel Kod", 2940, 840, 1800, kCaption, &Frame19},
        {Text23, "", 2940, 1050, 1800, kField, &Frame19},
        {lblText24, "Fatura Tarihi", 4860, 840, 1200, kCaption, &Frame19},
        {Text24, "", 4860, 1050, 1200, kField, &Frame19},
        {Command12, "...", 6080, 1050, kDateButton, kField, &Frame19},
        {lblCombo6, "Satıcı Firma", 6480, 840, 1800, kCaption, &Frame19},
        {Combo6, "", 6480, 1050, 1800, kField, &Frame19},
        {lblText8, "Şikayeti - Arıza Bilgisi", 120, 1440, 4400, kCaption, &Frame19},
        {Text8, "", 120, 1650, 4400, 900, &Frame19},
        {FrameDurumu, "Durumu", 4640, 1440, 1700, 1140, &Frame19},
        {C13, "Yeni Cihaz", 100, 210, 1500, 210, &FrameDurumu},
        {C14, "Eski Cihaz", 100, 430, 1500, 210, &FrameDurumu},
        {C15, "Kurcalanmış", 100, 650, 1500, 210, &FrameDurumu},
        {Check3, "B. Yedeklensin", 100, 870, 1500, 210, &FrameDurumu},
        {FrameGaranti, "Garanti Bilgisi", 6460, 1440, 1820, 1140, &Frame19},
        {C30, "Garantili", 120, 240, 1600, 240, &FrameGaranti},
        {C31, "Ser. Garantili", 120, 520, 1600, 240, &FrameGaranti},
        {C32, "Garantisiz", 120, 800, 1600, 240, &FrameGaranti},
        {lblText25, "Fiziksel Hasar -Dış Görünüm", 120, 2640, 4000, kCaption, &Frame19},
        {Text25, "", 120, 2850, 4000, 780, &Frame19},
        {lblText20, "Cihazla Gelen Aksesuarlar", 4240, 2640, 4040, kCaption, &Frame19},
        {Text20, "", 4240, 2850, 4040, 780, &Frame19},

        // Service kind: right top.
        {Frame17, " SERVİS BİLGİSİ ", 8520, 60, 6780, 1140},
        {Option1, "N O R M A L  S E R V İ S", 120, 220, 2300, 255, &Frame17},
        {Option2, "D I Ş  S E R V İ S", 120, 500, 2300, 255, &Frame17},
        {Check4, "Kargo İle Geldi", 120, 800, 2300, 240, &Frame17},
        {lblText5, "Tarih - Saat", 2520, 210, 2200, kCaption, &Frame17},
        {Text5, "", 2520, 420, 1200, kField, &Frame17},
        {Text4, "", 3740, 420, 700, kField, &Frame17},
        {Command17, "...", 4460, 420, kDateButton, kField, &Frame17},
        {lblCombo12, "Bölge", 4900, 210, 1760, kCaption, &Frame17},
        {Combo12, "", 4900, 420, 1760, kField, &Frame17},
        {Command42, "GELEN KARGO BİLGİSİ", 2520, 780, 2300, 300, &Frame17},

        // Customer: right, below the service kind.
        {Frame18, " MÜŞTERİ BİLGİLERİ ", 8520, 1260, 6780, 2580},
        {lblText2, "Müşteri Adı", 120, 200, 3300, kCaption, &Frame18},
        {Text2, "", 120, 410, 3300, kField, &Frame18},
        {lblCombo1, "Bayi Adı", 3540, 200, 3120, kCaption, &Frame18},
        {Combo1, "", 3540, 410, 3120, kField, &Frame18},
        {lblText32, "Telefon No", 120, 790, 1500, kCaption, &Frame18},
        {Text32, "", 120, 1000, 1500, kField, &Frame18},
        {lblText34, "Gsm No", 1740, 790, 1500, kCaption, &Frame18},
        {Text34, "", 1740, 1000, 1500, kField, &Frame18},
        {lblText37, "Faks No", 3360, 790, 1500, kCaption, &Frame18},
        {Text37, "", 3360, 1000, 1500, kField, &Frame18},
        {lblText11, "TC No", 4980, 790, 1680, kCaption, &Frame18},
        {Text11, "", 4980, 1000, 1680, kField, &Frame18},
        {lblText6, "Adresi", 120, 1380, 3300, kCaption, &Frame18},
        {Text6, "", 120, 1590, 3300, kField, &Frame18},
        {lblText39, "E-Mail", 3540, 1380, 3120, kCaption, &Frame18},
        {Text39, "", 3540, 1590, 3120, kField, &Frame18},
        {lblText21, "Geliş Tarihi ve Saati", 120, 1970, 2300, kCaption, &Frame18},
        {Text21, "", 120, 2180, 1200, kField, &Frame18},
        {Text49, "", 1340, 2180, 700, kField, &Frame18},
        {Command13, "...", 2060, 2180, kDateButton, kField, &Frame18},
        {Check2, "Yedek Cihaz Verildi", 2520, 2210, 1900, 255, &Frame18},
        {Command16, "YEDEK CİHAZ BİLGİSİ", 4500, 2150, 2160, 345, &Frame18},

        // Work area: the whole width below.
        {Frame28, "", 60, 3900, 15240, 4560},
        {Frame29, "Yapılan İşlem - Teknisyen Not", 60, 60, 8400, 1200, &Frame28},
        {Text10, "", 120, 240, 6800, 840, &Frame29},
        {Command10, "YAPILAN İŞLEM", 7020, 240, 1260, 840, &Frame29},
        {Frame23, "Kullanılan Parçalar", 60, 1320, 8400, 2400, &Frame28},
        {Command9, "YAPILAN İŞLEME EKLE", 120, 240, 2400, 360, &Frame23},
        {Command7, "PARÇA EKLE", 2640, 240, 1800, 360, &Frame23},
        {Command8, "ÜCRETLENDİR", 4560, 240, 1800, 360, &Frame23},
        {Grid1, "", 30, 680, 8340, 1635, &Frame23},
        {Label27, "UYARI", 60, 3800, 8400, 330, &Frame28},
        {Frame7, "", 8460, 60, 6720, 4440, &Frame28},
        {lblCombo8, "Servisteki Durumu", 120, 200, 3000, kCaption, &Frame7},
        {Combo8, "", 120, 410, 3000, kField, &Frame7},
        {Command33, "BİLGİ", 3140, 410, 700, kField, &Frame7},
        {lblCombo9, "Onarımı Yapan Teknisyen", 3960, 200, 2640, kCaption, &Frame7},
        {Combo9, "", 3960, 410, 2640, kField, &Frame7},
        {lblCombo11, "Onarım Sonucu", 120, 790, 2400, kCaption, &Frame7},
        {Combo11, "", 120, 1000, 2400, kField, &Frame7},
        {lblText36, "Onarım Bitiş", 2640, 790, 1500, kCaption, &Frame7},
        {Text36, "", 2640, 1000, 1200, kField, &Frame7},
        {Command5, "...", 3860, 1000, kDateButton, kField, &Frame7},
        {lblText35, "Teslim Tarihi", 4300, 790, 1500, kCaption, &Frame7},
        {Text35, "", 4300, 1000, 1200, kField, &Frame7},
        {Command6, "...", 5520, 1000, kDateButton, kField, &Frame7},
        {lblCombo5, "Teslim Şekli", 120, 1380, 1600, kCaption, &Frame7},
        {Combo5, "", 120, 1590, 1600, kField, &Frame7},
        {lblText17, "Kutu No - Raf No", 1840, 1380, 1600, kCaption, &Frame7},
        {Text17, "", 1840, 1590, 1600, kField, &Frame7},
        {lblText47, "Giden Kargo Bilgisi", 3560, 1380, 1700, kCaption, &Frame7},
        {Text47, "", 3560, 1590, 1600, kField, &Frame7},
        {Frame45, "Ücret Bilgisi", 120, 2000, 3600, 2300, &Frame7},
        {lblM1, "Parça", 120, 300, 1300, kCaption, &Frame45},
        {M1, "", 1500, 240, 1980, 300, &Frame45},
        {lblM2, "İşçilik", 120, 640, 1300, kCaption, &Frame45},
        {M2, "", 1500, 580, 1980, 300, &Frame45},
        {lblM4, "A.Tespit", 120, 980, 1300, kCaption, &Frame45},
        {M4, "", 1500, 920, 1980, 300, &Frame45},
        {lblM3, "Nakliye", 120, 1320, 1300, kCaption, &Frame45},
        {M3, "", 1500, 1260, 1980, 300, &Frame45},
        {lblM9, "İskonto", 120, 1660, 1300, kCaption, &Frame45},
        {M9, "", 1500, 1600, 1980, 300, &Frame45},
        {lblM6, "TOPLAM", 120, 2000, 1300, kCaption, &Frame45},
        {M6, "", 1500, 1940, 1980, 300, &Frame45},
        {Command1, "KAYDET", 3900, 2100, 2700, 700, &Frame7},
        {Command21, "KASA HESABI", 3900, 2900, 2700, 600, &Frame7},

        // Buttons along the bottom.
        {Frame2, "", 60, 8520, 13200, 720},
        {Command27, "OPERASYONEL BİLGİLER", 60, 120, 2200, 480, &Frame2},
        {Command11, "ÖNCEKİ GELİŞLERİ", 2360, 120, 1900, 480, &Frame2},
        {Command30, "FORM YAZDIR", 4360, 120, 1600, 480, &Frame2},
        {Command20, "KAYDI SİL", 6060, 120, 1500, 480, &Frame2},
        {Command40, "CİHAZ RESİM", 7660, 120, 1600, 480, &Frame2},
        {Command50, " SMS GÖNDER", 9360, 120, 1600, 480, &Frame2},
        {Label41, "", 11060, 180, 2080, 360, &Frame2},
        {Command2, "KAPAT", 13380, 8580, 1920, 600},

        // Working fields: never shown.
        {Frame55, "", 0, 0, 6000, 3000},
    });
    // clang-format on

    for (forms::Frame* frame : {&Frame19, &Frame17, &Frame18})
        frame->SetToolTipText(frame->Caption());
    // The field captions named in the table are drawn transparent, so the frame's colour shows
    // around their text.
    for (forms::Label* caption :
         {&lblCombo4, &lblCombo3, &lblCombo2,  &lblText1,  &lblText23,  &lblText24, &lblCombo6,
          &lblText8,  &lblText25, &lblText20,  &lblText5,  &lblCombo12, &lblText2,  &lblCombo1,
          &lblText32, &lblText34, &lblText37,  &lblText11, &lblText6,   &lblText39, &lblText21,
          &lblCombo8, &lblCombo9, &lblCombo11, &lblText36, &lblText35,  &lblCombo5, &lblText17,
          &lblText47, &lblM1,     &lblM2,      &lblM4,     &lblM3,      &lblM9,     &lblM6})
        caption->SetTransparent(true);
    // Each finder gets a tool tip naming what it looks up. It is also taken out of the tab order,
    // so Tab goes from list to list without stopping on the buttons between them.
    const std::pair<forms::CommandButton*, const char*> finders[] = {
        {&Command60, " CİHAZ TÜRÜ BUL "}, {&Command61, " MARKA BUL "}, {&Command62, " MODEL BUL "}};
    for (const auto& [button, tip] : finders) {
        button->SetToolTipText(tip);
        button->SetTabStop(false);
    }
    // The five calendar buttons, beside the invoice, outside-service, arrival, repair end and
    // delivery dates, share one tool tip and are also left out of the tab order.
    for (forms::CommandButton* calendar :
         {&Command12, &Command17, &Command13, &Command5, &Command6}) {
        calendar->SetToolTipText("  Tarih Belirle  ");
        calendar->SetTabStop(false);
    }

    // Text5 and Text4 are the outside service's date and time. ShowRecordRow fills them and
    // Combo12 only for a record with Option2, and empties them otherwise.
    Text5.SetToolTipText(" DIŞ SERVİSE GİDİLECEK TARİH - SAAT ");
    Text4.SetToolTipText(" DIŞ SERVİSE GİDİLECEK TARİH - SAAT ");
    Combo12.SetToolTipText(" DIŞ SERVİS BÖLGESİ ");
    Text11.SetToolTipText(" T.C Kimlik No ");
    Text17.SetToolTipText(" Cihazın Kaldırıldığı Kutu No ");

    // Frame28 only groups the work area and draws no border; Frame29 and Frame23 start 60 twips
    // inside it.
    Frame28.SetBorder(false);
    // Label27 is the warning line: red, bold white and centred, and hidden here. ShowWarnings sets
    // its caption and enables Timer2 when there are warnings, and hides it with Timer2 off when
    // there are none.
    Label27.SetBackColor(forms::Rgb(255, 0, 0));
    Label27.SetForeColor(forms::vbWhite);
    Label27.SetFontBold(true);
    Label27.SetAlignment(forms::Align::Center);
    Label27.SetVisible(false);
    // Command33 stands out in yellow beside the status list.
    Command33.SetToolTipText(" Detay Bilgi ");
    Command33.SetBackColor(forms::vbYellow);
    // The fee boxes are right-aligned so amounts line up by place. M6, the total, is bold along
    // with its caption, and so is the KAYDET button.
    for (forms::MaskedBox* fee : {&M1, &M2, &M4, &M3, &M9, &M6})
        fee->SetAlignment(forms::Align::Right);
    lblM6.SetFontBold(true);
    M6.SetFontBold(true);
    Command1.SetFontBold(true);

    // Frame2, the bottom button bar, has no border. Label41 sits at its right end, from 11060 to
    // 13140 of its 13200, and shows the record number in a bordered 12-point bold box, set by
    // ShowWarnings.
    Frame2.SetBorder(false);
    Label41.SetToolTipText(" Cihaz Kayıt No ");
    Label41.SetFontBold(true);
    Label41.SetFontSize(12);
    Label41.SetAlignment(forms::Align::Center);
    Label41.SetBorder(true);
    // Disabled until ShowWarnings finds a visit number above 1.
    Command11.SetEnabled(false);

    // Working fields: never shown.
    Frame55.SetVisible(false);
    // Frame55's placement at 0,0 overlaps Frame19; SetAllowOverlap accepts that.
    Frame55.SetAllowOverlap(true);
    // The controls moved here are read and written by code only. frmkont and txtdurum hold the
    // load and save state, Text60 the approval, Text33 the visit number, txtyedek the lent spare's
    // id and File1 the record's picture files. Frame12, Frame1 and Frame6 take further controls
    // below and are hidden with Frame55.
    for (Control* c : std::initializer_list<Control*>{
             &Text12, &Text9, &frmkont, &txtdurum, &Text60, &Text33, &Text13, &txtyedek, &Frame12,
             &Text26, &Text22, &Frame1, &Frame6, &C3, &Label60, &File1}) {
        c->SetContainer(Frame55);
    }
    // Text14 to Text16 take the lent spare's brand, model and serial from ShowLentSpareDevice.
    for (Control* c : std::initializer_list<Control*>{&Text14, &Text15, &Text16})
        c->SetContainer(Frame12);
    // Text42 and Text43 hold the dates an outside repair was sent and came back; BrokenRule checks
    // them and CollectRecordRow stores them.
    for (Control* c : std::initializer_list<Control*>{&Combo10, &Text42, &Text43, &M10})
        c->SetContainer(Frame1);
    for (Control* c : std::initializer_list<Control*>{&M5, &M7, &M8}) c->SetContainer(Frame6);
    // These frames have no table entry, so their captions are set here.
    Frame12.SetCaption("Yedek Cihaz Bilgileri");
    Frame1.SetCaption("Frame1");
    Frame6.SetCaption("Kasa Hesabı");
    C3.SetCaption("Normal Servis");
    Label60.SetCaption("Label60");
}

}  // namespace kavorin::record
