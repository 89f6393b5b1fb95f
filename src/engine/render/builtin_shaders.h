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
    /// Vertex stage of mesh draws (also valid for full-screen passes, whose triangle carries
    /// uvs and is drawn with identity matrices and `qf_FullScreen` = 1).
    static const char* MeshVertex();
};

}  // namespace Engine::Render
