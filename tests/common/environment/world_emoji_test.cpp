/*
 * Drives a pop-up emoji through simulated frames and watches its holder's scale and rotation, its
 * position and its own removal. The fixture builds an object with a holder child and short phase
 * durations; tests then advance the scene in small steps and sample between the phases. The
 * reference in handle can still be asked whether it is empty after the emoji has removed itself.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "common/environment/world_emoji.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"

namespace {

using Common::Emoji::WorldEmoji;
using Common::Emoji::WorldEmojiSettings;

constexpr float kDt = 0.01f;

class EmojiFixture : public ::testing::Test {
  protected:
    // Makes an emoji with a holder child; total pop-up time 0.1 + 0.1 + 0.2 + 0.1 = 0.5 s.
    WorldEmoji& MakeEmoji(bool active = true) {
        auto& root = scene.CreateObject("emoji");
        // Deactivating before the component is added holds the pop-up back, so a test can choose
        // the moment of the first activation.
        if (!active)
            root.SetActive(false);
        holder = &scene.CreateObject("holder", &root.transform()).transform();
        WorldEmojiSettings s;
        s.emojiHolder = holder;
        s._midEmojiScale = glm::vec3(2.0f);
        s._midEmojiDuration = 0.1f;
        s._endEmojiDuration = 0.1f;
        s._shakeDuration = 0.2f;
        s._fadeDuration = 0.1f;
        emoji = &root.AddComponent<WorldEmoji>(s);
        handle = &root;
        return *emoji;
    }

    Engine::Scene scene;
    Engine::Transform* holder = nullptr;
    WorldEmoji* emoji = nullptr;
    Engine::Ref<Engine::GameObject> handle;
};

TEST_F(EmojiFixture, PopsUpSettlesAndRemovesItself) {
    MakeEmoji();
    // The holder is already at zero scale before any frame has run.
    EXPECT_EQ(holder->LocalScale(), glm::vec3(0.0f));
    scene.RunFor(0.1f, kDt);
    EXPECT_NEAR(holder->LocalScale().x, 2.0f, 0.05f);
    scene.RunFor(0.1f, kDt);
    EXPECT_NEAR(holder->LocalScale().y, 1.0f, 0.05f);
    EXPECT_TRUE(emoji->PopUp().IsPlaying());
    // The shake turns the holder about the emoji's forward axis and ends where it began.
    scene.RunFor(0.03f, kDt);
    const glm::vec3 shaken = holder->LocalEulerAngles();
    // A small negative turn can read as nearly 360, so the smaller of z and 360 - z gives its
    // size: 355 counts as 5 degrees.
    EXPECT_GT(std::min(shaken.z, 360.0f - shaken.z), 1.0f);
    EXPECT_NEAR(std::min(shaken.x, 360.0f - shaken.x), 0.0f, 0.01f);
    // This reaches 0.43 s, past the end of the shake at 0.4 s but before the fade ends at 0.5 s,
    // so the holder still exists to be read.
    scene.RunFor(0.2f, kDt);
    EXPECT_NEAR(Engine::AngleBetween(holder->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.5f);
    scene.RunFor(0.2f, kDt);
    EXPECT_TRUE(handle.IsEmpty());
}

TEST_F(EmojiFixture, FollowsItsObjectAndStaysWhenTheObjectIsGone) {
    auto& target = scene.CreateObject("target");
    target.transform().SetPosition({1, 2, 3});
    MakeEmoji().SetObjectToFollow(&target.transform());
    emoji->SetImage("smile");
    EXPECT_EQ(emoji->Image(), "smile");
    scene.Frame(kDt);
    EXPECT_EQ(emoji->transform().Position(), glm::vec3(1, 2, 3));
    target.transform().SetPosition({4, 5, 6});
    scene.Frame(kDt);
    EXPECT_EQ(emoji->transform().Position(), glm::vec3(4, 5, 6));

    scene.Destroy(&target);
    scene.Frame(kDt);
    scene.Frame(kDt);
    EXPECT_EQ(emoji->transform().Position(), glm::vec3(4, 5, 6));
    scene.RunFor(0.6f, kDt);
    EXPECT_TRUE(handle.IsEmpty());  // the pop-up still finished and removed the emoji
}

TEST_F(EmojiFixture, EachActivationStartsTheAnimationAgain) {
    MakeEmoji(false);
    EXPECT_FALSE(emoji->PopUp().IsValid());
    handle->SetActive(true);
    // By now the scale has left zero, so reading zero after the toggle proves a restart.
    scene.RunFor(0.15f, kDt);
    handle->SetActive(false);
    handle->SetActive(true);
    EXPECT_EQ(holder->LocalScale(), glm::vec3(0.0f));
    scene.RunFor(0.3f, kDt);  // the first run would have ended by now
    EXPECT_FALSE(handle.IsEmpty());
    // The restarted run reaches 0.6 s here, beyond its length of 0.5 s.
    scene.RunFor(0.3f, kDt);
    EXPECT_TRUE(handle.IsEmpty());
}

}  // namespace
