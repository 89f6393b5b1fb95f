#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine::Render {

/// Writes RGBA images to PNG files.
class PngWriter {
  public:
    /// Writes `rgba` (width × height pixels, rows bottom-up as GL reads them) to `path`, top row
    /// first as PNG expects. The image is deflated in `bands` horizontal bands on as many
    /// threads (0: chosen from the image size and the cores). Throws std::runtime_error naming
    /// the path on failure.
    static void Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, int bands = 0);
};

}  // namespace Engine::Render
