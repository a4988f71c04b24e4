// The record screen's layout, in twips.

#include "record/Form7.h"

namespace kavorin::record {
namespace {

using forms::Control;

constexpr int kField = 315;    // height of a one-line field
constexpr int kCaption = 195;  // height of a caption label
constexpr int kDateButton = 315;

void Labelled(forms::Label& l, Control& container, std::string caption, int left, int top,
              int width) {
    l.Place(container, left, top, width, kCaption);
    l.SetCaption(caption);
    l.SetTransparent(true);
}

void Calendar(forms::CommandButton& b, Control& container, int left, int top) {
    b.Place(container, left, top, kDateButton, kField);
    b.SetCaption("...");
    b.SetToolTipText("  Tarih Belirle  ");
    b.SetTabStop(false);
}

void Picker(forms::CommandButton& b, Control& container, int left, int top, std::string tip) {
    b.Place(container, left, top, kDateButton, kField);
    b.SetToolTipText(std::move(tip));
    b.SetCaption("⌕");  // a magnifier: the finder's picture
    b.SetTabStop(false);
}

}  // namespace

void Form7::LayOut() {
    SetCaption("Teslimat-Onarım Ekranı");
    SetClientSize(15360, 9300);
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::CenterScreen);
    SetBackColor(forms::Rgb(224, 223, 227));

    // Device: the left top quarter.
    Frame19.Move(60, 60, 8400, 3780);
    Frame19.SetCaption(" CİHAZ BİLGİLERİ ");
    Frame19.SetToolTipText(" CİHAZ BİLGİLERİ ");
    Labelled(lblCombo4, Frame19, "Cihaz Türü", 120, 240, 1900);
    Combo4.Place(Frame19, 120, 450, 1900, kField);
    Picker(Command60, Frame19, 2040, 450, " CİHAZ TÜRÜ BUL ");
    Labelled(lblCombo3, Frame19, "Marka", 2480, 240, 1900);
    Combo3.Place(Frame19, 2480, 450, 1900, kField);
    Picker(Command61, Frame19, 4400, 450, " MARKA BUL ");
    Labelled(lblCombo2, Frame19, "Model", 4840, 240, 1900);
    Combo2.Place(Frame19, 4840, 450, 1900, kField);
    Picker(Command62, Frame19, 6760, 450, " MODEL BUL ");
    Labelled(lblText1, Frame19, "Seri No", 120, 840, 2700);
    Text1.Place(Frame19, 120, 1050, 2700, kField);
    Labelled(lblText23, Frame19, "Takip No - Özel Kod", 2940, 840, 1800);
    Text23.Place(Frame19, 2940, 1050, 1800, kField);
    Labelled(lblText24, Frame19, "Fatura Tarihi", 4860, 840, 1200);
    Text24.Place(Frame19, 4860, 1050, 1200, kField);
    Calendar(Command12, Frame19, 6080, 1050);
    Labelled(lblCombo6, Frame19, "Satıcı Firma", 6480, 840, 1800);
    Combo6.Place(Frame19, 6480, 1050, 1800, kField);
    Labelled(lblText8, Frame19, "Şikayeti - Arıza Bilgisi", 120, 1440, 4400);
    Text8.Place(Frame19, 120, 1650, 4400, 900);
    FrameDurumu.Place(Frame19, 4640, 1440, 1700, 1140);
    FrameDurumu.SetCaption("Durumu");
    C13.Place(FrameDurumu, 100, 210, 1500, 210);
    C13.SetCaption("Yeni Cihaz");
    C14.Place(FrameDurumu, 100, 430, 1500, 210);
    C14.SetCaption("Eski Cihaz");
    C15.Place(FrameDurumu, 100, 650, 1500, 210);
    C15.SetCaption("Kurcalanmış");
    Check3.Place(FrameDurumu, 100, 870, 1500, 210);
    Check3.SetCaption("B. Yedeklensin");
    FrameGaranti.Place(Frame19, 6460, 1440, 1820, 1140);
    FrameGaranti.SetCaption("Garanti Bilgisi");
    C30.Place(FrameGaranti, 120, 240, 1600, 240);
    C30.SetCaption("Garantili");
    C31.Place(FrameGaranti, 120, 520, 1600, 240);
    C31.SetCaption("Ser. Garantili");
    C32.Place(FrameGaranti, 120, 800, 1600, 240);
    C32.SetCaption("Garantisiz");
    Labelled(lblText25, Frame19, "Fiziksel Hasar -Dış Görünüm", 120, 2640, 4000);
    Text25.Place(Frame19, 120, 2850, 4000, 780);
    Labelled(lblText20, Frame19, "Cihazla Gelen Aksesuarlar", 4240, 2640, 4040);
    Text20.Place(Frame19, 4240, 2850, 4040, 780);

