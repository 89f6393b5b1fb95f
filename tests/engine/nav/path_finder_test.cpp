/*
 * Drives PathFinder through a Scene, frame by frame, and checks when callbacks run, in which order
 * and with what result. The finder is configured, given a graph directly or through grid settings,
 * an obstacle query and a scan, and then asked for paths. StartPath never answers within the call:
 * a request made during a frame is answered in the next one, and one made between frames in the
 * second. Answers are compared with PathPlanner used directly, and the parameterised tests repeat
 * with different worker counts to show that threading does not change the outcome.
 */
#include "engine/nav/path_finder.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/path_agent.h"
#include "engine/nav/path_planner.h"

namespace {

using Engine::Nav::GridGraph;
using Engine::Nav::GridSettings;
using Engine::Nav::Path;
using Engine::Nav::PathAgent;
using Engine::Nav::PathFinder;
using Engine::Nav::PathFinderSettings;
constexpr float kDt = 1.0f / 60.0f;

// 12 x 8 cells of 1 unit, x in [0, 12], z in [0, 8]; a wall at x = 5 with a gap at z = 7.
GridGraph Level() {
    // The centre (6, 0, 4) puts the grid's corner at the origin, so cell (x, z) has its centre at
    // (x + 0.5, z + 0.5).
    return GridGraph::FromRows(
        {
            ".....#......",
            ".....#......",
            ".....#......",
            ".....#......",
            ".....#......",
            ".....#......",
            ".....#......",
            "............",
        },
        ".", 1.0f, {6.0f, 0.0f, 4.0f});
}
// Centres of cells (1, 1) and (10, 1) on opposite sides of the wall, so any route between them has
// to go down to the gap at z = 7 and back.
const glm::vec3 kWest{1.5f, 0.0f, 1.5f}, kEast{10.5f, 0.0f, 1.5f};

// Each case runs with worker threads and without (searches sliced into frames).
class PathFinderModes : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        finder = &scene.GetOrAddSystem<PathFinder>();
        PathFinderSettings s;
        s.workerThreads = GetParam();
        // Far more than the level's 96 cells, so without workers a search still finishes within
        // one frame and the same frame numbers hold in each mode.
        s.cellsPerFrame = 1000000;
        finder->Configure(s);
        finder->SetGraph(Level());
    }
    Engine::Scene scene;
    PathFinder* finder = nullptr;  // owned by the scene
};

// 0 searches on the main thread, 1 uses a single worker, and 3 lets searches finish out of order.
INSTANTIATE_TEST_SUITE_P(Threads, PathFinderModes, testing::Values(0, 1, 3),
                         [](const auto& info) { return "workers" + std::to_string(info.param); });

// Asks for a path during its third Update.
class Asker : public Engine::Behaviour {
  public:
    std::vector<long> deliveredIn;
    std::vector<std::thread::id> deliveredOn;
    long askedIn = -1;
    bool calledDuringRequest = false;

  protected:
    void Update(float) override {
        // Counts its own updates and asks just once, in the middle of a frame, which calls made
        // between RunFrames cannot reproduce.
        if (++updates != 3)
            return;
        askedIn = scene().time().frameCount;
        // True only while StartPath is running, so a callback made from inside that call is
        // noticed.
        requesting = true;
        scene().GetOrAddSystem<PathFinder>().StartPath(kWest, kEast, [this](Path p) {
            // Keeps an earlier true, so a later callback cannot hide it.
            calledDuringRequest = calledDuringRequest || requesting;
            EXPECT_FALSE(p.error) << p.errorText;
            deliveredIn.push_back(scene().time().frameCount);
            // Noted here and compared in the test with the thread that runs the frames.
            deliveredOn.push_back(std::this_thread::get_id());
        });
        requesting = false;
    }
    int updates = 0;
    bool requesting = false;
};

TEST_P(PathFinderModes, DeliversOnTheMainThreadInTheNextFrame) {
    Asker& asker = scene.CreateObject("asker").AddComponent<Asker>();
    scene.RunFrames(3, kDt);
    EXPECT_EQ(asker.askedIn, 3);
    EXPECT_TRUE(asker.deliveredIn.empty()) << "not in the frame of the request";
    // One frame would be enough for the answer; the other two would expose a repeated callback.
    scene.RunFrames(3, kDt);
    EXPECT_EQ(asker.deliveredIn, std::vector<long>{4});
    ASSERT_EQ(asker.deliveredOn.size(), 1u);
    EXPECT_EQ(asker.deliveredOn[0], std::this_thread::get_id());
    EXPECT_FALSE(asker.calledDuringRequest);
    EXPECT_EQ(finder->PendingCount(), 0u);
}

