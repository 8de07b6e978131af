// Opening and reading files through the file layer, and its error texts.

#include "harness/TempFolder.h"
#include "textfile/TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using harness::TempFolder;

struct Mapping {
    int err;
    int code;
    const char* message;
};

// Each errno is told by the Windows code of the same meaning, and no code
// is given for two meanings: a raw errno would have made EIO (5) read as
// access denied.
TEST(IoError, MapsErrnoToTheWindowsCodeOfTheSameMeaning)
{
    const Mapping table[] = {
        {ENOENT, 2, "ﾌｧｲﾙが見つかりません"},
        {ENOTDIR, 3, "不正なﾌｧｲﾙ名です"},
        {EMFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
        {ENFILE, 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
        {EACCES, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
        {EPERM, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
        {EISDIR, 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
        {ENOMEM, 8, "I/O ｴﾗｰ (8)"},
        {EROFS, 19, "I/O ｴﾗｰ (19)"},
        {ETXTBSY, 32, "I/O ｴﾗｰ (32)"},
        {EINVAL, 87, "I/O ｴﾗｰ (87)"},
        {ENOSPC, 112, "I/O ｴﾗｰ (112)"},
        {EBUSY, 170, "I/O ｴﾗｰ (170)"},
        {ENAMETOOLONG, 206, "I/O ｴﾗｰ (206)"},
        {EFBIG, 223, "I/O ｴﾗｰ (223)"},
        {EIO, 1117, "I/O ｴﾗｰ (1117)"},
        {EDQUOT, 1295, "I/O ｴﾗｰ (1295)"},
        {ELOOP, 1921, "I/O ｴﾗｰ (1921)"},
        // No Windows equivalent: a code of its own, with bit 29 set.
        {ECHILD, (1 << 29) + ECHILD, "I/O ｴﾗｰ (536870922)"},
    };
    for (const Mapping& row : table) {
        const textfile::IoError error = textfile::errnoError(row.err);
        EXPECT_EQ(error.code(), row.code) << "errno " << row.err;
        EXPECT_STREQ(error.what(), row.message) << "errno " << row.err;
    }
    // Every errno the system names: distinct meanings never share a code.
    // Codes shared on purpose are listed with the errnos that share them.
    const std::map<int, std::set<int>> shared = {
        {2, {ENOENT}},
        {4, {EMFILE, ENFILE}},
        {5, {EACCES, EPERM, EISDIR}},
        {50, {ENOTSUP, ENOSYS}},
    };
    std::map<int, std::set<int>> byCode;
    for (int err = 1; err < 4096; ++err)
        if (strerrordesc_np(err)) byCode[textfile::errnoError(err).code()].insert(err);
    for (const auto& [code, errs] : byCode) {
        if (errs.size() == 1) continue;
        const auto expected = shared.find(code);
        ASSERT_NE(expected, shared.end()) << "code " << code << " stands for several errnos";
        EXPECT_EQ(errs, expected->second) << "code " << code;
    }
}

int readError(const std::string& path)
{
    try {
        textfile::readWholeFile(path);
    } catch (const textfile::IoError& error) {
        return error.code();
    }
    return 0;
}

TEST(InputFile, ReadsARegularFileWhole)
{
    TempFolder folder;
    std::string bytes(200 * 1024, 'x');
    bytes[0] = '\0';
    bytes.back() = '\x1A';
    EXPECT_EQ(textfile::readWholeFile(folder.write("big", bytes)), bytes);
    EXPECT_EQ(textfile::readWholeFile(folder.write("empty", "")), "");
}

TEST(InputFile, OpenFailuresGiveTheirCodes)
{
    TempFolder folder;
    const std::string file = folder.write("file", "x");
    ::mkfifo(folder.path("fifo").c_str(), 0644);  // nobody ever writes: a blocking open would hang
    const std::string socket = folder.socket("socket");
    ASSERT_FALSE(socket.empty());
    const struct {
        std::string path;
        int code;
    } table[] = {
        {folder.path("missing"), 2},
        {folder.path("missing/list.mlf"), 3},       // no such folder
        {file + "/list.mlf", 3},                    // a file where a folder should be
        {folder.path(std::string(300, 'n')), 206},  // name too long
        {folder.path(""), 5},                       // a folder
        {folder.path("fifo"), 5},
        {"/dev/null", 5},  // a device
        {"/dev/tty", 5},   // refused before it is opened: the open would fail (6) or take a terminal
        {socket, 5},       // likewise: opening it fails (6)
    };
    for (const auto& row : table) EXPECT_EQ(readError(row.path), row.code) << row.path;
}

// Only a whole file read at once is capped; an InputFile is read piece by
// piece by a reader that knows where to stop.
TEST(InputFile, OnlyTheWholeFileReadIsCapped)
{
    TempFolder folder;
    const std::string path = folder.path("huge");
    ASSERT_EQ(::truncate(folder.write("huge", "").c_str(), textfile::kMaxFileSize + 1), 0);
    try {
        textfile::readWholeFile(path);
        FAIL() << "read";
    } catch (const textfile::IoError& error) {
        EXPECT_EQ(error.code(), 8);
        EXPECT_STREQ(error.what(), "I/O ｴﾗｰ (8)");
    }
    textfile::InputFile file(path);
    char byte = 'x';
    EXPECT_EQ(file.read(&byte, 1), 1u);
    ASSERT_EQ(::truncate(path.c_str(), textfile::kMaxFileSize), 0);
    EXPECT_EQ(textfile::readWholeFile(path).size(), textfile::kMaxFileSize);
}

TEST(InputFile, TooManyOpenFilesIsCode4)
{
    TempFolder folder;
    const std::string path = folder.write("file", "x");
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // Once with descriptors to spare: a sanitizer's runtime checks the first
    // error object it meets with a pipe, which it could not make below.
    EXPECT_EQ(readError(folder.path("missing")), 2);
    const int next = ::dup(0);  // the lowest free descriptor
    ::close(next);
    rlimit low = old;
    low.rlim_cur = static_cast<rlim_t>(next);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    const int code = readError(path);
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(code, 4);
}

}  // namespace
