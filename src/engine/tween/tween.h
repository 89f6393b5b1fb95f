#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace Engine {

class TweenSystem;

/// A handle to a tween or a sequence kept by a scene's `TweenSystem`.
///
/// Handles are cheap to copy and never own the tween. A handle stays safe to use after its
/// tween has completed or been killed, and after the scene is gone: it then reports
/// `IsPlaying() == false` and every operation does nothing. A default handle refers to nothing.
///
/// A tween is created playing. It starts at the next tween update of its scene (in the frame
/// order, after `Update` and routines): a tween made during `Update` starts in the same frame's
/// tween update, one made in a tween callback in the next frame's. Each update advances it by
/// the frame's scaled delta time; the first update counts the whole frame. When its time
/// reaches its duration the end value is written, the tween is complete and its on-complete
/// callbacks run. A duration of 0 completes at the first update.
///
/// Values are read from the target (start values) when the tween starts, not when it is made,
/// so a tween placed late in a sequence starts from wherever the earlier steps left things.
///
/// A tween with a target (transform tweens have their transform's object; any tween can be
/// given one with `SetTarget`) stops quietly, without completing, once the target is released.
///
/// All callbacks run on the main thread during the tween update; they may create and kill
/// tweens, the running one included.
class Tween {
  public:
    Tween() = default;

    /// True from creation until the tween completes or is killed.
    bool IsPlaying() const;
    /// True when the handle was made by the library (even if the tween has since ended).
    bool IsValid() const { return static_cast<bool>(system_); }

    /// Stops the tween. With `complete` the end values are written first (a sequence runs all
    /// its remaining steps and callbacks in order) and the on-complete callbacks run; without,
    /// it stops where it is and no callback runs. Does nothing when the tween is not playing.
    void Kill(bool complete = false);

    /// Sets the easing curve (default out-quad; punch tweens default to linear). Sequences
    /// ignore it: they run their steps on the sequence's own clock.
    Tween& SetEase(Ease ease);
    /// Adds a callback run once when the tween completes (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    /// Ties the tween to an engine object (game object, component or transform): once the object
    /// is released the tween stops quietly.
    template <class T>
    Tween& SetTarget(const T& object) {
        return SetTargetToken(object.LifeToken());
    }
    Tween& SetTargetToken(std::shared_ptr<const Object*> lifeToken);

    /// Length in seconds (a sequence: the end of its last step). 0 for an empty handle and once
    /// an ended tween has been cleared away (at the end of the tween update it ended in).
    float Duration() const;
    /// Seconds played so far (a sequence: its clock); 0 when `Duration` is.
    float Elapsed() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.system_ == b.system_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

  protected:
    friend class TweenSystem;
    friend class Sequence;
    Tween(std::shared_ptr<TweenSystem*> system, std::uint32_t index, std::uint32_t generation)
        : system_(std::move(system)), index_(index), generation_(generation) {}
    /// The live system, or null when the scene is gone.
    TweenSystem* System() const { return system_ ? *system_ : nullptr; }

    std::shared_ptr<TweenSystem*> system_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

/// A tween made of other tweens and callbacks placed on one timeline (seconds from the start).
///
/// Steps are placed while the sequence is being built, before its first update; a sequence
/// starts playing by itself at the next tween update. Placing on a started sequence, or placing
/// a tween that has started or already sits in a sequence, is an error (logged, ignored).
/// Steps whose times are passed in one update all run, in time order; steps at the same time run
/// in placement order. The sequence completes when its clock reaches its duration (an empty one
/// at its first update). Killing a sequence kills the tweens in it.
class Sequence : public Tween {
  public:
    Sequence() = default;

    /// Places `tween` after everything already in the sequence.
    Sequence& Append(Tween tween);
    /// Places `tween` to start together with the tween placed last (at 0 if none).
    Sequence& Join(Tween tween);
    /// Places `tween` to start `time` seconds after the start of the sequence.
    Sequence& Insert(float time, Tween tween);
    /// Lengthens the sequence by `seconds` of waiting.
    Sequence& AppendInterval(float seconds);
    /// Places a callback at the current end of the sequence.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Places a callback `time` seconds after the start of the sequence.
    Sequence& InsertCallback(float time, std::function<void()> callback);

  private:
    friend class TweenSystem;
    bool CanPlace(const Tween& tween, const char* operation) const;
    Sequence(std::shared_ptr<TweenSystem*> system, std::uint32_t index, std::uint32_t generation)
        : Tween(std::move(system), index, generation) {}
};

}  // namespace Engine
