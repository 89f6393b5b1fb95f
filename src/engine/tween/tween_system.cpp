/*
 * Keeps tweens and sequences in pooled records and moves them forward once per frame. A new record
 * waits in `pending_` and joins `active_` at the next update unless a sequence owns it; an active
 * one that has ended goes through `ended_` back to the free list. `Step`, a sequence's walk and
 * `Kill` with completion all reach the values through `Goto`, which reads the start values on
 * first use and then applies the eased progress. Setters and callbacks can end tweens from inside
 * these calls, so the state is read again after them and records are released after the pass.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

// Frame times summed in floating point fall a hair short of round durations (50 steps of
// 0.02 s give 0.99999997 s); a tween this close to its end counts as ended.
constexpr double kTimeEpsilon = 1e-5;

// How many tweens ahead the walk asks for the next hot lines.
constexpr std::size_t kPrefetchAhead = 8;

// Offset curve of a punch at linear progress p: `swings` half-oscillations that shrink to zero
// at the end; the swings to the opposite side are scaled by `elasticity`.
float PunchCurve(float p, int swings, float elasticity) {
    if (p <= 0.0f || p >= 1.0f)
        return 0.0f;
    // With 2 swings and elasticity 1, p = 0.25 gives sin(pi / 2) * 0.75 = 0.75, and p = 0.75 gives
    // sin(3 pi / 2) * 0.25 = -0.25. An elasticity of 0 would flatten that second swing.
    const float wave = std::sin(3.14159265358979f * static_cast<float>(swings) * p);
    return (1.0f - p) * (wave < 0.0f ? wave * elasticity : wave);
}

// Linear progress of a tween at `time`, and whether it is at its end.
struct Progress {
    float p;
    bool atEnd;
};
Progress ProgressAt(double time, float duration) {
    // A zero duration is caught here, before the division below.
    if (duration <= 0.0f || time >= static_cast<double>(duration) - kTimeEpsilon)
        return {1.0f, true};
    // A sequence may start a step up to `kTimeEpsilon` early, which makes the step's own time
    // slightly negative; the clamp turns that into progress 0.
    return {std::max(0.0f, static_cast<float>(time / static_cast<double>(duration))), false};
}

}  // namespace

// Handles share `self_`, a pointer to the pointer to this system. The destructor nulls the inner
// one, so handles that outlive the system find null instead of a dangling address.
TweenSystem::TweenSystem(Scene& scene) : self_(std::make_shared<TweenSystem*>(this)) {
    (void)scene;
}

TweenSystem::~TweenSystem() {
    *self_ = nullptr;
}

// Scans the whole pool, free records included, so its cost follows the pool size and not the
// number of playing tweens.
std::size_t TweenSystem::PlayingCount() const {
    std::size_t count = 0;
    for (const auto& block : blocks_)
        for (const TweenHot& h : block->hot)
            if (h.state == TweenState::Playing)
                ++count;
    return count;
}

bool TweenSystem::Valid(std::uint32_t index, std::uint32_t generation) const {
    if (index / kBlockSize >= blocks_.size())
        return false;
    const Block& b = *blocks_[index / kBlockSize];
    // `Release` raises the generation, so handles from a record's earlier use fail the comparison.
    // A completed or killed record still passes until it is released.
    return b.cold[index % kBlockSize].generation == generation &&
           b.hot[index % kBlockSize].state != TweenState::Free;
}

std::uint32_t TweenSystem::Allocate(TweenKind kind, float duration) {
    if (free_.empty()) {
        const auto base = static_cast<std::uint32_t>(blocks_.size() * kBlockSize);
        blocks_.push_back(std::make_unique<Block>());
        free_.reserve(blocks_.size() * kBlockSize);
        // No more records than the pool holds are ever waiting, stepped or ended: the lists grow with
        // the pool only, never in a frame that reuses its records.
        pending_.reserve(blocks_.size() * kBlockSize);
        active_.reserve(blocks_.size() * kBlockSize);
        ended_.reserve(blocks_.size() * kBlockSize);
        // Pushed in reverse because records are taken from the back: the first block hands out 0,
        // 1, 2 and so on, and the second begins at 256.
        for (std::size_t i = kBlockSize; i-- > 0;)
            free_.push_back(base + static_cast<std::uint32_t>(i));
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
    // together with negative values.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::ErrorF("Tween: duration {} is not a finite number of seconds >= 0; using 0", duration);
        duration = 0.0f;
    }
    TweenHot& h = Hot(index);
    h.state = TweenState::Playing;
    h.kind = kind;
    h.ease = kind == TweenKind::PunchRotation ? Ease::Linear : kDefaultEase;
    h.duration = duration;
    // Zero durations store 0 rather than infinity. The fast path ends such a tween before it would
    // multiply by this value.
    h.inverseDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
    // Waiting here keeps `active_` unchanged while the update walks it, and gives the caller time
    // to place the tween in a sequence before it starts.
    pending_.push_back(index);
    return index;
}

void TweenSystem::Release(std::uint32_t index) {
    TweenHot& h = Hot(index);
    // Makes a second release harmless, so an index cannot enter the free list twice and be handed
    // to two tweens.
    if (h.state == TweenState::Free)
        return;
    TweenRecord& r = At(index);
    // A sequence owns its nested tweens, and their records go back to the pool together with its
    // own. This must come before `steps` is cleared below.
    for (auto& step : r.steps)
        if (step.tween != kNoTween)
            Release(step.tween);
    // Reset in place so the vectors keep their capacity for the next user of the record.
    h.state = TweenState::Free;
    h.setFloat = nullptr;
    h.elapsed = 0.0;
    h.started = h.hasTarget = false;
    // From here on, handles to the old tween no longer match. Kind, ease and duration are left as
    // they are because `Allocate` writes them on reuse.
    ++r.generation;
    r.nested = r.completing = false;
    r.target.reset();
    r.onComplete.clear();
    r.accessor = std::monostate{};
    r.steps.clear();
    r.lastTweenTime = 0.0;
    r.transform = nullptr;
    r.degrees = 0.0f;
    r.vibrato = 10;
    r.elasticity = 1.0f;
    r.constraint = AxisConstraint::None;
    r.up = glm::vec3(0, 1, 0);
    free_.push_back(index);
}

Sequence TweenSystem::CreateSequence() {
    const std::uint32_t index = Allocate(TweenKind::Sequence, 0.0f);
    return Sequence(self_, index, At(index).generation);
}

void TweenSystem::OnTweenUpdate(Scene& scene, float deltaTime) {
    (void)scene;
    // Tweens made since the last update join the walk; ones killed before starting are dropped.
    for (std::uint32_t index : pending_) {
        const TweenState state = Hot(index).state;
        // Nested tweens are stepped by their sequence and must not be walked as well. A free
        // record was already released along with its sequence earlier in this loop.
        if (state == TweenState::Free || At(index).nested)
            continue;
        if (state == TweenState::Playing)
            active_.push_back({&Hot(index), index});
        else
            Release(index);
    }
    pending_.clear();

    // One pass steps the playing tweens and keeps them in order; ended ones are released after
    // the pass, since callbacks may still use their records. Tweens made by callbacks during the
    // pass go to `pending_` and start next frame; one killed after its turn leaves next frame.
    const std::size_t count = active_.size();
    // Compacts in place: `kept` cannot pass `i`, so an entry is read before its slot is
    // overwritten, and the survivors stay in creation order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i].index;
        // The hot lines outgrow the core's cache with thousands of tweens: fetch ahead.
        if (i + kPrefetchAhead < count)
            __builtin_prefetch(active_[i + kPrefetchAhead].hot, 1);
        TweenHot& h = *active_[i].hot;
        if (h.state == TweenState::Playing) {
            // Tweens that have not started still need their start value, and those with a target
            // need the release check, so both go through `Step`.
            if (h.kind == TweenKind::Float && h.started && !h.hasTarget) {
                // The common case, from the hot line alone.
                h.elapsed += static_cast<double>(deltaTime);
                if (h.elapsed >= static_cast<double>(h.duration) - kTimeEpsilon) {
                    h.setFloat(h.floatTo);
                    // The setter is user code and may have killed this tween; completing it then
                    // would wrongly run its on-complete callbacks.
                    if (h.state == TweenState::Playing)
                        Complete(index);
                } else {
                    const float p = static_cast<float>(h.elapsed) * h.inverseDuration;
                    h.setFloat(h.floatFrom + (h.floatTo - h.floatFrom) * EvaluateEase(h.ease, p));
                }
            } else {
                Step(index, deltaTime);
            }
        }
        if (h.state == TweenState::Playing)
            active_[kept++] = active_[i];
        else
            ended_.push_back(index);
    }
    active_.resize(kept);
    for (std::uint32_t index : ended_)
        Release(index);
    ended_.clear();
}

void TweenSystem::OnSceneTeardown(Scene& scene) {
    (void)scene;
    // Nested records are skipped here because releasing their sequence releases them too. No
    // callback runs, since `Release` just clears them.
    for (std::uint32_t index : pending_)
        if (Hot(index).state != TweenState::Free && !At(index).nested)
            Release(index);
    for (const Active& a : active_)
        Release(a.index);
    pending_.clear();
    active_.clear();
    ended_.clear();
}

void TweenSystem::Step(std::uint32_t index, float deltaTime) {
    TweenHot& h = Hot(index);
    // This test comes before any value is touched: the raw `transform` pointer is valid only while
    // the target lives.
    if (h.hasTarget && At(index).TargetReleased()) {
        MarkKilled(index);
        return;
    }
    h.elapsed += static_cast<double>(deltaTime);
    if (Goto(index, h.elapsed) && h.state == TweenState::Playing)
        Complete(index);
}

bool TweenSystem::Goto(std::uint32_t index, double time) {
    TweenHot& h = Hot(index);
    if (h.kind == TweenKind::Sequence)
        return GotoSequence(index, time);
    TweenRecord& r = At(index);
    // Start values are read on the first visit, even when that visit comes from `Kill` with
    // completion on a tween that was never stepped.
    if (!h.started) {
        h.started = true;
        Start(h, r);
    }
    h.elapsed = time;
    const Progress at = ProgressAt(time, h.duration);
    Apply(h, r, EvaluateEase(h.ease, at.p), at.atEnd);
    return at.atEnd;
}

bool TweenSystem::GotoSequence(std::uint32_t index, double time) {
    TweenHot& h = Hot(index);
    TweenRecord& r = At(index);
    h.started = true;
    h.elapsed = time;
    // Steps are sorted by time and cannot change once the sequence has started.
    for (SequenceStep& step : r.steps) {
        if (step.time > time + kTimeEpsilon)
            break;
        if (step.tween == kNoTween) {
            if (step.done)
                continue;
            // Set before the call, because the callback may kill this sequence with completion.
            // That enters this function again, and the flag keeps the callback from running twice.
            step.done = true;
            if (step.callback)
                step.callback();
        } else {
            TweenHot& child = Hot(step.tween);
            if (child.state != TweenState::Playing)
                continue;
            if (TargetGone(step.tween)) {
                MarkKilled(step.tween);
                continue;
            }
            // The nested tween gets its own clock: with the sequence at 1.25 s, a step placed at
            // 1.0 is played to 0.25. A large frame can start and finish several steps in this one
            // loop.
            if (Goto(step.tween, time - step.time) && child.state == TweenState::Playing)
                Complete(step.tween);
        }
        // Setters and callbacks may end the sequence itself. Returning false keeps the caller from
        // completing it again, and the later steps are not run.
        if (h.state != TweenState::Playing)
            return false;  // killed by a callback
    }
    return time >= static_cast<double>(h.duration) - kTimeEpsilon;
}

void TweenSystem::Start(TweenHot& h, TweenRecord& r) {
    Transform* t = r.transform;
    switch (h.kind) {
        case TweenKind::Float:
            h.floatFrom = std::get<TweenAccessor<float>>(r.accessor).get();
            break;
        case TweenKind::Int:
            r.scalarFrom = std::get<TweenAccessor<int>>(r.accessor).get();
            break;
        case TweenKind::Vector3:
            r.from = glm::vec4(std::get<TweenAccessor<glm::vec3>>(r.accessor).get(), 0);
            break;
        case TweenKind::Color:
            r.from = std::get<TweenAccessor<glm::vec4>>(r.accessor).get();
            break;
        case TweenKind::ColorAlpha:
            // Keeps just the alpha. `Apply` reads the colour again at each step, so changes made
            // to red, green and blue in the meantime survive.
            r.scalarFrom = std::get<TweenAccessor<glm::vec4>>(r.accessor).get().a;
            break;
        case TweenKind::Position:
            r.from = glm::vec4(t->Position(), 0);
            break;
        case TweenKind::LocalPosition:
            r.from = glm::vec4(t->LocalPosition(), 0);
            break;
        case TweenKind::Scale:
            r.from = glm::vec4(t->LocalScale(), 0);
            break;
        case TweenKind::Rotation:
            r.rotationFrom = t->Rotation();
            break;
        case TweenKind::LocalRotation:
        case TweenKind::TurnBy:
        case TweenKind::PunchRotation:
            r.rotationFrom = t->LocalRotation();
            break;
        case TweenKind::LookAt: {
            r.rotationFrom = t->Rotation();
            const glm::vec3 toPoint = r.direction - t->Position();
            // Closer than about 1e-6 units there is no usable direction to look along, so the
            // tween holds its starting rotation.
            if (glm::dot(toPoint, toPoint) < 1e-12f) {
                r.rotationTo = r.rotationFrom;
                break;
            }
            glm::quat look = LookRotation(toPoint, r.up);
            // Takes the turn about Y from the look rotation and keeps the starting X and Z angles,
            // so the object does not tilt towards the point.
            if (r.constraint == AxisConstraint::Y) {
                const glm::vec3 start = EulerAngles(r.rotationFrom);
                look = Euler(start.x, EulerAngles(look).y, start.z);
            }
            r.rotationTo = look;
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

void TweenSystem::Apply(TweenHot& h, TweenRecord& r, float e, bool atEnd) {
    Transform* t = r.transform;
    // At the end the stored target is used as it is, so rounding in the interpolation cannot leave
    // the value slightly off.
    const glm::vec4 v = atEnd ? r.to : r.from + (r.to - r.from) * e;
    const double s = atEnd ? r.scalarTo : r.scalarFrom + (r.scalarTo - r.scalarFrom) * static_cast<double>(e);
    const auto slerp = [&] { return atEnd ? r.rotationTo : glm::slerp(r.rotationFrom, r.rotationTo, e); };
    switch (h.kind) {
        case TweenKind::Float:
            h.setFloat(atEnd ? h.floatTo : h.floatFrom + (h.floatTo - h.floatFrom) * e);
            break;
        case TweenKind::Int:
            // Rounds to the nearest integer instead of truncating: from 0 to 10 at eased progress
            // 0.26, 2.6 is written as 3.
            std::get<TweenAccessor<int>>(r.accessor).set(static_cast<int>(std::llround(s)));
            break;
        case TweenKind::Vector3:
            std::get<TweenAccessor<glm::vec3>>(r.accessor).set(glm::vec3(v));
            break;
        case TweenKind::Color:
            std::get<TweenAccessor<glm::vec4>>(r.accessor).set(v);
            break;
        case TweenKind::ColorAlpha: {
            auto& a = std::get<TweenAccessor<glm::vec4>>(r.accessor);
            glm::vec4 colour = a.get();
            colour.a = static_cast<float>(s);
            a.set(colour);
            break;
        }
        case TweenKind::Position:
            t->SetPosition(glm::vec3(v));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(glm::vec3(v));
            break;
        case TweenKind::Scale:
            t->SetLocalScale(glm::vec3(v));
            break;
        case TweenKind::Rotation:
        case TweenKind::LookAt:
            t->SetRotation(slerp());
            break;
        case TweenKind::LocalRotation:
            t->SetLocalRotation(slerp());
            break;
        case TweenKind::TurnBy:
            // Eases the angle rather than blending two rotations, so a 360 degree turn goes all
            // the way round where a slerp would see equal ends. Building on `rotationFrom` each
            // time avoids accumulated error.
            t->SetLocalRotation(r.rotationFrom *
                                glm::angleAxis(glm::radians(r.degrees * e), glm::vec3(0.0f, 1.0f, 0.0f)));
            break;
        case TweenKind::PunchRotation: {
            // `vibrato` counts half-swings per second: 10 over 0.5 s gives 5. The minimum of 2
            // lets even a very short punch move to both sides.
            const int swings =
                std::max(2, static_cast<int>(std::lround(static_cast<float>(r.vibrato) * h.duration)));
            const float k = atEnd ? 0.0f : PunchCurve(e, swings, r.elasticity);
            // A zero offset writes the starting rotation itself, so a finished punch leaves
            // exactly the rotation it found.
            t->SetLocalRotation(k == 0.0f ? r.rotationFrom : r.rotationFrom * Euler(r.direction * k));
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

void TweenSystem::Complete(std::uint32_t index) {
    // Set before the callbacks run, so inside them the tween no longer counts as playing and a
    // `Kill` on it does nothing.
    Hot(index).state = TweenState::Completed;
    TweenRecord& r = At(index);
    // The record is not released before the end of the update, and `OnComplete` on an ended
    // tween is ignored, so the list cannot change while it runs.
    for (std::size_t i = 0; i < r.onComplete.size(); ++i)
        if (r.onComplete[i])
            r.onComplete[i]();
}

void TweenSystem::MarkKilled(std::uint32_t index) {
    TweenHot& h = Hot(index);
    // Nested tweens that have already completed keep that state. Records are not released here,
    // because the walk or a caller further up may still be using them.
    if (h.state == TweenState::Playing)
        h.state = TweenState::Killed;
    for (const SequenceStep& step : At(index).steps)
        if (step.tween != kNoTween)
            MarkKilled(step.tween);
}

void TweenSystem::Kill(std::uint32_t index, bool complete) {
    TweenHot& h = Hot(index);
    TweenRecord& r = At(index);
    // While the final values are being written, a setter or callback may call `Kill` on the same
    // tween; `completing` stops that from recursing.
    if (h.state != TweenState::Playing || r.completing)
        return;
    if (!complete || TargetGone(index)) {
        MarkKilled(index);
        return;
    }
    r.completing = true;
    Goto(index, static_cast<double>(h.duration));
    r.completing = false;
    // The tween can still have been ended during `Goto`, for example by a callback that killed the
    // sequence holding it.
    if (h.state == TweenState::Playing)
        Complete(index);
}

void TweenSystem::Place(std::uint32_t sequence, double time, std::uint32_t tween,
                        std::function<void()> callback, const char* operation) {
    TweenHot& s = Hot(sequence);
    TweenRecord& sr = At(sequence);
    // Returns before the tween is marked nested, so a tween refused here still plays on its own.
    if (s.state != TweenState::Playing || s.started) {
        Log::ErrorF(
            "Sequence::{}: the sequence has already started or ended; steps are placed before "
            "its first update",
            operation);
        return;
    }
    if (!(time >= 0.0) || !std::isfinite(time)) {
        Log::ErrorF("Sequence::{}: time {} is not a finite number of seconds >= 0; using 0", operation, time);
        time = 0.0;
    }
    double end = time;
    if (tween != kNoTween) {
        At(tween).nested = true;
        // Callbacks leave this alone, so `Join` after a callback still lines up with the last
        // tween.
        sr.lastTweenTime = time;
        end = time + static_cast<double>(Hot(tween).duration);
    }
    // The maximum matters for inserts: a 1 s tween placed at 0.5 in a 4 s sequence ends at 1.5 and
    // leaves the length at 4.
    s.duration = std::max(s.duration, static_cast<float>(end));
    SequenceStep step;
    step.time = time;
    step.tween = tween;
    step.callback = std::move(callback);
    // Finds the first step with a later time, so equal times keep placement order: adding 1.0 to
    // steps at 0, 1 and 2 puts it just before 2.
    auto at = std::upper_bound(sr.steps.begin(), sr.steps.end(), time,
                               [](double t, const SequenceStep& other) { return t < other.time; });
    sr.steps.insert(at, std::move(step));
}

}  // namespace Engine
