/*
 * Reads a text script of timed key, touch and mouse events and replays it into the engine's input
 * queue. `Parse` checks the lines and stores them through `Add`; `Pump` queues the events that
 * have come due and moves `next_` past them, so none is delivered twice. `Pump` stops at the first
 * event still in the future and so relies on time order, which `Parse` enforces and `Add` leaves
 * to its caller.
 */
#include "engine/platform/scripted_input.h"

#include <array>
#include <sstream>
#include <stdexcept>

namespace Engine::Platform {
namespace {

// Names match exactly, including case. The size must change together with the rows: too many do
// not compile, too few leave entries with an empty name.
constexpr std::array<std::pair<std::string_view, Engine::Key>, 31> kKeys = {{
    {"Return", Key::Return},
    {"KeypadEnter", Key::KeypadEnter},
    {"Escape", Key::Escape},
    {"Space", Key::Space},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"A", Key::A},
    {"D", Key::D},
    {"S", Key::S},
    {"W", Key::W},
    {"E", Key::E},
    {"F", Key::F},
    {"P", Key::P},
    {"R", Key::R},
    {"Q", Key::Q},
    {"Num0", Key::Num0},
    {"Num1", Key::Num1},
    {"Num2", Key::Num2},
    {"Num3", Key::Num3},
    {"Num4", Key::Num4},
    {"Num5", Key::Num5},
    {"Num6", Key::Num6},
    {"Num7", Key::Num7},
    {"Num8", Key::Num8},
    {"Num9", Key::Num9},
    {"F1", Key::F1},
    {"F12", Key::F12},
}};

}  // namespace

// An unlisted name gives `Key::Unknown`, which `Parse` reports as an error.
Engine::Key ScriptedInput::KeyFromName(std::string_view name) {
    for (auto& [n, k] : kKeys)
        if (n == name)
            return k;
    return Key::Unknown;
}

// A line looks like "1.5 key Space down". The first bad line throws with the source name and a
// line number counted from 1, so no partial script is returned.
ScriptedInput ScriptedInput::Parse(std::string_view text, const std::string& sourceName) {
    ScriptedInput out;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    // Starting at 0 also refuses a negative first time. Equal times are allowed and keep their
    // order in the file.
    double lastTime = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        // Cuts from the first '#', so a line holding just a comment becomes blank.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string kind;
        Event e;
        // The read fails on a blank line and on a word that is no number. A fresh stream over the
        // same line tells them apart: "key A down" is an error, spaces are skipped.
        if (!(in >> e.time)) {
            std::string rest;
            if (std::istringstream(line) >> rest)
                throw std::invalid_argument(sourceName + ":" + std::to_string(number) + ": expected a time");
            continue;  // blank line
        }
        // Throws whenever it is called, so the code after a failed check can rely on the value.
        auto fail = [&](const std::string& what) {
            throw std::invalid_argument(sourceName + ":" + std::to_string(number) + ": " + what);
        };
        if (e.time < lastTime)
            fail("events are not in time order");
        lastTime = e.time;
        if (!(in >> kind))
            fail("expected key, touch or mouse");
        std::string a, b;
        if (kind == "key") {
            if (!(in >> a >> b))
                fail("expected: key <name> down|up");
            e.kind = Event::Kind::Key;
            e.key = KeyFromName(a);
            if (e.key == Key::Unknown)
                fail("unknown key '" + a + "'");
            if (b != "down" && b != "up")
                fail("expected down or up, not '" + b + "'");
            e.pressed = b == "down";
        } else if (kind == "touch") {
            if (!(in >> e.id >> a >> e.position.x >> e.position.y))
                fail("expected: touch <id> <phase> <x> <y>");
            e.kind = Event::Kind::Touch;
            if (a == "began")
                e.phase = TouchPhase::Began;
            else if (a == "moved")
                e.phase = TouchPhase::Moved;
            else if (a == "ended")
                e.phase = TouchPhase::Ended;
            else if (a == "canceled")
                e.phase = TouchPhase::Canceled;
            else
                fail("unknown touch phase '" + a + "'");
        } else if (kind == "mouse") {
            // `id` holds the button here, while for a touch it holds the finger.
            if (!(in >> e.id >> a >> e.position.x >> e.position.y))
                fail("expected: mouse <button> down|up <x> <y>");
            e.kind = Event::Kind::MouseButton;
            if (e.id < 0 || e.id > 2)
                fail("mouse button must be 0, 1 or 2");
            if (a != "down" && a != "up")
                fail("expected down or up, not '" + a + "'");
            e.pressed = a == "down";
        } else {
            fail("unknown event kind '" + kind + "'");
        }
        // Leftover words are refused, so "1 key A down up" does not pass as a key press.
        if (in >> a)
            fail("unexpected '" + a + "' at the end of the line");
        out.Add(e);
    }
    return out;
}

void ScriptedInput::Add(const Event& event) {
    events_.push_back(event);
}

// An event due exactly at `time` is included. With events at 0.5, 1.0 and 1.2, `Pump(1.0, input)`
// queues two and leaves `next_` at 2. A long frame delivers its whole backlog in one call.
void ScriptedInput::Pump(double time, Engine::Input& input) {
    while (next_ < events_.size() && events_[next_].time <= time) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Key:
                input.QueueKey(e.key, e.pressed);
                break;
            case Event::Kind::Touch:
                input.QueueTouch(e.id, e.phase, e.position);
                break;
            case Event::Kind::MouseButton:
                input.QueueMouseButton(e.id, e.pressed, e.position);
                // Button 0 also acts as finger 0, so code that listens for touches reacts to
                // scripted clicks. Buttons 1 and 2 stay mouse events.
                if (e.id == 0)
                    input.QueueTouch(0, e.pressed ? TouchPhase::Began : TouchPhase::Ended, e.position);
                break;
        }
    }
}

}  // namespace Engine::Platform
