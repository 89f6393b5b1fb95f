/*
 * Looks for levels that load but cannot be played through as written, and adds each finding to the
 * problem list with the level's file and a path into it. A first pass parses the level files again
 * and notes which of them hold a key of each number. A second pass checks each level's description
 * (time limit, finish, one-shot props) and then, where the file parsed again, its doors and
 * waypoints. The first pass must be complete before doors are checked, as a door's message may
 * name a key lying in a later level.
 */
#include "game/content/winnable_check.h"

#include <cmath>
#include <limits>
#include <optional>
#include <map>
#include <sstream>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/files.h"
#include "game/content/content_file_limit.h"
#include "game/authoring/json_document.h"

namespace Game::Content {
namespace {

using Authoring::JsonDocument;
using Authoring::JsonView;

// The shortest frame a level must last: one frame at the standard 60 per second.
constexpr float kFrameTime = 1.0f / 60.0f;

std::string Point(glm::vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// The floor's rectangle on the ground plane (x, z).
struct FloorRect {
    glm::vec2 min, max;
    // The edges count as floor, so a point exactly on the border is held.
    bool Holds(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

FloorRect FloorOf(const LevelDesc& level) {
    const glm::vec2 center{level.floorCenter.x, level.floorCenter.z};
    // A floor of 20 by 10 centred on (5, 0) runs from (-5, -5) to (15, 5).
    return {center - level.floorSize * 0.5f, center + level.floorSize * 0.5f};
}

// Whether `p` (x, z) lies inside the wall's block, which reaches half its thickness past each end.
bool InsideWall(const WallDesc& w, glm::vec2 p) {
    const float half = w.thickness / 2;
    const glm::vec2 d = w.to - w.from;
    const float length = glm::length(d);
    // A wall whose ends meet has no direction to divide by, so it is taken as a square of one
    // thickness around its start.
    if (length <= 0.0f)
        return std::abs(p.x - w.from.x) < half && std::abs(p.y - w.from.y) < half;
    const glm::vec2 along = d / length;
    const glm::vec2 r = p - w.from;
    // `t` is the distance along the wall from its start and `across` the distance from its centre
    // line. For a wall from (0, 0) to (4, 0) of thickness 0.2, the point (4.05, 0.05) gives t =
    // 4.05 and across = 0.05, within the limits of 4.1 and 0.1, so it is inside.
    const float t = glm::dot(r, along);
    const float across = std::abs(r.x * along.y - r.y * along.x);
    // The comparisons are strict: a point exactly on a face of the wall is outside.
    return across < half && t > -half && t < length + half;
}

// The number of a prop of `type` ("Key", "Door"), or nothing.
std::optional<int> NumberOf(const JsonView& prop, const char* type) {
    // The smallest int marks a number that could not be read, so a prop whose number really is
    // that value counts as having none.
    constexpr int kNone = std::numeric_limits<int>::min();
    if (!prop.IsObject() || prop.String("type", "") != type || !prop.Has("number"))
        return std::nullopt;
    const int n = prop.Int("number", kNone);
    return n == kNone ? std::nullopt : std::optional<int>(n);
}

// A level file parsed again, for the keys a level's kinds keep inside their builders; what
// the views report was reported by the loader already.
struct LevelFile {
    std::optional<JsonDocument> document;
    ContentProblems ignored;
    std::optional<JsonView> Root(const LevelDesc& level) {
        if (!document)
            return std::nullopt;
        JsonView root = document->Root(level.file, ignored);
        return root.IsObject() ? std::optional<JsonView>(root) : std::nullopt;
    }
};

void ReadAgain(const LevelDesc& level, LevelFile& file) {
    // Whether the read gives no text or throws, `document` stays empty and Root then gives
    // nothing, so the checks that need the file are skipped for this level.
    try {
        if (const auto text = Engine::Files::ReadRegularText(level.file, kMaxContentFileBytes))
            file.document = JsonDocument::Parse(*text, level.file, file.ignored);
    } catch (const Engine::FileError&) {
    }
}

void CheckDoors(const LevelDesc& level, const JsonView& root, const std::map<int, std::string>& keysElsewhere,
                ContentProblems& problems) {
    const std::vector<JsonView> props = root.Array("props");
    std::map<int, int> keys;
    for (const JsonView& p : props)
        if (const auto n = NumberOf(p, "Key"))
            ++keys[*n];
    // Each opening uses one key up: a second door of a number needs a second key.
    for (std::size_t i = 0; i < props.size(); ++i) {
        const auto n = NumberOf(props[i], "Door");
        // The test also takes a key away, so it must run once for each numbered door. With one key
        // of number 3 and two doors of number 3, the first door finds 1 and passes, the second
        // finds 0 and is reported. A number without a key starts at 0, as the map's operator[]
        // creates it.
        if (!n || keys[*n]-- > 0)
            continue;
        const auto other = keysElsewhere.find(*n);
        problems.Add(
            level.file, "/props/" + std::to_string(i) + "/number",
            "door " + std::to_string(*n) + " never opens: no key of its number is left for it in this level" +
                (other != keysElsewhere.end()
                     ? " (one lies in " + other->second + ", and keys do not pass from one level to another)"
                     : ""));
    }
}

void CheckFinish(const LevelDesc& level, const FloorRect& floor, ContentProblems& problems) {
    const glm::vec3 size = level.finish.size;
    // Written as a negated test so that a NaN size is refused too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) {
        problems.Add(level.file, "/finish/size", "the finish has no size: the player can never enter it");
        return;
    }
    const glm::vec2 center{level.finish.position.x, level.finish.position.z};
    const glm::vec2 half{size.x / 2, size.z / 2};
    const glm::vec2 lo = center - half, hi = center + half;
    // The finish is off the floor when it lies wholly past one side; a partial overlap passes and
    // merely touching an edge does not. With the floor ending at x = 15, a finish 2 wide centred
    // on x = 15.5 starts at 14.5 and passes, while one centred on 16 starts at 15 and is reported.
    if (hi.x <= floor.min.x || lo.x >= floor.max.x || hi.y <= floor.min.y || lo.y >= floor.max.y)
        problems.Add(level.file, "/finish/position",
                     "the finish at " + Point(center) + " lies off the floor (" + Point(floor.min) + " to " +
                         Point(floor.max) + "): the player can never reach it");
}

void CheckWaypoints(const LevelDesc& level, const JsonView& root, const FloorRect& floor,
                    ContentProblems& problems) {
    const std::vector<JsonView> spawns = root.Array("spawnPoints");
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        if (!spawns[i].IsObject() || !spawns[i].Has("bot"))
            continue;
        const JsonView bot = spawns[i].Optional("bot");
        if (!bot.IsObject())
            continue;
        const std::vector<JsonView> commands = bot.Array("commands");
        for (std::size_t j = 0; j < commands.size(); ++j) {
            const JsonView& c = commands[j];
            if (!c.IsObject() || c.String("type", "") != "Move" || !c.Has("target"))
                continue;
            // NaN is the fallback for a target that cannot be read, since no real coordinate can
            // be mistaken for it. The height is not tested because the checks work on the ground
            // plane.
            const glm::vec3 target = c.Vec3("target", glm::vec3(std::nanf("")));
            if (std::isnan(target.x) || std::isnan(target.z))
                continue;
            const std::optional<glm::vec2> p = glm::vec2(target.x, target.z);
            const std::string where =
                "/spawnPoints/" + std::to_string(i) + "/bot/commands/" + std::to_string(j) + "/target";
            if (!floor.Holds(*p)) {
                problems.Add(level.file, where,
                             "the waypoint " + Point(*p) + " lies off the floor: the bot cannot walk there");
                // A waypoint gets one problem at most: off the floor, the walls are not tried, and
                // otherwise the first wall that holds it ends the search.
                continue;
            }
            for (std::size_t w = 0; w < level.walls.size(); ++w)
                if (InsideWall(level.walls[w], *p)) {
                    problems.Add(level.file, where,
                                 "the waypoint " + Point(*p) + " lies inside the wall /walls/" +
                                     std::to_string(w) + ": the bot cannot walk there");
                    break;
                }
        }
    }
}

// The prop kinds whose props are used once and then spent (a chandelier falls once).
constexpr const char* kSpendableKinds[] = {"Chandelier"};

void CheckLostWhenSpent(const LevelDesc& level, ContentProblems& problems) {
    const auto& names = level.finish.lostWhenSpent;
    if (!names.empty() && level.finish.requiredBots.empty())
        problems.Add(level.file, "/finish/lostWhenSpent",
                     "the finish waits for no bot, so spending props can never lose the level");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // One prop of a spendable kind is enough, so another prop that shares the name does not
        // make the entry fail.
        bool found = false;
        for (const PropDesc& p : level.props)
            if (p.placement.name == names[i])
                for (const char* kind : kSpendableKinds)
                    found = found || p.type == kind;
        if (!found)
            problems.Add(level.file, "/finish/lostWhenSpent/" + std::to_string(i),
                         "'" + names[i] + "' is no one-shot prop of this level (a named Chandelier)");
    }
}

}  // namespace

void CheckWinnable(const ContentSet& set, ContentProblems& problems) {
    // One slot per level, in the order of `set.levels`, kept for both passes so that each file is
    // read and parsed once here.
    std::vector<LevelFile> files(set.levels.size());
    std::map<int, std::vector<std::string>> keyFiles;  // the level files holding a key of each number
    for (std::size_t l = 0; l < set.levels.size(); ++l) {
        ReadAgain(set.levels[l], files[l]);
        if (const auto root = files[l].Root(set.levels[l]))
            for (const JsonView& p : root->Array("props"))
                if (const auto n = NumberOf(p, "Key"))
                    keyFiles[*n].push_back(set.levels[l].file);
    }
    for (std::size_t l = 0; l < set.levels.size(); ++l) {
        const LevelDesc& level = set.levels[l];
        const FloorRect floor = FloorOf(level);
        // A limit of zero or less is not reported here. One frame is about 0.0167 s, so a limit of
        // 0.01 is reported and 0.02 passes.
        if (set.catalog.session.hasMaxLevelTime && level.maxLevelTime > 0 && level.maxLevelTime < kFrameTime)
            problems.Add(level.file, "/maxLevelTime",
                         "a time limit of " + std::to_string(level.maxLevelTime) +
                             " s is over before the first frame (1/60 s): the level is lost at once");
        // These two checks need the loaded description alone, so they run even for a level whose
        // file could not be parsed again.
        CheckFinish(level, floor, problems);
        CheckLostWhenSpent(level, problems);
        const auto root = files[l].Root(level);
        if (!root)
            continue;
        // emplace keeps the first entry of a number, so the message names the earliest other level
        // with such a key. The level's own file is left out because CheckDoors counts the keys in
        // it.
        std::map<int, std::string> elsewhere;
        for (const auto& [n, holders] : keyFiles)
            for (const std::string& file : holders)
                if (file != level.file)
                    elsewhere.emplace(n, file);
        CheckDoors(level, *root, elsewhere, problems);
        CheckWaypoints(level, *root, floor, problems);
    }
}

}  // namespace Game::Content
