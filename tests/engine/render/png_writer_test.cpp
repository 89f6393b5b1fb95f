#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"
#include "engine/render/texture.h"

namespace {

using namespace Engine::Render;

std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// The IDAT data of a PNG file, after checking every chunk's CRC.
std::vector<std::uint8_t> ImageData(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> idat;
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t size = Get32(b, at);
        const std::uint32_t crc = Get32(b, at + 8 + size);
        EXPECT_EQ(crc, crc32(0L, b.data() + at + 4, size + 4)) << "chunk at " << at;
        if (std::equal(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8, "IDAT"))
            idat.insert(idat.end(), b.begin() + static_cast<long>(at) + 8,
                        b.begin() + static_cast<long>(at) + 8 + size);
        at += 12 + size;
    }
    return idat;
}

// Bands deflated on separate threads must join into one valid zlib stream (zlib's own decoder
// checks the stream's end and its Adler-32) that decodes to the exact pixels.
TEST(PngWriter, BandedCompressionDecodesToTheSamePixels) {
    const int w = 37, h = 131;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Flat rows in the lower half, noise in the upper half: both kinds of data.
        px[i] = i < px.size() / 2 ? static_cast<std::uint8_t>(i / (w * 4 * 9))
                                  : static_cast<std::uint8_t>(seed >> 24);
    }
    // Per process: the GL and GLES runs of this test, and other checkouts, run at the same time.
    const auto dir =
        std::filesystem::temp_directory_path() / ("qf_png_band_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    for (int bands : {0, 1, 2, 5, 7, 131, 500}) {
        SCOPED_TRACE(bands);
        const auto file = dir / ("b" + std::to_string(bands) + ".png");
        PngWriter::Write(file, w, h, px, bands);
        EXPECT_EQ(Texture2D::Load(file)->Pixels(), px);
        const std::vector<std::uint8_t> idat = ImageData(file);
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(h * (w * 4 + 1)) + 1);
        uLongf rawSize = static_cast<uLongf>(raw.size());
        ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
        EXPECT_EQ(rawSize, static_cast<uLongf>(h * (w * 4 + 1)));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
