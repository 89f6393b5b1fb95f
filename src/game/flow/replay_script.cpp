/*
 * Turns the text of a replay into a list of timed steps, checked in form but not for whether a
 * tapped object exists. Load reads the file and hands the text to Parse, which goes line by line
 * through time, command and arguments and stops at the first fault with a message naming source
 * and line. Faults in reading and in content both come out as std::invalid_argument. EndTime
 * relies on the time order that Parse enforces.
 */
#include "game/flow/replay_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/core/files.h"

namespace Game::Managers {
namespace {

constexpr std::array<std::pair<std::string_view, Engine::Key>, 31> kKeys = {{
    {"Return", Engine::Key::Return},
    {"KeypadEnter", Engine::Key::KeypadEnter},
    {"Escape", Engine::Key::Escape},
    {"Space", Engine::Key::Space},
    {"Backspace", Engine::Key::Backspace},
    {"Tab", Engine::Key::Tab},
    {"Up", Engine::Key::Up},
    {"Down", Engine::Key::Down},
    {"Left", Engine::Key::Left},
    {"Right", Engine::Key::Right},
    {"A", Engine::Key::A},
    {"D", Engine::Key::D},
    {"S", Engine::Key::S},
    {"W", Engine::Key::W},
    {"E", Engine::Key::E},
    {"F", Engine::Key::F},
    {"P", Engine::Key::P},
    {"R", Engine::Key::R},
    {"Q", Engine::Key::Q},
    {"Num0", Engine::Key::Num0},
    {"Num1", Engine::Key::Num1},
    {"Num2", Engine::Key::Num2},
    {"Num3", Engine::Key::Num3},
    {"Num4", Engine::Key::Num4},
    {"Num5", Engine::Key::Num5},
    {"Num6", Engine::Key::Num6},
    {"Num7", Engine::Key::Num7},
    {"Num8", Engine::Key::Num8},
    {"Num9", Engine::Key::Num9},
    {"F1", Engine::Key::F1},
    {"F12", Engine::Key::F12},
}};

// A finite number making up the whole word ("nan" and "inf" are refused).
bool ParseNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it cannot use: "1.5x" yields 1.5 with p short of the
    // end and is refused. It takes no leading plus sign, so "+1" fails too.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// Matches the exact spelling, case included: "space" gives Unknown.
Engine::Key ReplayScript::KeyFromName(std::string_view name) {
    for (auto& [n, k] : kKeys)
        if (n == name)
            return k;
    return Engine::Key::Unknown;
}

std::string_view ReplayScript::NameOfKey(Engine::Key key) {
    for (auto& [n, k] : kKeys)
        if (k == key)
            return n;
    return {};
}

ReplayScript ReplayScript::Parse(const std::string& text, const std::string& source) {
    ReplayScript r;
    r.source_ = source;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    double last = 0.0;
    while (std::getline(in, line)) {
        ++number;
        // A line holding just a comment becomes empty and is skipped below, yet it has been
        // counted, so reported line numbers match the text.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string timeText, command;
        if (!(words >> timeText))
            continue;
        auto fail = [&](const std::string& why) {
            throw std::invalid_argument(source + ":" + std::to_string(number) + ": " + why);
        };
        Step s;
        s.line = number;
        if (!ParseNumber(timeText, s.time) || s.time < 0)
            fail("'" + timeText + "' is not a time in seconds");
        if (s.time > kMaxTimeSeconds)
            fail("'" + timeText + "' is later than a replay may last (" +
                 std::to_string(static_cast<int>(kMaxTimeSeconds)) + " seconds)");
        // Equal times pass and keep their order in the text: 1.0, 1.0, 2.0 is accepted, 1.0, 0.5
        // is not.
        if (s.time < last)
            fail("steps must come in time order");
        last = s.time;
        if (!(words >> command))
            fail("a step needs a command after its time");
        if (command == "tap") {
            s.kind = Step::Kind::Tap;
            if (!(words >> s.name))
                fail("tap needs an object name");
        } else if (command == "stick") {
            s.kind = Step::Kind::Stick;
            std::string x, y;
            double dx = 0, dy = 0;
            // Each axis is checked alone, so "stick 1 1" passes although its length is about 1.41.
            if (!(words >> x >> y) || !ParseNumber(x, dx) || !ParseNumber(y, dy) || std::abs(dx) > 1.0 ||
                std::abs(dy) > 1.0)
                fail("stick needs two numbers from -1 to 1, the deflection along x and y");
            s.stick = {static_cast<float>(dx), static_cast<float>(dy)};
        } else if (command == "key") {
            s.kind = Step::Kind::Key;
            if (!(words >> s.name))
                fail("key needs a key name");
            // Checked here so a misspelt key fails on loading; the step keeps just the name.
            if (KeyFromName(s.name) == Engine::Key::Unknown)
                fail("unknown key '" + s.name + "'");
        } else if (command == "end") {
            // Parsing goes on after `end`: later lines are still checked and stored.
            s.kind = Step::Kind::End;
        } else {
            fail("unknown command '" + command + "' (tap, stick, key, end)");
        }
        std::string extra;
        // Words split at white space, so "tap Start Button" is refused for 'Button'.
        if (words >> extra)
            fail("unexpected '" + extra + "'");
        r.steps_.push_back(s);
    }
    if (r.steps_.empty())
        throw std::invalid_argument(source + ": the replay has no steps");
    return r;
}

ReplayScript ReplayScript::Load(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw for a missing path; it gives false, and the test after
    // the read reports the absence.
    if (std::filesystem::is_directory(path, ec))
        throw std::invalid_argument("replay '" + path + "' is a folder, not a replay file");
    std::optional<std::string> text;
    try {
        text = Engine::Files::ReadRegularText(path, kMaxFileBytes);
    } catch (const Engine::FileError& e) {
        throw std::invalid_argument(std::string("replay: ") + e.what());
    }
    if (!text)
        throw std::invalid_argument("replay file '" + path + "' does not exist");
    return Parse(*text, path);
}

// Takes the first `end`: with steps at 1, 30 (end) and 40 it gives 30. Without one, the last step
// is the latest because Parse refuses falling times.
double ReplayScript::EndTime() const {
    for (const Step& s : steps_)
        if (s.kind == Step::Kind::End)
            return s.time;
    return steps_.empty() ? 0.0 : steps_.back().time;
}

}  // namespace Game::Managers
