#pragma once

#include <cstddef>

namespace Game::Content {

/// The largest catalog or level file the loader reads, in bytes: far above any authored file,
/// and a bound on what a device or a runaway file can make it hold.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{4} << 20;

}  // namespace Game::Content
