// The initialisation file's text: what is read, and that a write changes
// nothing but its own line.

#include "settings/IniText.h"

#include <gtest/gtest.h>

namespace {

using settings::IniText;

// Checks the settings text in memory, with no file involved. value() finds the text of a key,
// setValue() changes or adds one line, and bytes() gives the whole text back. The write table uses
// all three in turn: the text must be unchanged after loading, exact after the write, and the new
// value readable.
TEST(IniText, ReadsSectionsAndKeys)
{
    const IniText text("Width=1\r\n"  // before any section: never read
                       "[Position]\r\n"
                       "  width =  503  \r\n"
                       ";Height=1\r\n"
                       "Height=\" 7\"\n"
                       "Top=\r"
                       "Left='x'\r\n"
                       "garbage line\r\n"
                       "Width=999\r\n"  // a second key of the name
                       "[ settings ]\r\n"
                       "Repeat=1\r\n"
                       "[Position]\r\n"
                       "Extra=1");
    // Blanks around key and value are dropped, and the first Width wins over the later 999.
    EXPECT_EQ(text.value("POSITION", "Width"), "503");
    // One pair of quotes is removed, and the blank inside it survives.
    EXPECT_EQ(text.value("Position", "Height"), " 7");
    // A lone \r ends a line too, so Left is a key of its own. A key with nothing after the sign
    // gives an empty value, while a missing key gives nullopt.
    EXPECT_EQ(text.value("Position", "Top"), "");
    EXPECT_EQ(text.value("Position", "Left"), "x");
    EXPECT_EQ(text.value("Settings", "Repeat"), "1");
    EXPECT_EQ(text.value("Settings", "Width"), std::nullopt);
    EXPECT_EQ(text.value("Position", "Extra"), std::nullopt);  // in the second "Position"
    EXPECT_EQ(text.value("Missing", "Width"), std::nullopt);
    // An editor's UTF-8 byte-order mark is no part of the first section's name.
    EXPECT_EQ(IniText("\xEF\xBB\xBF[Position]\r\nWidth=503\r\n").value("Position", "Width"), "503");
}

TEST(IniText, ValuesAreCutAt1023Bytes)
{
    const std::string longValue(2000, 'v');
    const IniText text("[S]\nK=" + longValue + "\n");
    // An overlong value is shortened, not refused: of 2000 bytes the first 1023 come back.
    EXPECT_EQ(text.value("S", "K"), longValue.substr(0, 1023));
}

// before and after are whole texts, held as std::string because one row contains a zero byte.
struct Case {
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string after;
};

TEST(IniText, WritingChangesOnlyItsLine)
{
    // The first line ends in \n and the rest in \r\n; the section added to this text gets \n, so
    // the first ending decides, not the most frequent.
    const std::string foreign = "; made by hand\n[Other]\r\nKey=Value  \r\n\r\n";
    // The explicit lengths carry the text past its zero byte: 7 bytes before, then 5 for the
    // section line and 6 for the key line make 18. A replaced line keeps its own ending but takes
    // the key's spelling from the call.
    const Case table[] = {
        {"new file", "", "Position", "Width", "[Position]\r\nWidth=42\r\n"},
        {"existing key, any case", foreign + "[position]\rWIDTH = 1\rTop=2\r", "Position", "Width",
         foreign + "[position]\rWidth=42\rTop=2\r"},
        {"key added after the section's last value", "[Position]\nTop=1\n; note\n\n[Settings]\nRepeat=1\n",
         "Position", "Width", "[Position]\nTop=1\nWidth=42\n; note\n\n[Settings]\nRepeat=1\n"},
        {"key added to an empty section", "[Settings]\r\n[Position]", "Settings", "Repeat",
         "[Settings]\r\nRepeat=42\r\n[Position]"},
        {"section added at the end, in the file's line ending", foreign, "Settings", "Repeat",
         foreign + "[Settings]\nRepeat=42\n"},
        {"last line without an ending", "[Other]\nA=1", "Position", "Top",
         "[Other]\nA=1\n[Position]\nTop=42\n"},
        {"any bytes kept", std::string("\xff\0[x\x1A\r\n", 7), "S", "K",
         std::string("\xff\0[x\x1A\r\n[S]\r\nK=42\r\n", 18)},
        {"byte-order mark kept, its first section found", "\xEF\xBB\xBF[Position]\r\nWidth=1\r\n", "Position",
         "Width", "\xEF\xBB\xBF[Position]\r\nWidth=42\r\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "S", "K", "\xEF\xBB\xBF[S]\r\nK=42\r\n"},
    };
    for (const Case& row : table) {
        IniText text(row.before);
        EXPECT_EQ(text.bytes(), row.before) << row.what;
        text.setValue(row.section, row.key, "42");
        EXPECT_EQ(text.bytes(), row.after) << row.what;
        EXPECT_EQ(text.value(row.section, row.key), "42") << row.what;
    }
}

}  // namespace