    // Service kind: right top.
    Frame17.Move(8520, 60, 6780, 1140);
    Frame17.SetCaption(" SERVİS BİLGİSİ ");
    Frame17.SetToolTipText(" SERVİS BİLGİSİ ");
    Option1.Place(Frame17, 120, 220, 2300, 255);
    Option1.SetCaption("N O R M A L  S E R V İ S");
    Option2.Place(Frame17, 120, 500, 2300, 255);
    Option2.SetCaption("D I Ş  S E R V İ S");
    Check4.Place(Frame17, 120, 800, 2300, 240);
    Check4.SetCaption("Kargo İle Geldi");
    Labelled(lblText5, Frame17, "Tarih - Saat", 2520, 210, 2200);
    Text5.Place(Frame17, 2520, 420, 1200, kField);
    Text5.SetToolTipText(" DIŞ SERVİSE GİDİLECEK TARİH - SAAT ");
    Text4.Place(Frame17, 3740, 420, 700, kField);
    Text4.SetToolTipText(" DIŞ SERVİSE GİDİLECEK TARİH - SAAT ");
    Calendar(Command17, Frame17, 4460, 420);
    Labelled(lblCombo12, Frame17, "Bölge", 4900, 210, 1760);
    Combo12.Place(Frame17, 4900, 420, 1760, kField);
    Combo12.SetToolTipText(" DIŞ SERVİS BÖLGESİ ");
    Command42.Place(Frame17, 2520, 780, 2300, 300);
    Command42.SetCaption("GELEN KARGO BİLGİSİ");

    // Customer: right, below the service kind.
    Frame18.Move(8520, 1260, 6780, 2580);
    Frame18.SetCaption(" MÜŞTERİ BİLGİLERİ ");
    Frame18.SetToolTipText(" MÜŞTERİ BİLGİLERİ ");
    Labelled(lblText2, Frame18, "Müşteri Adı", 120, 200, 3300);
    Text2.Place(Frame18, 120, 410, 3300, kField);
    Labelled(lblCombo1, Frame18, "Bayi Adı", 3540, 200, 3120);
    Combo1.Place(Frame18, 3540, 410, 3120, kField);
    Labelled(lblText32, Frame18, "Telefon No", 120, 790, 1500);
    Text32.Place(Frame18, 120, 1000, 1500, kField);
    Labelled(lblText34, Frame18, "Gsm No", 1740, 790, 1500);
    Text34.Place(Frame18, 1740, 1000, 1500, kField);
    Labelled(lblText37, Frame18, "Faks No", 3360, 790, 1500);
    Text37.Place(Frame18, 3360, 1000, 1500, kField);
    Labelled(lblText11, Frame18, "TC No", 4980, 790, 1680);
    Text11.Place(Frame18, 4980, 1000, 1680, kField);
    Text11.SetToolTipText(" T.C Kimlik No ");
    Labelled(lblText6, Frame18, "Adresi", 120, 1380, 3300);
    Text6.Place(Frame18, 120, 1590, 3300, kField);
    Labelled(lblText39, Frame18, "E-Mail", 3540, 1380, 3120);
    Text39.Place(Frame18, 3540, 1590, 3120, kField);
    Labelled(lblText21, Frame18, "Geliş Tarihi ve Saati", 120, 1970, 2300);
    Text21.Place(Frame18, 120, 2180, 1200, kField);
    Text49.Place(Frame18, 1340, 2180, 700, kField);
    Calendar(Command13, Frame18, 2060, 2180);
    Check2.Place(Frame18, 2520, 2210, 1900, 255);
    Check2.SetCaption("Yedek Cihaz Verildi");
    Command16.Place(Frame18, 4500, 2150, 2160, 345);
    Command16.SetCaption("YEDEK CİHAZ BİLGİSİ");

