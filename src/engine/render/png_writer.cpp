#include "engine/render/png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Engine::Render {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void Chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data,
           std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(size + 4))));
}

}  // namespace

// Screenshots favour speed: every row gets the "sub" filter (left-neighbour difference, good
// on flat colours) and zlib's fastest level; a 540 x 960 frame takes a few milliseconds.
void PngWriter::Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected)
        throw std::runtime_error("PngWriter: '" + path.string() + "': " + std::to_string(rgba.size()) +
                                 " bytes do not make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " RGBA image");
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> filtered(static_cast<std::size_t>(height) * (stride + 1));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        const std::uint8_t* src =
            rgba.data() + (static_cast<std::size_t>(height) - 1 - y) * stride;  // top row first
        std::uint8_t* dst = filtered.data() + y * (stride + 1);
        dst[0] = 1;  // sub
        for (std::size_t i = 0; i < stride; ++i)
            dst[1 + i] = static_cast<std::uint8_t>(src[i] - (i >= 4 ? src[i - 4] : 0));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 1) !=
        Z_OK)
        throw std::runtime_error("PngWriter: '" + path.string() + "': compression failed");

    std::vector<std::uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", header.data(), header.size());
    Chunk(png, "IDAT", packed.data(), packedSize);
    Chunk(png, "IEND", nullptr, 0);

    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    if (!file)
        throw std::runtime_error("PngWriter: cannot write '" + path.string() + "'");
}

}  // namespace Engine::Render
