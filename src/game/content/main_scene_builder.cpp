#include "game/content/main_scene_builder.h"

#include "engine/audio/audio_system.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/physics_obstacle_query.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/virtual_camera.h"
#include "game/base/sounds.h"
#include "game/content/game_content.h"
#include "game/content/screen_builder.h"
#include "game/flow/app_metrica_manager.h"
#include "game/flow/camera_manager.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/facebook_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/online_status.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/player_detection_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/records_manager.h"
#include "game/flow/scores_manager.h"
#include "game/flow/session_manager.h"
#include "game/flow/settings_manager.h"
#include "game/flow/ui_manager.h"
#include "game/flow/wardrobe_manager.h"
#include "game/flow/world_manager.h"
#include "windowed_ui/core/root_ui.h"

namespace Game::Content {

using namespace Managers;

namespace {
// Path searches handed to the path finder's workers per frame; far above what a level's
// patrols ask for in a frame.
constexpr int kPathSearchesPerFrame = 24;
}  // namespace

GameManager& MainSceneBuilder::Build(Engine::Scene& scene, const GameContent& content,
                                     const MainSceneOptions& options) {
    const CatalogDesc& catalog = content.Descriptions().catalog;

    auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
    auto& paths = scene.GetOrAddSystem<Engine::Nav::PathFinder>();
    // A crowd of guards re-planning at once (a crime report, a bait) is searched a few dozen a
    // frame over the next frames instead of holding up the frame it asked in. Results still
    // arrive in the same frames on every run, so replays stay repeatable.
    Engine::Nav::PathFinderSettings pathSettings = paths.Settings();
    pathSettings.searchesPerFrame = kPathSearchesPerFrame;
    paths.Configure(pathSettings);
    paths.SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(physics));
    Sounds::AddEffects(scene.GetOrAddSystem<Engine::Audio::AudioSystem>());

    Engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 9, -6});
    cameraObject.AddComponent<Engine::Render::Camera>().fieldOfView = 55.0f;
    Engine::GameObject& rigObject = scene.CreateObject("Player Camera Rig");
    auto& rig = rigObject.AddComponent<Engine::Render::VirtualCamera>();
    rig.followOffset = {0.0f, 11.0f, -6.5f};
    // A portrait phone keeps the room around the agent in view, not just a corridor of it, and
    // the agent sits a little above the middle, clear of the thumb on the stick.
    rig.minVisibleWidth = 12.0f;
    rig.screenY = 0.55f;

    Engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(Engine::Euler(55.0f, 30.0f, 0.0f));
    sun.AddComponent<Engine::Render::Light>();

    WindowedUI::Core::BuildRootUI(scene, ScreenBuilder::Describe(content),
                                  options.sprites ? options.sprites : &content.Sprites());

    Engine::GameObject& main = scene.CreateObject("GameManager");
    GameManager* gm = nullptr;
    scene.Build([&] {
        gm = &main.AddComponent<GameManager>();
        auto& world = main.AddComponent<WorldManager>();
        world.firstLevels = content.FirstLevels();
        world.cyclingLevels = content.CyclingLevels();
        auto& player = main.AddComponent<PlayerManager>();
        player.playerTemplate = content.PlayerTemplate();
        player.skinData = content.FindSkin(catalog.player.skin);
        auto& enemies = main.AddComponent<EnemyManager>();
        enemies._enemyTemplate = content.BotTemplate();
        // Crime reports: after the player and the bots it reacts with.
        auto& detection = main.AddComponent<PlayerDetectionManager>();
        detection._reactionDistance = catalog.bot.reactionDistance;
        auto& session = main.AddComponent<SessionManager>();
        session.winMoney = catalog.session.winMoney;
        session.hasMaxLevelTime = catalog.session.hasMaxLevelTime;
        auto& progress = main.AddComponent<PlayerDataManager>();
        auto& records = main.AddComponent<RecordsManager>();
        auto& wardrobe = main.AddComponent<WardrobeManager>();
        wardrobe.items = content.ShopItems();
        auto& ui = main.AddComponent<UIManager>();
        ui.defaultScreenNames = catalog.ui.defaultScreens;
        ui.winScreenName = catalog.ui.winScreen;
        ui.loseScreenName = catalog.ui.loseScreen;
        ui.playtimeScreenName = catalog.ui.playtimeScreen;
        ui.winScreenShowDelay = catalog.ui.winScreenShowDelay;
        ui.looseScreenShowDelay = catalog.ui.looseScreenShowDelay;
        auto& cameras = main.AddComponent<CameraManager>();
        cameras.defaultCamera = Engine::Ref<Engine::Render::VirtualCamera>(&rig);
        auto& metrics = main.AddComponent<AppMetricaManager>();
        auto& facebook = main.AddComponent<FacebookManager>();
        auto& scores = main.AddComponent<ScoresManager>();
        auto& settings = main.AddComponent<SettingsManager>();
        for (AManager* m : std::initializer_list<AManager*>{&world, &player, &enemies, &detection, &session,
                                                            &progress, &records, &wardrobe, &ui, &cameras,
                                                            &metrics, &facebook, &scores, &settings})
            gm->managers.Add<AManager>(m);
        main.AddComponent<OnlineStatus>().checkUrl = options.connectivityUrl;
    });
    return *gm;
}

}  // namespace Game::Content
