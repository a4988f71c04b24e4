/*
 * Implements the dialog service with Qt: message boxes with Turkish button captions, open and save
 * file dialogs that share one runner and translate the model's "|"-separated filters, a picture
 * check, and the installed printers. The beforeModal hook runs before each message box and file
 * dialog opens. Dialogs are parented to the active window and run with exec, so each call returns
 * only once the user has answered.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImageReader>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringList>
#include <QTreeView>

#include <filesystem>

#include "platform/qt/Looks.h"

namespace kavorin::qt {

// The final return covers values outside the listed results.
QString ButtonCaption(forms::MsgResult r) {
    switch (r) {
        case forms::MsgResult::OK:
            return QStringLiteral("Tamam");
        case forms::MsgResult::Cancel:
            return QStringLiteral("İptal");
        case forms::MsgResult::Abort:
            return QStringLiteral("Durdur");
        case forms::MsgResult::Retry:
            return QStringLiteral("Yeniden Dene");
        case forms::MsgResult::Ignore:
            return QStringLiteral("Yoksay");
        case forms::MsgResult::Yes:
            return QStringLiteral("Evet");
        case forms::MsgResult::No:
            return QStringLiteral("Hayır");
    }
    return QStringLiteral("Tamam");
}

forms::MsgResult QtDialogs::MessageBox(const forms::MessageRequest& request) {
    if (beforeModal) beforeModal();
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(Q(request.title));
    box.setText(WithLineBreaks(request.text));
    switch (request.icon) {
        case forms::MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case forms::MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case forms::MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case forms::MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case forms::MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    const auto buttons = forms::ButtonsOf(request.buttons);
    std::vector<std::pair<QAbstractButton*, forms::MsgResult>> made;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto r = buttons[i];
        // No and Cancel get the reject role and all others get the accept role, which Qt uses to
        // order the buttons.
        const auto role = (r == forms::MsgResult::No || r == forms::MsgResult::Cancel)
                              ? QMessageBox::RejectRole
                              : QMessageBox::AcceptRole;
        QPushButton* b = box.addButton(ButtonCaption(r), role);
        made.emplace_back(b, r);
        // defaultButton is a 0-based index into the buttons. A value outside them, such as -1,
        // leaves Qt's own choice of default.
        if (static_cast<int>(i) == request.defaultButton) box.setDefaultButton(b);
        // Esc presses Cancel, or the only button of a one-button box.
        if (r == forms::MsgResult::Cancel || buttons.size() == 1) box.setEscapeButton(b);
    }
    box.exec();
    // The clicked button is found by pointer in the list made above.
    for (const auto& [b, r] : made)
        if (box.clickedButton() == b) return r;
    // Closed with the close box: Cancel when there is one, else the last button.
    for (const auto r : buttons)
        if (r == forms::MsgResult::Cancel) return r;
    return buttons.back();
}

QString ToQtFilter(const std::string& filter) {
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    // Parts pair up as a description followed by its patterns, and an odd last part is ignored.
    // Each pattern is added as written, in lower case and in upper case, once each:
    // "Metin|*.txt;*.TXT" gives "Metin (*.txt *.TXT)", with the second pattern adding nothing new.
    // Entries are joined with ";;" as Qt expects.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            for (const QString& v : {t, t.toLower(), t.toUpper()})
                if (!patterns.contains(v)) patterns << v;
        }
        out << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

namespace {

// The file list's columns: the date column as wide as a whole date and time in the short form
// ("28.12.2024 23:59"), the dialog wide enough for the name beside it.
void SizeFileDialog(QFileDialog& dlg) {
    dlg.setViewMode(QFileDialog::Detail);
    // The dialog is never made smaller than 900 by 520.
    dlg.resize(std::max(dlg.width(), 900), std::max(dlg.height(), 520));
    // The list is looked up by its Qt object name. When it is not there, the dialog keeps only the
    // size set above.
    auto* list = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    const QString sample =
        QLocale().toString(QDateTime(QDate(2024, 12, 28), QTime(23, 59)), QLocale::ShortFormat);
    constexpr int kDateColumn = 3;
    // The padding is the header margin on both sides plus 12 px of extra room.
    const int padding = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
    list->header()->resizeSection(kDateColumn,
                                  QFontMetrics(list->font()).horizontalAdvance(sample) + padding);
    list->header()->setMinimumSectionSize(40);
    // The name column gets 360 px.
    list->header()->resizeSection(0, 360);
}

std::optional<std::string> RunFileDialog(const forms::FileDialogRequest& r, bool save,
                                         const std::function<void()>& before) {
    if (before) before();
    QFileDialog dlg(QApplication::activeWindow(), Q(r.title));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString filters = ToQtFilter(r.filter);
    if (!filters.isEmpty()) {
        const QStringList list = filters.split(QStringLiteral(";;"));
        dlg.setNameFilters(list);
        // filterIndex counts from 1, so 2 selects the second filter. A value of 0 or a number past
        // the end leaves the first filter selected.
        if (r.filterIndex >= 1 && r.filterIndex <= list.size())
            dlg.selectNameFilter(list[r.filterIndex - 1]);
    }
    if (!r.initialDir.empty()) dlg.setDirectory(Q(r.initialDir));
    if (!r.fileName.empty()) dlg.selectFile(Q(r.fileName));
    if (!r.defaultExt.empty()) dlg.setDefaultSuffix(Q(r.defaultExt));
    SizeFileDialog(dlg);
    // Cancel or an empty selection gives no path; otherwise the first selected file is returned.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front().toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::OpenFile(const forms::FileDialogRequest& request) {
    return RunFileDialog(request, false, beforeModal);
}

std::optional<std::string> QtDialogs::SaveFile(const forms::FileDialogRequest& request) {
    return RunFileDialog(request, true, beforeModal);
}

forms::PictureResult QtDialogs::LoadPicture(const std::string& path) {
    forms::PictureResult r;
    std::error_code ec;
    // The error_code form of exists does not throw, so a path that cannot be checked is also
    // reported as not found.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        r.error = forms::ErrorInfo{53, "File not found"};
        return r;
    }
    QImageReader reader(Q(path));
    // canRead checks that Qt knows the format without decoding the whole image. Only the path is
    // kept, and LoadPixmap reads the picture from it.
    if (!reader.canRead()) {
        r.error = forms::ErrorInfo{481, "Invalid picture"};
        return r;
    }
    r.picture.path = path;
    return r;
}

std::vector<std::string> QtDialogs::PrinterNames() {
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
    return out;
}

// The result is an empty string when Qt reports no default printer.
std::string QtDialogs::DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

}  // namespace kavorin::qt
