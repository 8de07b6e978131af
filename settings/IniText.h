#pragma once
// The text of an initialisation file, held line by line with each line's own
// ending, so that changing one value leaves every other byte as it was.
//
// "[name]" starts a section; "key=value" is a value of the section above it.
// Names compare without regard to ASCII case, blanks around names and values
// are not part of them, and a value in matching quotes loses the quotes.
// Lines starting with ';' are comments; other lines, and keys before the
// first section, are kept but never read. The first section and key of a
// name are the ones read and written. Lines end with CR LF, LF or a lone CR.
// A UTF-8 byte-order mark at the start (an editor's) is no part of the first
// line, and is kept.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// Values are read up to this many bytes.
inline constexpr std::size_t kMaxValueLength = 1023;

class IniText {
public:
    explicit IniText(std::string_view bytes = {});

    // The value of a key, or nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets a value: its line is rewritten as "key=value", or the key is added
    // after the section's last value (the section first, at the end, when it
    // is missing). New lines end like the file's first line, CR LF in a file
    // without any.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string bytes() const;

private:
    struct Line {
        std::string text;  // without its ending
        std::string end;   // "\r\n", "\n", "\r" or "" for a last line without one
    };

    std::optional<std::size_t> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(std::size_t sectionLine, std::string_view key) const;
    std::string newLineEnd() const;
    void insertLine(std::size_t at, std::string text);

    std::string byteOrderMark_;  // empty, or the three bytes of the file's
    std::vector<Line> lines_;
};

}  // namespace settings
