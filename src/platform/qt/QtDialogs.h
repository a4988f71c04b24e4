#pragma once
// The dialog service of the desktop: Qt message boxes and file dialogs, installed printers.

#include <functional>

#include "platform/forms/Dialogs.h"

class QString;

namespace kavorin::qt {

class QtDialogs : public forms::Dialogs {
  public:
    forms::MsgResult MessageBox(const forms::MessageRequest& request) override;
    std::optional<std::string> OpenFile(const forms::FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const forms::FileDialogRequest& request) override;
    forms::PictureResult LoadPicture(const std::string& path) override;
    std::vector<std::string> PrinterNames() override;
    std::string DefaultPrinterName() override;

    // Runs before a modal dialog opens (the front end brings the windows up to date).
    std::function<void()> beforeModal;
};

// "RESIM ( *.JPG )|*.JPG|Tümü|*.*" -> Qt filters that match both letter cases of an extension:
// "RESIM ( *.JPG ) (*.JPG *.jpg)", "Tümü (*.*)".
QString ToQtFilter(const std::string& filter);
// Turkish caption of a message box button.
QString ButtonCaption(forms::MsgResult r);

}  // namespace kavorin::qt
