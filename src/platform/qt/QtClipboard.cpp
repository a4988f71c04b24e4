/*
 * Passes text between the system clipboard and UTF-8 strings. Only outgoing text is changed, with
 * each "\r\n" becoming "\n".
 */
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kavorin::qt {

std::string QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::SetText(const std::string& text) {
    QString q = QString::fromStdString(text);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(q);
}

}  // namespace kavorin::qt
