/*
 * Runs the file helpers against real files, folders, links, FIFOs and devices, covering atomic
 * writes, bounded reads and moving a file aside. The fixture gives each test its own path under
 * the temporary directory and removes it before and after. It doesn't create the folder, so a test
 * either makes it or leaves that to the atomic write. The two table-driven tests rebuild the
 * folder for each case, let the case put something in place, then match the outcome against an
 * expected error fragment, where null means success.
 */
#include <filesystem>
#include <fstream>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace {
namespace fs = std::filesystem;

// Owns one directory path per test, named after the running test so that tests of this fixture
// don't touch each other's files. After SetUp the path does not exist yet.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qf_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left behind.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Not even the folder exists here, so a missing parent must also read as nothing rather than
// throw.
TEST_F(FilesTest, MissingFileReadsAsNothing) {
    EXPECT_FALSE(Engine::Files::ReadAllText(dir / "none.txt"));
}

TEST_F(FilesTest, AtomicWriteCreatesFoldersReplacesAndLeavesNoTemporary) {
    const fs::path file = dir / "a" / "b" / "save.data";
    Engine::Files::WriteAllTextAtomic(file, "first");
    EXPECT_EQ(*Engine::Files::ReadAllText(file), "first");
    // The explicit length keeps the text after the nul: 6 + 1 + 8 = 15 bytes. Built from the
    // literal alone, the string would stop at 6.
    Engine::Files::WriteAllTextAtomic(file, std::string("second\0with nul", 15));
    EXPECT_EQ(Engine::Files::ReadAllText(file)->size(), 15u);
    int entries = 0;
    for (auto& e : fs::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    // A temporary file left beside the target would make this 2.
    EXPECT_EQ(entries, 1);
}

// One thing that may already occupy the temporary name when a write starts, with the result the
// write must then have.
struct TemporaryNameCase {
    const char* why;
    std::function<void(const fs::path& tmp, const fs::path& other)> make;  // puts something at `tmp`
    const char* error;  // a fragment of the refusal, or null when the write goes ahead
};

// The cases rest on the temporary name being the target's name plus ".tmp"; if that scheme
// changes, `tmp` below must change with it, or the obstacles no longer stand in the way.
TEST_F(FilesTest, AtomicWriteNeverOpensWhatSitsAtItsTemporaryName) {
    const std::vector<TemporaryNameCase> cases = {
        {"a FIFO (opening it would wait for a reader)",
         [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "a FIFO is in the way"},
        {"a folder", [](const fs::path& p, const fs::path&) { fs::create_directories(p / "inside"); },
         "a folder is in the way"},
        {"a link to another file",
         [](const fs::path& p, const fs::path& other) { fs::create_symlink(other, p); }, nullptr},
        {"what an interrupted write left",
         [](const fs::path& p, const fs::path&) { std::ofstream(p) << "half a"; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "local.data", tmp = dir / "local.data.tmp", other = dir / "other";
        std::ofstream(file) << "old";
        std::ofstream(other) << "untouched";
        // An ASSERT inside a maker returns from that lambda alone; the failure is recorded and the
        // case still runs on.
        c.make(tmp, other);
        // A write that blocks is released (and fails the case) rather than hanging the suite.
        auto write =
            std::async(std::launch::async, [&] { Engine::Files::WriteAllTextAtomic(file, "saved"); });
        if (write.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Opening the read end lets a writer stuck in open() go on, and O_NONBLOCK keeps this
            // open from waiting itself. The descriptor stays open until the write has ended.
            // Without the release, even leaving this iteration would hang, since the destructor of
            // a std::async future waits for its task.
            const int reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
            write.wait();
            ::close(reader);
            ADD_FAILURE() << "the write blocked on the temporary name";
            continue;
        }
        std::string error;
        try {
            // get() rethrows on this thread what the write threw on its own. An exception other
            // than FileError goes on to the test framework.
            write.get();
        } catch (const Engine::FileError& e) {
            error = e.what();
        }
        EXPECT_EQ(*Engine::Files::ReadRegularText(other, 64), "untouched")
            << "nothing is written through a link";
        // symlink_status looks at the entry itself instead of following it, so a link still
        // sitting at the temporary name counts as present whatever it points to.
        std::error_code ec;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find(tmp.string()), std::string::npos) << error;
            EXPECT_EQ(*Engine::Files::ReadRegularText(file, 64), "old");
            EXPECT_TRUE(fs::exists(fs::symlink_status(tmp, ec))) << "what is not ours stays";
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(*Engine::Files::ReadRegularText(file, 64), "saved");
            EXPECT_FALSE(fs::exists(fs::symlink_status(tmp, ec))) << "no temporary file is left behind";
        }
    }
}

// A regular file stands where the parent folder should be, so the folder can't be created and the
// error has to name the path.
TEST_F(FilesTest, WriteIntoAFolderThatIsAFileFailsWithThePath) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "x";
    try {
        Engine::Files::WriteAllTextAtomic(dir / "blocker" / "f.txt", "x");
        FAIL() << "expected a FileError";
    } catch (const Engine::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("blocker"), std::string::npos);
    }
}

