#pragma once

// The shipped content with one generated level as the only first level, in a folder of the
// benchmark's own, for benchmarks that run the real game on a level of their own.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace QfBench {

/// Copies the shipped assets into `dir`/assets, writes `levelText` as levels/bench.json, makes
/// it the catalog's only first level and returns the catalog's path; `dir`/data is left empty
/// for the saved record.
inline std::filesystem::path BenchAssets(const std::filesystem::path& dir, const std::string& levelText) {
    namespace fs = std::filesystem;
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(QF_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "levels" / "bench.json") << levelText;
    const fs::path catalog = dir / "assets" / "catalog.json";
    std::string text;
    {
        std::ifstream in(catalog);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    text = std::regex_replace(text, std::regex(R"("first": \[[^\]]*\])"), R"("first": ["levels/bench.json"])");
    std::ofstream(catalog) << text;
    return catalog;
}

}  // namespace QfBench
