/*
 * Provides the path and file helpers that the file browser and the intake dialog share. Paths
 * split on either separator, and FileInFolder keeps a stored name inside its folder.
 * RefusedCopyTarget asks the copy guard first, which SaveAsGuard widens by the program folder.
 * Only then does it open the target, and the database a journal name points to, to read their
 * first 16 bytes. FilePreview expects Start before Show: Start hides the picture and says whether
 * the file exists, and Show then picks the picture or the label.
 */
#include "record_ledgers/FileDialogs.h"

#include <array>
#include <fstream>

#include "common/Text.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/App.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "program/FileGuard.h"

namespace kavorin::record_ledgers {

namespace {

// Both separators count, so a Windows path still splits on a system that uses '/'.
std::size_t LastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

std::filesystem::path FolderKey(std::string_view folder) {
    // lexically_normal only rewrites the text ("a/./c/../b/" becomes "a/b/") and makes no file
    // system lookup, so a link and its target still compare unequal.
    std::filesystem::path p = std::filesystem::path(std::string(folder)).lexically_normal();
    // "a/b/" and "a/b" are one folder.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

namespace fs = std::filesystem;

constexpr const char* kNotIntoProgramFolder = "Program Klasörüne Dosya Kaydı Yapılamaz..";

bool IsSqliteFile(const fs::path& p) {
    // The explicit length keeps the header's closing NUL among the 16 compared bytes.
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    std::ifstream in(p, std::ios::binary);
    std::array<char, 16> head{};
    // A missing or unreadable file, or one shorter than 16 bytes, fails the read and is not taken
    // for a database.
    return in.read(head.data(), head.size()) &&
           std::string_view(head.data(), head.size()) == kHeader;
}

// The database a journal belongs to: the name without its "-wal", "-shm" or "-journal".
std::optional<fs::path> JournalOwner(const fs::path& p) {
    const std::string name = p.filename().string();
    // "x.db-wal" maps to "x.db"; the size check stops a name that is only the suffix from mapping
    // to an empty name.
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            return p.parent_path() / name.substr(0, name.size() - suffix.size());
    }
    return std::nullopt;
}

}  // namespace

files::CopyGuard SaveAsGuard(const forms::App& app) {
    files::CopyGuard guard = program::CopyGuardOf(app);
    // On top of the shared guard, a target in the program folder is refused with its own message.
    guard.ProtectFolder(app.Globals().gProgramDir, kNotIntoProgramFolder);
    return guard;
}

std::optional<std::string> RefusedCopyTarget(const forms::App& app, const fs::path& target) {
    // The guard's refusal, judged by identity, comes before the content checks.
    if (auto refusal = SaveAsGuard(app).Check(target)) return refusal;
    // A database of any program, or a journal of one.
    std::error_code ec;
    // On an error fs::absolute yields an empty path, whose reads below fail.
    const fs::path absolute = fs::absolute(target, ec).lexically_normal();
    // The target itself is an existing database file.
    if (IsSqliteFile(absolute)) return std::string(program::kNotOverDatabase);
    // For example, "x.db-journal" is refused when "x.db" beside it starts with the database
    // header.
    if (const auto owner = JournalOwner(absolute); owner && IsSqliteFile(*owner))
        return std::string(program::kNotOverDatabase);
    return std::nullopt;
}

std::string FileNamePart(std::string_view path) {
    const auto sep = LastSeparator(path);
    // "C:\a\b.jpg" gives "b.jpg"; a path with no separator comes back whole.
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string FolderPart(std::string_view path) {
    const auto sep = LastSeparator(path);
    // "a/b" gives "a", and "/b" gives "" just like a bare name.
    return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep));
}

std::string ExtensionPart(std::string_view path) {
    const std::string name = FileNamePart(path);
    const auto dot = name.find_last_of('.');
    // Dots are looked for only in the name, so "a.d/file" has no extension. "x.tar.gz" gives "gz",
    // and "name." gives "".
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string NormalizedExtension(std::string_view path) {
    return common::NormalizeUpper(ExtensionPart(path));
}

bool IsShownAsPicture(std::string_view ext) {
    // The comparison is exact, so callers pass the NormalizedExtension result.
    return ext == "JPG" || ext == "JPEG" || ext == "BMP";
}

std::optional<std::filesystem::path> FileInFolder(std::string_view folder, std::string_view name) {
    // Any separator, a NUL, or a name that is only dots of the "." and ".." kind is refused before
    // it is joined.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string_view::npos || name.find('\0') != name.npos)
        return std::nullopt;
    return std::filesystem::path(std::string(folder)) / std::string(name);
}

bool SameFolder(std::string_view a, std::string_view b) {
    return FolderKey(a) == FolderKey(b);
}

std::optional<std::string> ChooseFileToAdd(forms::App& app) {
    forms::FileDialogRequest request;
    request.title = std::string(kChooseFileTitle);
    request.filter = std::string(kChooseFileFilter);
    // An empty file name opens the dialog with no suggested name.
    request.fileName = "";
    try {
        return app.GetDialogs().OpenFile(request);
    } catch (const std::exception&) {
        // A failing dialog counts as a cancel.
        return std::nullopt;
    }
}

files::FileSystem& FileService(forms::App& app, std::unique_ptr<files::FileSystem>& own) {
    // A registered service wins. Otherwise the local one is made once, on first need, and lives on
    // in the caller's `own`.
    if (files::FileSystem* fs = app.FindService<files::FileSystem>()) return *fs;
    if (!own) own = files::MakeLocalFileSystem();
    return *own;
}

bool FilePreview::Start(files::FileSystem& fs, const std::string& path) {
    // The box is hidden even when false is returned, so a missing file leaves no earlier picture
    // in view.
    box_.SetVisible(false);
    return !path.empty() && fs.FileExists(path);
}

std::string FilePreview::Show(const std::string& path, std::string_view nameText) {
    std::string ext = NormalizedExtension(path);
    // A file that is not a picture shows only its name, and the box stays hidden from Start.
    if (!IsShownAsPicture(ext)) {
        label_.SetCaption(nameText);
        label_.SetVisible(true);
        return ext;
    }
    label_.SetVisible(false);
    box_.SetVisible(true);
    // The box is cleared before loading, so a failed load leaves it empty instead of showing the
    // previous picture.
    box_.SetPicture({});
    const forms::PictureResult loaded = owner_.app().GetDialogs().LoadPicture(path);
    if (loaded.ok()) {
        box_.SetPicture(loaded.picture);
    } else {
        // The error number and description go to ErrorText to make the message.
        owner_.MsgBox(forms::ErrorText(loaded.error->number, loaded.error->description),
                      forms::vbExclamation, kPictureErrorTitle);
    }
    return ext;
}

}  // namespace kavorin::record_ledgers
