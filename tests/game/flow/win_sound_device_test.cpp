#include <cstdint>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "engine/platform/disk_audio_fixture.h"
#include "game/actors/i_game_world.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/settings_file.h"

namespace {
namespace fs = std::filesystem;
using Engine::Audio::AudioSystem;
using Engine::Audio::Mixer;

class WinSoundTest : public QfTest::DiskAudioTest {};

// The shipped game on the disk driver: a win sounds right after it, and not when muted.
TEST_F(WinSoundTest, AWinPlaysItsSoundUnlessMuted) {
    Game::Managers::PlayerDataLoading::RegisterTypes();
    auto content = Game::Content::GameContent::Load(fs::path(QF_ASSETS_DIR) / "catalog.json");
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        fs::remove(File());
        Game::Managers::SettingsFile::Save({.muted = muted}, Engine::DataDirectory(dir));
        Engine::SceneSettings settings;
        settings.dataDirectory = dir;
        auto scene = std::make_unique<Engine::Scene>(settings);
        scene->screen() = {540, 960};
        auto& audio = scene->AddSystem<AudioSystem>([](Mixer& m) { return Open(m); });
        ASSERT_TRUE(audio.HasOutput());
        Game::Content::MainSceneBuilder::Build(*scene, *content);
        scene->RunFrames(2, 0.02f);
        Game::Managers::GameManager::StartGame();
        scene->RunFrames(10, 0.02f);
        EXPECT_EQ(audio.IsMuted(), muted);

        // Nothing has sounded yet (the player stood still): all before the win is silence.
        const std::uint64_t win = audio.GetMixer().SamplesMixed();
        Game::Actors::IGameWorld::Of(*scene)->StopGame(Game::Managers::GameResult::Win);
        scene->RunFrames(1, 0.02f);
        const auto length = static_cast<std::uint64_t>(AudioSystem::kSampleRate / 2);
        // The device thread may mix ahead in a burst between the count and the win on a busy
        // machine, so the sound is looked for over a second, not just the first half.
        const std::uint64_t span = 2 * length;
        WaitFor(audio.GetMixer(), win + span + 2048);
        scene.reset();  // closes the device

        const auto s = Samples();
        ASSERT_GE(s.size(), win + span);
        EXPECT_EQ(Loud(s, 0, win), 0u);
        if (muted)
            EXPECT_EQ(Loud(s, win, s.size()), 0u);
        else
            EXPECT_GT(Loud(s, win, win + span), length / 4);
    }
}

}  // namespace
