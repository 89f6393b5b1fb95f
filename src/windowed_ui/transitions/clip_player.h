#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"

namespace WindowedUI::Transitions {

/// What a clip track drives on its object.
enum class ClipProperty {
    AnchoredPosition,  ///< the rectangle's three-dimensional anchored position
    LocalScale,        ///< the transform's local scale
    GroupAlpha,        ///< the canvas group's alpha (x of the key value)
    ImageAlpha,        ///< the alpha of the image's colour (x of the key value)
};

struct ClipKey {
    float time = 0.0f;  ///< seconds from the start of the clip
    glm::vec3 value{0.0f};
};

/// One animated property of one object: `path` names the object below the player's object
/// ("a/b" walks child names; empty: the player's own object). Keys are in time order; values
/// between keys are interpolated linearly and held before the first and after the last key.
struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::AnchoredPosition;
    std::vector<ClipKey> keys;
};

struct AnimationClip {
    std::vector<ClipTrack> tracks;
    /// The time of the last key of any track, in seconds.
    float Length() const;
};

/// Plays a keyframe clip on its object's subtree, advancing with the frame's scaled time.
class ClipPlayer : public Engine::Behaviour {
  public:
    AnimationClip clip;

    /// Starts the clip from its beginning (the values at time 0 are written at once).
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    /// Seconds played since `Play`.
    float Time() const { return time_; }
    /// Writes the clip's values at `seconds` (clamped to the clip) to the objects.
    void Sample(float seconds);

  protected:
    void Update(float deltaTime) override;

  private:
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace WindowedUI::Transitions
