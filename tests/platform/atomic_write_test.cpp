// A file written whole or not at all: a write that fails half-way leaves the
// file as it was and no stray file beside it.
#include "platform/files.h"
#include "platform/io_error.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

std::string Read(const std::string& path) {
    auto bytes = platform::ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

size_t FilesIn(const ScratchDir& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++n;
    return n;
}

void Write(const std::string& path, const std::string& text) {
    platform::WriteFileAtomically(path, text.data(), text.size());
}

// The process may write files of at most `bytes` bytes while it lives; a
// longer write fails part-way as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace

TEST(AtomicWrite, ReplacesTheFileWhole) {
    ScratchDir dir;
    const std::string path = dir / "kept.txt";
    Write(path, "first\n");
    Write(path, "second, longer\n");
    Write(path, "");
    EXPECT_EQ(Read(path), "");
    Write(path, "third\n");
    EXPECT_EQ(Read(path), "third\n");
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(AtomicWrite, AWriteThatFailsHalfWayLeavesThePreviousFile) {
    ScratchDir dir;
    const std::string path = dir / "kept.txt";
    Write(path, "the game as it was\n");
    const std::string big(64 * 1024, 'x');
    {
        FileSizeLimit limit(4096);
        EXPECT_THROW(Write(path, big), IoError);
    }
    EXPECT_EQ(Read(path), "the game as it was\n");
    EXPECT_EQ(FilesIn(dir), 1u) << "the half-written file is gone";

    // A folder that does not exist: nothing is written, nothing thrown away.
    EXPECT_THROW(Write(dir / "no/such/folder.txt", "x"), IoError);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(AtomicWrite, RenameNoReplaceKeepsWhatHasTheName) {
    ScratchDir dir;
    Write(dir / "a", "a");
    Write(dir / "b", "b");
    EXPECT_FALSE(platform::RenameNoReplace(dir / "a", dir / "b"));
    EXPECT_EQ(Read(dir / "b"), "b");
    EXPECT_TRUE(platform::RenameNoReplace(dir / "a", dir / "c"));
    EXPECT_EQ(Read(dir / "c"), "a");
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}
