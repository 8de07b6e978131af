#pragma once
// The title list file (.mlf): 100 lines, title then path of slots 1 to 50,
// each line the cell's bytes and CR LF. No header, count or slot numbers.

#include "playlist/TitleCells.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace playlist {

// The most bytes a list's 100 lines are read to. A real list, with paths of
// the longest length Linux allows (4096 bytes) and titles as long, comes to
// 400 KiB; this is 160 times that, and bounds what a stray file can make the
// player hold (the cells, and the grid's copy of them).
inline constexpr std::size_t kMaxListBytes = 64 * 1024 * 1024;

// Whether a path is named as a list file: it ends in ".mlf", in any case.
bool namedAsListFile(const std::string& path);

// Hands out the fields of a list file one by one:
// - a field is the bytes up to the next CR, Ctrl-Z or the end of the input;
//   a lone LF is an ordinary byte of the field;
// - after the field its line end is passed over: the CR, and an LF right
//   after it once the next field is asked for (a lone CR ends a line too),
//   so that nothing past the last line wanted is ever read;
// - a Ctrl-Z is never passed over: from it, and from the end of the input,
//   every field is empty.
// Once more than `maxBytes` bytes have been passed over, nextField throws
// textfile::tooLargeError() (code 8).
class LineReader {
public:
    // Fills the buffer and gives the byte count, 0 at the end of the input;
    // throws on a failure.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    explicit LineReader(Source source, std::size_t maxBytes = kMaxListBytes);
    std::string nextField();

private:
    bool fill();                   // false at the end of the input
    void passOver(std::size_t n);  // throws past maxBytes_

    Source source_;
    std::size_t maxBytes_;
    std::size_t passed_ = 0;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool afterCr_ = false;  // an LF next still belongs to the last line end
    bool stopped_ = false;  // at a Ctrl-Z or the end of the input
};

// Reads 100 fields into the titles and paths of slots 1 to 50, numbering
// each slot once its path is in. When the source fails, the fields before
// the failure are in their cells, every other cell keeps its text, and the
// failure is passed on; when the list is more than the reader will hold
// (code 8), no cell has changed.
void readList(LineReader& reader, TitleCells& cells);

// Loads a list file: writes the header row, then reads the file as readList
// does, up to its 100th line or a Ctrl-Z, whatever follows. Only a regular
// file is read. Throws textfile::IoError (code and message) when the file
// cannot be opened (the header row then is the only thing written), a read
// fails, or the 100 lines take more than kMaxListBytes.
void readListFile(const std::string& path, TitleCells& cells);

// A path holding CR or Ctrl-Z: it cannot be written so that it reads back.
class UnsavablePathError : public std::runtime_error {
public:
    explicit UnsavablePathError(int slot);
    int slot() const noexcept { return slot_; }

private:
    int slot_;
};

// The bytes of the list file for the cells. A CR or Ctrl-Z in a title becomes
// a blank (the title still reads back, nearly as it was); a path holding
// either throws UnsavablePathError for the first such slot.
std::string listFileBytes(const TitleCells& cells);

// Saves the list safely (textfile::saveFile): UnsavablePathError before
// anything is written, textfile::IoError when the save fails, and then the
// old file is as it was.
void writeListFile(const std::string& path, const TitleCells& cells);

}  // namespace playlist
