#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/scene_system.h"
#include "engine/nav/grid_graph.h"
#include "engine/nav/obstacle_query.h"
#include "engine/nav/path.h"
#include "engine/nav/path_planner.h"

namespace Engine {
class Scene;
}

namespace Engine::Nav {

struct PathFinderSettings {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    int workerThreads = 0;
#else
    /// Threads that run searches; 0 runs them on the main thread, time-sliced at the end of
    /// each frame (for targets without threads).
    int workerThreads = 1;
#endif
    /// Without threads: grid cells the searches may visit per frame, over all requests.
    std::int64_t cellsPerFrame = 50000;
    /// With threads: wait at the end of each frame for the searches asked for so far, so every
    /// result arrives in the frame after its request whatever the thread timing (repeatable runs
    /// and replays). When false, results arrive in the frame after they are ready.
    bool deliverNextFrame = true;
    /// With threads: requests handed to the workers per frame. Later ones wait their turn, in
    /// order, and are handed over at the end of a following frame, so a burst of requests (a
    /// crowd re-planning at once) cannot stall the end-of-frame wait; their results arrive some
    /// frames later, the same frames on every run. 0: no limit.
    int searchesPerFrame = 0;
    PlannerSettings planner;
};

/// A path request as it was asked, kept by `PathFinder::RecordRequests`.
struct PathRequestRecord {
    glm::vec3 start{0.0f}, end{0.0f};
};

/// The scene's grid path finder: holds the grid graph, rescans it on request and answers path
/// requests asynchronously.
///
/// Requests are searched off the main thread (or time-sliced without threads). Finished results
/// are posted at the end of a frame to the scene's main-thread queue, so a callback always runs
/// on the main thread at the start of a later frame, never inside `StartPath`; callbacks of one
/// frame run in request order. Any number of requests may be in flight. All public functions
/// are for the main thread.
class PathFinder : public SceneSystem {
  public:
    using RequestId = std::uint64_t;

    explicit PathFinder(Scene& scene);
    ~PathFinder() override;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    /// Changes threads and budgets; waits for running searches. Queued requests are kept.
    void Configure(const PathFinderSettings& settings);
    const PathFinderSettings& Settings() const { return settings_; }

    /// The rectangle and cell size that `Scan` covers.
    void SetGridSettings(const GridSettings& settings);
    const GridSettings& GetGridSettings() const { return gridSettings_; }
    /// Where `Scan` learns which cells are blocked; owned by the path finder.
    void SetObstacleQuery(std::unique_ptr<ObstacleQuery> obstacles);

    /// Rebuilds the grid from the obstacle query, synchronously. Requests still waiting are
    /// searched on the new grid. Throws `std::logic_error` when settings or query are missing.
    void Scan();
    /// Rescans only the cells whose clearance box may reach the world box from `min` to `max`
    /// (x and z), synchronously, as `Scan` would see them now: for a door that opened or
    /// closed. Waits for running searches; requests still waiting are searched on the updated
    /// grid. Nothing before the first scan. Returns how many cells were asked about. Throws
    /// `std::logic_error` when the obstacle query is missing.
    int ScanArea(const glm::vec3& min, const glm::vec3& max);
    /// Replaces the grid with a ready-made one (areas are relabelled).
    void SetGraph(GridGraph graph);
    /// The current grid (main thread only).
    const GridGraph& Graph() const { return graph_; }

    /// Asks for a path from `start` to `end` (world points). `callback` runs once, on the main
    /// thread in a later frame, unless the request is cancelled first. Throws on an empty callback.
    RequestId StartPath(const glm::vec3& start, const glm::vec3& end, PathCallback callback);
    /// Drops a request whose callback has not run; returns whether one was dropped.
    bool Cancel(RequestId id);
    /// From now on appends every request to `log` as it is asked (null: stop), so a tool can
    /// run a frame's searches again on their own.
    void RecordRequests(std::vector<PathRequestRecord>* log) { requestLog_ = log; }
    /// Requests whose callback has not run yet.
    std::size_t PendingCount() const { return callbacks_.size(); }

    void OnEndOfFrame(Scene& scene) override;
    void OnSceneTeardown(Scene& scene) override;

  private:
    struct Job {
        RequestId id;
        glm::vec3 start, end;
    };
    struct Finished {
        RequestId id;
        Path path;
    };

    void EnsureWorkers();
    void StopWorkers();
    void WorkerLoop(PlannerSettings plannerSettings);
    void StepSliced();
    void PostFinished();
    void Deliver(std::vector<Finished>& batch);
    void InstallGraph(GridGraph graph);
    bool Throttled() const { return !workers_.empty() && settings_.searchesPerFrame > 0; }
    void AdmitWaiting();

    Scene& scene_;
    PathFinderSettings settings_;
    GridSettings gridSettings_;
    bool hasGridSettings_ = false;
    std::unique_ptr<ObstacleQuery> obstacles_;

    GridGraph graph_;                       // written by the main thread under an exclusive lock
    mutable std::shared_mutex graphMutex_;  // searches on workers hold it shared

    std::unordered_map<RequestId, PathCallback> callbacks_;  // main thread only
    RequestId nextId_ = 1;
    std::vector<PathRequestRecord>* requestLog_ = nullptr;
    // Over the per-frame limit: requests not yet handed to the workers (main thread only).
    std::deque<Job> waiting_;
    int admitted_ = 0;  // requests handed to the workers this frame

    std::mutex mutex_;  // guards the members up to `workers_`
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;

    // Without threads: the request being searched in slices on the main thread.
    PathPlanner slicedPlanner_;
    std::optional<Job> slicedJob_;

    // Posted deliveries check this so they do nothing once the path finder is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Engine::Nav
