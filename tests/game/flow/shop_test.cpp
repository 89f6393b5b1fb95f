#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/content/shipped_game_fixture.h"

#include "engine/core/files.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/actors/actor.h"
#include "game/actors/actor_attire_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/records_file.h"
#include "game/flow/records_manager.h"
#include "game/flow/screens/shop_view.h"
#include "game/flow/wardrobe_manager.h"
#include "game/flow/wardrobe_section.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Managers;
using Game::Actors::AttireType;
using Buy = WardrobeManager::BuyResult;

// The shipped game over a data folder holding `money`, and whatever wardrobe it saved before.
struct ShopTest : QfTest::ShippedGameTest {
    void Start(int money, const Wardrobe* wardrobe = nullptr) {
        Engine::Files::WriteAllTextAtomic(dataDir / "local.data", PlayerDataLoading::ToText({money, 1, 0}));
        if (wardrobe) {
            Records records;
            WardrobeSection::Write(*wardrobe, records);
            ASSERT_TRUE(RecordsFile::Save(records, Engine::DataDirectory(dataDir)));
        }
        Restart();
    }
    // A new run of the program over the same data folder.
    void Restart() {
        scene.reset();
        StartGame(0);
        Frames(20);
    }
    WardrobeManager& Shop() { return GameManager::Manager<WardrobeManager>(); }
    std::int32_t Money() { return GameManager::Manager<PlayerDataManager>().GetCurrentMoney(); }
    std::int32_t SavedMoney() {
        return PlayerDataLoading::FromText(*Engine::Files::ReadAllText(dataDir / "local.data")).Money;
    }
    Wardrobe SavedWardrobe() {
        return WardrobeSection::Read(RecordsFile::Load(Engine::DataDirectory(dataDir)));
    }
    Engine::GameObject* WornOnAgent(AttireType slot) {
        auto* agent = GameManager::Manager<PlayerManager>().SpawnedActor();
        return agent ? agent->Component<Game::Actors::ActorAttireController>().Worn(slot) : nullptr;
    }
    // A folder where a file's atomic write puts its new text: every save of that file fails.
    void BlockWrites(const char* file) { fs::create_directories(dataDir / (std::string(file) + ".tmp")); }
    void UnblockWrites(const char* file) { fs::remove_all(dataDir / (std::string(file) + ".tmp")); }
};

