/*
 * Shows a record's attached files one at a time. RecordFileList holds the names matching
 * "<record>_*.*" in the pictures folder, and hidden text boxes carry the state between handlers.
 * Each list read arms Timer1, whose tick writes the last index into Text2 and Text3. Text3_Change
 * then selects that entry and writes its path into Text1, and Text1_Change previews it. The arrow
 * buttons change only Text3, so every step passes through the same chain. Adding and deleting end
 * by rereading the list and arming the timer again.
 */
#include "record_ledgers/frmresim.h"
#include "platform/forms/Design.h"

#include <cmath>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/PlatformError.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/Dialogs.h"
#include "platform/shell/Shell.h"
#include "program/FileGuard.h"
#include "record_ledgers/FileDialogs.h"

namespace kavorin::record_ledgers {

namespace {

constexpr std::string_view kCompleted = "TAMAMLANDI";
constexpr std::string_view kNoFiles = "Cihaza Ait Dosya Bulunamadı";
constexpr std::string_view kDeleteQuestion = "CİHAZA AİT BU DOSYA SİLİNSİNMİ ?\n";
constexpr std::string_view kSaveAsTitle = "Dosyayı Farklı Kaydet";
// The right that lets a user add and delete files of a completed record.
constexpr int kCompletedFilesRight = 43;

// Window geometry (twips).
constexpr int kClientWidth = 13620;
constexpr int kClientHeight = 8880;
constexpr int kButtonTop = 8040;
constexpr int kButtonHeight = 720;

// Character n (from 1) of the rights string read as a number is 0 (a missing one too).
bool RightWithheld(const std::string& rights, int n) {
    // A rights string shorter than n counts as withheld. With "1101" and n 3, the character "0"
    // reads as 0, so the right is withheld; n 43 on a 40-character string is withheld as well.
    if (static_cast<int>(rights.size()) < n) return true;
    return common::Val(rights.substr(static_cast<std::size_t>(n) - 1, 1)) == 0;
}

std::string WholeNumberText(double v) {
    // The cast cuts off any fraction. Callers pass whole indexes that Val returned as doubles.
    return std::to_string(static_cast<long long>(v));
}

}  // namespace

// ---- RecordFileList ----

void RecordFileList::Read(files::FileSystem& fs, const std::string& folder,
                          const std::string& pattern) {
    // The selection is dropped on every read, because an old index may point at a different name
    // in the new list.
    selected_ = -1;
    try {
        names_ = fs.ListFiles(folder, pattern);
    } catch (const PlatformError&) {
        // Without the pictures folder the record simply has no files.
        names_.clear();
    }
}

bool RecordFileList::Select(int i) {
    if (i < 0 || i >= Count()) return false;
    selected_ = i;
    return true;
}

std::string RecordFileList::Selected() const {
    return selected_ >= 0 ? names_[static_cast<std::size_t>(selected_)] : std::string();
}

// ---- frmresim ----

frmresim::frmresim(forms::App& app) : forms::Form(app, "frmresim") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Cihaza Ait Resim - Video - Belge Dosyaları",
                     kClientWidth, kClientHeight);
    // clang-format off
    forms::LayOut({
        {resimkutu1, "", 120, 120, 13380, 7800},
        // The message stands in the middle of the picture area, over the (hidden) picture.
        {Label1, "", 720, 3820, 12180, 400},
        {Command8, "SİL", 120, kButtonTop, 1080, kButtonHeight},
        {Command1, "DOSYA YÜKLE", 1320, kButtonTop, 1740, kButtonHeight},
        {Command3, "DOSYA KAYDET", 3180, kButtonTop, 1740, kButtonHeight},
        {Command4, "<", 5040, kButtonTop, 600, kButtonHeight},
        {Label2, "0", 5760, 8250, 900, 300},
        {Command5, ">", 6780, kButtonTop, 600, kButtonHeight},
        {Command7, "FARKLI KAYDET", 7500, kButtonTop, 1860, kButtonHeight},
        {Command6, "DOSYAYI ÇALIŞTIR", 9480, kButtonTop, 2160, kButtonHeight},
        {Command2, "EKRANI KAPAT", 11760, kButtonTop, 1740, kButtonHeight},
    });
    // clang-format on
    resimkutu1.SetStretch(true);
    resimkutu1.SetBorder(true);
    Label1.SetFont({"Verdana", 12, true, false, false});
    Label1.SetForeColor(forms::vbBlue);
    Label1.SetTransparent(true);
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetAllowOverlap(true);
    Label1.SetVisible(false);
    const std::pair<forms::CommandButton*, const char*> tips[] = {
        {&Command8, " DOSYAYI SİL "},
        {&Command1, " CİHAZA AİT DOSYA YÜKLE "},
        {&Command3, " BU DOSYAYI KAYDET "},
        {&Command4, " ÖNCEKİ DOSYA "},
        {&Command5, " SONRAKİ DOSYA "},
        {&Command7, " BU DOSYAYI FARKLI KAYDET "},
        {&Command6, " DOSYAYI BİLGİSAYARDA AÇ "},
        {&Command2, " EKRANI KAPAT "},
    };
    for (const auto& [button, tip] : tips) button->SetToolTipText(tip);
    // Saving stays off until Text5_Change has previewed a file chosen for adding.
    Command3.SetEnabled(false);
    // The window opens on the previous-file button, not on "SİL": Enter pressed once too often
    // only steps back through the files.
    Command4.SetTabIndex(0);
    Label2.SetAlignment(forms::Align::Center);
    Label2.SetFont({"Verdana", 9.75, true, false, false});

    for (forms::TextBox* t :
         {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text12}) {
        // These boxes only carry working values between handlers and are never shown.
        t->Move(0, 0, 1200, 300);
        t->SetVisible(false);
    }

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    Text5.Change = [this] { Text5_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

frmresim::~frmresim() = default;

files::FileSystem& frmresim::Fso() {
    if (!fso_) fso_ = &FileService(app(), ownFso_);
    return *fso_;
}

void frmresim::Form_Load() {
    Fso();
    ReadList();
    // The first tick after loading moves the view to the last file of the list.
    Timer1.SetEnabled(true);
}

void frmresim::TakeHandOver(const RecordFilesHandOver& handOver) {
    handOver_ = handOver;
    // The record number arrives only with the handover, so the list is read again with it.
    recordNo_ = handOver.number.Text();
    ReadList();
    // For a record whose status is "TAMAMLANDI", adding, saving and deleting are locked unless
    // character 43 of the user's rights is non-zero.
    if (handOver.status == kCompleted &&
        RightWithheld(app().Globals().gUserRights, kCompletedFilesRight)) {
        Command1.SetEnabled(false);
        Command3.SetEnabled(false);
        Command8.SetEnabled(false);
    }
}

bool frmresim::Form_Unload() {
    handOver_.opener.Enable();
    return false;
}

void frmresim::ReadList() {
    file1_.Read(Fso(), app().Globals().gPicturesDir, recordNo_ + "_*.*");
}

void frmresim::Timer1_Timer() {
    // Both boxes are emptied first, so that setting Text3 to the same value still fires
    // Text3_Change. The last index is Count()-1: with 3 files, "2" selects the third file, and an
    // empty list writes "-1".
    Text2.SetText("");
    Text3.SetText("");
    const std::string last = std::to_string(file1_.Count() - 1);
    Text2.SetText(last);
    Text3.SetText(last);
    if (file1_.Count() == 0) {
        Label1.SetCaption(kNoFiles);
        Label1.SetVisible(true);
        resimkutu1.SetVisible(false);
    }
    // The timer fires once for each time it is armed.
    Timer1.SetEnabled(false);
}

void frmresim::Text3_Change() {
    Label2.SetCaption("0-0");
    // Empty boxes, or the "-1" of an empty list, leave Label2 at "0-0" and Text1 unchanged.
    if (Text2.Text().empty() || Text3.Text().empty()) return;
    const double last = common::Val(Text2.Text());
    const double current = common::Val(Text3.Text());
    if (last < 0 || current < 0) return;
    // An index past the end of the list selects nothing, but the label is still updated.
    if (file1_.Select(static_cast<int>(current)))
        Text1.SetText(app().Globals().gPicturesDir + "/" + file1_.Selected());
    // The label shows the count and then the one-based position: a last index of 4 and a current
    // index of 1 give "5-2".
    Label2.SetCaption(WholeNumberText(last + 1) + "-" + WholeNumberText(current + 1));
}

void frmresim::Command4_Click() {
    const double current = common::Val(Text3.Text());
    // Stepping back stops at index 0.
    if (current > 0) Text3.SetText(WholeNumberText(current - 1));
}

void frmresim::Command5_Click() {
    const double current = common::Val(Text3.Text());
    // Stepping forward stops at the last index held in Text2.
    if (current < common::Val(Text2.Text())) Text3.SetText(WholeNumberText(current + 1));
}

void frmresim::Text1_Change() {
    FilePreview preview(*this, resimkutu1, Label1);
    if (!preview.Start(Fso(), Text1.Text())) return;
    // The extension is kept for the save-as filter in Command7_Click.
    Text12.SetText(NormalizedExtension(Text1.Text()));
    preview.Show(Text1.Text(), FileNamePart(Text1.Text()));
}

void frmresim::Command1_Click() {
    if (const auto chosen = ChooseFileToAdd(app())) Text5.SetText(*chosen);
}

void frmresim::Text5_Change() {
    FilePreview preview(*this, resimkutu1, Label1);
    if (!preview.Start(Fso(), Text5.Text())) return;
    // Only a file whose preview has started enables the save button.
    Command3.SetEnabled(true);
    Text12.SetText(NormalizedExtension(Text5.Text()));
    preview.Show(Text5.Text(), common::TrimBlanks(Text5.Text()));
}

void frmresim::Command3_Click() {
    // A file is added under a record only.
    if (!handOver_.number.IsSet() || !Fso().FileExists(Text5.Text())) return;
    // Only the chosen file's own name is used, so the copy stays in the pictures folder.
    const auto target =
        FileInFolder(app().Globals().gPicturesDir, recordNo_ + "_" + FileNamePart(Text5.Text()));
    if (!target) return;
    try {
        Text6.SetText(target->string());
        Fso().CopyFile(Text5.Text(), *target, program::CopyGuardOf(app()));
        Command3.SetEnabled(false);
        // Rereading the list and arming the timer move the view to the last file in name order.
        ReadList();
        Timer1.SetEnabled(true);
    } catch (const files::CopyRefused& e) {
        MsgBox(e.Description(), forms::vbExclamation);
    } catch (const PlatformError& e) {
        ShowFailure(e.Number(), e.Description());
    }
}

void frmresim::Command6_Click() {
    if (!Fso().FileExists(Text1.Text())) return;
    try {
        const std::string name = FileNamePart(Text1.Text());
        // Text4 is the file's name in the temp folder, Text7 the absolute program folder, and
        // Text8 the temp folder. When those two folders differ, the file is copied to the temp
        // folder and the copy is opened; otherwise the file is opened where it lies.
        Text4.SetText((Fso().TempFolder() / name).string());
        Text7.SetText(std::filesystem::absolute(app().Globals().gProgramDir).string());
        Text8.SetText(FolderPart(Text4.Text()));
        std::string target = Text1.Text();
        if (!SameFolder(Text8.Text(), Text7.Text())) {
            Fso().CopyFile(Text1.Text(), Text4.Text(), program::CopyGuardOf(app()));
            target = Text4.Text();
        }
        // The shell's answer is not looked at: a type without a program opens nothing.
        if (auto* shell = app().FindService<shell::ShellService>()) (void)shell->Open(target);
    } catch (const files::CopyRefused& e) {
        MsgBox(e.Description(), forms::vbExclamation);
    } catch (const PlatformError& e) {
        ShowFailure(e.Number(), e.Description());
    } catch (const std::filesystem::filesystem_error& e) {
        ShowFailure(files::kFileError, e.what());
    }
}

void frmresim::Command7_Click() {
    if (!Fso().FileExists(Text1.Text())) return;
    try {
        forms::FileDialogRequest request;
        request.title = std::string(kSaveAsTitle);
        request.fileName = FileNamePart(Text1.Text());
        // An extension of "jpg" gives the filter "*.jpg|*.jpg|".
        request.filter = "*." + Text12.Text() + "|*." + Text12.Text() + "|";
        const std::optional<std::string> chosen = app().GetDialogs().SaveFile(request);
        if (!chosen) return;
        Text7.SetText(std::filesystem::absolute(app().Globals().gProgramDir).string());
        Text8.SetText(FolderPart(*chosen));
        // Neither the program folder, its Data folder, any database file nor the support
        // program takes a copy, whatever path leads there.
        if (const auto refusal = RefusedCopyTarget(app(), *chosen)) {
            MsgBox(*refusal, forms::vbExclamation);
            return;
        }
        Fso().CopyFile(Text1.Text(), *chosen, SaveAsGuard(app()));
    } catch (const files::CopyRefused& e) {
        MsgBox(e.Description(), forms::vbExclamation);
    } catch (const PlatformError& e) {
        ShowFailure(e.Number(), e.Description());
    } catch (const std::filesystem::filesystem_error& e) {
        ShowFailure(files::kFileError, e.what());
    }
}

void frmresim::Command8_Click() {
    if (!Fso().FileExists(Text1.Text())) return;
    // The user must confirm before anything is deleted.
    if (!AskToDelete(kDeleteQuestion)) return;
    // The file is looked up by its own name in the pictures folder, never by a path.
    const auto target = FileInFolder(app().Globals().gPicturesDir, FileNamePart(Text1.Text()));
    if (!target) return;
    try {
        Fso().DeleteFile(*target);
        // After a deletion the list is reread and the timer moves the view to the new last file.
        ReadList();
        Timer1.SetEnabled(true);
    } catch (const PlatformError& e) {
        ShowFailure(e.Number(), e.Description());
    }
}

void frmresim::Command2_Click() {
    Unload();
}

void frmresim::ShowFailure(int number, const std::string& description) {
    // The error number and its description are shown together in one warning box.
    MsgBox(forms::ErrorText(number, description), forms::vbExclamation);
}

}  // namespace kavorin::record_ledgers
