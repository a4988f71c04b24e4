#pragma once
// Message boxes, file dialogs, pictures and printer names: the dialog service of the screens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Types.h"

namespace kavorin::forms {

enum class MsgButtons {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Style numbers as the screens combine them: buttons + icon (+ default button).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

struct MessageRequest {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::OKOnly;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;  // 0, 1 or 2
    bool operator==(const MessageRequest&) const = default;
};

// Splits a combined style number into buttons, icon and default button.
MessageRequest MakeMessageRequest(std::string text, int style, std::string title);
// The buttons of a message box, in the order they are shown.
std::vector<MsgResult> ButtonsOf(MsgButtons buttons);

struct FileDialogRequest {
    std::string title;
    // Filter in the designer's notation: "RESIM DOSYASI ( *.JPG )|*.JPG|Tümü|*.*".
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
};

// An error as the screens report it ("Hata No", "Açıklama").
struct ErrorInfo {
    int number = 0;
    std::string description;
};
// The text of such a report: "Hata No  :" number, a line break, "Açıklama : " description and a
// line break.
std::string ErrorText(int number, std::string_view description);

struct PictureResult {
    Picture picture;  // empty when the file is no picture
    std::optional<ErrorInfo> error;
    bool ok() const { return !error.has_value(); }
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A modal message box; returns the pressed button.
    virtual MsgResult MessageBox(const MessageRequest& request) = 0;
    // Returns the chosen path, nothing when cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    // Loads a picture file; a file that is no picture gives error 481 "Invalid picture", a missing
    // one error 53 "File not found". The default looks at the file's signature.
    virtual PictureResult LoadPicture(const std::string& path);
    // Names of the installed printers and the default one.
    virtual std::vector<std::string> PrinterNames() = 0;
    virtual std::string DefaultPrinterName() = 0;
};

}  // namespace kavorin::forms
