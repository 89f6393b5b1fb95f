#pragma once

namespace Rendering {

/// The three shaders of the outline effect, registered in the engine's shader library under
/// "Vesper/OutlinePostprocess", "Vesper/FlatColor" and "Vesper/GrabDepth".
class OutlineShaders {
  public:
    /// Registers any of the three that is not registered yet.
    static void Register();
};

}  // namespace Rendering
