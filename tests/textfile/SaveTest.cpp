// The safe save: what it keeps, what it refuses, what a failure leaves.

#include "harness/TempFolder.h"
#include "textfile/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using harness::readBytes;
using harness::TempFolder;

int saveError(const std::string& path, const std::string& bytes)
{
    try {
        textfile::saveFile(path, bytes);
    } catch (const textfile::IoError& error) {
        return error.code();
    }
    return 0;
}

std::size_t entries(const std::string& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

struct stat statOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

TEST(SaveFile, CreatesAndReplacesLeavingNoTemporaryFile)
{
    TempFolder folder;
    const std::string path = folder.path("list.mlf");
    textfile::saveFile(path, "first");
    EXPECT_EQ(readBytes(path), "first");
    textfile::saveFile(path, "second, longer");
    EXPECT_EQ(readBytes(path), "second, longer");
    textfile::saveFile(path, "");
    EXPECT_EQ(readBytes(path), "");
    EXPECT_EQ(entries(folder.path("")), 1u);
    // The longest name a file may have still leaves room for the temporary file's.
    const std::string longest = folder.path(std::string(NAME_MAX, 'n'));
    textfile::saveFile(longest, "long");
    textfile::saveFile(longest, "longer");
    EXPECT_EQ(readBytes(longest), "longer");
    EXPECT_EQ(entries(folder.path("")), 2u);
}

TEST(SaveFile, KeepsModeAndOwner)
{
    TempFolder folder;
    const std::string path = folder.write("list.mlf", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) { ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0); }
    textfile::saveFile(path, "new");
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 5678u);
    }
    EXPECT_EQ(readBytes(path), "new");
}

TEST(SaveFile, FollowsSymbolicLinksAndKeepsThem)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path("real"));
    const std::string target = folder.write("real/list.mlf", "old");
    std::filesystem::create_symlink("real/list.mlf", folder.path("link.mlf"));
    std::filesystem::create_symlink("link.mlf", folder.path("link2.mlf"));
    std::filesystem::create_symlink("real/new.mlf", folder.path("dangling.mlf"));

    textfile::saveFile(folder.path("link2.mlf"), "new");
    textfile::saveFile(folder.path("dangling.mlf"), "made");

    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link.mlf")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link2.mlf")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("dangling.mlf")));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(readBytes(folder.path("real/new.mlf")), "made");
}

TEST(SaveFile, WritesInPlaceWhereTheFileHasOtherLinks)
{
    TempFolder folder;
    const std::string path = folder.write("list.mlf", "old");
    ASSERT_EQ(::link(path.c_str(), folder.path("other.mlf").c_str()), 0);
    textfile::saveFile(path, "new");
    EXPECT_EQ(readBytes(folder.path("other.mlf")), "new");
    EXPECT_EQ(statOf(path).st_nlink, 2u);
}

