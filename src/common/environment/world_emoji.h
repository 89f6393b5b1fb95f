#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Common::Emoji {

/// Timing and sizes of the emoji pop-up. Durations in seconds.
struct WorldEmojiSettings {
    /// The object that is scaled and shaken (a child of the emoji); null: the emoji itself.
    Engine::Ref<Engine::Transform> emojiHolder;
    glm::vec3 _midEmojiScale{1.3f};  ///< overshoot scale of the pop-up
    float _midEmojiDuration = 0.15f;
    float _endEmojiDuration = 0.1f;
    float _shakeStrength = 20.0f;  ///< degrees of the shake about the emoji's forward axis
    float _shakeDuration = 0.6f;
    float _fadeDuration = 0.2f;
};

/// A floating emoji over a scene object. Each time its object becomes active it pops up
/// (grows past full size, settles, shakes, shrinks away) and then destroys its object. While
/// the followed object exists, the emoji stays on its position.
class WorldEmoji : public Engine::Behaviour {
  public:
    explicit WorldEmoji(WorldEmojiSettings settings = {}) : settings_(std::move(settings)) {}

    /// Shows this sprite (by name).
    void SetImage(std::string sprite) { image_ = std::move(sprite); }
    const std::string& Image() const { return image_; }
    /// Keeps the emoji on `target`'s position from the next frame; null stops following.
    void SetObjectToFollow(Engine::Transform* target) { _objectToFollow = target; }
    /// The running pop-up (an empty handle before the first activation).
    const Engine::Sequence& PopUp() const { return popUp_; }

  protected:
    void OnEnable() override;
    void LateUpdate(float deltaTime) override;
    void OnDestroy() override;

  private:
    Engine::Transform& Holder();

    WorldEmojiSettings settings_;
    std::string image_;
    Engine::Ref<Engine::Transform> _objectToFollow;
    Engine::Sequence popUp_;
};

}  // namespace Common::Emoji
