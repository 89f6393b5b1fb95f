/*
 * Implements CPU-side images and the descriptions of render targets. The base constructor checks
 * the size for both kinds before their own members are set up. Texture2D keeps four bytes per
 * pixel in one array, filled with a colour or decoded by stb_image, and counts later edits in a
 * version number.
 */
#include "engine/render/texture.h"

#include <stdexcept>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace Engine::Render {

// The integer behind life_ has no meaning of its own; weak tokens expire when its last owner goes.
Texture::Texture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), life_(std::make_shared<int>(0)) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture: size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is not positive");
}

// The size is checked in the base first, so a negative one never reaches the buffer's size
// computation. Red sits in the top byte of `rgba`: 0xFF8000FF gives 255, 128, 0, 255.
Texture2D::Texture2D(int width, int height, std::uint32_t rgba)
    : Texture(width, height, TextureFormat::RGBA32),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels_[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels_[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels_[i + 3] = static_cast<std::uint8_t>(rgba);
    }
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path) {
    int w = 0, h = 0, n = 0;
    // Flips stb_image's top-down rows into the bottom-up order kept here.
    stbi_set_flip_vertically_on_load(1);
    // The last argument asks for four channels whatever the file holds, which makes the byte count
    // below w * h * 4; `n` receives the file's own channel count.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    if (!data)
        throw std::runtime_error("Texture2D::Load: cannot read image '" + path.string() +
                                 "': " + stbi_failure_reason());
    auto tex = std::make_shared<Texture2D>(w, h);
    // Writes to the array directly, so a freshly loaded texture still has version 1.
    std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
              tex->pixels_.begin());
    stbi_image_free(data);
    return tex;
}

void Texture2D::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("Texture2D::SetPixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside the texture");
    // Row 0 is the bottom one. In a texture 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
    // Tells anyone who remembers an earlier version that the pixels have changed.
    ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(width, height, format), depthBits_(depthBits) {
    if (depthBits != 0 && depthBits != 16 && depthBits != 24)
        throw std::invalid_argument("RenderTexture: depth bits " + std::to_string(depthBits) +
                                    " not 0, 16 or 24");
}

}  // namespace Engine::Render
