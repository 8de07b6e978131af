/*
 * Loads and saves the play list between a file and TitleCells. Loading streams the file through a
 * LineReader into readList, while saving builds the complete contents in memory first and then
 * hands them to textfile::saveFile.
 */
#include "playlist/ListFile.h"

#include "textfile/TextFile.h"

#include <algorithm>
#include <string_view>

namespace playlist {
namespace {

// LineReader ends a field at CR and the whole list at Ctrl-Z, so neither can stand inside a saved
// field. A lone LF reads back as an ordinary byte and may stay.
bool unsavable(char byte) { return byte == '\r' || byte == '\x1A'; }

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool namedAsListFile(const std::string& path)
{
    constexpr std::string_view kExtension = ".mlf";
    // With a shorter path the subtraction below would wrap around. A path that is just ".mlf"
    // passes.
    if (path.size() < kExtension.size()) return false;
    const std::string_view end = std::string_view(path).substr(path.size() - kExtension.size());
    return std::equal(end.begin(), end.end(), kExtension.begin(),
                      [](char a, char b) { return asciiLower(a) == b; });
}

void readListFile(const std::string& path, TitleCells& cells)
{
    cells.writeHeaders();
    textfile::InputFile file(path);
    LineReader reader([&file](char* buffer, std::size_t size) { return file.read(buffer, size); });
    readList(reader, cells);
}

UnsavablePathError::UnsavablePathError(int slot)
    : std::runtime_error(std::to_string(slot) +
                         " 番のファイル名に改行文字 (CR) か Ctrl-Z が含まれているので保存できません"),
      slot_(slot)
{
}

std::string listFileBytes(const TitleCells& cells)
{
    std::string bytes;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string& path = cells.cell(kPathColumn, slot);
        if (std::any_of(path.begin(), path.end(), unsavable)) throw UnsavablePathError(slot);
        std::string title = cells.cell(kTitleColumn, slot);
        // Only the copy is altered; the cell keeps its original title.
        std::replace_if(title.begin(), title.end(), unsavable, ' ');
        bytes += title;
        bytes += "\r\n";
        bytes += path;
        bytes += "\r\n";
    }
    return bytes;
}

void writeListFile(const std::string& path, const TitleCells& cells)
{
    textfile::saveFile(path, listFileBytes(cells));
}

}  // namespace playlist
