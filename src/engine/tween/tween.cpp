/*
 * Turns calls on handles into work on the scene's pooled tween records. A handle holds a record
 * index and a generation, so a call first fetches the system, null once the scene is gone, and
 * then checks the generation, which makes a handle to a reused record do nothing. The sequence
 * builders also work out a start time and pass the step to `TweenSystem::Place`, which sorts it
 * into the timeline.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace Engine {

bool Tween::IsPlaying() const {
    TweenSystem* s = System();
    return s && s->Playing(index_, generation_);
}

void Tween::Kill(bool complete) {
    TweenSystem* s = System();
    if (s && s->Valid(index_, generation_))
        s->Kill(index_, complete);
}

Tween& Tween::SetEase(Ease ease) {
    TweenSystem* s = System();
    if (s && s->Valid(index_, generation_))
        s->Hot(index_).ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenSystem* s = System();
    // Asks for `Playing`, not just `Valid`: a callback added from inside an on-complete callback
    // is refused, so the list that `Complete` is walking cannot grow or reallocate.
    if (s && s->Playing(index_, generation_) && callback)
        s->At(index_).onComplete.push_back(std::move(callback));
    return *this;
}

Tween& Tween::SetTargetToken(std::shared_ptr<const Object*> lifeToken) {
    TweenSystem* s = System();
    if (s && s->Valid(index_, generation_)) {
        s->At(index_).target = std::move(lifeToken);
        // The flag takes a float tween off the walk's fast path, so its target is checked at each
        // step. An empty token counts as released and ends the tween at its next step.
        s->Hot(index_).hasTarget = true;
    }
    return *this;
}

float Tween::Duration() const {
    TweenSystem* s = System();
    return s && s->Valid(index_, generation_) ? s->Hot(index_).duration : 0.0f;
}

float Tween::Elapsed() const {
    TweenSystem* s = System();
    return s && s->Valid(index_, generation_) ? static_cast<float>(s->Hot(index_).elapsed) : 0.0f;
}

// Checks that `tween` can be placed into this sequence; logs why not.
bool Sequence::CanPlace(const Tween& tween, const char* operation) const {
    TweenSystem* s = System();
    if (!s || !s->Valid(index_, generation_)) {
        Log::ErrorF("Sequence::{}: the sequence handle is empty or the sequence has ended", operation);
        return false;
    }
    if (tween.system_ != system_ || !s->Valid(tween.index_, tween.generation_)) {
        Log::ErrorF("Sequence::{}: the tween handle is empty, of another scene, or the tween has ended",
                    operation);
        return false;
    }
    if (tween == *this) {
        Log::ErrorF("Sequence::{}: a sequence cannot be placed into itself", operation);
        return false;
    }
    const TweenHot& h = s->Hot(tween.index_);
    // A started tween has already read its start values and a nested one is stepped by its
    // sequence; accepting either would drive one record from two timelines.
    if (s->At(tween.index_).nested || h.started || h.state != TweenState::Playing) {
        Log::ErrorF("Sequence::{}: the tween has already started or sits in a sequence", operation);
        return false;
    }
    return true;
}

Sequence& Sequence::Append(Tween tween) {
    // The duration includes waits: after a 1 s tween and a 0.5 s interval, the next tween is
    // placed at 1.5.
    if (CanPlace(tween, "Append"))
        System()->Place(index_, static_cast<double>(System()->Hot(index_).duration), tween.index_, nullptr,
                        "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // After appending tweens of 1 s and 2 s the last start is 1.0, so the joined tween starts
    // there, not at 3.0.
    if (CanPlace(tween, "Join"))
        System()->Place(index_, System()->At(index_).lastTweenTime, tween.index_, nullptr, "Join");
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (CanPlace(tween, "Insert"))
        System()->Place(index_, static_cast<double>(time), tween.index_, nullptr, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem* s = System();
    if (!s || !s->Playing(index_, generation_) || s->Hot(index_).started) {
        Log::Error(
            "Sequence::AppendInterval: the sequence handle is empty, or the sequence has started or ended");
        return *this;
    }
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::ErrorF("Sequence::AppendInterval: {} is not a finite number of seconds >= 0; ignored", seconds);
        return *this;
    }
    // No step is stored; the longer duration alone pushes back the next append and the sequence's
    // end.
    s->Hot(index_).duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenSystem* s = System();
    if (!s || !s->Valid(index_, generation_)) {
        Log::Error("Sequence::AppendCallback: the sequence handle is empty or the sequence has ended");
        return *this;
    }
    s->Place(index_, static_cast<double>(s->Hot(index_).duration), kNoTween, std::move(callback),
             "AppendCallback");
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    TweenSystem* s = System();
    if (!s || !s->Valid(index_, generation_)) {
        Log::Error("Sequence::InsertCallback: the sequence handle is empty or the sequence has ended");
        return *this;
    }
    // A callback past the end lengthens the sequence: one at 3 s in a 2 s sequence makes it last 3
    // s.
    s->Place(index_, static_cast<double>(time), kNoTween, std::move(callback), "InsertCallback");
    return *this;
}

}  // namespace Engine
