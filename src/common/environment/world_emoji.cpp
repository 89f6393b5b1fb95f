/*
 * Plays a one-shot pop-up on the emoji and keeps the emoji at a followed object's position.
 * Activation builds one tween sequence on the holder, and its last step destroys the emoji's own
 * object; LateUpdate copies the followed position meanwhile, and OnDestroy kills a sequence that
 * has not finished.
 */
#include "common/environment/world_emoji.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace Common::Emoji {

Engine::Transform& WorldEmoji::Holder() {
    Engine::Transform* holder = settings_.emojiHolder.Get();
    return holder ? *holder : transform();
}

void WorldEmoji::OnEnable() {
    // A pop-up still running from an earlier activation would fight the new one.
    popUp_.Kill();
    Engine::Transform& holder = Holder();
    holder.SetLocalScale(glm::vec3(0.0f));

    Engine::Scene& s = scene();
    // Held as a Ref because the callback runs only after all the tweens, when the object may
    // already be gone; the null and IsDestroyed checks then skip the destroy.
    Engine::Ref<Engine::GameObject> self = &gameObject();
    popUp_ = Engine::Tweens::NewSequence(s);
    popUp_.Append(Engine::Tweens::Scale(holder, settings_._midEmojiScale, settings_._midEmojiDuration))
        .Append(Engine::Tweens::Scale(holder, 1.0f, settings_._endEmojiDuration))
        .Append(Engine::Tweens::PunchRotation(holder, transform().Forward() * settings_._shakeStrength,
                                              settings_._shakeDuration, 10, 1.0f))
        .Append(Engine::Tweens::Scale(holder, 0.0f, settings_._fadeDuration))
        .AppendCallback([&s, self] {
            if (Engine::GameObject* o = self.Get(); o && !o->IsDestroyed())
                s.Destroy(o);
        });
    popUp_.SetTarget(gameObject());
}

void WorldEmoji::LateUpdate(float /*deltaTime*/) {
    Engine::Transform* target = _objectToFollow.Get();
    if (target && !target->gameObject().IsDestroyed())
        transform().SetPosition(target->Position());
}

void WorldEmoji::OnDestroy() {
    popUp_.Kill();
}

}  // namespace Common::Emoji
