/*
 * Samples keyframe tracks over time and writes the results to objects below the player. `Play`
 * rewinds and writes the first pose, then each frame's `Update` advances the clock and samples
 * again until the clip's length is reached. `Sample` does not touch the clock or the playing flag,
 * so a pose can also be written while the player is stopped.
 */
#include "windowed_ui/transitions/clip_player.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace WindowedUI::Transitions {
namespace {

// Needs at least one key, since it reads the front and back unchecked; `Sample` skips empty tracks
// before calling it.
glm::vec3 Evaluate(const std::vector<ClipKey>& keys, float t) {
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than `t`. The two returns above rule out both ends of the list, so
    // `next` is a real key and has one before it. With keys 10 at 0 s and 30 at 2 s, `t` 0.5 gives
    // a fraction of 0.25 and a value of 15.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    auto prev = std::prev(next);
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

}  // namespace

float AnimationClip::Length() const {
    float length = 0.0f;
    // Reading just the last key relies on each track's time order; a clip without keys has length
    // 0.
    for (auto& track : tracks)
        if (!track.keys.empty())
            length = std::max(length, track.keys.back().time);
    return length;
}

void ClipPlayer::Play() {
    playing_ = true;
    time_ = 0.0f;
    Sample(0.0f);
}

void ClipPlayer::Update(float deltaTime) {
    if (!playing_)
        return;
    time_ += deltaTime;
    const float length = clip.Length();
    // The clock may overshoot, so at 1.05 s a 1 s clip is sampled at 1 s and the last keys are
    // written exactly before playing ends.
    Sample(std::min(time_, length));
    if (time_ >= length)
        playing_ = false;
}

void ClipPlayer::Sample(float seconds) {
    for (const ClipTrack& track : clip.tracks) {
        if (track.keys.empty())
            continue;
        Engine::Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!t) {
            Engine::Log::Error("Clip track path " + track.path + " not found under " + gameObject().Name());
            // A bad path costs one track, not the whole clip, but the error is logged again at
            // every sample.
            continue;
        }
        const glm::vec3 v = Evaluate(track.keys, seconds);
        Engine::GameObject& o = t->gameObject();
        switch (track.property) {
            case ClipProperty::AnchoredPosition:
                if (auto* r = o.GetComponent<Engine::UI::RectTransform>())
                    r->anchoredPosition = v;
                break;
            case ClipProperty::LocalScale:
                t->SetLocalScale(v);
                break;
            case ClipProperty::GroupAlpha:
                if (auto* g = o.GetComponent<Engine::UI::CanvasGroup>())
                    g->alpha = v.x;
                break;
            case ClipProperty::ImageAlpha:
                if (auto* i = o.GetComponent<Engine::UI::Image>())
                    i->SetAlpha(v.x);
                break;
        }
    }
}

}  // namespace WindowedUI::Transitions