// The shipped prices: red_cap 60, fedora 100, top_hat 150.
TEST_F(ShopTest, BuyingTakesThePriceOnlyWhenTheMoneyCoversIt) {
    struct Case {
        const char* why;
        int money;
        const char* item;
        Buy result;
        int moneyAfter;
    } cases[] = {
        {"affordable", 200, "fedora", Buy::Bought, 100},    {"all the money", 100, "fedora", Buy::Bought, 0},
        {"one short", 99, "fedora", Buy::TooExpensive, 99}, {"no money", 0, "red_cap", Buy::TooExpensive, 0},
        {"not sold", 500, "boots", Buy::Unknown, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Start(c.money);
        EXPECT_EQ(Shop().Buy(c.item), c.result);
        EXPECT_EQ(Money(), c.moneyAfter);
        EXPECT_EQ(SavedMoney(), c.moneyAfter) << "saved at once";
        const bool bought = c.result == Buy::Bought;
        EXPECT_EQ(SavedWardrobe().Owns(c.item), bought);
        EXPECT_TRUE(SavedWardrobe().pending.empty());
        EXPECT_FALSE(Shop().Data().Wears(c.item)) << "bought, not worn yet";
    }
}

TEST_F(ShopTest, APieceIsBoughtOnce) {
    Start(500);
    ASSERT_EQ(Shop().Buy("top_hat"), Buy::Bought);
    EXPECT_EQ(Shop().Buy("top_hat"), Buy::AlreadyOwned);
    EXPECT_EQ(Money(), 350);
}

// One piece a slot: wearing another hat takes the first off; glasses and a coat stay beside it.
TEST_F(ShopTest, WearingFillsOneSlotAndOnlyOwnedPiecesAreWorn) {
    Start(1000);
    EXPECT_FALSE(Shop().Wear("fedora")) << "not owned";
    for (const char* item : {"fedora", "top_hat", "aviators", "navy_coat"}) {
        ASSERT_EQ(Shop().Buy(item), Buy::Bought) << item;
        ASSERT_TRUE(Shop().Wear(item)) << item;
    }
    EXPECT_EQ(Shop().Data().worn, (std::set<std::string>{"top_hat", "aviators", "navy_coat"}));
    EXPECT_EQ(Shop().WornIn(AttireType::Head)->name, "top_hat");
    EXPECT_TRUE(Shop().TakeOff("aviators"));
    EXPECT_FALSE(Shop().TakeOff("aviators"));
    EXPECT_EQ(Shop().WornIn(AttireType::Eyes), nullptr);
    EXPECT_EQ(SavedWardrobe().worn, (std::set<std::string>{"top_hat", "navy_coat"}));
}

// What is bought and worn comes back after a restart and is on the agent once a level starts;
// a level win (which saves the records again) keeps it.
TEST_F(ShopTest, BoughtAndWornPiecesSurviveARestartAndAreWornInPlay) {
    Start(500);
    for (const char* item : {"top_hat", "gold_specs", "sand_coat"}) {
        ASSERT_EQ(Shop().Buy(item), Buy::Bought);
        ASSERT_TRUE(Shop().Wear(item));
    }
    ASSERT_EQ(Shop().Buy("red_cap"), Buy::Bought);
    Restart();
    EXPECT_EQ(Money(), 500 - 150 - 120 - 110 - 60) << "each charged once";
    EXPECT_EQ(Shop().Data().owned, (std::set<std::string>{"top_hat", "gold_specs", "sand_coat", "red_cap"}));
    EXPECT_EQ(Shop().Data().worn, (std::set<std::string>{"top_hat", "gold_specs", "sand_coat"}));
    Tap("StartButton");
    ASSERT_TRUE(GameManager::IsGameActive());
    Frames(5);
    Engine::GameObject* hat = WornOnAgent(AttireType::Head);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->Name(), "tophat");
    ASSERT_NE(WornOnAgent(AttireType::Eyes), nullptr);
    EXPECT_EQ(WornOnAgent(AttireType::Eyes)->Name(), "goldspecs");
    ASSERT_NE(WornOnAgent(AttireType::Coat), nullptr);
    EXPECT_EQ(WornOnAgent(AttireType::Coat)->Name(), "sand_coat");

    Engine::GameObject* finish = scene->Find("Finish");
    ASSERT_NE(finish, nullptr);
    GameManager::Manager<PlayerManager>().SpawnedActor()->transform().SetPosition(
        finish->transform().Position());
    Frames(3);
    ASSERT_FALSE(GameManager::IsGameActive());
    EXPECT_EQ(SavedWardrobe().worn.size(), 3u) << "the win's records save keeps the wardrobe";
    EXPECT_TRUE(RecordsFile::Load(Engine::DataDirectory(dataDir)).levels.contains(1));
}

// The run stops between the two writes (the progress save fails): the piece is owned and its
// charge noted; the next start takes the money once, and a start after that takes nothing.
TEST_F(ShopTest, AStopBetweenTheWritesLosesNothingAndChargesOnce) {
    Start(250);
    BlockWrites("local.data");
    ASSERT_EQ(Shop().Buy("top_hat"), Buy::Bought);
    EXPECT_EQ(SavedMoney(), 250) << "the money was not taken yet";
    ASSERT_EQ(SavedWardrobe().pending.size(), 1u);
    EXPECT_TRUE(SavedWardrobe().Owns("top_hat"));
    UnblockWrites("local.data");
    scene.reset();  // no save on the way out: the program was killed
    Restart();
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(SavedMoney(), 100);
    EXPECT_TRUE(SavedWardrobe().pending.empty());
    EXPECT_TRUE(Shop().Data().Owns("top_hat"));
    Restart();
    EXPECT_EQ(Money(), 100) << "settled once";
}