TEST_P(PathFinderModes, ManyRequestsInFlightArriveInRequestOrderWithTheirOwnAnswers) {
    Engine::Nav::PathPlanner reference;
    const GridGraph level = Level();
    std::vector<int> order;
    std::vector<Path> expected;
    for (int i = 0; i < 40; ++i) {
        // Spreads the ends over the level: i = 5 gives 35 % 12 = 11 and 15 % 8 = 7, so (11.5, 0,
        // 7.5). Some fall inside the wall, such as i = 11 at (5.5, 0, 1.5), and the reference
        // decides what is expected there too.
        const glm::vec3 end{0.5f + (i * 7) % 12, 0.0f, 0.5f + (i * 3) % 8};
        expected.push_back(reference.Plan(level, kWest, end));
        finder->StartPath(kWest, end, [&, i](Path p) {
            order.push_back(i);
            // The vector is captured by reference and read when the callback runs, by which time
            // it is completely filled.
            EXPECT_EQ(p.waypoints, expected[i].waypoints) << "request " << i;
            EXPECT_EQ(p.searchCost, expected[i].searchCost) << "request " << i;
        });
    }
    // Requests count as pending from the call on, before any frame has run.
    EXPECT_EQ(finder->PendingCount(), 40u);
    scene.RunFrames(2, kDt);
    std::vector<int> all(40);
    for (int i = 0; i < 40; ++i)
        all[i] = i;
    // Delivery follows the order of asking, not the order in which workers finish.
    EXPECT_EQ(order, all);
}

TEST_P(PathFinderModes, CancelledRequestNeverCallsBack) {
    int calls = 0;
    const auto id = finder->StartPath(kWest, kEast, [&](Path) { ++calls; });
    // Adds 10 where the cancelled request would add 1, so a total of 10 proves that exactly this
    // one ran, and once.
    finder->StartPath(kWest, kEast, [&](Path) { calls += 10; });
    EXPECT_TRUE(finder->Cancel(id));
    // The id is used up by the first Cancel; a second call reports false, just as it does after
    // the frames below.
    EXPECT_FALSE(finder->Cancel(id));
    scene.RunFrames(3, kDt);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(finder->Cancel(id));
}

TEST_P(PathFinderModes, AgentRequestSupersedesItsPendingOne) {
    PathAgent& agent = scene.CreateObject("bot").AddComponent<PathAgent>();
    PathAgent& other = scene.CreateObject("other bot").AddComponent<PathAgent>();
    std::vector<std::string> got;
    agent.StartPath(kWest, kEast, [&](Path) { got.push_back("first"); });
    other.StartPath(kWest, kEast, [&](Path) { got.push_back("other"); });
    // Replaces only this agent's own pending request; the one from the other agent stays in the
    // queue.
    agent.StartPath(kEast, kWest, [&](Path p) {
        got.push_back("second");
        EXPECT_NEAR(p.waypoints.back().x, kWest.x, 1e-5);
    });
    EXPECT_FALSE(agent.IsDone());
    scene.RunFrames(3, kDt);
    // "other" comes first because the replacement takes its place at the time of its own request
    // and does not inherit the earlier slot.
    EXPECT_EQ(got, (std::vector<std::string>{"other", "second"}));
    EXPECT_TRUE(agent.IsDone());
    EXPECT_EQ(finder->PendingCount(), 0u);
}

TEST_P(PathFinderModes, CallbackMayAskAgainAndIsAnsweredInTheFollowingFrame) {
    PathAgent& agent = scene.CreateObject("bot").AddComponent<PathAgent>();
    std::vector<long> frames;
    // A named std::function, so the callback can hand itself to the next request. It is captured
    // by reference and has to outlive the frames run below.
    std::function<void(Path)> again = [&](Path) {
        frames.push_back(scene.time().frameCount);
        if (frames.size() < 3)
            agent.StartPath(kEast, kWest, again);
    };
    agent.StartPath(kWest, kEast, again);
    scene.RunFrames(6, kDt);
    // The first request is made before frame 1 and answered in frame 2. The next two are made
    // inside a callback and each is answered one frame later. Six frames leave room for a surplus
    // answer to show.
    EXPECT_EQ(frames, (std::vector<long>{2, 3, 4}));
    EXPECT_TRUE(agent.IsDone());
}

