#include "game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/core/connectivity.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/connectivity_check.h"
#include "engine/platform/device_feedback.h"
#include "engine/platform/gl_window.h"
#include "engine/platform/pref_path.h"
#include "engine/platform/sdl_audio_output.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/ui/canvas_system.h"
#include "game/content/content_loader.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/demonstration.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/records_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/session_manager.h"
#include "game/flow/settings_manager.h"
#include "game/flow/world_manager.h"
#include "input_recorder.h"
#include "rendering/outline_post_process.h"
#include "replay.h"

#ifndef QF_ASSETS_DIR
#define QF_ASSETS_DIR "assets"
#endif

namespace QuietFox {
namespace {

namespace fs = std::filesystem;
using namespace Game::Managers;

// Remembers what a run did: its first game for the replay's result line, and the latest one for
// results reported as games end.
class RunRecorder : public AManager {
  public:
    struct FinishedGame {
        int levelBefore = 0;
        GameResult result{};
        double playTime = 0.0;
        bool unseen = false;
        int stars = 0;  // objectives won in the game
    };
    std::optional<int> levelBefore;
    std::optional<GameResult> result;
    double playStart = 0.0, playTime = 0.0;
    std::optional<glm::vec3> agentAtFinish;  // where the first game left the agent
    int finishedGames = 0;
    FinishedGame first, latest;
    void OnStartGame() override {
        const int level = GameManager::Manager<SessionManager>().CurrentLevel();
        if (!levelBefore)
            levelBefore = level;
        latest.levelBefore = level;
        playStart = scene().time().time;
    }
    void OnFinishGame(GameResult r) override {
        const double played = scene().time().time - playStart;
        latest.result = r;
        latest.playTime = played;
        // The records manager comes earlier in the list: its view of this game is complete.
        if (const auto* records = GameManager::Managers().Get<RecordsManager>();
            records && records->LastGame()) {
            latest.unseen = records->LastGame()->outcome.unseen;
            latest.stars = records->LastGame()->earned.Count();
        }
        if (!result) {
            result = r;
            playTime = played;
            first = latest;
            if (auto* players = GameManager::Managers().Get<PlayerManager>())
                if (const auto* agent = players->SpawnedActor())
                    agentAtFinish = agent->transform().Position();
        }
        ++finishedGames;
        // A catch or a win is felt as well as heard, and is as quiet as the sound when muted.
        if ((r == GameResult::Win || r == GameResult::Lose) &&
            !GameManager::Manager<SettingsManager>().IsMuted())
            Engine::Platform::DeviceFeedback::Vibrate(r == GameResult::Win ? 80 : 250);
    }
};

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string ResultLine(std::string_view result, int levelBefore, const PlayerDataManager* progress,
                       double timePlayed, bool unseen, int stars) {
    return fmt::format(
        R"({{"result": "{}", "levelBefore": {}, "levelAfter": {}, "money": {}, "timePlayed": {:.2f}, "unseen": {}, "stars": {}}})",
        result, levelBefore, progress ? progress->GetSavedLevel() : 0,
        progress ? progress->GetCurrentMoney() : 0, timePlayed, unseen, stars);
}

// Refuses a recording's path that cannot be written, before the run rather than after it.
void CheckWritable(const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec))
        throw std::runtime_error("--record: '" + file + "' is a folder, not a file");
    const std::string probe = file + ".probe";
    try {
        Engine::Files::WriteAllTextAtomic(probe, "");
    } catch (const Engine::FileError& e) {
        throw std::runtime_error("--record: cannot write '" + file + "': " + e.what());
    }
    fs::remove(probe, ec);
}

// The recording's header: when it was made and at which level it starts.
std::string RecordHeader(int level) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format(
        "# Recorded by quietfox --record on {:04}-{:02}-{:02} {:02}:{:02} UTC, from level {}.\n"
        "# Play it back with: quietfox --replay FILE --level {}\n",
        utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, level, level);
}

