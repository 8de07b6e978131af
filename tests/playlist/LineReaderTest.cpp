// The line rules of the list file reader, and what a failing read leaves.

#include "playlist/ListFile.h"
#include "textfile/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using namespace playlist;

// A source handing out `bytes` at most `chunk` bytes at a time.
LineReader::Source memory(const std::string& bytes, std::size_t chunk)
{
    return [bytes, chunk, pos = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({chunk, size, bytes.size() - pos});
        std::memcpy(buffer, bytes.data() + pos, n);
        pos += n;
        return n;
    };
}

// The 100 fields of a list file, trailing empty ones left off.
std::vector<std::string> fields(const std::string& bytes, std::size_t chunk)
{
    LineReader reader(memory(bytes, chunk));
    std::vector<std::string> out;
    for (int i = 0; i < 2 * kSlots; ++i) out.push_back(reader.nextField());
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

std::string lines(int from, int to, const std::string& end = "\r\n")
{
    std::string out;
    for (int i = from; i <= to; ++i) out += "L" + std::to_string(i) + end;
    return out;
}

std::vector<std::string> names(int from, int to)
{
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back("L" + std::to_string(i));
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> fields;
};

TEST(LineReader, LineRules)
{
    std::vector<std::string> ctrlZ = names(1, 20);
    const Case table[] = {
        {"empty file", "", {}},
        {"three lines", "Title\r\n/a.wav\r\nSecond\r\n", {"Title", "/a.wav", "Second"}},
        {"no end on last line", "T\r\nP", {"T", "P"}},
        {"lone CR ends a line", "a\rb\r\nc\r\rd", {"a", "b", "c", "", "d"}},
        {"lone LF stays", "a\nb\r\nc\n", {"a\nb", "c\n"}},
        {"LF-only file", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
        {"LF-only file with one CR", "one\ntwo\rthree\n", {"one\ntwo", "three\n"}},
        {"Ctrl-Z after line 20", lines(1, 20) + "\x1A" + lines(21, 30), ctrlZ},
        {"Ctrl-Z inside a line",
         "ab\x1A"
         "cd\r\nef\r\n",
         {"ab"}},
        {"Ctrl-Z right after a CR", "ab\r\x1A\ncd", {"ab"}},
        {"more than 100 lines", lines(1, 120), names(1, 100)},
        {"CR LF LF", "a\r\n\nb\r\n", {"a", "\nb"}},
        {"any bytes", std::string("\0\xff\x81\x5c\r\n", 6), {std::string("\0\xff\x81\x5c", 4)}},
    };
    for (const Case& row : table)
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20})
            EXPECT_EQ(fields(row.bytes, chunk), row.fields) << row.what << ", chunk " << chunk;
}

TEST(LineReader, LongLineKeptWhole)
{
    const std::string line(300 * 1000, 'x');
    EXPECT_EQ(fields(line + "\r\nP\r\n", 1 << 20), (std::vector<std::string>{line, "P"}));
}

TEST(ReadList, FillsAndNumbersEverySlot)
{
    TitleCells cells;
    for (int slot = 1; slot <= kSlots; ++slot) {
        cells.setCell(kTitleColumn, slot, "old");
        cells.setCell(kPathColumn, slot, "old.wav");
        cells.setCell(kIndexColumn, slot, "99");
    }
    LineReader reader(memory("Title\r\n/a.wav\r\nSecond\r\n", 64));
    readList(reader, cells);
    EXPECT_EQ(cells.cell(kTitleColumn, 1), "Title");
    EXPECT_EQ(cells.cell(kPathColumn, 1), "/a.wav");
    EXPECT_EQ(cells.cell(kIndexColumn, 1), "1");
    EXPECT_EQ(cells.cell(kTitleColumn, 2), "Second");
    for (int slot = 2; slot <= kSlots; ++slot) {
        EXPECT_EQ(cells.cell(kPathColumn, slot), "") << slot;
        EXPECT_EQ(cells.cell(kIndexColumn, slot), "") << slot;
        if (slot > 2) { EXPECT_EQ(cells.cell(kTitleColumn, slot), "") << slot; }
    }
}

