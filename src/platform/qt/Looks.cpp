/*
 * Converts the forms model's looks into Qt's: twips and pixels at the primary screen's logical
 * DPI, plain and system colours, font families and fonts, pictures, line breaks, "&" markers and
 * grid alignment. Nothing is cached between calls; the DPI and the palette are read again each
 * time.
 */
#include "platform/qt/Looks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/AsciiCase.h"

namespace kavorin::qt {

double ScreenDpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

// A twip is 1/1440 inch, so pixels are twips times DPI over 1440, rounded to the nearest: at 96
// DPI, 1440 twips give 96 px.
int TwipsToPx(int twips) {
    return static_cast<int>(std::lround(twips * ScreenDpi() / 1440.0));
}
// This is rounded too, so a round trip can drift: at 96 DPI, 10 twips give 1 px, which comes back
// as 15 twips.
int PxToTwips(int px) {
    return static_cast<int>(std::lround(px * 1440.0 / ScreenDpi()));
}

QColor ToQColor(forms::Color c) {
    if (forms::IsSystemColor(c)) {
        const QPalette pal = QApplication::palette();
        // The low byte picks a palette role, and any value not listed gets the Button colour.
        switch (c & 0xFF) {
            case 0x05:
                return pal.color(QPalette::Base);
            case 0x08:
                return pal.color(QPalette::Text);
            case 0x0C:
                return pal.color(QPalette::Dark);
            case 0x0D:
                return pal.color(QPalette::Highlight);
            case 0x0E:
                return pal.color(QPalette::HighlightedText);
            case 0x11:
                return pal.color(QPalette::Disabled, QPalette::Text);
            case 0x12:
                return pal.color(QPalette::ButtonText);
            case 0x18:
                return pal.color(QPalette::ToolTipBase);
            default:
                return pal.color(QPalette::Button);
        }
    }
    // Red is in the low byte, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QString MapFontFamily(const std::string& family) {
    struct Pair {
        std::string_view from;
        const char* to;
    };
    static constexpr std::array<Pair, 8> kMap{{{"verdana", "DejaVu Sans"},
                                               {"tahoma", "DejaVu Sans Condensed"},
                                               {"ms sans serif", "Liberation Sans"},
                                               {"microsoft sans serif", "Liberation Sans"},
                                               {"arial", "Liberation Sans"},
                                               {"times new roman", "Liberation Serif"},
                                               {"courier new", "Liberation Mono"},
                                               {"arial black", "DejaVu Sans"}}};
    // Matching is ASCII case-insensitive on the whole name, and an unlisted name goes to Qt
    // unchanged.
    const std::string lower = AsciiLower(family);
    for (const auto& p : kMap)
        if (lower == p.from) return QString::fromLatin1(p.to);
    return family.empty() ? QStringLiteral("Liberation Sans") : Q(family);
}

QFont ToQFont(const forms::FontInfo& f) {
    QFont font(MapFontFamily(f.name));
    font.setPointSizeF(f.size > 0 ? f.size : 8.25);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

QPixmap LoadPixmap(const forms::Picture& p) {
    QPixmap pm;
    // Bytes win over a path. With neither, or with data Qt cannot decode, the pixmap is null.
    if (!p.bytes.empty()) {
        pm.loadFromData(p.bytes.data(), static_cast<uint>(p.bytes.size()));
    } else if (!p.path.empty()) {
        pm.load(Q(p.path));
    }
    return pm;
}

QString WithLineBreaks(const std::string& s) {
    QString q = Q(s);
    // The pair must be replaced first, or each "\r\n" would become two line breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

int AccentRise(const QLabel& label) {
    const QString first = label.text().section(QLatin1Char('\n'), 0, 0);
    if (first.isEmpty()) return 0;
    const QFontMetrics fm = label.fontMetrics();
    // The tight box's top is negative above the baseline. Its negation, minus the ascent, plus
    // one, is how far the ink reaches to or past the ascent line: ascent 12 with ink top -13 gives
    // 2, and ink top -10 gives -1, which is clamped to 0.
    return std::max(0, -fm.tightBoundingRect(first).top() - fm.ascent() + 1);
}

QString StripMnemonic(const std::string& caption) {
    const QString s = Q(caption);
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // An "&" is dropped and the character after it is kept as is, so "A&&B" becomes "A&B" and
        // "&File" becomes "File"; a final lone "&" is kept.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

Qt::Alignment GridAlignment(int align, const QString& text) {
    // 0 to 2 are left, 3 to 5 centred and 6 to 8 right, each triple going top, middle, bottom. Any
    // other number is general alignment, taken from the text.
    switch (align) {
        case 0:
            return Qt::AlignLeft | Qt::AlignTop;
        case 1:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case 2:
            return Qt::AlignLeft | Qt::AlignBottom;
        case 3:
            return Qt::AlignHCenter | Qt::AlignTop;
        case 4:
            return Qt::AlignCenter;
        case 5:
            return Qt::AlignHCenter | Qt::AlignBottom;
        case 6:
            return Qt::AlignRight | Qt::AlignTop;
        case 7:
            return Qt::AlignRight | Qt::AlignVCenter;
        case 8:
            return Qt::AlignRight | Qt::AlignBottom;
        default: {
            // A number, money in its grouped form ("1.500,00") too, stands right; a text, a date
            // ("11.12.2026") too, left.
            static const QRegularExpression grouped(
                QStringLiteral("^\\s*[+-]?\\d{1,3}(\\.\\d{3})+(,\\d+)?\\s*$"));
            bool number = false;
            QString t = text;
            // With commas read as points, "3,75" parses as a number. "1.500,00" becomes
            // "1.500.00", fails to parse and is left to the grouped pattern, and "11.12.2026"
            // matches neither. Empty text also fails and stays left.
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            t.toDouble(&number);
            number = number || grouped.match(text).hasMatch();
            return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
    }
}

}  // namespace kavorin::qt
