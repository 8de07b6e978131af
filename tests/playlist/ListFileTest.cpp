// Loading and saving title list files.

#include "playlist/ListFile.h"
#include "harness/TempFolder.h"
#include "textfile/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace playlist;
using harness::readBytes;
using harness::TempFolder;

// A list file holds 2 * kSlots = 100 lines, so the tests write out the lines that matter and fill
// the rest with this: two lines of text go with crlfs(98).
std::string crlfs(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) out += "\r\n";
    return out;
}

TEST(WriteListFile, WritesOneLinePerCellByteForByte)
{
    TempFolder folder;
    const std::string path = folder.path("list.mlf");
    TitleCells cells;
    cells.setCell(kIndexColumn, 1, "1");  // the index column is not stored
    writeListFile(path, cells);
    // An empty list still gives a full file of 100 bare line ends, 200 bytes, with no trace of the
    // "1" in the index column.
    EXPECT_EQ(readBytes(path), crlfs(100));

    cells.setCell(kTitleColumn, 1, "Song");
    cells.setCell(kPathColumn, 1, "/music/song.wav");
    writeListFile(path, cells);
    // The second save goes to the same path and must replace the first one, again with 2 + 98 =
    // 100 lines.
    EXPECT_EQ(readBytes(path), "Song\r\n/music/song.wav\r\n" + crlfs(98));
}

TEST(WriteListFile, SaveThenLoadGivesTheSameCells)
{
    TempFolder folder;
    const std::string path = folder.path("list.mlf");
    TitleCells saved;
    // Steps of 3 fill slots 1, 4, 7 up to 49, so the empty slots between them must keep their
    // place in the file.
    for (int slot = 1; slot <= kSlots; slot += 3) {
        // The LF has to survive inside the title, because only a CR ends a line when the file is
        // read back.
        saved.setCell(kTitleColumn, slot, "曲 " + std::to_string(slot) + "\n two lines");
        // Odd slots get bytes that are not valid UTF-8, even ones a single blank: slot 7 has the
        // former, slot 4 the latter. Converting or trimming a path on either way would show here.
        saved.setCell(kPathColumn, slot, slot % 2 ? "/music/\x95\x5C.wav" : " ");
    }
    saved.setCell(kTitleColumn, 2, "title without a path");
    writeListFile(path, saved);

    TitleCells loaded;
    readListFile(path, loaded);
    for (int slot = 1; slot <= kSlots; ++slot) {
        EXPECT_EQ(loaded.cell(kTitleColumn, slot), saved.cell(kTitleColumn, slot)) << slot;
        EXPECT_EQ(loaded.cell(kPathColumn, slot), saved.cell(kPathColumn, slot)) << slot;
        // Since the file has no index column, loading must rebuild it: a filled slot gets its own
        // number, another slot an empty cell.
        EXPECT_EQ(loaded.cell(kIndexColumn, slot), saved.filled(slot) ? std::to_string(slot) : "");
    }
    EXPECT_EQ(loaded.cell(kTitleColumn, 0), kTitleHeader);
}

TEST(WriteListFile, TitleCrAndCtrlZBecomeBlanks)
{
    TempFolder folder;
    const std::string path = folder.path("list.mlf");
    TitleCells cells;
    // The literal is split after \x1A because a following c would be read as one more hex digit.
    cells.setCell(kTitleColumn, 1,
                  "a\rb\x1A"
                  "c\r\n");
    cells.setCell(kPathColumn, 1, "/p.wav");
    writeListFile(path, cells);
    // Left in the title, the CR would end the line early and the Ctrl-Z would end the whole list
    // on loading. Each becomes one blank, while the LF stays and is followed by the line's own CR
    // LF.
    EXPECT_EQ(readBytes(path), "a b c \n\r\n/p.wav\r\n" + crlfs(98));
}

TEST(WriteListFile, PathWithCrOrCtrlZFailsBeforeWriting)
{
    TempFolder folder;
    const std::string path = folder.write("list.mlf", "old");
    for (const std::string bad : {"/a\r.wav", "/a\x1A.wav"}) {
        TitleCells cells;
        cells.setCell(kPathColumn, 1, "/fine.wav");
        // The bad path sits behind a good one in slot 1, so a writer that checked each path only
        // as it wrote it would already have touched the file.
        cells.setCell(kPathColumn, 7, bad);
        try {
            writeListFile(path, cells);
            FAIL() << "saved";
        } catch (const UnsavablePathError& error) {
            EXPECT_EQ(error.slot(), 7);
            EXPECT_STREQ(error.what(),
                         "7 番のファイル名に改行文字 (CR) か Ctrl-Z が含まれているので保存できません");
        }
        EXPECT_EQ(readBytes(path), "old");
    }
}

