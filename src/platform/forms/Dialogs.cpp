/*
 * Support for the dialog service: the text of an error report, the splitting of a combined message
 * box style number into a MessageRequest, and the buttons each button set shows. The default
 * LoadPicture checks that a file opens and starts with a known picture signature before handing
 * back its path.
 */
#include "platform/forms/Dialogs.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace kavorin::forms {

std::string ErrorText(int number, std::string_view description) {
    return "Hata No  :" + std::to_string(number) + "\nAçıklama : " + std::string(description) +
           "\n";
}

MessageRequest MakeMessageRequest(std::string text, int style, std::string title) {
    MessageRequest r;
    r.text = std::move(text);
    r.title = std::move(title);
    // The low three bits pick the buttons; 6 and 7 have no button set and fall back to OKOnly.
    // Worked: vbYesNo + vbQuestion + vbDefaultButton2 = 292 gives buttons 4 (YesNo), icon bits 32
    // (Question) and default button (292 & 0x300) >> 8 = 1.
    const int buttons = style & 0x7;
    r.buttons = buttons <= 5 ? static_cast<MsgButtons>(buttons) : MsgButtons::OKOnly;
    // Icon bits that match no single icon, such as 80, give no icon.
    switch (style & 0x70) {
        case 16:
            r.icon = MsgIcon::Critical;
            break;
        case 32:
            r.icon = MsgIcon::Question;
            break;
        case 48:
            r.icon = MsgIcon::Exclamation;
            break;
        case 64:
            r.icon = MsgIcon::Information;
            break;
        default:
            r.icon = MsgIcon::None;
            break;
    }
    r.defaultButton = (style & 0x300) >> 8;
    return r;
}

std::vector<MsgResult> ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OKOnly:
            return {MsgResult::OK};
        case MsgButtons::OKCancel:
            return {MsgResult::OK, MsgResult::Cancel};
        case MsgButtons::AbortRetryIgnore:
            return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
        case MsgButtons::YesNoCancel:
            return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        case MsgButtons::YesNo:
            return {MsgResult::Yes, MsgResult::No};
        case MsgButtons::RetryCancel:
            return {MsgResult::Retry, MsgResult::Cancel};
    }
    // Reached only for a value outside the enumeration.
    return {MsgResult::OK};
}

PictureResult Dialogs::LoadPicture(const std::string& path) {
    PictureResult r;
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (path.empty() || !in) {
        r.error = ErrorInfo{53, "File not found"};
        return r;
    }
    // Up to eight bytes are read, and gcount guards each test, so a file shorter than a signature
    // is refused as no picture.
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto n = in.gcount();
    const bool jpg = n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    const bool png =
        n >= 4 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
    const bool bmp = n >= 2 && head[0] == 'B' && head[1] == 'M';
    const bool gif = n >= 3 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F';
    if (!(jpg || png || bmp || gif)) {
        r.error = ErrorInfo{481, "Invalid picture"};
        return r;
    }
    // Only the path is stored; the file's contents are not decoded here.
    r.picture.path = path;
    return r;
}

}  // namespace kavorin::forms