// A level number's committed solution, "replays/<level file>_win.replay" beside the catalog
// (the web build packs the whole content folder); nothing when the level has none.
std::function<std::optional<std::string>(int)> SolutionFinder(const Game::Content::GameContent& content) {
    return [&content](int level) -> std::optional<std::string> {
        const auto first = content.FirstLevels(), cycling = content.CyclingLevels();
        const Game::World::Levels::LevelData* chosen = nullptr;
        try {
            chosen = &WorldManager::ChooseLevel(level, first, cycling);
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
        const auto& catalog = content.Descriptions().catalog;
        std::optional<std::string> file;
        for (std::size_t i = 0; i < first.size() && !file; ++i)
            if (first[i] == chosen && i < catalog.firstLevels.size())
                file = catalog.firstLevels[i];
        for (std::size_t i = 0; i < cycling.size() && !file; ++i)
            if (cycling[i] == chosen && i < catalog.cyclingLevels.size())
                file = catalog.cyclingLevels[i];
        if (!file)
            return std::nullopt;
        const fs::path replay =
            fs::path(AssetsDirectory()) / "replays" / (fs::path(*file).stem().string() + "_win.replay");
        std::error_code ec;
        if (!fs::is_regular_file(replay, ec))
            return std::nullopt;
        return replay.string();
    };
}

fs::path TemporaryDataDirectory() {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / fmt::format("quietfox-demo-{:08x}", rd());
    fs::create_directories(dir);
    return dir;
}

// One run of the game: what it is driven by, what it plays and what it reports.
struct GameRun {
    CommandLine commandLine;
    std::optional<Replay> replay;
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Engine::Platform::AppLoop> app;  // declared after the scene: goes first
    RunRecorder* recorder = nullptr;
    PlayerDataManager* progress = nullptr;
    InputRecorder* input = nullptr;  // with --record; owned by the scene
    std::string recordHeader;
    long frames = 0;
    int reportedGames = 0;

    // Called after each frame: counts that frame, reports what asked for, then decides whether
    // another frame runs.
    bool AfterFrame() {
        ++frames;
        // The screen stays on while a level is played, not while it is paused or over.
        Engine::Platform::DeviceFeedback::KeepScreenOn(GameManager::IsGameActive() &&
                                                       scene->time().timeScale > 0.0f);
        if (commandLine.reportResults) {
            if (frames == 1)
                PrintLine(
                    fmt::format(R"({{"ready": true, "level": {}, "money": {}, "timeToFirstFrame": {:.3f}}})",
                                progress ? progress->GetCurrentLevel() : 0,
                                progress ? progress->GetCurrentMoney() : 0, app->TimeToFirstFrame()));
            if (recorder->finishedGames > reportedGames) {
                reportedGames = recorder->finishedGames;
                PrintLine(ResultLine(ToString(recorder->latest.result), recorder->latest.levelBefore,
                                     progress, recorder->latest.playTime, recorder->latest.unseen,
                                     recorder->latest.stars));
            }
        }
        if (replay && replay->Finished())
            return false;  // the frame that read the replay's last input has run
        return !(commandLine.frames && frames >= *commandLine.frames);
    }

    // After the last frame: the recording, a replay's result line, or how long the run went.
    void Finish() const {
        if (input) {
            Engine::Files::WriteAllTextAtomic(*commandLine.record, input->Text(recordHeader));
            Engine::Log::InfoF("recorded to {}", *commandLine.record);
        }
        if (replay) {
            // Where the first game left the agent, to compare a run with a replay of its recording.
            if (const auto& p = recorder->agentAtFinish)
                PrintLine(fmt::format("agent at {:.3f} {:.3f} {:.3f}", p->x, p->y, p->z));
            PrintLine(ResultLine(recorder->result ? ToString(*recorder->result) : std::string_view("None"),
                                 recorder->levelBefore.value_or(progress ? progress->GetCurrentLevel() : 0),
                                 progress, recorder->playTime, recorder->first.unseen,
                                 recorder->first.stars));
        } else {
            Engine::Log::InfoF("ran {} frames ({:.2f} s of game time)", frames, scene->time().time);
        }
    }
};

}  // namespace

std::string AssetsDirectory() {
    if (const char* env = std::getenv("QF_ASSETS"); env && *env)
        return env;
    return QF_ASSETS_DIR;
}

std::filesystem::path FontFile() {
    return fs::path(AssetsDirectory()) / "fonts" / "DejaVuSans.ttf";
}

int CheckContent() {
    const fs::path catalog = fs::path(AssetsDirectory()) / "catalog.json";
    Game::Content::ContentProblems problems = Game::Content::ContentLoader::Check(catalog);
    // The window's text is drawn in this font, which a windowed start refuses to go without.
    try {
        Engine::Render::Font::Load(FontFile());
    } catch (const std::exception& e) {
        problems.Add(FontFile().string(), "", std::string("the font cannot be used: ") + e.what());
    }
    if (!problems.Empty()) {
        std::fputs(problems.Report().c_str(), stderr);
        std::fprintf(stderr, "quietfox: %zu content problem(s)\n", problems.Count());
        return 1;
    }
    std::printf("content OK: %s\n", catalog.string().c_str());
    return 0;
}

