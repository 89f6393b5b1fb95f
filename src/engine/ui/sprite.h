#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

/// A named picture from the sprite folder. Width and height are read when the registry
/// loads; pixels (RGBA, 8 bits each, rows bottom-up) are decoded on first use.
class Sprite {
  public:
    Sprite(std::string name, std::filesystem::path path, int width, int height)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}

    const std::string& Name() const { return name_; }
    const std::filesystem::path& Path() const { return path_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Decodes the file on first call; throws std::runtime_error naming the file if it fails.
    const std::vector<std::uint8_t>& Pixels() const;

  private:
    std::string name_;
    std::filesystem::path path_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine::UI
