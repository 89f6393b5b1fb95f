/*
 * Checks that a broken shop entry is reported at its place in the catalogue, and that the shipped
 * shop stocks the head, eye and coat slots. The fixture gives each test a temporary copy of the
 * shipped content and keeps the catalogue's text in memory. One test swaps a single entry in that
 * text through CheckWith, which writes the result over the copy and runs the content check. The
 * other loads the shipped catalogue directly and counts its items by slot.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/content/content_loader.h"
#include "game/content/game_content.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Content;

// The content check over a copy of the shipped content whose shop part is edited.
class ShopCatalog : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qf_shop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by an interrupted run has to go first: fs::copy without an overwrite
        // option fails when the catalogue is already there.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(QF_ASSETS_DIR) / "catalog.json", dir / "catalog.json");
        fs::copy(fs::path(QF_ASSETS_DIR) / "levels", dir / "levels", fs::copy_options::recursive);
        std::ifstream in(dir / "catalog.json");
        shipped.assign(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override { fs::remove_all(dir); }
    ContentProblems CheckWith(const std::string& from, const std::string& to) {
        // Each call starts from the shipped text, so one case's edit never carries over to the
        // next.
        std::string s = shipped;
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            s.replace(at, from.size(), to);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the check reads it.
        std::ofstream(dir / "catalog.json") << s;
        return ContentLoader::Check(dir / "catalog.json");
    }

    fs::path dir;
    std::string shipped;
};

TEST_F(ShopCatalog, TheCheckRefusesABrokenShopSayingWhere) {
    // Must match the shipped catalogue character for character, spaces included, because CheckWith
    // searches for it as plain text. It is the second shop entry, hence "/shop/1" in the expected
    // messages.
    const std::string fedora = R"({ "item": "fedora", "attire": "fedora", "price": 100 })";
    struct Case {
        const char* what;
        std::string to;  // in place of the fedora's entry
        const char* expected;
    } cases[] = {
        {"unknown attire", R"({ "item": "fedora", "attire": "stetson", "price": 100 })",
         "/shop/1/attire: unknown attire 'stetson'"},
        {"negative price", R"({ "item": "fedora", "attire": "fedora", "price": -1 })",
         "/shop/1/price: a price cannot be negative"},
        {"listed twice", R"({ "item": "red_cap", "attire": "fedora", "price": 100 })",
         "/shop/1/item: shop item 'red_cap' is listed twice"},
        {"not worn from the shop", R"({ "item": "fedora", "attire": "boots", "price": 100 })",
         "/shop/1/attire: attire 'boots' is worn on Shoes"},
        {"both an attire and a coat",
         R"({ "item": "fedora", "attire": "fedora", "coat": "#ffffff", "price": 1 })",
         "/shop/1: a shop item names either an \"attire\" or a \"coat\" colour"},
        {"neither", R"({ "item": "fedora", "price": 1 })",
         "/shop/1: a shop item names either an \"attire\" or a \"coat\" colour"},
        {"a name of two words", R"({ "item": "felt hat", "attire": "fedora", "price": 1 })",
         "/shop/1/item: shop item 'felt hat' must be one word"},
        {"a misspelt field", R"({ "item": "fedora", "attire": "fedora", "prize": 1 })", "/shop/1/price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ContentProblems p = CheckWith(fedora, c.to);
        EXPECT_TRUE(p.Mentions(c.expected)) << p.Report();
    }
    // Swapping the entry for itself shows that the unedited copy passes, so the problems above
    // come from the edits.
    EXPECT_TRUE(CheckWith(fedora, fedora).Empty()) << CheckWith(fedora, fedora).Report();
}

// The shipped shop: at least three hats, two glasses and three coats, each with something to wear.
TEST_F(ShopCatalog, TheShippedShopSellsEverySlot) {
    const auto content = GameContent::Load(fs::path(QF_ASSETS_DIR) / "catalog.json");
    // A slot with no items reads as 0 through operator[], so the counts below fail instead of
    // throwing.
    std::map<Game::Actors::AttireType, int> bySlot;
    for (const auto& item : content->ShopItems()) {
        ASSERT_NE(item.attire, nullptr) << item.name;
        EXPECT_FALSE(item.attire->VisualObjects.empty()) << item.name;
        ++bySlot[item.Slot()];
    }
    EXPECT_GE(bySlot[Game::Actors::AttireType::Head], 3);
    EXPECT_GE(bySlot[Game::Actors::AttireType::Eyes], 2);
    EXPECT_GE(bySlot[Game::Actors::AttireType::Coat], 3);
}

}  // namespace
