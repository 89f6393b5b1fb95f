#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/ui/raw_texture.h"

namespace Engine::Render {

/// Pixel layouts of textures and render targets.
enum class TextureFormat {
    RGBA32,  ///< 8 bits per channel
    RGB565,  ///< 16-bit colour
    R8,      ///< one 8-bit channel
};

enum class FilterMode { Point, Bilinear };

/// What sampling outside 0..1 reads: the edge's texels, or the image repeated.
enum class TextureWrap { Clamp, Repeat };

/// Base of sampled images. Sizes in pixels. A canvas `RawImage` can show any of them.
class Texture : public UI::RawTexture {
  public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap) { wrap_ = wrap; }
    /// Sampled through a chain of halved images when drawn smaller than its size, so repeated
    /// surface patterns do not shimmer in the distance. Images (`Texture2D`) only.
    bool Mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool mipmaps) { mipmaps_ = mipmaps; }
    /// A token that lives as long as this texture; GPU caches hold it weakly.
    std::weak_ptr<const void> LifeToken() const { return life_; }

  protected:
    Texture(int width, int height, TextureFormat format);
    int width_;
    int height_;
    TextureFormat format_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    bool mipmaps_ = false;
    std::shared_ptr<const void> life_;
};

/// An image held on the CPU (RGBA, 8 bits per channel, rows bottom-up) and uploaded on use.
class Texture2D : public Texture {
  public:
    /// A texture filled with one colour (0..255 per channel).
    Texture2D(int width, int height, std::uint32_t rgba = 0xFFFFFFFFu);
    /// Loads a PNG (or any format stb_image reads). Throws std::runtime_error naming the file.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);

    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }
    std::uint64_t Version() const { return version_; }

  private:
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

/// An off-screen image a camera or a full-screen pass draws into. Its storage is made by the
/// graphics device on first use; without a device it is only a description (headless runs).
class RenderTexture : public Texture {
  public:
    /// `depthBits` is 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits, TextureFormat format = TextureFormat::RGBA32);
    int DepthBits() const { return depthBits_; }

  private:
    int depthBits_;
};

}  // namespace Engine::Render