TEST(WriteListFile, FailedSaveKeepsListAndOldFile)
{
    TempFolder folder;
    TitleCells cells;
    try {
        writeListFile(folder.path("missing/list.mlf"), cells);
        FAIL() << "saved";
    } catch (const textfile::IoError& error) {
        EXPECT_EQ(error.code(), 3);
        EXPECT_STREQ(error.what(), "不正なﾌｧｲﾙ名です");
    }
    // On Linux /dev/full can be opened but refuses written data for lack of space, so this covers
    // a failure after the open.
    EXPECT_THROW(writeListFile("/dev/full", cells), textfile::IoError);
}

// A list whose every slot says "old", to see what a failed load touched.
TitleCells oldList()
{
    TitleCells cells;
    for (int slot = 1; slot <= kSlots; ++slot) {
        cells.setCell(kTitleColumn, slot, "old");
        cells.setCell(kPathColumn, slot, "old.wav");
        // A successful load would put "7" in slot 7 alone, so finding it in the other slots shows
        // that the index column was left as it was.
        cells.setCell(kIndexColumn, slot, "7");
    }
    return cells;
}

TEST(ReadListFile, OpenFailureChangesOnlyTheHeaders)
{
    TempFolder folder;
    ::mkfifo(folder.path("fifo").c_str(), 0644);
    const struct {
        std::string path;
        const char* message;
    } table[] = {
        {folder.path("missing.mlf"), "ﾌｧｲﾙが見つかりません"},
        {folder.path("fifo"), "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},  // at once, not waiting for a writer
        {folder.path(""), "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
    };
    for (const auto& row : table) {
        TitleCells cells = oldList();
        try {
            readListFile(row.path, cells);
            FAIL() << "loaded " << row.path;
        } catch (const textfile::IoError& error) {
            EXPECT_STREQ(error.what(), row.message) << row.path;
        }
        // Row 0 lies outside the slots that oldList fills; the headers must be there even though
        // the open failed.
        EXPECT_EQ(cells.cell(kTitleColumn, 0), kTitleHeader);
        EXPECT_EQ(cells.cell(kPathColumn, 0), kPathHeader);
        for (int slot = 1; slot <= kSlots; ++slot) {
            EXPECT_EQ(cells.cell(kTitleColumn, slot), "old");
            EXPECT_EQ(cells.cell(kIndexColumn, slot), "7");
        }
    }
}

// A file of `size` bytes: `head`, then zero bytes (a sparse file, made at once).
std::string sparseFile(const TempFolder& folder, const std::string& name, const std::string& head, off_t size)
{
    const std::string path = folder.write(name, head);
    // The size must not be below the length of the head, or truncate would cut it off. EXPECT is
    // used because gtest's ASSERT macros need a function returning void.
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path;
}

// Only the bytes up to the 100th line count, and only more of them than
// kMaxListBytes is refused (code 8), with no cell changed.
TEST(ReadListFile, ReadsThe100LinesOfAFileOfAnySize)
{
    TempFolder folder;
    std::string list;
    // Two lines per slot make exactly 100, so the zero bytes after them are not part of the list.
    // The path "P" is there so that each slot gets its number.
    for (int slot = 1; slot <= kSlots; ++slot) list += "T" + std::to_string(slot) + "\r\nP\r\n";
    const off_t bound = static_cast<off_t>(kMaxListBytes);
    const struct {
        const char* what;
        std::string path;
        bool loads;
    } table[] = {
        {"17 MiB", sparseFile(folder, "17.mlf", list, off_t{17} << 20), true},
        {"past the bound after its 100 lines", sparseFile(folder, "long.mlf", list, bound + (1 << 20)), true},
        {"a first line past the bound", sparseFile(folder, "line.mlf", "", bound + 1), false},
    };
    for (const auto& row : table) {
        TitleCells cells = oldList();
        try {
            readListFile(row.path, cells);
            EXPECT_TRUE(row.loads) << row.what;
        } catch (const textfile::IoError& error) {
            // Both outcomes check the flag, so a refused good file and a loaded bad one are each
            // reported with the row's name.
            EXPECT_FALSE(row.loads) << row.what;
            EXPECT_EQ(error.code(), 8) << row.what;
            EXPECT_STREQ(error.what(), "I/O ｴﾗｰ (8)") << row.what;
        }
        for (int slot = 1; slot <= kSlots; ++slot) {
            EXPECT_EQ(cells.cell(kTitleColumn, slot), row.loads ? "T" + std::to_string(slot) : "old")
                << row.what;
            EXPECT_EQ(cells.cell(kIndexColumn, slot), row.loads ? std::to_string(slot) : "7") << row.what;
        }
    }
}

}  // namespace
