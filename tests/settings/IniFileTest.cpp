// The settings file on disk: where it lives, reading values, writing them.

#include "settings/IniFile.h"
#include "harness/TempFolder.h"
#include "settings/SettingsPath.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using harness::readBytes;
using harness::TempFolder;
using settings::IniFile;

// Checks where the settings file lives and how an IniFile reads values, collects changes and
// writes them together. Set values stay in memory until save(), and the tests compare the
// resulting file byte for byte. The path tests change the process environment, which other tests
// in the same run share, so XDG_CONFIG_HOME is unset again. The failure tests expect a WriteError
// that leaves the old contents on disk.
TEST(SettingsPath, UnderXdgConfigHomeElseDotConfig)
{
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(settings::settingsFilePath(), "/cfg/tonvale-player/DUDUZOVO.INI");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    // A relative XDG_CONFIG_HOME is treated like an unset one, so the path does not vary with the
    // working directory.
    EXPECT_EQ(settings::settingsFilePath(), "/home/someone/.config/tonvale-player/DUDUZOVO.INI");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settings::settingsFilePath(), "/home/someone/.config/tonvale-player/DUDUZOVO.INI");
}

TEST(IniFile, FirstWriteMakesFolderAndCrLfFile)
{
    TempFolder folder;
    ::setenv("XDG_CONFIG_HOME", folder.path("config").c_str(), 1);
    const std::string path = settings::settingsFilePath();
    IniFile ini(path);
    // The file does not exist yet; reading then gives the caller's defaults and no error.
    EXPECT_EQ(ini.readInteger("Position", "Width", 503), 503);
    EXPECT_FALSE(ini.readBool("Settings", "Repeat", false));

    // Setting the same number as the default above still writes a line. Sections and keys come out
    // in the order in which they were set.
    ini.setInteger("Position", "Width", 503);
    ini.setInteger("Position", "Left", -8);
    ini.setBool("Settings", "Repeat", false);
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing before the save
    ini.save();
    EXPECT_EQ(readBytes(path), "[Position]\r\nWidth=503\r\nLeft=-8\r\n[Settings]\r\nRepeat=0\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(folder.path("config/tonvale-player").c_str(), &st), 0);
    // The mask drops the file type bits. A plain mkdir with mode 0777 under a umask of 022 would
    // give 0755, so owner-only access has to be asked for.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(IniFile, ReadsIntegersAndBooleans)
{
    TempFolder folder;
    IniFile ini(folder.write("DUDUZOVO.INI",
                             "[Position]\r\nWidth=0x200\r\nHeight=9a\r\nTop=-$1\r\nLeft=-20\r\n"
                             "[Settings]\r\nRepeat=2\r\n"));
    // 0x200 is 2 * 256 = 512. Neither 9a nor -$1 is an integer as a whole, so Height and Top give
    // their defaults, with no partial 9 taken from 9a.
    EXPECT_EQ(ini.readInteger("Position", "Width", 1), 512);
    EXPECT_EQ(ini.readInteger("Position", "Height", 95), 95);
    EXPECT_EQ(ini.readInteger("Position", "Top", 136), 136);
    // Section and key are found in any letter case.
    EXPECT_EQ(ini.readInteger("position", "LEFT", 194), -20);
    // A boolean is not limited to 0 and 1: 2 reads as true.
    EXPECT_TRUE(ini.readBool("Settings", "Repeat", false));
    EXPECT_TRUE(ini.readBool("Settings", "Missing", true));
    EXPECT_EQ(ini.readString("Settings", "Missing", "fallback"), "fallback");
}

TEST(IniFile, WriteKeepsEverythingElse)
{
    TempFolder folder;
    // The line endings are mixed, so a save that made them uniform would show. Only the 2 of
    // Repeat may change.
    const std::string before = "; mine\n[Tools]\nEditor=vi\r\n[Settings]\r\nRepeat=2\r\nOther=x\n";
    const std::string path = folder.write("DUDUZOVO.INI", before);
    IniFile ini(path);
    ini.setBool("Settings", "Repeat", true);
    ini.save();
    EXPECT_EQ(readBytes(path), "; mine\n[Tools]\nEditor=vi\r\n[Settings]\r\nRepeat=1\r\nOther=x\n");
}

TEST(IniFile, OnlyARegularFileIsRead)
{
    TempFolder folder;
    ::mkfifo(folder.path("fifo").c_str(), 0644);  // no writer: a blocking open would hang
    // Construction must not throw for a fifo or a folder; both behave like a file without values.
    // The different defaults, 3 and 4, show that each result comes from its own call.
    EXPECT_EQ(IniFile(folder.path("fifo")).readInteger("S", "K", 3), 3);
    EXPECT_EQ(IniFile(folder.path("")).readInteger("S", "K", 4), 4);
}

TEST(IniFile, WriteFailureNamesTheFile)
{
    TempFolder folder;
    const std::string file = folder.write("file", "x");
    ::mkfifo(folder.path("fifo").c_str(), 0644);
    ::mkdir(folder.path("ro").c_str(), 0755);
    // The folder stays writable, and a rename needs no write permission on the file it replaces,
    // so the save must refuse because of the file's own mode.
    folder.write("ro/DUDUZOVO.INI", "[S]\r\nK=1\r\n");
    ::chmod(folder.path("ro/DUDUZOVO.INI").c_str(), 0444);
    const struct {
        std::string path;
        const char* message;
    } table[] = {
        {file + "/DUDUZOVO.INI", "DUDUZOVO.INI に書き込めません"},  // a file where a folder should be
        {"/dev/full", "full に書き込めません"},                     // no regular file: never replaced
        {folder.path("fifo"), "fifo に書き込めません"},
        {folder.path("ro/DUDUZOVO.INI"), "DUDUZOVO.INI に書き込めません"},
    };
    for (const auto& row : table) {
        try {
            IniFile ini(row.path);
            ini.setInteger("S", "K", 2);
            ini.save();
            FAIL() << "written " << row.path;
        } catch (const settings::WriteError& error) {
            // The message holds only the last part of the path, as in "full" for /dev/full.
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    EXPECT_EQ(readBytes(folder.path("ro/DUDUZOVO.INI")), "[S]\r\nK=1\r\n");
    EXPECT_EQ(readBytes(file), "x");
}

// Every value is longer than before: had each been saved on its own, a limit
// one byte above the old size would let the first save through and stop the
// second, leaving one new value among old ones.
TEST(IniFile, AFailedSaveWritesNoneOfTheValues)
{
    TempFolder folder;
    const std::string before = "[Position]\r\nWidth=503\r\nHeight=95\r\n[Settings]\r\nRepeat=0\r\n";
    const std::string path = folder.write("DUDUZOVO.INI", before);
    IniFile ini(path);
    ini.setInteger("Position", "Width", 1024);
    ini.setInteger("Position", "Height", 768);
    ini.setBool("Settings", "Repeat", true);

    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with EFBIG, which save() can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    // The old text has 56 bytes, so the limit is 57. Width and Height each gain one digit, which
    // makes the new text 58 bytes, one too many. Only the soft limit is lowered, so it can be
    // raised again without privileges.
    low.rlim_cur = before.size() + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    EXPECT_THROW(ini.save(), settings::WriteError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(readBytes(path), before);

    ini.save();  // the values wait for the next save
    EXPECT_EQ(readBytes(path), "[Position]\r\nWidth=1024\r\nHeight=768\r\n[Settings]\r\nRepeat=1\r\n");
}

}  // namespace
