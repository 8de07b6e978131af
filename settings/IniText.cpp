/*
 * Splits the bytes into lines whose text and ending are stored apart, and joins them again in
 * bytes(). No parsed form is kept: sectionName and keyValue interpret a line's text each time it
 * is looked at, so lines_ is the only state to keep right. Reading and writing share findSection
 * and findKey, and therefore agree on which line holds a value. Line indexes hold only until
 * insertLine shifts the lines behind them.
 */
#include "settings/IniText.h"

#include <algorithm>

namespace settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, whatever the locale, so the bytes of non-ASCII names must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trim(line);
    if (!line.starts_with('[')) return std::nullopt;
    line.remove_prefix(1);
    // Without a ']' the rest of the line is the name; text after the bracket is ignored, so "[
    // Main ] x" names "Main".
    return trim(line.substr(0, line.find(']')));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line, or nothing for any other line.
std::optional<KeyValue> keyValue(std::string_view line)
{
    line = trim(line);
    const auto equals = line.find('=');
    if (line.starts_with('[') || line.starts_with(';') || equals == std::string_view::npos)
        return std::nullopt;
    std::string_view value = trim(line.substr(equals + 1));
    // The size check keeps a lone quote from matching itself as both ends. One pair is removed,
    // after trimming, so blanks inside the quotes stay part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return KeyValue{trim(line.substr(0, equals)), value};
}

}  // namespace

IniText::IniText(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    while (!bytes.empty()) {
        const auto stop = bytes.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines_.push_back({std::string(bytes), ""});
            break;
        }
        // CR LF has to be taken as one ending, or it would leave an extra empty line between every
        // two.
        const std::size_t endLength = bytes.substr(stop, 2) == "\r\n" ? 2 : 1;
        lines_.push_back({std::string(bytes.substr(0, stop)), std::string(bytes.substr(stop, endLength))});
        bytes.remove_prefix(stop + endLength);
    }
}

std::optional<std::size_t> IniText::findSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].text);
        if (name && sameName(*name, section)) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::findKey(std::size_t sectionLine, std::string_view key) const
{
    // The search stops at the next header, so a key in a later section of the same name is not
    // found.
    for (std::size_t i = sectionLine + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i) {
        const auto entry = keyValue(lines_[i].text);
        if (entry && sameName(entry->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const
{
    const auto sectionLine = findSection(section);
    if (!sectionLine) return std::nullopt;
    const auto keyLine = findKey(*sectionLine, key);
    if (!keyLine) return std::nullopt;
    // findKey returns only lines that keyValue accepts, so the result can be dereferenced
    // unchecked.
    return std::string(keyValue(lines_[*keyLine].text)->value.substr(0, kMaxValueLength));
}

std::string IniText::newLineEnd() const
{
    for (const Line& line : lines_)
        if (!line.end.empty()) return line.end;
    return "\r\n";
}

void IniText::insertLine(std::size_t at, std::string text)
{
    const std::string end = newLineEnd();
    // A last line without an ending must get one first, or "a=1" and a new "b=2" would run
    // together as "a=1b=2".
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), end});
}

void IniText::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + "=" + std::string(value);
    const auto sectionLine = findSection(section);
    if (!sectionLine) {
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::move(line));
        return;
    }
    if (const auto keyLine = findKey(*sectionLine, key)) {
        // The line keeps its own ending; blanks and quotes around the old value go.
        lines_[*keyLine].text = std::move(line);
        return;
    }
    // Starting from the header puts the first key of an empty section right below it. Otherwise
    // the key follows the last value: with "[a]", "x=1", an empty line and "[b]", it goes in at
    // index 2, above the empty line.
    std::size_t after = *sectionLine;
    for (std::size_t i = after + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i)
        if (keyValue(lines_[i].text)) after = i;
    insertLine(after + 1, std::move(line));
}

std::string IniText::bytes() const
{
    std::string out = byteOrderMark_;
    for (const Line& line : lines_) out += line.text + line.end;
    return out;
}

}  // namespace settings
