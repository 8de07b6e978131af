#include "ui/controls/CellText.h"

#include <QStringDecoder>

#include <iconv.h>
#include <optional>

namespace ui {

namespace {

std::optional<QString> decodedAsLocale(const std::string& bytes)
{
    QStringDecoder decoder(QStringConverter::System);
    QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// glibc's iconv, strict: Qt's ICU-backed Shift_JIS decoder neither decodes
// nor flags a double-byte character cut off at the end (it waits for more
// input), so such a cell would lose its last byte on screen unnoticed.
std::optional<QString> decodedAsShiftJis(const std::string& bytes)
{
    iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == iconv_t(-1)) return std::nullopt;
    std::string utf8(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == size_t(-1) || inLeft != 0) return std::nullopt;
    utf8.resize(utf8.size() - outLeft);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

QString displayText(const std::string& bytes)
{
    if (auto text = decodedAsLocale(bytes)) return *text;
    if (auto text = decodedAsShiftJis(bytes)) return *text;
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string typedBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace ui
