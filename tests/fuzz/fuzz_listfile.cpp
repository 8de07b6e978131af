// libFuzzer target: any bytes as a title list file. What was loaded must save
// and load back to the same cells, and the file-name part of every path must
// be a tail of it.

#include "playlist/FileNamePart.h"
#include "playlist/ListFile.h"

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
    for (int slot = 1; slot <= kSlots; ++slot) {
        for (int column = kIndexColumn; column <= kPathColumn; ++column)
            if (again.cell(column, slot) != loaded.cell(column, slot)) std::abort();
        const std::string& path = loaded.cell(kPathColumn, slot);
        const std::string name = fileNamePart(path, "\\:", CodePage::ShiftJis);
        if (!path.ends_with(name)) std::abort();
    }
    return 0;
}
