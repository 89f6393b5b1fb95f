#pragma once

namespace Engine {

/// Frame timing of a scene. All values in seconds; `timeScale` scales game time only.
struct Time {
    float deltaTime = 0.0f;                ///< scaled time of this frame (clamped by `maximumDeltaTime`)
    float unscaledDeltaTime = 0.0f;        ///< real time of this frame
    float fixedDeltaTime = 0.02f;          ///< length of one physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< longest frame the game clock accepts
    float timeScale = 1.0f;
    double time = 0.0;          ///< scaled time since the scene started, at the start of this frame
    double unscaledTime = 0.0;  ///< real time since the scene started
    double fixedTime = 0.0;     ///< scaled time of the last physics step
    long frameCount = 0;        ///< frames started so far (the first frame is 1)
    bool inFixedStep = false;   ///< true while `FixedUpdate` and physics callbacks run
};

}  // namespace Engine
