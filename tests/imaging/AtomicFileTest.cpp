/*
 * Checks AtomicFile, which writes into a hidden temporary file beside its target and, on Commit,
 * puts it in the target's place with the target's permission bits, while an object destroyed
 * without Commit leaves the target untouched and deletes its temporary. A save of a target also
 * removes that target's temporaries whose process id names no running process; forked helper
 * processes supply ids that are ended, alive, or ended but not yet reaped. Failures keep an errno
 * readable through Error, and WithWriteFailureReason and WithSystemReason turn such a number into
 * message text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <string>

#include "imaging/AtomicFile.h"
#include "imaging/WriteFailure.h"
#include "support/FileSizeLimit.h"
#include "support/TestPlatform.h"

namespace {

// The id of a process that has ended (and been reaped), so that no process owns it.
pid_t EndedProcess()
{
    // In the child fork returns 0 and the child exits at once; the parent reaps it, so the id
    // returned here names no process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// A process that lives until the object goes.
struct LivingProcess {
    // The child blocks in pause until the destructor sends SIGKILL, and the waitpid after it reaps
    // the child so no zombie outlives the test.
    LivingProcess() : pid(::fork())
    {
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~LivingProcess()
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    LivingProcess(const LivingProcess&) = delete;
    LivingProcess& operator=(const LivingProcess&) = delete;
    pid_t pid;
};

// A process that has ended but is not collected (a zombie) until the object goes, as a save
// killed together with its parent is for a moment.
struct UncollectedProcess {
    UncollectedProcess() : pid(::fork())
    {
        if (pid == 0) {
            ::_exit(0);
        }
        // WNOWAIT waits for the child to end but leaves it waitable, so its id still names a
        // zombie while the test runs; the destructor's waitpid reaps it.
        siginfo_t info{};
        ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    }
    ~UncollectedProcess() { ::waitpid(pid, nullptr, 0); }
    UncollectedProcess(const UncollectedProcess&) = delete;
    UncollectedProcess& operator=(const UncollectedProcess&) = delete;
    pid_t pid;
};

}  // namespace

class AtomicFileTest : public TestPlatform {
protected:
    // Counts the entries of tempDir, so a test can tell whether a temporary file sits beside the
    // target: 2 with it, 1 without.
    long FilesInTempDir() const
    {
        return std::distance(std::filesystem::directory_iterator(tempDir), {});
    }
};

TEST_F(AtomicFileTest, CommitReplacesTargetWhole)
{
    const std::string target = TempPath("data.bin");
    WriteWholeFile(target, "old contents");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.IsOpen());
        std::fputs("new", file.Stream());
        // Before Commit the old file is still there, beside the temporary one.
        EXPECT_EQ(ReadWholeFile(target), "old contents");
        EXPECT_EQ(FilesInTempDir(), 2);
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(FilesInTempDir(), 1);
}

TEST_F(AtomicFileTest, WithoutCommitTheTargetStaysAndTheTemporaryGoes)
{
    const std::string target = TempPath("data.bin");
    WriteWholeFile(target, "old");
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.IsOpen());
        std::fputs("half written", file.Stream());
    }
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesInTempDir(), 1);
}

TEST_F(AtomicFileTest, MissingFolderCannotOpenOrCommit)
{
    // The folder does not exist, so no temporary can be created: Stream is null, Commit fails and
    // Error reports ENOENT.
    AtomicFile file(TempPath("missing/data.bin"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Stream(), nullptr);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Error(), ENOENT);
}

TEST_F(AtomicFileTest, KeepsPermissionsOfTheReplacedFile)
{
    const std::string target = TempPath("mode.bin");
    WriteWholeFile(target, "x");
    // Only the permission bits are compared below (st_mode & 0777), so Commit must give the new
    // file exactly the 0640 of the file it replaces.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    AtomicFile file(target);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Commit());
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, TemporaryFileIsHiddenAndNamedForItsTargetAndProcess)
{
    AtomicFile file(TempPath("data.bin"));
    ASSERT_TRUE(file.IsOpen());
    // The target does not exist yet, so the first entry of tempDir is taken to be the temporary.
    const auto entry = *std::filesystem::directory_iterator(tempDir);
    const std::string name = entry.path().filename().string();
    const std::string prefix = ".data.bin.sylvoseer-" + std::to_string(::getpid()) + "-";
    EXPECT_EQ(name.substr(0, prefix.size()), prefix);
    // Six characters follow the prefix, which is a dot, the target name, a fixed tag and this
    // process's id.
    EXPECT_EQ(name.size(), prefix.size() + 6);
}

// A save killed in the middle leaves its temporary file; the next save of the same target removes
// it (also while its ended process is not collected yet), and the older program's
// "<name>.tmpXXXXXX" too, but never a save still running elsewhere nor another target's.
TEST_F(AtomicFileTest, NextSaveRemovesTemporariesOfEndedSaves)
{
    // The kept names miss for other reasons: a live or the current process id, another target, or
    // a suffix of other than six characters ("notes", "-1234", "old").
    const std::string ended = std::to_string(EndedProcess());
    const LivingProcess living;
    const UncollectedProcess zombie;
    const std::string removed[] = {".data.bin.sylvoseer-" + ended + "-a1B2c3",
                                   ".data.bin.sylvoseer-" + std::to_string(zombie.pid) + "-d4E5f6",
                                   "data.bin.tmpQ7x9Zk"};
    const std::string kept[] = {".data.bin.sylvoseer-" + std::to_string(living.pid) + "-a1B2c3",
                                ".data.bin.sylvoseer-" + std::to_string(::getpid()) + "-a1B2c3",
                                ".other.bin.sylvoseer-" + ended + "-a1B2c3",
                                "data.bin.tmpnotes",
                                "data.bin.tmp-1234",
                                ".data.bin.sylvoseer-" + ended + "-old"};
    for (const auto& name : removed) {
        WriteWholeFile(TempPath(name), "partial");
    }
    for (const auto& name : kept) {
        WriteWholeFile(TempPath(name), "someone's");
    }
    // Leftovers are checked only after Commit, so the test holds whether the cleanup runs on
    // opening or on committing.
    AtomicFile file(TempPath("data.bin"));
    ASSERT_TRUE(file.IsOpen());
    std::fputs("new", file.Stream());
    ASSERT_TRUE(file.Commit());
    for (const auto& name : removed) {
        EXPECT_FALSE(std::filesystem::exists(TempPath(name))) << name;
    }
    for (const auto& name : kept) {
        EXPECT_EQ(ReadWholeFile(TempPath(name)), "someone's") << name;
    }
    EXPECT_EQ(ReadWholeFile(TempPath("data.bin")), "new");
}

TEST_F(AtomicFileTest, WriteThatCannotGrowTheFileIsReportedWithItsCause)
{
    const std::string target = TempPath("data.bin");
    WriteWholeFile(target, "old");
    {
        // The limit stays in force while the object lives; fwrite's result is not checked, since
        // the refused growth is expected to surface at Commit as EFBIG, with the old target kept
        // and the temporary removed.
        const FileSizeLimit limit(1000);
        AtomicFile file(target);
        ASSERT_TRUE(file.IsOpen());
        const std::string bytes(5000, 'x');
        std::fwrite(bytes.data(), 1, bytes.size(), file.Stream());
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Error(), EFBIG);
    }
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesInTempDir(), 1);
}

struct ReasonCase {
    int error;
    const char* text;
};

class WriteFailureReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(WriteFailureReasonTest, FollowsTheMessageOnItsOwnLine)
{
    // The reason follows the message after a newline; ENOSPC and EDQUOT share one text, and EXDEV,
    // without a text of its own here, gets a general sentence carrying its number.
    EXPECT_EQ(WithWriteFailureReason("保存できません。", GetParam().error),
              std::string("保存できません。\n") + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, WriteFailureReasonTest,
    ::testing::Values(ReasonCase{ENOSPC, "ディスクの空き容量が足りません。"},
                      ReasonCase{EDQUOT, "ディスクの空き容量が足りません。"},
                      ReasonCase{EACCES, "書き込む権限がありません。"},
                      ReasonCase{EROFS, "読み取り専用の場所には書き込めません。"},
                      ReasonCase{ENOENT, "保存先のフォルダがありません。"},
                      ReasonCase{EXDEV, "書き込みに失敗しました（エラー番号 18）。"}));

TEST(WriteFailureReason, NothingFailedAddsNothing)
{
    // Zero means nothing failed, so both functions return the message as given; otherwise
    // WithSystemReason appends a colon and the system's text for the error.
    EXPECT_EQ(WithWriteFailureReason("保存できません。", 0), "保存できません。");
    EXPECT_EQ(WithSystemReason("cannot write the file", 0), "cannot write the file");
    EXPECT_EQ(WithSystemReason("cannot write the file", ENOSPC),
              "cannot write the file: No space left on device");
}
