#pragma once
// What the record's file browser and the intake's file dialog share: the open dialog that
// chooses a file, the preview of a chosen or stored file, safe names in the pictures folder and
// the failure message of a file step.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/SafeCopy.h"

namespace kavorin::files {
class FileSystem;
}

namespace kavorin::forms {
class App;
class Form;
class Image;
class Label;
}  // namespace kavorin::forms

namespace kavorin::record_ledgers {

inline constexpr std::string_view kChooseFileTitle = "Cihaza Ait Dosya Yükle";
inline constexpr std::string_view kChooseFileFilter =
    "RESIM ( JPG,JPEG,BMP )|*.JPG;*.JPEG;*.BMP|VIDEO ( MPG,MPEG,AVI,WMV )|*.MPG;*.MPEG;*.AVI;*."
    "WMV|DÖKÜMAN ( TXT,PDF,DOC,XLS )|*.TXT;*.PDF;*.DOC;*.XLS;*.DOCX;*.XLSX|TÜM DOSYALAR|*.*|";
inline constexpr std::string_view kPictureErrorTitle = "RESİM YÜKLEME HATASI";

// The last component of a path: what follows its last '/' or '\' (a name chosen on another
// system keeps only its own name).
std::string FileNamePart(std::string_view path);
// The folder part of a path: what comes before its last '/' or '\' ("" when there is none).
std::string FolderPart(std::string_view path);
// The extension of a path's name (after its last point), "" when the name has none.
std::string ExtensionPart(std::string_view path);
// The extension through NormalizeUpper.
std::string NormalizedExtension(std::string_view path);
// JPG, JPEG and BMP files are shown as pictures; every other file by its name.
bool IsShownAsPicture(std::string_view normalizedExtension);

// The file `name` directly inside `folder`; nothing when the name is not one plain file name
// (empty, ".", "..", or holding a separator), so a name can never lead out of the folder.
std::optional<std::filesystem::path> FileInFolder(std::string_view folder, std::string_view name);

// Two folder paths name the same folder (compared as written, after removing "." and ".."
// steps and a closing separator).
bool SameFolder(std::string_view a, std::string_view b);

// The guard of a Save As copy: that of every copy the program writes (program::CopyGuardOf) and
// the program folder itself (its sub-folders take copies).
files::CopyGuard SaveAsGuard(const forms::App& app);

// Why a Save As may not write to `target`, in the words shown to the user: what the guard
// refuses (by identity, so no other path to the same place gets through), or a database of any
// program or a journal (-wal, -shm, -journal) of one. Nothing when the target may be written.
std::optional<std::string> RefusedCopyTarget(const forms::App& app,
                                             const std::filesystem::path& target);

// Shows the open dialog prepared for adding a file; nothing on a cancel or a failure.
std::optional<std::string> ChooseFileToAdd(forms::App& app);

// The program's file system service when one is set, else a local one kept in `own`.
files::FileSystem& FileService(forms::App& app, std::unique_ptr<files::FileSystem>& own);

// The preview of one file in a picture and a message label.
class FilePreview {
  public:
    FilePreview(forms::Form& owner, forms::Image& box, forms::Label& label)
        : owner_(owner), box_(box), label_(label) {}

    // Hides the picture; false when no file exists at the path (an empty path included).
    bool Start(files::FileSystem& fs, const std::string& path);
    // Shows the file that Start found: a picture in the box (a failure to load it is reported
    // with its message and leaves the box shown and empty), any other file as `nameText` in
    // the label. Returns the normalized extension.
    std::string Show(const std::string& path, std::string_view nameText);

  private:
    forms::Form& owner_;
    forms::Image& box_;
    forms::Label& label_;
};

}  // namespace kavorin::record_ledgers
