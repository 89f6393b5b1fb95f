#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/files.h"

namespace {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qf_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilesTest, MissingFileReadsAsNothing) {
    EXPECT_FALSE(Engine::Files::ReadAllText(dir / "none.txt"));
}

TEST_F(FilesTest, AtomicWriteCreatesFoldersReplacesAndLeavesNoTemporary) {
    const fs::path file = dir / "a" / "b" / "save.data";
    Engine::Files::WriteAllTextAtomic(file, "first");
    EXPECT_EQ(*Engine::Files::ReadAllText(file), "first");
    Engine::Files::WriteAllTextAtomic(file, std::string("second\0with nul", 15));
    EXPECT_EQ(Engine::Files::ReadAllText(file)->size(), 15u);
    int entries = 0;
    for (auto& e : fs::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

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
    const fs::path b = Engine::Files::MoveAside(file, "corrupt");
    EXPECT_NE(a, b);
    EXPECT_EQ(*Engine::Files::ReadAllText(a), "one");
    EXPECT_EQ(*Engine::Files::ReadAllText(b), "two");
    EXPECT_FALSE(Engine::Files::Exists(file));
}

}  // namespace