// A charge note left in the records is settled against the saved money at the next start.
TEST_F(ShopTest, ALeftChargeIsSettledAgainstTheSavedMoney) {
    struct Case {
        const char* why;
        int savedMoney;  // the note says: fedora, 100, from 300
        int moneyAfter;
    } cases[] = {
        {"stopped before the money was taken", 300, 200},
        {"stopped after the money was taken", 200, 200},
        {"the money moved otherwise: counts as paid", 250, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Wardrobe left;
        left.owned = {"fedora"};
        left.nextPurchase = 8;
        left.pending = {{7, "fedora", 100, 300}};
        Start(c.savedMoney, &left);
        EXPECT_EQ(Money(), c.moneyAfter);
        EXPECT_EQ(SavedMoney(), c.moneyAfter);
        EXPECT_TRUE(Shop().Data().Owns("fedora"));
        EXPECT_TRUE(SavedWardrobe().pending.empty());
        Restart();
        EXPECT_EQ(Money(), c.moneyAfter) << "never twice";
    }
}

// A purchase whose first write fails is refused: nothing is owned and nothing is taken, and a
// later records save (a win) does not bring it back.
TEST_F(ShopTest, APurchaseThatCannotBeWrittenIsRefused) {
    Start(300);
    BlockWrites("records.data");
    EXPECT_EQ(Shop().Buy("fedora"), Buy::NotSaved);
    EXPECT_EQ(Money(), 300);
    EXPECT_FALSE(Shop().Data().Owns("fedora"));
    UnblockWrites("records.data");
    ASSERT_TRUE(GameManager::Manager<RecordsManager>().Save());
    EXPECT_FALSE(SavedWardrobe().Owns("fedora"));
}

// The shop window from the home screen: rows with prices and states, BUY dim when too dear.
TEST_F(ShopTest, TheShopWindowBuysWearsAndTakesOff) {
    Start(100);
    Tap("ShopButton");
    Frames(20);
    auto* window = WindowedUI::Core::RootUI::MainUI()->GetWindow("ShopWindow");
    ASSERT_EQ(window->CurrentState(), WindowedUI::Core::WindowState::Opened);
    auto* view = window->GetView<Game::UI::ShopView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Rows().size(), Shop().items.size());
    auto row = [&](const std::string& item) -> const Game::UI::ShopView::Row& {
        for (const auto& r : view->Rows())
            if (r.item == item)
                return r;
        ADD_FAILURE() << item;
        return view->Rows().front();
    };
    auto label = [&](const std::string& item) { return row(item).buttonLabel->GetText(); };
    EXPECT_EQ(Named("ShopMoney")->GetComponent<Engine::UI::Text>()->GetText(), "100");
    EXPECT_EQ(row("red_cap").state->GetText(), "HAT - 60");
    EXPECT_EQ(label("red_cap"), "BUY");
    EXPECT_TRUE(row("red_cap").button->interactable);
    EXPECT_FALSE(row("top_hat").button->interactable) << "150 is more than 100";

    Tap("ShopRow_red_cap_Button");
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(label("red_cap"), "WEAR");
    EXPECT_EQ(Named("ShopMoney")->GetComponent<Engine::UI::Text>()->GetText(), "40");
    EXPECT_FALSE(row("fedora").button->interactable) << "dear now";
    Tap("ShopRow_red_cap_Button");
    EXPECT_TRUE(Shop().Data().Wears("red_cap"));
    EXPECT_EQ(label("red_cap"), "TAKE OFF");
    EXPECT_EQ(row("red_cap").state->GetText(), "HAT - WORN");
    Tap("ShopRow_red_cap_Button");
    EXPECT_FALSE(Shop().Data().Wears("red_cap"));
    Tap("ShopRow_top_hat_Button");
    EXPECT_FALSE(Shop().Data().Owns("top_hat"));
    EXPECT_EQ(Money(), 40);
}

}  // namespace
