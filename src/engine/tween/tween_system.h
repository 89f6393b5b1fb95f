#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace Engine {

class Scene;

/// The scene system that owns and advances a scene's tweens and sequences.
///
/// Obtained with `scene.GetOrAddSystem<TweenSystem>()` (the `Tweens::` factories do this).
/// Each frame's tween update first takes in the tweens made since the last one, then advances
/// every playing tween once, in creation order, by the frame's scaled delta time, then returns
/// the records of ended tweens to the pool. Records live in fixed blocks and are reused, so a
/// steady set of tweens allocates nothing per frame. When the scene is torn down every tween is
/// dropped without callbacks.
class TweenSystem final : public SceneSystem {
  public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void OnTweenUpdate(Scene& scene, float deltaTime) override;
    void OnSceneTeardown(Scene& scene) override;

    /// Tweens and sequences playing, the ones inside sequences included.
    std::size_t PlayingCount() const;
    /// Records held in the pool, in use or free.
    std::size_t PoolSize() const { return blocks_.size() * kBlockSize; }

    /// Makes a playing record of `kind` lasting `duration` seconds and lets `fill(hot, record)`
    /// set its values. For the factories of this module.
    template <class Fill>
    Tween Create(TweenKind kind, float duration, Fill&& fill) {
        std::uint32_t index = Allocate(kind, duration);
        fill(Hot(index), At(index));
        return Tween(self_, index, At(index).generation);
    }
    Sequence CreateSequence();

  private:
    friend class Tween;
    friend class Sequence;
    static constexpr std::size_t kBlockSize = 256;

    // Hot parts of a block side by side, so the walk over many tweens reads one line per tween.
    struct Block {
        TweenHot hot[kBlockSize];
        TweenRecord cold[kBlockSize];
    };

    TweenRecord& At(std::uint32_t index) { return blocks_[index / kBlockSize]->cold[index % kBlockSize]; }
    TweenHot& Hot(std::uint32_t index) { return blocks_[index / kBlockSize]->hot[index % kBlockSize]; }
    bool TargetGone(std::uint32_t index) { return Hot(index).hasTarget && At(index).TargetReleased(); }
    /// Whether a handle's record has not been returned to the pool.
    bool Valid(std::uint32_t index, std::uint32_t generation) const;
    /// Whether a handle's tween is playing.
    bool Playing(std::uint32_t index, std::uint32_t generation) const {
        return Valid(index, generation) &&
               blocks_[index / kBlockSize]->hot[index % kBlockSize].state == TweenState::Playing;
    }
    std::uint32_t Allocate(TweenKind kind, float duration);
    void Release(std::uint32_t index);

    /// Advances a top-level tween by `deltaTime`, completing it at its end.
    void Step(std::uint32_t index, float deltaTime);
    /// Plays a tween or sequence to `time` seconds from its start; true once at its end.
    bool Goto(std::uint32_t index, double time);
    bool GotoSequence(std::uint32_t index, double time);
    void Start(TweenHot& h, TweenRecord& r);
    void Apply(TweenHot& h, TweenRecord& r, float eased, bool atEnd);
    /// Marks the tween complete and runs its on-complete callbacks.
    void Complete(std::uint32_t index);
    void Kill(std::uint32_t index, bool complete);
    /// Ends a tween, and the tweens of a sequence, without completing.
    void MarkKilled(std::uint32_t index);
    void Place(std::uint32_t sequence, double time, std::uint32_t tween, std::function<void()> callback,
               const char* operation);

    std::shared_ptr<TweenSystem*> self_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::uint32_t> free_;  // released records, reused last-in first-out
    struct Active {
        TweenHot* hot;  // blocks never move, so the walk reaches the hot line directly
        std::uint32_t index;
    };
    std::vector<Active> active_;          // top-level records being stepped, creation order
    std::vector<std::uint32_t> pending_;  // made since the last update
    std::vector<std::uint32_t> ended_;    // ended during the update, released after it
};

}  // namespace Engine
