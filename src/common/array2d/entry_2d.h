#pragma once

#include <glm/vec2.hpp>

namespace Common::Collections {

/// An entry of a grid that knows its own cell: column `X` and row `Y`.
class IEntry2D {
  public:
    virtual ~IEntry2D() = default;
    virtual int X() const = 0;
    virtual void SetX(int x) = 0;
    virtual int Y() const = 0;
    virtual void SetY(int y) = 0;
};

class Array2DUtilities {
  public:
    Array2DUtilities() = delete;
    /// The entry's cell as an integer vector (X, Y).
    static glm::ivec2 ToVector(const IEntry2D& entry) { return {entry.X(), entry.Y()}; }
};

}  // namespace Common::Collections
