// libFuzzer target: any bytes as a title list file. What was loaded must save
// and load back to the same cells, the file-name part of every path must be
// a tail of it, and a reader bound to half the bytes must load either the
// same cells or, refusing, change none.

#include "playlist/FileNamePart.h"
#include "playlist/ListFile.h"
#include "textfile/TextFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Hands out the bytes in pieces of 1 to 8, so that lines cross the reader's
// chunks at every place.
playlist::LineReader::Source pieces(const std::string& bytes)
{
    return [&bytes, pos = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({size, bytes.size() - pos, 1 + pos % 8});
        std::memcpy(buffer, bytes.data() + pos, n);
        pos += n;
        return n;
    };
}

bool sameCells(const playlist::TitleCells& a, const playlist::TitleCells& b)
{
    for (int slot = 1; slot <= playlist::kSlots; ++slot)
        for (int column = playlist::kIndexColumn; column <= playlist::kPathColumn; ++column)
            if (a.cell(column, slot) != b.cell(column, slot)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace playlist;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TitleCells loaded;
    LineReader reader(pieces(bytes));
    readList(reader, loaded);

    const std::string saved = listFileBytes(loaded);
    TitleCells again;
    LineReader second(pieces(saved));
    readList(second, again);
    if (!sameCells(again, loaded)) std::abort();
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string& path = loaded.cell(kPathColumn, slot);
        const std::string name = fileNamePart(path, "\\:", CodePage::ShiftJis);
        if (!path.ends_with(name)) std::abort();
    }

    TitleCells bounded;
    LineReader halfway(pieces(bytes), size / 2);
    try {
        readList(halfway, bounded);
    } catch (const textfile::IoError& error) {
        if (error.code() != textfile::kNotEnoughMemory || !sameCells(bounded, TitleCells())) std::abort();
        return 0;
    }
    if (!sameCells(bounded, loaded)) std::abort();
    return 0;
}
