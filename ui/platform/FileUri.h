#pragma once
// Local files as file URIs (RFC 8089), byte for byte: the percent-encoding
// names the path's bytes, so a path that is not valid in the locale's code
// page goes there and back unchanged. Any thread.

#include <QString>
#include <QUrl>

#include <string>

namespace ui {

// The path of a file URI on this machine (no host, or "localhost"); empty
// for any other URI.
std::string localPathOf(const QUrl& url);

// The file URI of an absolute path.
QString fileUriOf(const std::string& absolutePath);

}  // namespace ui