TEST_P(PathFinderModes, DestroyedAgentGetsNoCallback) {
    Engine::GameObject& bot = scene.CreateObject("bot");
    int calls = 0;
    bot.AddComponent<PathAgent>().StartPath(kWest, kEast, [&](Path) { ++calls; });
    // Destroyed before any frame runs, while the request is still pending.
    scene.Destroy(&bot);
    scene.RunFrames(3, kDt);
    EXPECT_EQ(calls, 0);
    // The request must be gone from the finder, not merely kept from calling back.
    EXPECT_EQ(finder->PendingCount(), 0u);
}

TEST_P(PathFinderModes, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    int after = 0;
    // Asked first, so it throws before the other callback gets its turn.
    finder->StartPath(kWest, kEast, [](Path) { throw std::runtime_error("boom"); });
    finder->StartPath(kWest, kEast, [&](Path) { ++after; });
    scene.RunFrames(2, kDt);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "boom"));
}

TEST_P(PathFinderModes, TearingDownWithRequestsInFlightIsSafe) {
    // A scene of its own, so it can be destroyed in the middle of the work while the counter lives
    // on.
    auto doomed = std::make_unique<Engine::Scene>();
    auto& f = doomed->GetOrAddSystem<PathFinder>();
    PathFinderSettings s;
    s.workerThreads = GetParam();
    f.Configure(s);
    f.SetGraph(Level());
    int calls = 0;
    for (int i = 0; i < 20; ++i)
        f.StartPath(kWest, kEast, [&](Path) { ++calls; });
    doomed->Frame(kDt);  // results are now posted to the main-thread queue, not yet run
    doomed.reset();
    // Answers that were ready but not yet delivered are dropped with the scene, not run during its
    // destruction.
    EXPECT_EQ(calls, 0);
}

// With a per-frame limit, a burst of requests is handed to the workers a few at a time.
class PathFinderLimit : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        finder = &scene.GetOrAddSystem<PathFinder>();
        finder->Configure(Limited(2));
        finder->SetGraph(Level());
        // One frame has passed before a test asks for anything, so expected frames are computed
        // from frameCount and not written as fixed numbers.
        scene.Frame(kDt);
    }
    PathFinderSettings Limited(int searches) const {
        PathFinderSettings s;
        s.workerThreads = GetParam();
        s.searchesPerFrame = searches;
        return s;
    }
    // Asks for five paths at once; each answer notes the frame it arrived in.
    std::vector<PathFinder::RequestId> Burst() {
        // Index i in the returned list belongs to the request that records i in its answer.
        std::vector<PathFinder::RequestId> ids;
        for (int i = 0; i < 5; ++i)
            ids.push_back(finder->StartPath(kWest, kEast, [this, i](Path p) {
                EXPECT_FALSE(p.error) << p.errorText;
                arrived.emplace_back(i, scene.time().frameCount);
            }));
        return ids;
    }
    Engine::Scene scene;
    PathFinder* finder = nullptr;  // owned by the scene
    std::vector<std::pair<int, long>> arrived;
};

// Only modes with workers run here, because the limit governs what is handed to them.
INSTANTIATE_TEST_SUITE_P(Threads, PathFinderLimit, testing::Values(1, 3),
                         [](const auto& info) { return "workers" + std::to_string(info.param); });

TEST_P(PathFinderLimit, ABurstArrivesAFewAFrameInRequestOrderAndACancelledOneFreesItsTurn) {
    const auto ids = Burst();
    EXPECT_TRUE(finder->Cancel(ids[3]));            // still waiting its turn
    const long next = scene.time().frameCount + 2;  // asked between frames: answered in the second
    scene.RunFrames(5, kDt);
    // With two searches a frame and frameCount 1 at the start, requests 0 and 1 arrive in frame 3,
    // then 2 and 4 in frame 4. If the cancelled request 3 still used up its turn, request 4 would
    // arrive in frame 5.
    const std::vector<std::pair<int, long>> expected{{0, next}, {1, next}, {2, next + 1}, {4, next + 1}};
    EXPECT_EQ(arrived, expected);
    EXPECT_EQ(finder->PendingCount(), 0u);
}

