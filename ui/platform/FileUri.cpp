/*
 * Percent-encodes a path's raw bytes into a file URI and decodes them back.
 */
#include "ui/platform/FileUri.h"

#include <QByteArray>

namespace ui {

std::string localPathOf(const QUrl& url)
{
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost"))) return {};
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

QString fileUriOf(const std::string& absolutePath)
{
    return QStringLiteral("file://") +
           QString::fromLatin1(QByteArray::fromStdString(absolutePath).toPercentEncoding("/"));
}

}  // namespace ui
