/*
 * Holds the real source tree to its layer tables by running the three checks of LayerCheck and
 * printing the violations they return.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layers/layer_check.h"

// The checkout's own sources against the layer tables of src/README.md, src/engine/README.md and
// src/game/README.md.
namespace {
using QfTest::Layers::LayerCheck;
using QfTest::Layers::LayerViolation;

std::string Listed(const std::vector<LayerViolation>& found) {
    std::string all;
    for (const auto& v : found)
        all += v.Message() + "\n";
    return all;
}

class CheckoutLayers : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the READMEs are read again each time.
    const LayerCheck check{std::filesystem::path(QF_SOURCE_DIR)};
};

// The other tests lean on this one: where a table is missing, LayerCheck has nothing to judge by
// and reports no violation. The empty name stands for src itself.
TEST_F(CheckoutLayers, TheTablesAreThere) {
    for (const char* folder : {"", "engine", "game"}) {
        SCOPED_TRACE(folder);
        ASSERT_NE(check.TableOf(folder), nullptr) << "its README has no ```layers block";
    }
}

TEST_F(CheckoutLayers, EveryIncludeFollowsTheTables) {
    const auto found = check.CheckIncludes();
    EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST_F(CheckoutLayers, EveryFolderWithSourcesIsInItsParentsTable) {
    const auto found = check.CheckTablesNameEveryFolder();
    EXPECT_TRUE(found.empty()) << Listed(found);
}

TEST_F(CheckoutLayers, WhatTheReadmesSayMustNotBeIncludedTheTablesForbid) {
    const auto found = check.CheckReadmeClaims();
    EXPECT_TRUE(found.empty()) << Listed(found);
}

}  // namespace
