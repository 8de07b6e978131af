// The file-name part of a path, with the platform's separator and with the
// backslash and colon of a Shift-JIS system.

#include "playlist/FileNamePart.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using playlist::CodePage;
using playlist::fileNamePart;

struct Case {
    std::string path;
    std::string name;
};

TEST(FileNamePart, LinuxSeparatorOnly)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const Case table[] = {
        {"/home/u/music/song.wav", "song.wav"},
        {"song.wav", "song.wav"},
        {"", ""},
        {"/music/", ""},
        {"/music/Live 10:30.wav", "Live 10:30.wav"},
        {"/music/a\\b.mid", "a\\b.mid"},
        {"C:\\曲\\表.wav", "C:\\曲\\表.wav"},
        {"/曲/表.wav", "表.wav"},
        {"/x/\xff\xfe/broken\x80.wav", "broken\x80.wav"},  // not UTF-8: bytes taken one by one
    };
    for (const Case& row : table) EXPECT_EQ(fileNamePart(row.path), row.name) << row.path;
    std::setlocale(LC_CTYPE, "C");
}

TEST(FileNamePart, ShiftJisSecondByteIsNoSeparator)
{
    // 表 is 95 5C and ソ is 83 5C in Shift-JIS: their second byte is a backslash.
    const std::string hyou = "\x95\x5C";
    const std::string so = "\x83\x5C";
    const Case table[] = {
        {"C:\\music\\" + hyou + ".wav", hyou + ".wav"},
        {"C:\\music\\" + so + hyou, so + hyou},
        {"C:" + hyou, hyou},
        {"C:\\" + hyou + "\\x.mid", "x.mid"},
        {"\\\\server\\share\\", ""},
        {"D:song.wav", "song.wav"},
        {"\x95", "\x95"},  // a lead byte at the very end stands alone
    };
    for (const Case& row : table)
        EXPECT_EQ(fileNamePart(row.path, "\\:", CodePage::ShiftJis), row.name) << row.path;
}

}  // namespace
