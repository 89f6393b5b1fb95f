#pragma once

#include <stdexcept>

namespace Engine::Platform {

/// Raised when the window, the GL context or another platform service cannot be set up; the
/// message says what failed and why (SDL's or the driver's own words).
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine::Platform
