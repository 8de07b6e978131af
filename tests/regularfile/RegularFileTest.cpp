// Opening and reading regular files without blocking, and what is refused.

#include "regularfile/RegularFile.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using harness::TempFolder;
using regularfile::Refusal;

// Exercises opening regular files, reading them whole, and the ownership of the descriptors this
// gives. openOutcome turns a thrown error into a plain value, so that a table can compare refusal
// and errno row by row. The reading tests open through openForReading and keep the result in a
// UniqueFd, which closes it when the test ends.
struct Outcome {
    std::optional<Refusal> refusal;  // none: opened
    int systemError = 0;
};

// On success the returned descriptor is dropped, and so closed, at once; the empty Outcome then
// means no refusal and an errno of 0. Other exception types pass through and fail the test.
Outcome openOutcome(const std::string& path, std::uint64_t sizeLimit = regularfile::kNoSizeLimit)
{
    try {
        regularfile::openForReading(path, sizeLimit);
        return {};
    } catch (const regularfile::Error& error) {
        return {error.refusal(), error.systemError()};
    }
}

TEST(OpenForReading, RefusesWhatIsNoRegularFileBeforeOpeningIt)
{
    TempFolder folder;
    const std::string file = folder.write("file", "12345");
    ASSERT_EQ(::mkfifo(folder.path("fifo").c_str(), 0644), 0);  // never written: a blocking open would hang
    const std::string socket = folder.socket("socket");
    ASSERT_FALSE(socket.empty());
    const struct {
        std::string path;
        // Rows that name only a refusal leave systemError at 0, so a Folder or NotRegular refusal
        // must carry no errno.
        Outcome expected;
    } table[] = {
        {file, {}},
        {folder.path("missing"), {Refusal::SystemError, ENOENT}},
        {file + "/below", {Refusal::SystemError, ENOTDIR}},
        {folder.path(""), {Refusal::Folder}},
        {folder.path("fifo"), {Refusal::NotRegular}},
        {socket, {Refusal::NotRegular}},
        {"/dev/null", {Refusal::NotRegular}},
        {"/dev/tty", {Refusal::NotRegular}},  // opening it would fail (ENXIO) or take a terminal
    };
    for (const auto& row : table) {
        const Outcome outcome = openOutcome(row.path);
        EXPECT_EQ(outcome.refusal, row.expected.refusal) << row.path;
        EXPECT_EQ(outcome.systemError, row.expected.systemError) << row.path;
    }
}

TEST(OpenForReading, DescriptorIsCloseOnExecAndNonBlocking)
{
    TempFolder folder;
    const regularfile::UniqueFd file = regularfile::openForReading(folder.write("file", "x"));
    // Close-on-exec belongs to the descriptor and non-blocking to the open file's status, so each
    // needs its own fcntl query.
    EXPECT_TRUE(::fcntl(file.get(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(::fcntl(file.get(), F_GETFL) & O_NONBLOCK);
}

TEST(OpenForReading, SizeLimitIsTheCallers)
{
    TempFolder folder;
    const std::string path = folder.write("file", "12345");
    // The limit is inclusive: 5 bytes pass a limit of 5 and are refused at 4.
    EXPECT_FALSE(openOutcome(path, 5).refusal);
    EXPECT_EQ(openOutcome(path, 4).refusal, Refusal::TooLarge);
}

TEST(ReadWhole, ReadsFromTheStartWhateverTheOffset)
{
    TempFolder folder;
    std::string bytes(300 * 1024, 'x');
    // A read that stopped at the zero byte or lost the tail would no longer compare equal.
    bytes.front() = '\0';
    bytes.back() = 'y';
    const regularfile::UniqueFd file = regularfile::openForReading(folder.write("file", bytes));
    ASSERT_EQ(::lseek(file.get(), 1000, SEEK_SET), 1000);
    EXPECT_EQ(regularfile::readWhole<std::string>(file.get(), bytes.size()), bytes);
    // The second read uses the same descriptor, so it too must begin at byte 0 and not where the
    // first one ended.
    const auto asVector = regularfile::readWhole<std::vector<uint8_t>>(file.get(), regularfile::kNoSizeLimit);
    EXPECT_EQ(std::string(asVector.begin(), asVector.end()), bytes);
}

// A file of /proc reports a size of 0 but has content: the read goes on to the
// real end, and the limit holds against what is found, not what stat said.
TEST(ReadWhole, TrustsTheEndOverTheReportedSize)
{
    const regularfile::UniqueFd file = regularfile::openForReading("/proc/self/status");
    ASSERT_EQ(regularfile::sizeOf(file.get()), 0u);
    EXPECT_NE(regularfile::readWhole<std::string>(file.get(), regularfile::kNoSizeLimit).find("Pid:"),
              std::string::npos);
    try {
        regularfile::readWhole<std::string>(file.get(), 16);
        FAIL() << "read past the limit";
    } catch (const regularfile::Error& error) {
        EXPECT_EQ(error.refusal(), Refusal::TooLarge);
    }
}

// F_GETFD changes nothing and fails on a closed descriptor. Ask before anything else is opened,
// since the system reuses the number of a closed one.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFd, ClosesWhatItOwnsOnce)
{
    int first = -1;
    int second = -1;
    {
        regularfile::UniqueFd a(::dup(0));
        first = a.get();
        regularfile::UniqueFd b(::dup(0));
        second = b.get();
        // Without closing its old descriptor, a would leak it; without emptying b, second would be
        // closed twice.
        a = std::move(b);  // the first goes, the second moves
        EXPECT_FALSE(isOpen(first));
        EXPECT_EQ(a.get(), second);
        EXPECT_FALSE(b);
    }
    EXPECT_FALSE(isOpen(second));

    regularfile::UniqueFd c(::dup(0));
    // After release the descriptor belongs to the test, which must close it itself; reset on the
    // emptied object must not touch it.
    const int released = c.release();
    c.reset();
    EXPECT_TRUE(isOpen(released));
    ::close(released);
}

}  // namespace
