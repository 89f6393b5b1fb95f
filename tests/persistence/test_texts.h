#pragma once

#include <string>

namespace PersistenceTests {

/// The saved text of a PlayerData with Money 250, Level 7 and NearMissCount 3.
inline const std::string kPlayerDataText =
    "\"PlayerData\": { \n"
    "    \"Money\": 250,\n"
    "    \"Level\": 7,\n"
    "    \"NearMissCount\": 3,\n"
    "},\n";

/// The saved text of the Profile example.
inline const std::string kProfileText =
    "\"Profile\": { \n"
    "    \"Nick\": Fox,\n"
    "    \"Scores\": [\n"
    "        \"Int32\": 3,\n"
    "        \"Int32\": 5,\n"
    "    ],\n"
    "    \"Pos\": { \n"
    "        \"X\": 1.5,\n"
    "        \"On\": true,\n"
    "    },\n"
    "    \"Nothing\": { \n"
    "        \"\": null,\n"
    "    },\n"
    "    \"When\": { \n"
    "        \"Ticks\": 637134336000000000,\n"
    "    },\n"
    "},\n";

}  // namespace PersistenceTests