TEST(ReadList, AFailedReadKeepsWhatCameBefore)
{
    TitleCells cells;
    for (int slot = 1; slot <= kSlots; ++slot) cells.setCell(kTitleColumn, slot, "old");
    // Three bytes at a time; the read after "T1\r\nP1\r\nT2" fails.
    std::size_t calls = 0;
    LineReader::Source inner = memory("T1\r\nP1\r\nT2\r\nP2\r\n", 3);
    LineReader reader([&](char* buffer, std::size_t size) {
        if (++calls == 4) throw std::runtime_error("read failed");
        return inner(buffer, size);
    });
    EXPECT_THROW(readList(reader, cells), std::runtime_error);
    EXPECT_EQ(cells.cell(kTitleColumn, 1), "T1");
    EXPECT_EQ(cells.cell(kPathColumn, 1), "P1");
    EXPECT_EQ(cells.cell(kIndexColumn, 1), "1");
    EXPECT_EQ(cells.cell(kTitleColumn, 2), "old");  // the field being read when it failed
    EXPECT_EQ(cells.cell(kTitleColumn, 3), "old");
}

// Whatever follows the 100th line is never read, not even the LF of its
// line end: here a source that fails once it has handed out the list.
TEST(ReadList, StopsAtThe100thLine)
{
    const std::string list = lines(1, 99) + "L100\r";
    for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
        LineReader::Source inner = memory(list, chunk);
        std::size_t given = 0;
        LineReader reader([&](char* buffer, std::size_t size) {
            if (given == list.size()) throw std::runtime_error("read past the list");
            const std::size_t n = inner(buffer, size);
            given += n;
            return n;
        });
        TitleCells cells;
        readList(reader, cells);
        EXPECT_EQ(cells.cell(kPathColumn, 50), "L100") << "chunk " << chunk;
    }
}

struct BoundCase {
    const char* what;
    std::string bytes;
    bool loads;
};

// A reader bound to 1000 bytes, as the list file's is to kMaxListBytes: the
// bytes up to the end of the 100th line (its CR), or up to a Ctrl-Z or the
// end of the input, count; more than the bound is refused with code 8 and
// no cell changed, whatever the failure met on the way.
TEST(ReadList, ListsBeyondTheBoundChangeNothing)
{
    constexpr std::size_t kBound = 1000;
    const std::string hundredLines = lines(1, 99) + "L100\r";
    const std::string filler(kBound - hundredLines.size(), 'x');
    const BoundCase table[] = {
        {"100 lines of exactly the bound", filler + hundredLines, true},
        {"100 lines, then anything", hundredLines + "\n" + std::string(5000, 'x'), true},
        {"Ctrl-Z within the bound, then anything", "T\r\nP\x1A" + std::string(5000, 'x'), true},
        {"100 lines one byte over the bound", "x" + filler + hundredLines, false},
        {"one line over the bound", std::string(kBound + 1, 'x'), false},
        {"three lines, the last one ending past the bound", "T\r\nP\r\n" + std::string(kBound, 'x'), false},
    };
    for (const BoundCase& row : table) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
            TitleCells cells;
            for (int slot = 1; slot <= kSlots; ++slot) cells.setCell(kTitleColumn, slot, "old");
            LineReader reader(memory(row.bytes, chunk), kBound);
            if (row.loads) {
                EXPECT_NO_THROW(readList(reader, cells)) << row.what << ", chunk " << chunk;
                EXPECT_NE(cells.cell(kTitleColumn, 1), "old") << row.what;
                continue;
            }
            try {
                readList(reader, cells);
                ADD_FAILURE() << "loaded: " << row.what << ", chunk " << chunk;
            } catch (const textfile::IoError& error) {
                EXPECT_EQ(error.code(), 8) << row.what;
                EXPECT_STREQ(error.what(), "I/O ｴﾗｰ (8)") << row.what;
            }
            for (int slot = 1; slot <= kSlots; ++slot)
                EXPECT_EQ(cells.cell(kTitleColumn, slot), "old") << row.what << ", slot " << slot;
        }
    }
}

}  // namespace