TEST_F(FilesTest, MoveAsideNeverOverwrites) {
    const fs::path file = dir / "local.data";
    Engine::Files::WriteAllTextAtomic(file, "one");
    const fs::path a = Engine::Files::MoveAside(file, "corrupt");
    Engine::Files::WriteAllTextAtomic(file, "two");
    // Same file and same label as the first move, so the second must find a free name instead of
    // replacing the first copy.
    const fs::path b = Engine::Files::MoveAside(file, "corrupt");
    EXPECT_NE(a, b);
    EXPECT_EQ(*Engine::Files::ReadAllText(a), "one");
    EXPECT_EQ(*Engine::Files::ReadAllText(b), "two");
    EXPECT_FALSE(Engine::Files::Exists(file));
}

// One kind of path to read, built by `make`, and how the bounded read must answer it.
struct BoundedReadCase {
    const char* why;
    std::function<void(const fs::path&)> make;  // creates the file to read
    const char* error;                           // a fragment of the error, or null for a read
};

// The limit is inclusive: 64 bytes are read, 65 are refused.
TEST_F(FilesTest, BoundedReadTakesOnlyRegularFilesUnderTheLimit) {
    constexpr std::size_t kLimit = 64;
    // Returns a maker for a file of n bytes. n is captured by value because the maker runs long
    // after this call has returned.
    auto write = [](std::size_t n) {
        return [n](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(n, 'x'); };
    };
    // /dev/zero never reaches an end, so reading it through the link would not finish.
    // /proc/self/mem looks like a regular file and opens, but reading from its start fails because
    // address zero is not mapped; that covers an error after a successful open.
    std::vector<BoundedReadCase> cases = {
        {"at the limit", write(kLimit), nullptr},
        {"empty", write(0), nullptr},
        {"over the limit", write(kLimit + 1), "more than the limit"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
        {"a FIFO (would block)", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "a device"},
        {"a file whose reads fail", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
         "cannot read"},
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p, p); }, "cannot open"},
    };
    if (::geteuid() != 0)  // permissions do not stop the superuser
        cases.push_back({"no read permission",
                         [write](const fs::path& p) {
                             // The content has to go in before the permissions are taken away. The
                             // file can still be removed afterwards, as that depends on the
                             // folder's permissions.
                             write(3)(p);
                             fs::permissions(p, fs::perms::none);
                         },
                         "Permission denied"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "f";
        c.make(file);
        if (!c.error) {
            const auto text = Engine::Files::ReadRegularText(file, kLimit);
            ASSERT_TRUE(text);
            // The expected length comes from the file on disk, so one check serves both the full
            // 64 bytes and the empty file, which must give an empty text and not nothing.
            EXPECT_EQ(*text, std::string(fs::file_size(file), 'x'));
            continue;
        }
        try {
            Engine::Files::ReadRegularText(file, kLimit);
            ADD_FAILURE() << "expected a FileError";
        } catch (const Engine::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            // The message must name the path as well as the reason.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(Engine::Files::ReadRegularText(dir / "none", kLimit)) << "no file is nothing";
}

// A link to itself can't be resolved, so the lookup fails without showing whether a file exists.
// Reading that as nothing would make it look like a missing file, as in the first test.
TEST_F(FilesTest, AFileThatCannotBeLookedForIsAnErrorNotAMissingFile) {
    fs::create_directories(dir);
    const fs::path loop = dir / "loop";
    fs::create_symlink(loop, loop);
    EXPECT_THROW(Engine::Files::ReadAllText(loop), Engine::FileError);
}

}  // namespace
