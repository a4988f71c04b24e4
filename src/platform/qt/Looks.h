#pragma once
// Turning the model's looks (twips, colours, fonts, pictures) into Qt's.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;

#include <string>
#include <string_view>

#include "platform/forms/Types.h"

namespace kavorin::qt {

// Logical dots per inch of the primary screen (96 when there is none).
double ScreenDpi();
int TwipsToPx(int twips);
int PxToTwips(int px);

// A plain colour or a system colour of the palette.
QColor ToQColor(forms::Color c);
// The installed family used for a family the screens name (Verdana -> DejaVu Sans, ...).
QString MapFontFamily(const std::string& family);
QFont ToQFont(const forms::FontInfo& f);
QPixmap LoadPixmap(const forms::Picture& p);
inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
// A caption or message as Qt shows its lines: "\r\n", a lone "\r" and "\n" each break a line,
// as they do in a Windows caption or message box.
QString WithLineBreaks(const std::string& s);
// The pixels by which the accents of a label's first line (the dot of İ, those of Ö and Ü) rise
// to or above the top of its font: drawn at the label's top edge they would touch it or be cut.
int AccentRise(const QLabel& label);
// A caption with "&" access keys as plain text ("&&" stays one "&").
QString StripMnemonic(const std::string& caption);
// Qt alignment of a grid alignment number; numeric text right-aligned for "general".
Qt::Alignment GridAlignment(int align, const QString& text);

}  // namespace kavorin::qt
