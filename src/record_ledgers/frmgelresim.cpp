#include "record_ledgers/frmgelresim.h"

#include <string>

#include "common/Utf8.h"
#include "platform/files/FileSystem.h"
#include "record_ledgers/FileDialogs.h"

namespace kavorin::record_ledgers {

namespace {

constexpr std::string_view kFirstText = "Resim - Video - Belge Dosyası Yükle";
constexpr std::string_view kQueuedText = " Dosyası Kaydedildi";

constexpr int kMargin = 120;
constexpr int kGap = 120;
constexpr int kPictureWidth = 13110;
constexpr int kPictureHeight = 7410;
constexpr int kButtonTop = kMargin + kPictureHeight + kGap;
constexpr int kButtonHeight = 720;
constexpr int kButtonWidth = 2400;

}  // namespace

frmgelresim::frmgelresim(forms::App& app) : forms::Form(app, "frmgelresim") {
    SetCaption("Cihaza Ait Resim - Video - Belge Dosyası Yükle");
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::CenterScreen);
    SetClientSize(kPictureWidth + 2 * kMargin, kButtonTop + kButtonHeight + kMargin);

    resimkutu1.Move(kMargin, kMargin, kPictureWidth, kPictureHeight);
    resimkutu1.SetStretch(true);
    resimkutu1.SetBorder(true);

    // The message line stands in the middle of the picture area.
    Label1.Move(kMargin + 300, kMargin + (kPictureHeight - 420) / 2, kPictureWidth - 600, 420);
    Label1.SetFont({"Verdana", 12, true, false, false});
    Label1.SetForeColor(forms::vbBlue);
    Label1.SetTransparent(true);
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetAllowOverlap(true);
    Label1.SetCaption(kFirstText);

    // The buttons: choosing and queuing on the left, closing on the right.
    Command1.SetCaption("DOSYA YÜKLE");
    Command1.Move(kMargin, kButtonTop, kButtonWidth, kButtonHeight);
    Command3.SetCaption(" DOSYA KAYDET");
    Command3.Move(kMargin + kButtonWidth + kGap, kButtonTop, kButtonWidth, kButtonHeight);
    Command3.SetEnabled(false);
    Command2.SetCaption("EKRANI KAPAT");
    Command2.Move(kMargin + kPictureWidth - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);

    Text1.Move(0, 0, 1200, 300);
    Text1.SetVisible(false);
    Text1.SetEnabled(false);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Text1.Change = [this] { Text1_Change(); };
}

frmgelresim::~frmgelresim() = default;

files::FileSystem& frmgelresim::Fso() {
    if (!fso_) fso_ = &FileService(app(), ownFso_);
    return *fso_;
}

void frmgelresim::Form_Load() {
    Fso();
}

bool frmgelresim::Form_Unload() {
    handOver_.opener.Enable();
    return false;
}

void frmgelresim::Command1_Click() {
    if (const auto chosen = ChooseFileToAdd(app())) Text1.SetText(*chosen);
}

void frmgelresim::Text1_Change() {
    FilePreview preview(*this, resimkutu1, Label1);
    if (!preview.Start(Fso(), Text1.Text())) return;
    Command3.SetEnabled(true);
    preview.Show(Text1.Text(), common::TrimBlanks(Text1.Text()));
}

void frmgelresim::Command3_Click() {
    const std::string path = Text1.Text();
    if (!Fso().FileExists(path)) return;
    const std::string name = FileNamePart(path);
    if (forms::FlexGrid* queue = handOver_.queue.get()) {
        queue->SetRows(queue->Rows() + 1);
        const int r = queue->Rows() - 1;
        queue->SetTextMatrix(r, 0, "R");
        queue->SetTextMatrix(r, 1, path);
        queue->SetTextMatrix(r, 2, "_" + std::to_string(r) + name);
    }
    Label1.SetCaption(name + std::string(kQueuedText));
    Label1.SetVisible(true);
    Command3.SetEnabled(false);
    Text1.SetText("");
}

void frmgelresim::Command2_Click() {
    Unload();
}

}  // namespace kavorin::record_ledgers
