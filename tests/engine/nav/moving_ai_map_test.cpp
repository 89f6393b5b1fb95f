// The published grid benchmark: one map and its 470 queries with optimal lengths.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/nav/grid_search.h"
#include "engine/nav/path_finder.h"

namespace {

using Engine::Nav::GridCell;
using Engine::Nav::GridGraph;
using Engine::Nav::GridSearch;

struct Query {
    GridCell start, goal;
    double optimal;
};

// The graph can be moved out while the queries stay behind for the comparison.
struct Benchmark {
    GridGraph graph;
    std::vector<Query> queries;
};

const std::string kDir = std::string(QF_TEST_DATA_DIR) + "/movingai/";

// Reads the map and then its queries. A map that cannot be opened throws; wrong sizes are recorded
// as failures and loading goes on.
Benchmark Load() {
    std::ifstream map(kDir + "rmtst01.map");
    if (!map)
        throw std::runtime_error("cannot open " + kDir + "rmtst01.map");
    std::string word, line;
    int width = 0, height = 0;
    // Height and width may come in either order before the word "map"; for an unknown key the rest
    // of its line is dropped.
    while (map >> word && word != "map") {
        if (word == "height")
            map >> height;
        else if (word == "width")
            map >> width;
        else
            std::getline(map, line);
    }
    // Extraction stops right after "map", so this uses up the end of that line and the next read
    // starts at the first row.
    std::getline(map, line);
    std::vector<std::string> rows;
    while (std::getline(map, line)) {
        // A carriage return left at the end would count as one more cell in the row.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            rows.push_back(line);
    }
    // EXPECT is needed here, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(static_cast<int>(rows.size()), height);
    EXPECT_EQ(static_cast<int>(rows.front().size()), width);
    // Map row y is grid z = y; '.' and 'G' are passable.
    Benchmark b{GridGraph::FromRows(rows, ".G"), {}};

    std::ifstream scen(kDir + "rmtst01.map.scen");
    std::getline(scen, line);
    EXPECT_EQ(line.rfind("version", 0), 0u);
    while (std::getline(scen, line)) {
        std::istringstream in(line);
        // Bucket, name and map size are read only to step over their columns. A line that does not
        // parse fully is skipped, which the count of 470 in the tests would reveal.
        int bucket = 0, w = 0, h = 0;
        std::string name;
        Query q;
        if (in >> bucket >> name >> w >> h >> q.start.x >> q.start.z >> q.goal.x >> q.goal.z >> q.optimal)
            b.queries.push_back(q);
    }
    return b;
}

// Lengths are published with about 6 significant digits; a length of 0 between two different
// cells marks a pair with no path.
void ExpectPublished(bool found, double ours, const Query& q) {
    SCOPED_TRACE(fmt::format("({}, {}) -> ({}, {})", q.start.x, q.start.z, q.goal.x, q.goal.z));
    // The exact comparison works because the value is read from the text as 0, not computed.
    if (q.optimal == 0 && !(q.start == q.goal)) {
        EXPECT_FALSE(found);
        return;
    }
    // Ends only this helper, so the caller goes on to the next query.
    ASSERT_TRUE(found);
    // Our length is cut to the same precision before comparing: 123.456789 becomes 123.457, which
    // could otherwise differ from the published value by more than 1e-4.
    EXPECT_NEAR(std::stod(fmt::format("{:.6g}", ours)), q.optimal, 1e-4)
        << "ours " << fmt::format("{:.8f}", ours);
}

TEST(MovingAiMap, SearchFindsEveryOptimalLength) {
    const Benchmark b = Load();
    ASSERT_EQ(b.queries.size(), 470u);
    GridSearch search;
    for (const Query& q : b.queries) {
        // The cost is passed on even when nothing was found; ExpectPublished does not look at it
        // in that case.
        const bool found = search.Search(b.graph, q.start, q.goal) == GridSearch::Status::Found;
        ExpectPublished(found, search.Cost(), q);
    }
}

// The same queries as path requests, all in flight at once, through the scene's path finder.
TEST(MovingAiMap, PathRequestsReportTheSearchCostBeforeSimplifying) {
    Benchmark b = Load();
    Engine::Scene scene;
    auto& finder = scene.GetOrAddSystem<Engine::Nav::PathFinder>();
    Engine::Nav::PathFinderSettings settings;
    settings.workerThreads = 3;
    finder.Configure(settings);
    const GridGraph& graph = b.graph;
    // The world points must be computed before SetGraph, because the reference above points into
    // the graph that is moved away there.
    std::vector<glm::vec3> starts, goals;
    for (const Query& q : b.queries) {
        starts.push_back(graph.CellCenter(q.start));
        goals.push_back(graph.CellCenter(q.goal));
    }
    finder.SetGraph(std::move(b.graph));
    // Sized in advance, so each callback can write to its own slot whatever the order of arrival.
    std::vector<Engine::Nav::Path> results(b.queries.size());
    int delivered = 0;
    for (std::size_t i = 0; i < b.queries.size(); ++i)
        finder.StartPath(starts[i], goals[i], [&, i](Engine::Nav::Path p) {
            results[i] = std::move(p);
            ++delivered;
        });
    scene.RunFrames(2, 0.02f);
    // Stops here if answers are missing, since an untouched result would otherwise be compared as
    // if it were real.
    ASSERT_EQ(delivered, 470);
    for (std::size_t i = 0; i < b.queries.size(); ++i)
        ExpectPublished(!results[i].error, results[i].searchCost, b.queries[i]);
}

}  // namespace