int RunGame(const CommandLine& given) {
    CommandLine cl = given;
    std::optional<fs::path> temporaryData;
    Engine::Platform::AppOptions options;
    if (cl.headless) {
        options.window.mode = Engine::Platform::VideoMode::None;
    } else if (!Engine::Platform::GlWindow::HasDisplay()) {
        if (!cl.screenshots.empty()) {
            options.window.mode = Engine::Platform::VideoMode::Offscreen;
        } else if (!cl.replay && !cl.frames) {
            std::printf(
                "quietfox: no display found; running the headless demo (the first level's solution "
                "replay)\n");
            options.window.mode = Engine::Platform::VideoMode::None;
            cl.replay = (fs::path(AssetsDirectory()) / "replays" / "level01_win.replay").string();
            if (!cl.dataDir) {
                temporaryData = TemporaryDataDirectory();
                cl.dataDir = temporaryData->string();
            }
        } else {
            options.window.mode = Engine::Platform::VideoMode::None;
        }
    }
    if ((cl.replay || cl.record) && !cl.fixedDt)
        cl.fixedDt = 1.0f / 60.0f;  // replays are repeatable, and so recordings are too
    options.fixedDeltaTime = cl.fixedDt.value_or(0.0f);
    options.fontPath = FontFile();
    if (cl.safeArea)
        options.safeArea = {(*cl.safeArea)[0], (*cl.safeArea)[1], (*cl.safeArea)[2], (*cl.safeArea)[3]};
    if (cl.windowSize) {
        options.window.width = cl.windowSize->first;
        options.window.height = cl.windowSize->second;
    }
    for (const ScreenshotRequest& s : cl.screenshots)
        options.screenshots.push_back({s.time, s.file});

    // A replay that cannot be played is refused before anything is loaded.
    std::optional<Replay> replay;
    if (cl.replay)
        replay = Replay::Load(*cl.replay);
    if (cl.record)
        CheckWritable(*cl.record);
    // The saved record's type is known to the persistence system before anything else uses it.
    Game::Managers::PlayerDataLoading::RegisterTypes();
    std::unique_ptr<Game::Content::GameContent> content =
        Game::Content::GameContent::Load(fs::path(AssetsDirectory()) / "catalog.json");

    Engine::SceneSettings settings;
    settings.dataDirectory =
        Engine::Platform::PrefPath::Resolve(cl.dataDir ? std::optional<fs::path>(*cl.dataDir) : std::nullopt);
    // Everything the frames use lives on the heap: in a browser `AppLoop::Run` leaves this
    // function's stack behind for good while the page goes on calling frames.
    auto run = std::make_unique<GameRun>();
    run->commandLine = cl;
    run->replay = std::move(replay);
    run->content = std::move(content);
    // The scene outlives the app shell, which detaches its graphics device on the way out.
    run->scene = std::make_unique<Engine::Scene>(settings);
    Engine::Scene& scene = *run->scene;
    // Game code reaches the network only through this: the connectivity check's requests.
    scene.AddSystem<Engine::Connectivity>(&Engine::Platform::ConnectivityCheck::StartRequest);
    // Sound, on SDL's silent driver unless a player is in front of a window.
    Engine::Platform::SdlAudioOutput::Options audio;
    if (options.window.mode != Engine::Platform::VideoMode::Window || std::getenv("QF_TEST"))
        audio.defaultDriver = "dummy";
    scene.AddSystem<Engine::Audio::AudioSystem>([audio](Engine::Audio::Mixer& mixer) {
        return Engine::Platform::SdlAudioOutput::Open(mixer, audio);
    });
    run->app = std::make_unique<Engine::Platform::AppLoop>(options);
    Engine::Platform::AppLoop& app = *run->app;
    app.Attach(scene);
    app.SetScriptedInput(run->replay ? &*run->replay : nullptr);
    Game::Content::MainSceneOptions sceneOptions;
    if (cl.connectivityUrl)
        sceneOptions.connectivityUrl = *cl.connectivityUrl;
    else if (options.window.mode == Engine::Platform::VideoMode::Window && !cl.replay)
        sceneOptions.connectivityUrl = "https://www.google.com/generate_204";
    GameManager& gm = Game::Content::MainSceneBuilder::Build(scene, *run->content, sceneOptions);
    // Where frames are drawn, the prop the agent is about to use is outlined.
    if (options.window.mode != Engine::Platform::VideoMode::None)
        if (Engine::Render::Camera* camera = Engine::Render::Camera::Main(scene))
            camera->gameObject().AddComponent<Rendering::OutlinePostProcess>().SetOutlineColor(
                {1.0f, 0.85f, 0.2f, 1.0f});
    run->recorder = &gm.gameObject().AddComponent<RunRecorder>();
    gm.managers.Add<AManager>(run->recorder);
    run->progress = gm.gameObject().GetComponent<PlayerDataManager>();
    gm.gameObject().AddComponent<Demonstration>().solutionFor = SolutionFinder(*run->content);
    if (cl.level && run->progress)
        run->progress->OverrideLevel(*cl.level);
    if (cl.record) {
        // After the canvas system, so it sees each frame's input as dispatched.
        scene.GetOrAddSystem<Engine::UI::CanvasSystem>();
        run->input = &scene.AddSystem<InputRecorder>(scene.time().unscaledTime);
        run->recordHeader = RecordHeader(run->progress ? run->progress->GetCurrentLevel() : 1);
    }

    app.Run([r = run.get()] { return r->AfterFrame(); });
    run->Finish();
    run.reset();
    if (temporaryData) {
        std::error_code ec;
        fs::remove_all(*temporaryData, ec);
    }
    return 0;
}

}  // namespace QuietFox
