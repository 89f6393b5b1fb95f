/*
 * Builds the small world the flow tests run in: skins, levels and actor templates made in code,
 * and a main object with a GameManager and five managers. SetUp prepares the data folder and the
 * shared data, AddLevel collects levels, and BuildMain hands both level lists to a new scene, so
 * levels must be added before it. The fixture owns the levels, skins and states, while the scene
 * works with pointers to them, which is why TearDown drops the scene first. Calling BuildMain
 * again acts as a new start of the game on the same data folder.
 */
#include "game/flow/world_fixture.h"

#include <fstream>

#include "engine/core/files.h"

namespace QfTest {

using namespace Game::Managers;
using namespace Game::World::Levels;
using Game::Actors::Actor;

// The builder creates the hand and links to it in one go, so RightHand refers to a part of the
// same model.
Engine::Prefab WorldFixture::MakeSkinModel(const std::string& name) {
    return Engine::Prefab(name, [](Engine::GameObject& root) {
        auto& skin = root.AddComponent<Game::Actors::Skin>();
        Engine::GameObject& hand = root.scene().CreateObject("RightHand", &root.transform());
        skin.RightHand = Engine::Ref<Engine::Transform>(&hand.transform());
    });
}

void WorldFixture::SetUp() {
    dataDir = std::filesystem::temp_directory_path() /
              ("qf_world_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an aborted run of the same test may have left, since an old save would change
    // the level the game starts with.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    agentSkin.Name = "agent";
    agentSkin.NpcSkin = MakeSkinModel("AgentBot");
    agentSkin.PlayerSkin = MakeSkinModel("AgentPlayer");
    guardSkin.Name = "guard";
    guardSkin.NpcSkin = MakeSkinModel("GuardBot");
    guardSkin.PlayerSkin = MakeSkinModel("GuardPlayer");
    // The name must match the defaultState that AddLevel gives its bots.
    states.Add("Patrol", std::make_unique<IdleState>());
}

void WorldFixture::TearDown() {
    scene.reset();
    std::filesystem::remove_all(dataDir);
}

LevelData& WorldFixture::AddLevel(const LevelLayout& layout, bool cyclingList) {
    // Each level is allocated on its own, so its address stays the same when the vector grows; the
    // two lists and the managers hold such addresses.
    auto data = std::make_unique<LevelData>();
    data->maxLevelTime = layout.maxLevelTime;
    // Taken before the ownership moves into the vector, as the unique_ptr is empty afterwards.
    LevelData* raw = data.get();
    // Counts the levels of both lists together, so the number in the name is also the index in
    // "levels".
    const int index = static_cast<int>(levels.size());
    Game::Actors::ActorSkinData* guard = &guardSkin;
    // The template is built long after this call returns, so it keeps its own copy of the layout,
    // which callers often pass as a temporary. The guard skin is a fixture member and can be kept
    // as a pointer.
    data->_levelTemplate =
        Engine::Prefab("Level" + std::to_string(index), [layout, guard](Engine::GameObject& root) {
            Engine::Scene& s = root.scene();
            auto& level = root.AddComponent<Level>();
            Engine::GameObject& start = s.CreateObject("PlayerPosition", &root.transform());
            start.transform().SetPosition(layout.playerPosition);
            Engine::GameObject& bots = s.CreateObject("Enemies", &root.transform());
            level._playerPosition = Engine::Ref<Engine::Transform>(&start.transform());
            level._enemyPositionsParent = Engine::Ref<Engine::Transform>(&bots.transform());
            for (int i = 0; i < layout.bots; ++i) {
                Engine::GameObject& point = s.CreateObject("Bot" + std::to_string(i), &bots.transform());
                // Bots stand two units apart along x: 0, 2, 4 and so on. The tests use this to
                // tell which bot came from which point.
                point.transform().SetPosition({2.0f * i, 0, 5});
                auto& d = point.AddComponent<BotData>();
                d.botSkin = guard;
                d.defaultState = "Patrol";
                // Every second bot is a civilian, beginning with the second: bot 0 is not, bot 1
                // is.
                d.isCivilian = i % 2 == 1;
                if (i == 0 && layout.firstBotInactive)
                    point.SetActive(false);
            }
        });
    levels.push_back(std::move(data));
    (cyclingList ? cycling : first).push_back(raw);
    return *raw;
}

void WorldFixture::BuildMain(bool runFirstFrame) {
    Engine::SceneSettings settings;
    settings.dataDirectory = dataDir;
    // On a repeated call the new scene is made first and the old one destroyed by the assignment.
    // The old GameManager is thus gone before the new one is added below.
    scene = std::make_unique<Engine::Scene>(settings);
    Engine::Scene& s = *scene;
    Game::Actors::AI::StateDictionary* dict = &states;
    // The skin child is created before the components are collected, so that it can be among them;
    // each one collected is then told which actor it belongs to.
    Engine::Prefab playerTemplate("Player", [](Engine::GameObject& root) {
        auto& actor = root.AddComponent<Actor>();
        root.scene().CreateObject("Skin", &root.transform()).AddComponent<Game::Actors::ActorSkinChanger>();
        actor.CollectComponents();
        for (auto& c : actor.AuthoredComponents())
            c->SetMainBehaviour(&actor);
    });
    Engine::Prefab botTemplate("Bot", [dict](Engine::GameObject& root) {
        auto& actor = root.AddComponent<Actor>();
        auto& skins = root.scene()
                          .CreateObject("Skin", &root.transform())
                          .AddComponent<Game::Actors::ActorSkinChanger>();
        skins.SetIsBot(true);
        root.scene()
            .CreateObject("AI", &root.transform())
            .AddComponent<Game::Actors::AI::ActorAIController>()
            .SetStates(dict);
        actor.CollectComponents();
        for (auto& c : actor.AuthoredComponents())
            c->SetMainBehaviour(&actor);
    });
    Engine::GameObject& main = s.CreateObject("Main");
    s.Build([&] {
        gm = &main.AddComponent<GameManager>();
        world = &main.AddComponent<WorldManager>();
        world->firstLevels = first;
        world->cyclingLevels = cycling;
        players = &main.AddComponent<PlayerManager>();
        players->playerTemplate = playerTemplate;
        players->skinData = &agentSkin;
        enemies = &main.AddComponent<EnemyManager>();
        enemies->_enemyTemplate = botTemplate;
        session = &main.AddComponent<SessionManager>();
        playerData = &main.AddComponent<PlayerDataManager>();
        // This is the order in which the hooks run. The world manager comes first, so the level is
        // there when the player and the bots are spawned, and if it fails, the managers after it
        // are not prepared.
        for (AManager* m : std::initializer_list<AManager*>{world, players, enemies, session, playerData})
            gm->managers.Add<AManager>(m);
    });
    // Without this frame the managers exist but have neither been initialized nor created a world.
    if (runFirstFrame)
        Frames(1);
}

// A missing file gives an empty text, so use this to check content, not whether the file exists.
std::string WorldFixture::SaveText() const {
    return Engine::Files::ReadAllText(dataDir / "local.data").value_or("");
}

}  // namespace QfTest
