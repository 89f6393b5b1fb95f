#pragma once

#include <vector>

#include "engine/render/shader.h"

namespace Engine::Render {

/// The engine's own shaders, and the shared vertex stage of full-screen passes.
class BuiltinShaders {
  public:
    static std::vector<Shader> All();
    /// Vertex stage of a full-screen pass: passes `v_uv` (0..1) to the fragment stage.
    static const char* FullScreenVertex();
};

}  // namespace Engine::Render