    // Work area: the whole width below.
    Frame28.Move(60, 3900, 15240, 4560);
    Frame28.SetBorder(false);
    Frame29.Place(Frame28, 60, 60, 8400, 1200);
    Frame29.SetCaption("Yapılan İşlem - Teknisyen Not");
    Text10.Place(Frame29, 120, 240, 6800, 840);
    Command10.Place(Frame29, 7020, 240, 1260, 840);
    Command10.SetCaption("YAPILAN İŞLEM");
    Frame23.Place(Frame28, 60, 1320, 8400, 2400);
    Frame23.SetCaption("Kullanılan Parçalar");
    Command9.Place(Frame23, 120, 240, 2400, 360);
    Command9.SetCaption("YAPILAN İŞLEME EKLE");
    Command7.Place(Frame23, 2640, 240, 1800, 360);
    Command7.SetCaption("PARÇA EKLE");
    Command8.Place(Frame23, 4560, 240, 1800, 360);
    Command8.SetCaption("ÜCRETLENDİR");
    Grid1.Place(Frame23, 30, 680, 8340, 1635);
    Label27.Place(Frame28, 60, 3800, 8400, 330);
    Label27.SetCaption("UYARI");
    Label27.SetBackColor(forms::Rgb(255, 0, 0));
    Label27.SetForeColor(forms::vbWhite);
    Label27.SetFontBold(true);
    Label27.SetAlignment(forms::Align::Center);
    Label27.SetVisible(false);

    Frame7.Place(Frame28, 8460, 60, 6720, 4440);
    Labelled(lblCombo8, Frame7, "Servisteki Durumu", 120, 200, 3000);
    Combo8.Place(Frame7, 120, 410, 3000, kField);
    Command33.Place(Frame7, 3140, 410, 700, kField);
    Command33.SetCaption("BİLGİ");
    Command33.SetToolTipText(" Detay Bilgi ");
    Command33.SetBackColor(forms::vbYellow);
    Labelled(lblCombo9, Frame7, "Onarımı Yapan Teknisyen", 3960, 200, 2640);
    Combo9.Place(Frame7, 3960, 410, 2640, kField);
    Labelled(lblCombo11, Frame7, "Onarım Sonucu", 120, 790, 2400);
    Combo11.Place(Frame7, 120, 1000, 2400, kField);
    Labelled(lblText36, Frame7, "Onarım Bitiş", 2640, 790, 1500);
    Text36.Place(Frame7, 2640, 1000, 1200, kField);
    Calendar(Command5, Frame7, 3860, 1000);
    Labelled(lblText35, Frame7, "Teslim Tarihi", 4300, 790, 1500);
    Text35.Place(Frame7, 4300, 1000, 1200, kField);
    Calendar(Command6, Frame7, 5520, 1000);
    Labelled(lblCombo5, Frame7, "Teslim Şekli", 120, 1380, 1600);
    Combo5.Place(Frame7, 120, 1590, 1600, kField);
    Labelled(lblText17, Frame7, "Kutu No - Raf No", 1840, 1380, 1600);
    Text17.Place(Frame7, 1840, 1590, 1600, kField);
    Text17.SetToolTipText(" Cihazın Kaldırıldığı Kutu No ");
    Labelled(lblText47, Frame7, "Giden Kargo Bilgisi", 3560, 1380, 1700);
    Text47.Place(Frame7, 3560, 1590, 1600, kField);

