#pragma once
// The file-name part of a path: what the Add command puts in as the title.

#include <string>
#include <string_view>

namespace playlist {

// The code page a path's bytes are in, for telling the two bytes of a
// double-byte character apart from single ones.
enum class CodePage {
    Locale,    // the C library's current locale (LC_CTYPE), by mbrlen
    ShiftJis,  // CP932: lead bytes 81-9F and E0-FC
};

// The platform's separators: '/' on Linux, where '\' and ':' are ordinary
// characters of a name; '\' and ':' on Windows.
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\:";
#else
inline constexpr std::string_view kPathSeparators = "/";
#endif

// Everything after the last separator, extension included; the whole path
// when there is none. A separator byte that is the second byte of a
// double-byte character (Shift-JIS 表 is 95 5C) is no separator.
std::string fileNamePart(std::string_view path, std::string_view separators = kPathSeparators,
                         CodePage codePage = CodePage::Locale);

}  // namespace playlist
