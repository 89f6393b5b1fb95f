/*
 * Checks that the sound switch silences the mixer, relabels itself, and is remembered by the next
 * scene. Start builds the home screen over the fixture's folder, Tap presses a widget through the
 * input queue, and WinPeak measures what the mixer really puts out. The folder lives for the whole
 * test, so a second Start finds the settings the first scene wrote.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/sounds.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/player_data_loading.h"

namespace {
namespace fs = std::filesystem;
using Engine::Audio::AudioSystem;

// The shipped home screen's sound switch, in headless scenes sharing one data folder.
class MuteToggleTest : public ::testing::Test {
  protected:
    fs::path dir;
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("qf_mute_toggle_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        content = Game::Content::GameContent::Load(fs::path(QF_ASSETS_DIR) / "catalog.json");
    }
    void TearDown() override {
        // The scene uses the folder as its data directory, so it is destroyed before the folder is
        // removed.
        scene.reset();
        fs::remove_all(dir);
    }
    AudioSystem& Start() {
        // Ends the old scene before the new one is built, so two never share the folder; a
        // reference from an earlier call dangles from here on.
        scene.reset();
        Engine::SceneSettings settings;
        settings.dataDirectory = dir;
        scene = std::make_unique<Engine::Scene>(settings);
        scene->screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(*scene, *content);
        scene->RunFrames(20, 0.02f);
        return *scene->GetSystem<AudioSystem>();
    }
    void Tap(const char* name) {
        Engine::GameObject* o = scene->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec2 c = o->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
        scene->input().QueueTouch(9, Engine::TouchPhase::Began, c);
        // Both touch events are queued at the same point before any frame runs, so this is a press
        // without a drag.
        scene->input().QueueTouch(9, Engine::TouchPhase::Ended, c);
        scene->RunFrames(2, 0.02f);
    }
    std::string Label() { return scene->Find("SoundLabel")->GetComponent<Engine::UI::Text>()->GetText(); }
    // The loudest sample of the next tenth of a second after playing the win.
    static float WinPeak(AudioSystem& audio) {
        audio.Play(Game::Sounds::kWin);
        std::vector<float> out(AudioSystem::kSampleRate / 10);
        audio.GetMixer().Mix(out);
        float peak = 0.0f;
        for (float s : out)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
};

TEST_F(MuteToggleTest, TheSwitchMutesIsSavedApartAndComesBackOnTheNextStart) {
    AudioSystem& audio = Start();
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_EQ(Label(), "SOUND ON");
    EXPECT_GT(WinPeak(audio), 0.1f);
    std::vector<std::string> played;
    // Subscribed after the first WinPeak, so the list holds only what the tap plays.
    audio.played.Subscribe([&](const std::string& name) { played.push_back(name); });

    Tap("SoundToggle");
    EXPECT_EQ(played, std::vector<std::string>{"button"}) << "the click sounds before the mute";
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_EQ(Label(), "SOUND OFF");
    EXPECT_EQ(WinPeak(audio), 0.0f);
    EXPECT_EQ(*Engine::Files::ReadAllText(dir / "settings.data"), "muted = true\n");
    // The progress file may be absent; if there is one, it must still parse as progress.
    const auto progress = Engine::Files::ReadAllText(dir / "local.data");
    if (progress) {
        EXPECT_NO_THROW(Game::Managers::PlayerDataLoading::FromText(*progress));
    }

    // The first scene and its audio are gone after this call, so the mute can only come from the
    // folder.
    AudioSystem& again = Start();
    EXPECT_TRUE(again.IsMuted());
    EXPECT_EQ(Label(), "SOUND OFF");
    Tap("SoundToggle");
    EXPECT_FALSE(again.IsMuted());
    EXPECT_EQ(Label(), "SOUND ON");
    EXPECT_EQ(*Engine::Files::ReadAllText(dir / "settings.data"), "muted = false\n");
}

}  // namespace