TEST_P(PathFinderLimit, LiftingTheLimitHandsOverEveryWaitingRequest) {
    Burst();
    // A limit of 0 means no limit. It is set after the five requests were made, so it must also
    // release those already waiting.
    finder->Configure(Limited(0));
    const long next = scene.time().frameCount + 2;  // asked between frames: answered in the second
    scene.RunFrames(2, kDt);
    // Under the old limit of two, only two answers would have arrived by now.
    ASSERT_EQ(arrived.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arrived[i], std::make_pair(i, next));
}

TEST(PathFinder, FreeRunningThreadsStillDeliverInALaterFrame) {
    Engine::Scene scene;
    auto& finder = scene.GetOrAddSystem<PathFinder>();
    PathFinderSettings s;
    s.workerThreads = 2;
    // Delivery no longer waits for the searches, so the arrival frame depends on how fast the
    // threads run and only a lower bound can be checked.
    s.deliverNextFrame = false;
    finder.Configure(s);
    finder.SetGraph(Level());
    scene.Frame(kDt);
    std::vector<long> frames;
    for (int i = 0; i < 10; ++i)
        finder.StartPath(kWest, kEast, [&](Path p) {
            EXPECT_FALSE(p.error);
            frames.push_back(scene.time().frameCount);
        });
    EXPECT_TRUE(frames.empty());
    // The short sleep gives the workers time between frames, and the cap of 500 frames ends the
    // test if an answer never comes.
    for (int i = 0; i < 500 && frames.size() < 10; ++i) {
        scene.Frame(kDt);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(frames.size(), 10u);
    // The requests were made after frame 1, so frame 2 is the earliest that counts as later.
    for (long f : frames)
        EXPECT_GE(f, 2);
}

TEST(PathFinder, SlicedSearchSpreadsOverFramesAndGivesTheSameAnswer) {
    Engine::Scene scene;
    auto& finder = scene.GetOrAddSystem<PathFinder>();
    PathFinderSettings s;
    s.workerThreads = 0;
    // The way round the wall needs far more than four cells, so the search has to pause and resume
    // over several frames.
    s.cellsPerFrame = 4;
    finder.Configure(s);
    finder.SetGraph(Level());
    std::vector<long> frames;
    Path got;
    finder.StartPath(kWest, kEast, [&](Path p) {
        frames.push_back(scene.time().frameCount);
        got = std::move(p);
    });
    for (int i = 0; i < 200 && frames.empty(); ++i)
        scene.Frame(kDt);
    ASSERT_EQ(frames.size(), 1u);
    // With an ample budget the answer would come in frame 2; a later frame shows that the work was
    // really spread out.
    EXPECT_GT(frames[0], 3);
    Engine::Nav::PathPlanner reference;
    const Path expected = reference.Plan(Level(), kWest, kEast);
    // Exact equality, as pausing between frames must not change the route or the order in which
    // its cost is summed.
    EXPECT_EQ(got.waypoints, expected.waypoints);
    EXPECT_EQ(got.searchCost, expected.searchCost);
}

// Blocked rectangles on the floor (x, z), editable after the path finder took ownership.
class FloorBlocks : public Engine::Nav::ObstacleQuery {
  public:
    struct Rect {
        float x0, z0, x1, z1;
    };
    std::vector<Rect> rects;
    // Height is ignored, so a rectangle blocks from floor to ceiling. Strict comparisons mean that
    // touching an edge does not block.
    bool IsBlocked(const glm::vec3& c, const glm::vec3& h) const override {
        for (const Rect& r : rects)
            if (c.x - h.x < r.x1 && c.x + h.x > r.x0 && c.z - h.z < r.z1 && c.z + h.z > r.z0)
                return true;
        return false;
    }
};

// Covers the same 12 x 8 area as Level but with no wall, so kWest and kEast remain valid. The
// clearance of 0.3 is less than half a cell, which keeps each query box inside its own cell.
GridSettings Floor() {
    GridSettings s;
    s.width = 12;
    s.depth = 8;
    s.cellSize = 1.0f;
    s.center = {6.0f, 0.0f, 4.0f};
    s.clearance = 0.3f;
    return s;
}

TEST(PathFinder, ScanNeedsSettingsAndAnObstacleSource) {
    Engine::Scene scene;
    auto& finder = scene.GetOrAddSystem<PathFinder>();
    // Both things are missing at this point, and the settings must be the first to be reported.
    try {
        finder.Scan();
        ADD_FAILURE() << "scanned without settings";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("SetGridSettings"), std::string::npos) << e.what();
    }
    // With the settings in place, the same call gets further and complains about the obstacle
    // source instead.
    finder.SetGridSettings(Floor());
    try {
        finder.Scan();
        ADD_FAILURE() << "scanned without an obstacle source";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("SetObstacleQuery"), std::string::npos) << e.what();
    }
    GridSettings bad = Floor();
    bad.cellSize = -1.0f;
    // Bad settings are refused when they are set, not later by the scan.
    EXPECT_THROW(finder.SetGridSettings(bad), std::invalid_argument);
}

