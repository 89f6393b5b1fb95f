/*
 * Packs and unpacks real archives in a temporary folder and checks what ends up on disk. Normal
 * cases go through Zip or ZipDirectoryContents and back through Unzip. Archives with names those
 * functions would not produce are written directly with libzip, so that Unzip meets them as they
 * are. The refusal tests expect a ZipError and then look at the disk to see that nothing was
 * written.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include "common/zip/zip_util.h"

namespace {

namespace fs = std::filesystem;
using Common::Zip::ZipError;
using Common::Zip::ZipUtil;

// Reads in binary mode so that bytes come back unchanged. A missing file yields an empty string,
// so a comparison with expected text fails rather than throws.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read right after it.
    std::ofstream(p, std::ios::binary) << text;
}

// Buffers libzip reads from when the archive is closed.
std::vector<std::unique_ptr<std::string>>& keepAlive() {
    // Static storage keeps the texts alive even when an assertion leaves the writer early. The
    // strings are held by pointer, so their addresses stay the same while the vector grows.
    static std::vector<std::unique_ptr<std::string>> buffers;
    return buffers;
}

// An archive with exactly these entry names and contents, written without any checks.
void WriteRawArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : entries) {
        // libzip reads the buffer only at close, so it must live until then.
        const std::string& copy = *keepAlive().emplace_back(std::make_unique<std::string>(text));
        // The final 0 tells libzip not to free the data, which remains owned by the buffer list.
        zip_source_t* source = zip_source_buffer(archive, copy.data(), copy.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
    // Safe only after the close above, which is when the entries are read and written out.
    keepAlive().clear();
}

// Gives each test its own folder, named after the process and the test, so tests running side by
// side do not touch each other's files.
class ZipFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("qf_zip_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same name may have left, since stale files would
        // upset the checks for absence.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(ZipFixture, ListedFilesRoundTripUnderTheirFileNames) {
    WriteFile(root / "in/a.txt", "alpha");
    // The length is given explicitly because the text starts with a zero byte and would otherwise
    // end up empty: 3 control bytes and 6 letters make 9.
    WriteFile(root / "in/deep/b.bin", std::string("\0\1\2binary", 9));
    ZipUtil::Zip(root / "out.zip", {root / "in/a.txt", root / "in/deep/b.bin"});
    ZipUtil::Unzip(root / "out.zip", root / "x");
    EXPECT_EQ(Read(root / "x/a.txt"), "alpha");
    EXPECT_EQ(Read(root / "x/b.bin"), std::string("\0\1\2binary", 9));
    // Listed files are stored by file name alone, so the folder \"deep\" does not come back.
    EXPECT_FALSE(fs::exists(root / "x/deep"));

    // Packing again replaces the archive.
    ZipUtil::Zip(root / "out.zip", {root / "in/a.txt"});
    ZipUtil::Unzip(root / "out.zip", root / "y");
    EXPECT_TRUE(fs::exists(root / "y/a.txt"));
    EXPECT_FALSE(fs::exists(root / "y/b.bin"));
}

TEST_F(ZipFixture, FolderContentsArePackedWithRelativeNamesAndTheArchiveLeftOut) {
    WriteFile(root / "src/top.txt", "top");
    WriteFile(root / "src/sub/inner.txt", "inner");
    WriteFile(root / "src/sub/more/last.txt", "last");
    // The target archive already exists inside the folder being packed, which is the case where it
    // could end up containing itself.
    WriteFile(root / "src/self.zip", "old archive");
    const auto names = ZipUtil::ZipDirectoryContents(root / "src/self.zip", root / "src");
    // The comparison is ordered: names are expected sorted, relative to the folder and with
    // forward slashes.
    EXPECT_EQ(names, (std::vector<std::string>{"sub/inner.txt", "sub/more/last.txt", "top.txt"}));
    ZipUtil::Unzip(root / "src/self.zip", root / "copy");
    EXPECT_EQ(Read(root / "copy/sub/more/last.txt"), "last");
    EXPECT_EQ(Read(root / "copy/top.txt"), "top");
    EXPECT_FALSE(fs::exists(root / "copy/self.zip"));
}

TEST_F(ZipFixture, EmptyInputsMakeAnEmptyArchive) {
    // An existing file that is not an archive must be replaced, not opened and extended.
    WriteFile(root / "old.zip", "stale");
    ZipUtil::Zip(root / "old.zip", {});
    fs::create_directories(root / "empty");
    EXPECT_TRUE(ZipUtil::ZipDirectoryContents(root / "folder.zip", root / "empty").empty());
    for (const char* name : {"old.zip", "folder.zip"}) {
        ZipUtil::Unzip(root / name, root / "out");
        // is_empty throws on a missing path, so this also requires Unzip to create the target
        // folder when there are no entries.
        EXPECT_TRUE(fs::is_empty(root / "out")) << name;
    }
}

TEST_F(ZipFixture, FolderEntriesAndDotPartsExtractInsideTheTarget) {
    // The last entry, \"./\", resolves to the target folder itself and must be accepted without
    // creating anything.
    WriteRawArchive(root / "a.zip", {{"dir/", ""}, {"./dot.txt", "d"}, {"dir/./x.txt", "x"}, {"./", ""}});
    ZipUtil::Unzip(root / "a.zip", root / "t");
    EXPECT_TRUE(fs::is_directory(root / "t/dir"));
    EXPECT_EQ(Read(root / "t/dot.txt"), "d");
    EXPECT_EQ(Read(root / "t/dir/x.txt"), "x");
}

TEST_F(ZipFixture, HostileEntryNamesAreRefusedAndNothingIsExtracted) {
    // Placed inside the test folder so that a wrongly written file can be detected and is removed
    // afterwards.
    const fs::path absolute = root / "absolute.txt";
    const std::string names[] = {
        "../evil.txt",  "a/../../evil.txt", "..",         absolute.string(),
        "..\\evil.txt", "C:/evil.txt",      "\\evil.txt",
    };
    for (const std::string& bad : names) {
        SCOPED_TRACE(bad);
        fs::remove_all(root / "target");
        // The good entry comes first, so its absence later proves that names are checked before
        // the first file is written.
        WriteRawArchive(root / "bad.zip", {{"good.txt", "fine"}, {bad, "payload"}});
        try {
            ZipUtil::Unzip(root / "bad.zip", root / "target");
            ADD_FAILURE() << "extracted a hostile archive";
        } catch (const ZipError& e) {
            // The message has to quote the offending entry name.
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(root / "target/good.txt"));
        // This is where \"../evil.txt\" would land when resolved from the target folder.
        EXPECT_FALSE(fs::exists(root / "evil.txt"));
        EXPECT_FALSE(fs::exists(absolute));
    }
}

// The entry name contains no \"..\" and looks harmless by itself. Only the link already on disk
// leads it outside, so checking the text of the name is not enough.
TEST_F(ZipFixture, ALinkInsideTheTargetCannotLeadAnEntryOutside) {
    fs::create_directories(root / "target");
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", root / "target/link");
    WriteRawArchive(root / "bad.zip", {{"link/escaped.txt", "payload"}});
    EXPECT_THROW(ZipUtil::Unzip(root / "bad.zip", root / "target"), ZipError);
    EXPECT_FALSE(fs::exists(root / "elsewhere/escaped.txt"));
}

TEST_F(ZipFixture, MissingAndConflictingInputsFailLoudly) {
    EXPECT_THROW(ZipUtil::Unzip(root / "none.zip", root / "t"), ZipError);
    WriteFile(root / "not-a-zip.zip", "plain text");
    EXPECT_THROW(ZipUtil::Unzip(root / "not-a-zip.zip", root / "t"), ZipError);
    EXPECT_THROW(ZipUtil::Zip(root / "o.zip", {root / "missing.txt"}), ZipError);
    WriteFile(root / "one/same.txt", "1");
    WriteFile(root / "two/same.txt", "2");
    // Both files would be stored as \"same.txt\", since the folder part is dropped, so one would
    // hide the other.
    EXPECT_THROW(ZipUtil::Zip(root / "o.zip", {root / "one/same.txt", root / "two/same.txt"}), ZipError);
    // Neither failed call may leave an archive behind.
    EXPECT_FALSE(fs::exists(root / "o.zip"));
    EXPECT_THROW(ZipUtil::ZipDirectoryContents(root / "o.zip", root / "no-folder"), ZipError);
}

}  // namespace