    Frame45.Place(Frame7, 120, 2000, 3600, 2300);
    Frame45.SetCaption("Ücret Bilgisi");
    struct Fee {
        forms::Label& label;
        forms::MaskedBox& box;
        const char* caption;
    };
    const Fee feeRows[] = {{lblM1, M1, "Parça"},   {lblM2, M2, "İşçilik"}, {lblM4, M4, "A.Tespit"},
                           {lblM3, M3, "Nakliye"}, {lblM9, M9, "İskonto"}, {lblM6, M6, "TOPLAM"}};
    int top = 240;
    for (const Fee& f : feeRows) {
        f.label.Place(Frame45, 120, top + 60, 1300, kCaption);
        f.label.SetCaption(f.caption);
        f.label.SetTransparent(true);
        f.box.Place(Frame45, 1500, top, 1980, 300);
        f.box.SetAlignment(forms::Align::Right);
        top += 340;
    }
    lblM6.SetFontBold(true);
    M6.SetFontBold(true);
    Command1.Place(Frame7, 3900, 2100, 2700, 700);
    Command1.SetCaption("KAYDET");
    Command1.SetFontBold(true);
    Command21.Place(Frame7, 3900, 2900, 2700, 600);
    Command21.SetCaption("KASA HESABI");

    // Buttons along the bottom.
    Frame2.Move(60, 8520, 13200, 720);
    Frame2.SetBorder(false);
    struct Button {
        forms::CommandButton& button;
        const char* caption;
        int width;
    };
    const Button buttons[] = {
        {Command27, "OPERASYONEL BİLGİLER", 2200}, {Command11, "ÖNCEKİ GELİŞLERİ", 1900},
        {Command30, "FORM YAZDIR", 1600},          {Command20, "KAYDI SİL", 1500},
        {Command40, "CİHAZ RESİM", 1600},          {Command50, " SMS GÖNDER", 1600}};
    int left = 60;
    for (const Button& b : buttons) {
        b.button.Place(Frame2, left, 120, b.width, 480);
        b.button.SetCaption(b.caption);
        left += b.width + 100;
    }
    Label41.Place(Frame2, left, 180, 13200 - left - 60, 360);
    Label41.SetToolTipText(" Cihaz Kayıt No ");
    Label41.SetFontBold(true);
    Label41.SetFontSize(12);
    Label41.SetAlignment(forms::Align::Center);
    Label41.SetBorder(true);
    Command11.SetEnabled(false);
    Command2.Move(13380, 8580, 1920, 600);
    Command2.SetCaption("KAPAT");

    // Working fields: never shown.
    Frame55.Move(0, 0, 6000, 3000);
    Frame55.SetVisible(false);
    Frame55.SetAllowOverlap(true);
    for (Control* c : std::initializer_list<Control*>{
             &Text12, &Text9, &frmkont, &txtdurum, &Text60, &Text33, &Text13, &txtyedek, &Frame12,
             &Text26, &Text22, &Frame1, &Frame6, &C3, &Label60, &File1}) {
        c->SetContainer(Frame55);
    }
    for (Control* c : std::initializer_list<Control*>{&Text14, &Text15, &Text16})
        c->SetContainer(Frame12);
    for (Control* c : std::initializer_list<Control*>{&Combo10, &Text42, &Text43, &M10})
        c->SetContainer(Frame1);
    for (Control* c : std::initializer_list<Control*>{&M5, &M7, &M8}) c->SetContainer(Frame6);
    Frame12.SetCaption("Yedek Cihaz Bilgileri");
    Frame1.SetCaption("Frame1");
    Frame6.SetCaption("Kasa Hesabı");
    C3.SetCaption("Normal Servis");
    Label60.SetCaption("Label60");
}

}  // namespace kavorin::record
