/*
 * Turns the program's arguments into a `CommandLine` in one left-to-right pass and supplies the
 * help text. An option that takes a value pulls the next argument through a shared lambda, and
 * numeric text goes through one strict parser before its range is checked. Unusable input leaves
 * by exception, so a caller never sees a half-filled result. Repeating a single-valued option
 * keeps the last value, while screenshots accumulate. How options combine is not judged here:
 * `RunGame` settles that.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace QuietFox {
namespace {

// Accepts the text only if `from_chars` consumes all of it. So "12px", "" and " 5" fail, as does
// "1.5" for an int (parsing stops at the dot), and a number too large for T reports an error code.
// For floats "nan" and "inf" do parse, so range checks must allow for them.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        throw CommandLineError(option + ": '" + text + "' is not a number");
    return value;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the loop does not read the value as an option. `a` was
        // bound before that and still names the option in error messages. The next argument is
        // taken whatever it looks like: `--data-dir --headless` names a folder "--headless".
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw CommandLineError(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still throws.
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--report-results") {
            cl.reportResults = true;
        } else if (a == "--check-content") {
            cl.checkContent = true;
        } else if (a == "--data-dir") {
            cl.dataDir = value();
            if (cl.dataDir->empty())
                throw CommandLineError("--data-dir: the folder name is empty");
        } else if (a == "--level") {
            const int level = ParseNumber<int>(a, value());
            if (level < 1)
                throw CommandLineError("--level: levels start at 1");
            cl.level = level;
        } else if (a == "--replay") {
            cl.replay = value();
        } else if (a == "--record") {
            cl.record = value();
            if (cl.record->empty())
                throw CommandLineError("--record: the file name is empty");
        } else if (a == "--fixed-dt") {
            const std::string& text = value();
            const float dt = ParseNumber<float>(a, text);
            // Written as a negated "in range" test because NaN fails both comparisons and is
            // thereby refused. Both limits are allowed.
            if (!(dt >= kMinFixedDt && dt <= kMaxFixedDt))
                throw CommandLineError(
                    fmt::format("--fixed-dt: the frame time must be {:g} to {:g} seconds, not '{}'",
                                kMinFixedDt, kMaxFixedDt, text));
            cl.fixedDt = dt;
        } else if (a == "--frames") {
            const int frames = ParseNumber<int>(a, value());
            // `AfterFrame` counts a frame before comparing, so one frame is the least a run can
            // have.
            if (frames < 1)
                throw CommandLineError("--frames: the count must be at least 1");
            cl.frames = frames;
        } else if (a == "--connectivity-url") {
            const std::string& url = value();
            // An empty address passes and is stored, which differs from leaving the option out:
            // `RunGame` picks a default only when it is unset. `rfind` from position 0 is a
            // case-sensitive prefix test.
            if (!url.empty() && url.rfind("https://", 0) != 0)
                throw CommandLineError("--connectivity-url: only https:// addresses are checked");
            cl.connectivityUrl = url;
        } else if (a == "--window-size") {
            const std::string& v = value();
            const auto x = v.find_first_of("xX");
            // Both sides of the x need text. "1280x720" splits at index 4 into 1280 and 720; in
            // "10x20x30" the second half, "20x30", fails as a number.
            if (x == std::string::npos || x == 0 || x + 1 == v.size())
                throw CommandLineError("--window-size: expected WIDTHxHEIGHT, got '" + v + "'");
            const int w = ParseNumber<int>(a, v.substr(0, x));
            const int h = ParseNumber<int>(a, v.substr(x + 1));
            // The error message below spells out these limits, so change them together.
            constexpr int kMin = 64, kMax = 8192;
            if (w < kMin || h < kMin || w > kMax || h > kMax)
                throw CommandLineError("--window-size: each side must be 64 to 8192 pixels");
            cl.windowSize = std::make_pair(w, h);
        } else if (a == "--safe-area") {
            const std::string& v = value();
            std::array<float, 4> insets{};
            std::size_t at = 0;
            for (int i = 0; i < 4; ++i) {
                // The fourth part runs to the end of the text. "0,34,0,47" cuts at 1, 4, 6 and 9;
                // a fifth value would leave a comma in the last part, which `ParseNumber` refuses.
                const std::size_t comma = i < 3 ? v.find(',', at) : v.size();
                if (comma == std::string::npos)
                    throw CommandLineError("--safe-area: expected LEFT,BOTTOM,RIGHT,TOP pixels, got '" + v +
                                           "'");
                insets[static_cast<std::size_t>(i)] = ParseNumber<float>(a, v.substr(at, comma - at));
                if (!(insets[static_cast<std::size_t>(i)] >= 0.0f &&
                      insets[static_cast<std::size_t>(i)] <= 4096.0f))
                    throw CommandLineError("--safe-area: each inset must be 0 to 4096 pixels");
                at = comma + 1;
            }
            cl.safeArea = insets;
        } else if (a == "--screenshot") {
            const std::string& v = value();
            // Only the first colon separates, so the file name may contain more: "2.5:a:b.png"
            // gives 2.5 and "a:b.png".
            const auto colon = v.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == v.size())
                throw CommandLineError("--screenshot: expected TIME:FILE, got '" + v + "'");
            ScreenshotRequest r;
            r.time = ParseNumber<float>(a, v.substr(0, colon));
            if (r.time < 0.0f)
                throw CommandLineError("--screenshot: the time cannot be negative");
            r.file = v.substr(colon + 1);
            cl.screenshots.push_back(r);
        } else {
            // Names are matched whole, so "--level=3" ends up here too.
            throw CommandLineError("unknown option '" + a + "' (see --help)");
        }
    }
    return cl;
}

std::string CommandLine::Usage() {
    // This is a format string: the limits fill the two `{:g}` fields in order, and a literal brace
    // added to the text must be doubled.
    return fmt::format(
        "Usage: quietfox [options]\n"
        "Plays Quiet Fox in a window (or, without a display, the headless demo).\n"
        "\n"
        "Options:\n"
        "  --headless           run without a window or GL context\n"
        "  --data-dir DIR       keep the saved progress (local.data) in DIR\n"
        "  --level N            start at level N (1 is the first)\n"
        "  --replay FILE        play scripted input from FILE and print the result as JSON\n"
        "  --record FILE        write what the player does to FILE as a replay (at exit; with --replay,\n"
        "                       re-records it); frames then advance 1/60 s each unless --fixed-dt\n"
        "  --fixed-dt S         advance every frame by S seconds, {:g} to {:g} (deterministic runs)\n"
        "  --frames N           stop after N frames\n"
        "  --screenshot T:FILE  save a PNG screenshot at T seconds of game time\n"
        "  --window-size WxH    open the window (or offscreen surface) at W x H pixels\n"
        "  --safe-area L,B,R,T  keep the UI clear of these screen edges (pixels), as a phone's notch\n"
        "  --check-content      validate the catalog and levels, then exit\n"
        "  --connectivity-url U check that https address for the online status (\"\" turns it off)\n"
        "  --report-results     print a JSON line when the first frame is up and as each game ends\n"
        "  --help               show this text\n",
        kMinFixedDt, kMaxFixedDt);
}

}  // namespace QuietFox
