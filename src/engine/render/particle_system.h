#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"

namespace Engine::Render {

/// Settings of a particle effect. Times in seconds, sizes and speeds in world units.
struct ParticleSettings {
    float duration = 1.0f;  ///< emission time of one play
    bool looping = false;   ///< start again after `duration` until stopped
    int burst = 0;          ///< particles emitted at once when play starts
    float rate = 10.0f;     ///< particles per second while emitting
    float lifetime = 1.0f;
    float speed = 1.0f;       ///< start speed
    float spread = 0.3f;      ///< random sideways part of the start direction (0: straight up)
    glm::vec3 gravity{0.0f};  ///< acceleration, world units per second squared
    float startSize = 0.2f;
    float endSize = 0.4f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int maxParticles = 200;
    bool playOnAwake = false;

    /// A grey puff that rises and fades (a character vanishing, a drop).
    static ParticleSettings SmokePuff();
    /// Green bubbles rising slowly from poisoned food, looping.
    static ParticleSettings PoisonBubbles();
    /// A short burst of golden sparks (a pick-up).
    static ParticleSettings Sparkle();
};

/// A CPU particle effect: simulated in `Update` (also headless), drawn as camera-facing
/// quads. Particles live in world space, so a moving emitter leaves its particles behind.
class ParticleSystem : public Renderer {
  public:
    explicit ParticleSystem(ParticleSettings settings = {});

    ParticleSettings settings;

    /// Starts emitting from the start of its duration (particles already alive stay).
    void Play();
    /// Stops emitting; with `clear` the living particles vanish too.
    void Stop(bool clear = false);
    /// True while emitting or while any particle is alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances the effect by `deltaTime` seconds (called by `Update`; tests may call it).
    void Simulate(float deltaTime);

    bool GetDrawItem(const CameraView& view, DrawItem& out) override;

  protected:
    void Awake() override;
    void Update(float deltaTime) override;

  private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };
    void Emit(int count);
    float NextRandom();  // own stream: visual effects never disturb the game's random draws

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::uint32_t rng_ = 0x9E3779B9u;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace Engine::Render
