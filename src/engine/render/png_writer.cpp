#include "engine/render/png_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Engine::Render {

void PngWriter::Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected)
        throw std::runtime_error("PngWriter: '" + path.string() + "': " + std::to_string(rgba.size()) +
                                 " bytes do not make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " RGBA image");
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    const int stride = width * 4;
    std::vector<std::uint8_t> topDown(rgba.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * stride, stride,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y) * stride);
    // Screenshots favour speed over size: light compression writes several times faster.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 1;  // "sub" for every row instead of trying all five
    if (!stbi_write_png(path.string().c_str(), width, height, 4, topDown.data(), stride))
        throw std::runtime_error("PngWriter: cannot write '" + path.string() + "'");
}

}  // namespace Engine::Render
