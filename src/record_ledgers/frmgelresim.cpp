/*
 * Lets the user choose files one at a time, preview each one, and append it to the opener's queue
 * grid. Command1 writes the chosen path into the hidden Text1. Text1_Change previews that path and
 * enables Command3, and Command3 adds a grid row and clears Text1 for the next choice. The
 * file-system object is looked up on first use and reused after that.
 */
#include "record_ledgers/frmgelresim.h"
#include "platform/forms/Design.h"

#include <string>

#include "common/Utf8.h"
#include "platform/files/FileSystem.h"
#include "record_ledgers/FileDialogs.h"

namespace kavorin::record_ledgers {

namespace {

constexpr std::string_view kFirstText = "Resim - Video - Belge Dosyası Yükle";
constexpr std::string_view kQueuedText = " Dosyası Kaydedildi";

}  // namespace

frmgelresim::frmgelresim(forms::App& app) : forms::Form(app, "frmgelresim") {
    forms::SetWindow(*this, forms::WindowKind::Fixed,
                     "Cihaza Ait Resim - Video - Belge Dosyası Yükle", 13350, 8490);
    forms::LayOut({
        {resimkutu1, "", 120, 120, 13110, 7410},
        // The message line stands in the middle of the picture area.
        {Label1, kFirstText, 420, 3615, 12510, 420},
        // The buttons: choosing and queuing on the left, closing on the right.
        {Command1, "DOSYA YÜKLE", 120, 7650, 2400, 720},
        {Command3, " DOSYA KAYDET", 2640, 7650, 2400, 720},
        {Command2, "EKRANI KAPAT", 10830, 7650, 2400, 720},
        {Text1, "", 0, 0, 1200, 300},
    });
    resimkutu1.SetStretch(true);
    resimkutu1.SetBorder(true);
    Label1.SetFont({"Verdana", 12, true, false, false});
    Label1.SetForeColor(forms::vbBlue);
    Label1.SetTransparent(true);
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetAllowOverlap(true);
    Command3.SetEnabled(false);
    Text1.SetVisible(false);
    Text1.SetEnabled(false);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Text1.Change = [this] { Text1_Change(); };
}

frmgelresim::~frmgelresim() = default;

files::FileSystem& frmgelresim::Fso() {
    // FileService is asked only once. ownFso_ is handed to it so that any object it creates stays
    // owned by this form.
    if (!fso_) fso_ = &FileService(app(), ownFso_);
    return *fso_;
}

void frmgelresim::Form_Load() {
    Fso();
}

bool frmgelresim::Form_Unload() {
    // The opener is enabled again as the dialog closes.
    handOver_.opener.Enable();
    return false;
}

void frmgelresim::Command1_Click() {
    if (const auto chosen = ChooseFileToAdd(app())) Text1.SetText(*chosen);
}

void frmgelresim::Text1_Change() {
    FilePreview preview(*this, resimkutu1, Label1);
    // When a preview cannot start, Command3 stays disabled, so that choice cannot be queued.
    if (!preview.Start(Fso(), Text1.Text())) return;
    Command3.SetEnabled(true);
    preview.Show(Text1.Text(), common::TrimBlanks(Text1.Text()));
}

void frmgelresim::Command3_Click() {
    const std::string path = Text1.Text();
    // A path that no longer exists queues nothing.
    if (!Fso().FileExists(path)) return;
    const std::string name = FileNamePart(path);
    if (forms::FlexGrid* queue = handOver_.queue.get()) {
        // Each save appends one row, and the name tail uses the new row's index. For example,
        // a.jpg queued as row 2 gets "_2a.jpg", so the same file name queued twice gets two
        // different tails.
        queue->SetRows(queue->Rows() + 1);
        const int r = queue->Rows() - 1;
        queue->SetTextMatrix(r, 0, "R");
        queue->SetTextMatrix(r, 1, path);
        queue->SetTextMatrix(r, 2, "_" + std::to_string(r) + name);
    }
    Label1.SetCaption(name + std::string(kQueuedText));
    Label1.SetVisible(true);
    // Disabling the button and clearing the path keep a second click from queuing the same file
    // again.
    Command3.SetEnabled(false);
    Text1.SetText("");
}

void frmgelresim::Command2_Click() {
    Unload();
}

}  // namespace kavorin::record_ledgers
