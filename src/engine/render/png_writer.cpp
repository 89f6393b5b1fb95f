#include "engine/render/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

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

// One horizontal band of the image, deflated on its own so bands can be packed in parallel.
struct Band {
    int firstRow = 0, endRow = 0;  // PNG order: row 0 is the top
    std::vector<std::uint8_t> packed;
    uLong adler = 1;  // Adler-32 of the band's image data (each row: filter type, then pixels)
    std::size_t dataSize = 0;
    bool ok = false;
};

// Deflates the band's rows, unfiltered, at zlib's fastest level as raw deflate data (on game
// frames, with their big flat areas, the "sub" filter made files no smaller and took a fifth
// longer). Every band but the last ends on a sync flush (byte-aligned, not final), so the
// bands joined in order are one deflate stream.
void PackBand(const std::vector<std::uint8_t>& rgba, int width, int height, bool last, Band& band) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const std::size_t rows = static_cast<std::size_t>(band.endRow - band.firstRow);
    band.dataSize = rows * (stride + 1);
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    // deflateBound covers a finished stream; a sync flush adds at most a few bytes more.
    band.packed.resize(deflateBound(&z, static_cast<uLong>(band.dataSize)) + 64);
    z.next_out = band.packed.data();
    z.avail_out = static_cast<uInt>(band.packed.size());
    std::vector<std::uint8_t> row(stride + 1);
    bool ok = true;
    for (int y = band.firstRow; y < band.endRow && ok; ++y) {
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        row[0] = 0;  // filter type: none
        std::copy_n(src, stride, row.begin() + 1);
        band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const bool end = y + 1 == band.endRow;
        const int flush = !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        const int r = deflate(&z, flush);
        ok = z.avail_in == 0 && (flush == Z_FINISH ? r == Z_STREAM_END : r == Z_OK);
    }
    band.packed.resize(z.total_out);
    deflateEnd(&z);
    band.ok = ok;
}

}  // namespace

// Screenshots favour speed: zlib's fastest level, and the image cut into bands deflated on
// several threads; a 540 x 960 frame takes a few milliseconds.
void PngWriter::Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, int bands) {
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected)
        throw std::runtime_error("PngWriter: '" + path.string() + "': " + std::to_string(rgba.size()) +
                                 " bytes do not make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " RGBA image");
    if (bands <= 0) {
        // Threads only pay off on bigger images: at least 64 rows a band, at most 8 bands.
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        bands = std::clamp(std::min(cores, height / 64), 1, 8);
    }
    bands = std::min(bands, height);
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        parts[static_cast<std::size_t>(i)].firstRow = static_cast<int>(static_cast<long>(height) * i / bands);
        parts[static_cast<std::size_t>(i)].endRow =
            static_cast<int>(static_cast<long>(height) * (i + 1) / bands);
    }
    {
        std::vector<std::jthread> workers;
        for (int i = 1; i < bands; ++i)
            workers.emplace_back([&, i] {
                PackBand(rgba, width, height, i + 1 == bands, parts[static_cast<std::size_t>(i)]);
            });
        PackBand(rgba, width, height, bands == 1, parts[0]);
    }
    std::vector<std::uint8_t> packed = {0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = parts[0].adler;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].ok)
            throw std::runtime_error("PngWriter: '" + path.string() + "': compression failed");
        if (i > 0)
            adler = adler32_combine(adler, parts[i].adler, static_cast<z_off_t>(parts[i].dataSize));
        packed.insert(packed.end(), parts[i].packed.begin(), parts[i].packed.end());
    }
    Put32(packed, static_cast<std::uint32_t>(adler));
    const std::size_t packedSize = packed.size();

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
