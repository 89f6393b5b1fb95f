/*
 * Simulates particles in world space and turns the living ones into one mesh of camera-facing
 * quads. Play resets the clock and emits the burst; each Simulate step then moves and ages
 * particles, drops expired ones and emits new ones at the set rate. GetDrawItem builds the quads
 * from the current particles and changes no simulation state.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/render/mesh_builder.h"

namespace Engine::Render {

ParticleSettings ParticleSettings::SmokePuff() {
    ParticleSettings s;
    s.duration = 0.1f;
    s.burst = 24;
    // With rate 0 the burst is the only source of particles; the short duration just ends the
    // emitting state.
    s.rate = 0.0f;
    s.lifetime = 1.2f;
    s.speed = 1.2f;
    s.spread = 0.9f;
    s.gravity = {0, 0.6f, 0};
    s.startSize = 0.35f;
    s.endSize = 0.9f;
    s.startColor = {0.75f, 0.75f, 0.75f, 0.8f};
    s.endColor = {0.9f, 0.9f, 0.9f, 0.0f};
    return s;
}

ParticleSettings ParticleSettings::PoisonBubbles() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    // 8 per second living 1.5 s keeps about 12 bubbles alive.
    s.rate = 8.0f;
    s.lifetime = 1.5f;
    s.speed = 0.35f;
    s.spread = 0.25f;
    s.startSize = 0.08f;
    s.endSize = 0.16f;
    s.startColor = {0.3f, 0.95f, 0.25f, 0.9f};
    s.endColor = {0.5f, 1.0f, 0.4f, 0.0f};
    return s;
}

ParticleSettings ParticleSettings::Sparkle() {
    ParticleSettings s;
    s.duration = 0.1f;
    s.burst = 16;
    s.rate = 0.0f;
    s.lifetime = 0.6f;
    s.speed = 2.0f;
    s.spread = 1.0f;
    s.gravity = {0, -2.0f, 0};
    s.startSize = 0.12f;
    s.endSize = 0.02f;
    s.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    s.endColor = {1.0f, 1.0f, 0.8f, 0.0f};
    return s;
}

ParticleSystem::ParticleSystem(ParticleSettings s)
    : settings(s), mesh_(std::make_shared<Mesh>()), material_(Material::Create("Engine/Particle")) {
    mesh_->SetDynamic(true);
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake)
        Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(settings.burst);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    // Without `clear`, living particles keep moving in Simulate until their lifetime ends.
    if (clear)
        particles_.clear();
}

float ParticleSystem::NextRandom() {
    // This xorshift step would stay at 0 forever from a zero state, so the seed must not be 0. The
    // low 24 bits fit a float exactly and give 0..1, both ends included.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().Position();
    const glm::quat rotation = transform().Rotation();
    // Particles beyond maxParticles are dropped, not emitted later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        // The upward part is fixed at 1, so the vector is never zero when normalised. A spread of
        // 0.3 gives sideways parts from -0.3 to 0.3, before the emitter's rotation turns the
        // direction.
        glm::vec3 dir(settings.spread * (NextRandom() * 2 - 1), 1.0f,
                      settings.spread * (NextRandom() * 2 - 1));
        particles_.push_back({origin, rotation * glm::normalize(dir) * settings.speed, 0.0f});
    }
}

void ParticleSystem::Update(float deltaTime) {
    Simulate(deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so expired particles free room under the cap and new ones start at age
    // 0, unmoved in this step.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= settings.lifetime; });
    if (!emitting_)
        return;
    playTime_ += dt;
    // The carry keeps fractions between steps: at 8 per second and 0.05 s steps it goes 0.4, 0.8,
    // 1.2, then emits one and keeps 0.2.
    emitCarry_ += settings.rate * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (playTime_ >= settings.duration) {
        if (settings.looping)
            playTime_ -= settings.duration;
        else
            emitting_ = false;
    }
}

bool ParticleSystem::GetDrawItem(const CameraView& view, DrawItem& out) {
    if (particles_.empty())
        return false;
    MeshBuilder b;
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0), up = view.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 facing = view.rotation * glm::vec3(0, 0, -1);
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / settings.lifetime, 0.0f, 1.0f);
        // Half the edge length, as corners are offset from the centre. A SmokePuff particle at age
        // 0.6 of 1.2 has t 0.5, size 0.625, h 0.3125 and alpha 0.4.
        float h = (settings.startSize + (settings.endSize - settings.startSize) * t) * 0.5f;
        glm::vec4 c = settings.startColor + (settings.endColor - settings.startColor) * t;
        b.AddQuad(p.position - right * h - up * h, p.position + right * h - up * h,
                  p.position + right * h + up * h, p.position - right * h + up * h, facing, c);
    }
    // Each call rewrites the same mesh for its own view, so an item's geometry holds only until
    // the next call.
    b.WriteTo(*mesh_);
    out.mesh = mesh_.get();
    out.material = material_.get();
    // Identity, because the quad corners are already in world space; the object's transform would
    // be applied twice.
    out.objectToWorld = glm::mat4(1.0f);
    return true;
}

}  // namespace Engine::Render