TEST(PathFinder, RequestsBeforeAnyScanFail) {
    Engine::Scene scene;
    auto& finder = scene.GetOrAddSystem<PathFinder>();
    Path got;
    finder.StartPath(kWest, kEast, [&](Path p) { got = std::move(p); });
    scene.RunFrames(2, kDt);
    // A missing grid is reported through the callback like any other failed path, whereas a
    // missing callback throws at the call.
    EXPECT_TRUE(got.error);
    EXPECT_EQ(got.errorText, "the grid has not been scanned");
    EXPECT_THROW(finder.StartPath(kWest, kEast, nullptr), std::invalid_argument);
    PathFinderSettings s;
    s.workerThreads = -1;
    EXPECT_THROW(finder.Configure(s), std::invalid_argument);
    // Restores a valid worker count, so the second throw can only come from the budget of 0 cells.
    s.workerThreads = 0;
    s.cellsPerFrame = 0;
    EXPECT_THROW(finder.Configure(s), std::invalid_argument);
}

// A rescan applies to requests still waiting and to one already being searched in slices.
TEST(PathFinder, RescanAppliesToWaitingAndRunningRequests) {
    // The large budget is rescanned before any frame, while the request still waits. With the
    // budget of 2, one frame runs first, so the rescan hits a search in progress.
    for (const std::int64_t budget : {std::int64_t{1000000}, std::int64_t{2}}) {
        SCOPED_TRACE(budget);
        Engine::Scene scene;
        auto& finder = scene.GetOrAddSystem<PathFinder>();
        PathFinderSettings s;
        s.workerThreads = 0;
        s.cellsPerFrame = budget;
        finder.Configure(s);
        finder.SetGridSettings(Floor());
        auto blocks = std::make_unique<FloorBlocks>();
        // This pointer is usable only as long as the finder keeps the query, which it does for the
        // rest of the loop body.
        FloorBlocks* edit = blocks.get();  // owned by the finder from here on
        finder.SetObstacleQuery(std::move(blocks));
        finder.Scan();
        EXPECT_EQ(finder.Graph().WalkableCount(), 96);

        Path got;
        finder.StartPath(kWest, kEast, [&](Path p) { got = std::move(p); });
        if (budget < 100)
            scene.Frame(kDt);                              // the search is under way
        // The wall extends past both ends of the floor, from z = -1 to 9, so no gap is left. It
        // takes effect only with the scan below.
        edit->rects.push_back({5.0f, -1.0f, 6.0f, 9.0f});  // a wall right across the floor
        finder.Scan();
        // Column 5 loses its 8 cells. The neighbour's box reaches only 4.5 + 0.3 = 4.8, short of
        // the wall at 5.
        EXPECT_EQ(finder.Graph().WalkableCount(), 96 - 8);  // the clearance (0.3) stays within the column
        // Ends on either kind of answer, an error text or waypoints, so a route through the old
        // grid would be caught by the checks below.
        for (int i = 0; i < 100 && got.errorText.empty() && got.waypoints.empty(); ++i)
            scene.Frame(kDt);
        EXPECT_TRUE(got.error);
        EXPECT_EQ(got.errorText, "no path");
    }
}

}  // namespace
