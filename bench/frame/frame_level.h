#pragma once

// The frame benchmark's level: a 64 x 64 walled hall cut in two guarded wings by an open
// corridor along x. The wings are private areas the agent's skin is not admitted to, so every
// guard in them watches with its cone drawn; the corridor is open ground the agent walks along.
// The corridor's walls have two open gaps and two doors each; the wings hold short walls, a bait
// and a chandelier each. Only the guards change with the bot count: walls and props stay put.

#include <string>
#include <vector>

#include <fmt/format.h>

namespace QfBench {

/// Where the agent starts, and the first two guards (the chasers) start.
constexpr float kPlayerStartX = -26.0f;
constexpr float kChaserX = -29.0f, kChaserZ = 5.0f;

inline std::string FrameLevel(int bots) {
    std::vector<std::string> walls = {
        R"({ "from": [-32, -32], "to": [32, -32] })", R"({ "from": [32, -32], "to": [32, 32] })",
        R"({ "from": [32, 32], "to": [-32, 32] })", R"({ "from": [-32, 32], "to": [-32, -32] })"};
    // Corridor walls at z = +-2: open gaps at x = -28 and 0, doors (1.6 wide) at x = -16 and 16.
    const float cuts[][2] = {{-32, -29}, {-27, -16.8f}, {-15.2f, -1}, {1, 15.2f}, {16.8f, 32}};
    for (float z : {2.0f, -2.0f})
        for (const auto& c : cuts)
            walls.push_back(fmt::format(R"({{ "from": [{}, {}], "to": [{}, {}] }})", c[0], z, c[1], z));
    // Short walls between the guards' rows, where no patrol crosses them.
    for (float z : {11.0f, 21.4f, -11.0f, -21.4f})
        for (float x : {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f})
            walls.push_back(fmt::format(R"({{ "from": [{}, {}], "to": [{}, {}] }})", x - 2, z, x + 2, z));

    std::string props = R"(
        { "type": "Door", "name": "DoorNW", "position": [-16, 0, 2], "number": 1 },
        { "type": "Door", "name": "DoorNE", "position": [16, 0, 2], "number": 2 },
        { "type": "Door", "name": "DoorSW", "position": [-16, 0, -2], "number": 3 },
        { "type": "Door", "name": "DoorSE", "position": [16, 0, -2], "number": 4 },
        { "type": "Bait", "name": "NorthBait", "position": [-12, 0, 8], "radius": 6 },
        { "type": "Bait", "name": "SouthBait", "position": [12, 0, -8], "radius": 6 },
        { "type": "Chandelier", "name": "NorthChandelier", "position": [-6, 0, 16], "height": 4, "chain": 1.2,
          "holder": [1.5, 0, 0] },
        { "type": "Chandelier", "name": "SouthChandelier", "position": [6, 0, -16], "height": 4, "chain": 1.2,
          "holder": [1.5, 0, 0] })";

    // Guards on a grid of ten columns, alternating wings, rows filling outwards from the
    // corridor. Four kinds of patrol: a walk to and fro, a walk with holds, a look-around on the
    // spot, and a walk with turns. The first two guards stand by the west gaps: they chase.
    std::string spawns;
    for (int i = 0; i < bots; ++i) {
        const int slot = i / 2;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        float x = -27.0f + 6.0f * static_cast<float>(slot % 10);
        float z = side * (4.5f + 2.6f * static_cast<float>(slot / 10));
        if (i < 2)
            x = kChaserX, z = side * kChaserZ;
        const float back = x + 1.5f;
        std::string commands;
        switch (i % 4) {
            case 0:
                commands = fmt::format(
                    R"({{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Move", "target": [{}, 0, {}] }})",
                    back, z, x, z);
                break;
            case 1:
                commands = fmt::format(
                    R"({{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Hold", "duration": 0.7 }},
                    {{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Hold", "duration": 0.4 }})",
                    back, z, x, z);
                break;
            case 2:
                commands = fmt::format(R"({{ "type": "LookAt", "target": [{}, 0, {}], "duration": 0.5 }},
                    {{ "type": "Hold", "duration": 0.8 }}, {{ "type": "Rotate", "rotationAngle": 120, "duration": 0.6 }})",
                                       x, z + 3.0f * side);
                break;
            default:
                commands = fmt::format(
                    R"({{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Rotate", "rotationAngle": 90, "duration": 0.5 }},
                    {{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Rotate", "rotationAngle": -90, "duration": 0.5 }})",
                    back, z, x, z);
                break;
        }
        spawns += fmt::format(
            R"({}{{ "position": [{}, 0, {}], "heading": {}, "bot": {{ "id": "g{}", "skin": "guard",
            "commands": [ {} ] }} }})",
            i ? ", " : "", x, z, (i * 37) % 360, i, commands);
    }

    std::string wallList;
    for (const std::string& w : walls)
        wallList += (wallList.empty() ? "" : ", ") + w;
    return fmt::format(R"({{ "name": "FrameBench", "maxLevelTime": 3600,
        "floor": {{ "center": [0, 0, 0], "size": [64, 64] }}, "walls": [ {} ],
        "areas": [
            {{ "type": "PrivateArea", "name": "NorthWing", "center": [0, 1, 17], "size": [63.5, 2, 29.5], "requiredSkin": "guard" }},
            {{ "type": "PrivateArea", "name": "SouthWing", "center": [0, 1, -17], "size": [63.5, 2, 29.5], "requiredSkin": "guard" }} ],
        "props": [ {} ],
        "finish": {{ "position": [30, 0, 30], "size": [1, 2, 1], "requiredBots": [] }},
        "player": {{ "position": [{}, 0, 0], "heading": 90 }}, "spawnPoints": [ {} ] }})",
                       wallList, props, kPlayerStartX, spawns);
}

}  // namespace QfBench