TEST(SaveFile, RefusesAReadOnlyFileBeforeWriting)
{
    TempFolder folder;
    const std::string path = folder.write("list.mlf", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(saveError(path, "new"), 5);  // root included
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(entries(folder.path("")), 1u);
}

TEST(SaveFile, FailuresGiveTheirCodes)
{
    TempFolder folder;
    const std::string file = folder.write("file", "x");
    const struct {
        std::string path;
        int code;
    } table[] = {
        {folder.path("missing/list.mlf"), 3},       // no such folder
        {file + "/list.mlf", 3},                    // a file where a folder should be
        {folder.path(std::string(300, 'n')), 206},  // name too long
        {folder.path(""), 5},                       // a folder
        {"/dev/full", 112},                         // a full disk
    };
    for (const auto& row : table) EXPECT_EQ(saveError(row.path, "bytes"), row.code) << row.path;
    EXPECT_EQ(readBytes(file), "x");
}

TEST(SaveFile, AFailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.write("list.mlf", "old contents");
    // Files may grow to 100 bytes only: writing the new file fails midway.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit low = old;
    low.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const int code = saveError(path, std::string(1000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(code, 223);  // EFBIG: ERROR_FILE_TOO_LARGE
    EXPECT_EQ(readBytes(path), "old contents");
    EXPECT_EQ(entries(folder.path("")), 1u);
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save whose process ends during it (here by the file-size limit's signal,
// which ends it as kill -9 would) leaves its temporary file, named after the
// target and the process. The next save of that target removes it, and only
// it: one of a process that still runs (another player saving the same file
// at this moment) and one of another target stay.
TEST(SaveFile, RemovesTheTemporaryFilesOfSavesWhoseProcessEnded)
{
    TempFolder folder;
    const std::string path = folder.write("list.mlf", "old");
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_DUMPABLE, 0);  // no core file
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit low{};
        ::getrlimit(RLIMIT_FSIZE, &low);
        low.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &low);
        textfile::saveFile(path, std::string(1000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::vector<std::string> left = namesIn(folder.path(""));
    ASSERT_EQ(left.size(), 2u);
    const std::string stem = ".tonvale-save-list.mlf-" + std::to_string(child) + "-";
    EXPECT_TRUE(left[0].starts_with(stem)) << left[0];
    EXPECT_GT(left[0].size(), stem.size());
    EXPECT_EQ(left[0].find_first_not_of("0123456789", stem.size()), std::string::npos) << left[0];
    EXPECT_EQ(readBytes(path), "old");

    const std::string running = ".tonvale-save-list.mlf-" + std::to_string(::getpid()) + "-1";
    const std::string otherTarget =
        ".tonvale-save-list.mlf-1-" + std::to_string(child) + "-2";  // of list.mlf-1
    const std::string notOurs = ".tonvale-save-list.mlf-" + std::to_string(child);
    for (const std::string& name : {running, otherTarget, notOurs}) folder.write(name, "x");
    textfile::saveFile(path, "new");
    std::vector<std::string> kept{"list.mlf", running, otherTarget, notOurs};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(folder.path("")), kept);
    EXPECT_EQ(readBytes(path), "new");
}

// A file bind-mounted over another, in a mount namespace of this test's own
// (so that nothing outlives the test process), removed when it goes.
class BindMount {
public:
    BindMount(const std::string& source, const std::string& target) : target_(target)
    {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            error_ = std::strerror(errno);
            target_.clear();
        }
    }
    ~BindMount()
    {
        if (!target_.empty()) ::umount2(target_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    const std::string& error() const { return error_; }  // empty once mounted

private:
    std::string target_;
    std::string error_;
};

// A settings file bind-mounted into a container is a mount point, which no
// rename can replace (EBUSY): it is written in place, and so is the file
// behind it.
TEST(SaveFile, WritesAMountPointInPlace)
{
    TempFolder folder;
    const std::string outside = folder.write("outside.ini", "old");
    const std::string inside = folder.write("DUDUZOVO.INI", "");
    const BindMount mount(outside, inside);
    if (!mount.error().empty()) GTEST_SKIP() << "cannot bind-mount a file here: " << mount.error();
    ASSERT_EQ(readBytes(inside), "old");

    EXPECT_EQ(saveError(inside, "new"), 0);
    EXPECT_EQ(readBytes(inside), "new");
    EXPECT_EQ(readBytes(outside), "new");
    EXPECT_EQ(entries(folder.path("")), 2u);  // no temporary file left
}

// Runs `job` in a child process as user and group 65534 (nobody) and gives
// its result; only root can do that, and only for root do write bits and
// folder permissions stop nothing.
int asNobody(const std::function<int()>& job)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(job());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SaveAsAnotherUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
        ::chmod(folder.path("").c_str(), 0755);
    }
    TempFolder folder;
};

TEST_F(SaveAsAnotherUser, FileNotWritableByTheUserIsRefused)
{
    const std::string path = folder.write("list.mlf", "old");
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(asNobody([&] { return saveError(path, "new"); }), 5);
    EXPECT_EQ(readBytes(path), "old");
}

TEST_F(SaveAsAnotherUser, ReadOnlyFolderHoldingAWritableFileIsWrittenInPlace)
{
    const std::string path = folder.write("list.mlf", "old");
    ::chmod(path.c_str(), 0666);
    EXPECT_EQ(asNobody([&] { return saveError(path, "new"); }), 0);
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(entries(folder.path("")), 1u);
}

TEST_F(SaveAsAnotherUser, OwnerThatCannotBeKeptMeansInPlace)
{
    ::chmod(folder.path("").c_str(), 0777);
    const std::string path = folder.write("list.mlf", "old");
    ::chmod(path.c_str(), 0666);
    EXPECT_EQ(asNobody([&] { return saveError(path, "new"); }), 0);
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(statOf(path).st_uid, 0u);
    EXPECT_EQ(entries(folder.path("")), 1u);
}

}  // namespace
