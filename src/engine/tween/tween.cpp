#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace Engine {

bool Tween::IsPlaying() const {
    TweenSystem* s = System();
    TweenRecord* r = s ? s->Find(index_, generation_) : nullptr;
    return r && r->state == TweenState::Playing;
}

void Tween::Kill(bool complete) {
    TweenSystem* s = System();
    if (s && s->Find(index_, generation_))
        s->Kill(index_, complete);
}

Tween& Tween::SetEase(Ease ease) {
    TweenSystem* s = System();
    if (TweenRecord* r = s ? s->Find(index_, generation_) : nullptr)
        r->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenSystem* s = System();
    TweenRecord* r = s ? s->Find(index_, generation_) : nullptr;
    if (r && r->state == TweenState::Playing && callback)
        r->onComplete.push_back(std::move(callback));
    return *this;
}

Tween& Tween::SetTargetToken(std::shared_ptr<const Object*> lifeToken) {
    TweenSystem* s = System();
    if (TweenRecord* r = s ? s->Find(index_, generation_) : nullptr) {
        r->target = std::move(lifeToken);
        r->hasTarget = true;
    }
    return *this;
}

float Tween::Duration() const {
    TweenSystem* s = System();
    TweenRecord* r = s ? s->Find(index_, generation_) : nullptr;
    return r ? r->duration : 0.0f;
}

float Tween::Elapsed() const {
    TweenSystem* s = System();
    TweenRecord* r = s ? s->Find(index_, generation_) : nullptr;
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

namespace {

// Checks that `tween` can be placed into `sequence`; logs why not.
bool CanPlace(TweenSystem* system, const Tween& sequence, TweenRecord* seq, const Tween& tween,
              TweenRecord* r, const char* operation) {
    if (!system || !seq) {
        Log::ErrorF("Sequence::{}: the sequence handle is empty or the sequence has ended", operation);
        return false;
    }
    if (!r) {
        Log::ErrorF("Sequence::{}: the tween handle is empty, of another scene, or the tween has ended",
                    operation);
        return false;
    }
    if (tween == sequence) {
        Log::ErrorF("Sequence::{}: a sequence cannot be placed into itself", operation);
        return false;
    }
    if (r->nested || r->started || r->state != TweenState::Playing) {
        Log::ErrorF("Sequence::{}: the tween has already started or sits in a sequence", operation);
        return false;
    }
    return true;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    TweenSystem* s = System();
    TweenRecord* seq = s ? s->Find(index_, generation_) : nullptr;
    TweenRecord* r = s && tween.system_ == system_ ? s->Find(tween.index_, tween.generation_) : nullptr;
    if (CanPlace(s, *this, seq, tween, r, "Append"))
        s->Place(index_, static_cast<double>(seq->duration), tween.index_, nullptr, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenSystem* s = System();
    TweenRecord* seq = s ? s->Find(index_, generation_) : nullptr;
    TweenRecord* r = s && tween.system_ == system_ ? s->Find(tween.index_, tween.generation_) : nullptr;
    if (CanPlace(s, *this, seq, tween, r, "Join"))
        s->Place(index_, seq->lastTweenTime, tween.index_, nullptr, "Join");
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    TweenSystem* s = System();
    TweenRecord* seq = s ? s->Find(index_, generation_) : nullptr;
    TweenRecord* r = s && tween.system_ == system_ ? s->Find(tween.index_, tween.generation_) : nullptr;
    if (CanPlace(s, *this, seq, tween, r, "Insert"))
        s->Place(index_, static_cast<double>(time), tween.index_, nullptr, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem* s = System();
    TweenRecord* seq = s ? s->Find(index_, generation_) : nullptr;
    if (!seq || seq->started || seq->state != TweenState::Playing) {
        Log::Error("Sequence::AppendInterval: the sequence is empty, has started or has ended");
        return *this;
    }
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::ErrorF("Sequence::AppendInterval: {} is not a finite number of seconds >= 0; ignored", seconds);
        return *this;
    }
    seq->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenSystem* s = System();
    TweenRecord* seq = s ? s->Find(index_, generation_) : nullptr;
    if (!seq) {
        Log::Error("Sequence::AppendCallback: the sequence handle is empty or the sequence has ended");
        return *this;
    }
    s->Place(index_, static_cast<double>(seq->duration), kNoTween, std::move(callback), "AppendCallback");
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    TweenSystem* s = System();
    if (!s || !s->Find(index_, generation_)) {
        Log::Error("Sequence::InsertCallback: the sequence handle is empty or the sequence has ended");
        return *this;
    }
    s->Place(index_, static_cast<double>(time), kNoTween, std::move(callback), "InsertCallback");
    return *this;
}

}  // namespace Engine
