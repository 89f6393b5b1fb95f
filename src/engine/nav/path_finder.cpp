/*
 * Takes path requests through a chain of queues to their callbacks. `StartPath` files the callback
 * under a new id and puts a job in `jobs_`, or in `waiting_` when the frame's share is used up.
 * Worker threads, or `StepSliced` at the end of a frame, turn jobs into entries of `finished_`,
 * which `PostFinished` sends to the main-thread queue for `Deliver`. An id missing from
 * `callbacks_` means the request was cancelled, whatever stage its job has reached. `mutex_`
 * guards the job and result queues, `graphMutex_` the grid; code that holds both takes `mutex_`
 * first.
 */
#include "engine/nav/path_finder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Engine::Nav {

PathFinder::PathFinder(Scene& scene) : scene_(scene), slicedPlanner_(settings_.planner) {}

PathFinder::~PathFinder() {
    StopWorkers();
    alive_.reset();
}

void PathFinder::Configure(const PathFinderSettings& settings) {
    if (settings.workerThreads < 0 || settings.workerThreads > 64)
        throw std::invalid_argument("PathFinder::Configure: workerThreads must be 0 to 64");
    if (settings.cellsPerFrame < 1)
        throw std::invalid_argument("PathFinder::Configure: cellsPerFrame must be positive");
    if (settings.searchesPerFrame < 0)
        throw std::invalid_argument("PathFinder::Configure: searchesPerFrame must not be negative");
    // Reached only with valid settings, so a throw above changes nothing. Workers copy the planner
    // settings when they start, so they must be restarted to pick up new ones.
    StopWorkers();
    settings_ = settings;
    slicedPlanner_ = PathPlanner(settings_.planner);
    if (slicedJob_) {
        // A sliced search in progress starts over with the new settings.
        std::lock_guard lock(mutex_);
        jobs_.push_front(*slicedJob_);
        slicedJob_.reset();
    }
    // Has to come before `Throttled`, which reports no limit while `workers_` is empty; otherwise
    // the waiting requests would all be released at once.
    EnsureWorkers();
    if (!Throttled()) {
        // No limit any more: the waiting requests join the queue behind the ones in it.
        std::lock_guard lock(mutex_);
        jobs_.insert(jobs_.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
    }
    wake_.notify_all();
}

void PathFinder::SetGridSettings(const GridSettings& settings) {
    settings.Validate();
    gridSettings_ = settings;
    hasGridSettings_ = true;
}

void PathFinder::SetObstacleQuery(std::unique_ptr<ObstacleQuery> obstacles) {
    obstacles_ = std::move(obstacles);
}

void PathFinder::Scan() {
    if (!hasGridSettings_)
        throw std::logic_error("PathFinder::Scan: no grid settings were given (call SetGridSettings first)");
    if (!obstacles_)
        throw std::logic_error(
            "PathFinder::Scan: no obstacle source was given (call SetObstacleQuery first)");
    InstallGraph(GridGraph::Scan(gridSettings_, *obstacles_));
}

int PathFinder::ScanArea(const glm::vec3& min, const glm::vec3& max) {
    if (!obstacles_)
        throw std::logic_error(
            "PathFinder::ScanArea: no obstacle source was given (call SetObstacleQuery first)");
    int asked = 0;
    {
        // The same locking as installing a new grid: no search reads the cells while they change.
        std::lock_guard queue(mutex_);
        std::unique_lock grid(graphMutex_);
        asked = graph_.Rescan(*obstacles_, min, max);
    }
    // A sliced search under way holds costs and parents worked out on the old cells, so it starts
    // again. With no cell asked about, it can carry on.
    if (slicedJob_ && asked > 0)
        slicedPlanner_.Begin(graph_, slicedJob_->start, slicedJob_->end);
    return asked;
}

void PathFinder::SetGraph(GridGraph graph) {
    // The planner picks a reachable end cell by area label, so the labels must match the cells
    // before any search runs.
    if (!graph.AreasCurrent())
        graph.UpdateAreas();
    InstallGraph(std::move(graph));
}

void PathFinder::InstallGraph(GridGraph graph) {
    {
        // Holding the queue keeps workers from starting queued requests on the old grid; the
        // exclusive lock waits for the searches already running. Workers never wait for the
        // queue while they hold the grid, so the two locks cannot deadlock.
        std::lock_guard queue(mutex_);
        std::unique_lock grid(graphMutex_);
        graph_ = std::move(graph);
    }
    if (slicedJob_)
        slicedPlanner_.Begin(graph_, slicedJob_->start, slicedJob_->end);
}

PathFinder::RequestId PathFinder::StartPath(const glm::vec3& start, const glm::vec3& end,
                                            PathCallback callback) {
    if (!callback)
        throw std::invalid_argument("PathFinder::StartPath: the callback is empty");
    if (requestLog_)
        requestLog_->push_back({start, end});
    const RequestId id = nextId_++;
    callbacks_.emplace(id, std::move(callback));
    EnsureWorkers();
    // With `searchesPerFrame` 2 and five requests in one frame, two go to `jobs_` and three wait.
    // The check on `waiting_` keeps a new request from overtaking older ones after `Configure` has
    // raised the limit.
    if (Throttled() && (admitted_ >= settings_.searchesPerFrame || !waiting_.empty())) {
        waiting_.push_back({id, start, end});
        return id;
    }
    ++admitted_;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({id, start, end});
    }
    wake_.notify_one();
    return id;
}

bool PathFinder::Cancel(RequestId id) {
    if (callbacks_.erase(id) == 0)
        return false;
    if (slicedJob_ && slicedJob_->id == id) {
        slicedJob_.reset();
        // Called for its side effect: it marks the planner done and drops its graph pointer. The
        // returned path is discarded.
        slicedPlanner_.TakeResult();
    }
    auto waiting = std::find_if(waiting_.begin(), waiting_.end(), [id](const Job& j) { return j.id == id; });
    if (waiting != waiting_.end()) {
        waiting_.erase(waiting);
        return true;
    }
    std::lock_guard lock(mutex_);
    // Not finding the job here is normal: a worker may have taken it, or its result may be ready.
    // `Deliver` then skips it, as its callback is gone.
    auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
    if (it != jobs_.end())
        jobs_.erase(it);
    return true;
}

void PathFinder::OnEndOfFrame(Scene& scene) {
    (void)scene;
    if (workers_.empty()) {
        StepSliced();
    } else if (settings_.deliverNextFrame) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return jobs_.empty() && busy_ == 0; });
    }
    // Comes after the search step or the wait, so that results completed there go out with this
    // batch.
    PostFinished();
    // Reset before `AdmitWaiting`, so the requests it moves count against the coming frame's
    // limit.
    admitted_ = 0;
    AdmitWaiting();
}

void PathFinder::AdmitWaiting() {
    if (waiting_.empty() || !Throttled())
        return;
    {
        std::lock_guard lock(mutex_);
        while (!waiting_.empty() && admitted_ < settings_.searchesPerFrame) {
            jobs_.push_back(waiting_.front());
            waiting_.pop_front();
            ++admitted_;
        }
    }
    // They are searched while the next frame runs.
    wake_.notify_all();
}

void PathFinder::OnSceneTeardown(Scene& scene) {
    (void)scene;
    // Joined first, since a worker still searching would add its result to `finished_` after the
    // clearing below.
    StopWorkers();
    callbacks_.clear();
    slicedJob_.reset();
    waiting_.clear();
    std::lock_guard lock(mutex_);
    jobs_.clear();
    finished_.clear();
}

void PathFinder::EnsureWorkers() {
    if (!workers_.empty() || settings_.workerThreads == 0)
        return;
    stopping_ = false;
    for (int i = 0; i < settings_.workerThreads; ++i)
        workers_.emplace_back([this, planner = settings_.planner] { WorkerLoop(planner); });
}

void PathFinder::StopWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker about to sleep cannot miss the wake-up. Running
        // searches finish and store their results; jobs not yet taken stay in `jobs_`.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void PathFinder::WorkerLoop(PlannerSettings plannerSettings) {
    PathPlanner planner(plannerSettings);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = jobs_.front();
            jobs_.pop_front();
            // Raised under the same lock as the pop, so the end-of-frame wait cannot see an empty
            // queue and `busy_` 0 while this job is in hand.
            ++busy_;
        }
        Path path;
        try {
            // Shared, so several workers can search at once. It is released at the end of the
            // `try` block, before `mutex_` is taken again.
            std::shared_lock graphLock(graphMutex_);
            path = planner.Plan(graph_, job.start, job.end);
        } catch (const std::exception& e) {
            // An exception leaving a thread's function would end the program, so it becomes a
            // failed path and the request still gets an answer.
            path = Path{};
            path.error = true;
            path.errorText = std::string("the search failed: ") + e.what();
        }
        {
            std::lock_guard lock(mutex_);
            finished_.push_back({job.id, std::move(path)});
            --busy_;
        }
        idle_.notify_all();
    }
}

void PathFinder::StepSliced() {
    std::int64_t budget = settings_.cellsPerFrame;
    // With a budget of 50000, a search that ends after 30000 visits leaves 20000 for the next
    // request. One that uses up the rest stays in `slicedJob_` and continues next frame.
    while (budget > 0) {
        if (!slicedJob_) {
            std::lock_guard lock(mutex_);
            if (jobs_.empty())
                return;
            slicedJob_ = jobs_.front();
            jobs_.pop_front();
            // Reads the grid without `graphMutex_`, because only the main thread, which runs this,
            // writes it.
            slicedPlanner_.Begin(graph_, slicedJob_->start, slicedJob_->end);
        }
        const std::int64_t before = slicedPlanner_.Visited();
        const bool done = slicedPlanner_.Step(budget);
        // Requests that fail before searching still cost one unit, so the loop always ends.
        budget -= std::max<std::int64_t>(1, slicedPlanner_.Visited() - before);
        if (!done)
            return;
        Finished f{slicedJob_->id, slicedPlanner_.TakeResult()};
        slicedJob_.reset();
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(f));
    }
}

void PathFinder::PostFinished() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(finished_);
    }
    if (batch.empty())
        return;
    // Several workers can finish out of order, say 7, 5, 6. Ids grow with each request, so sorting
    // restores the order of asking.
    std::sort(batch.begin(), batch.end(), [](const Finished& a, const Finished& b) { return a.id < b.id; });
    scene_.mainThread().Post([this, alive = std::weak_ptr<int>(alive_), batch = std::move(batch)]() mutable {
        if (alive.lock())
            Deliver(batch);
    });
}

void PathFinder::Deliver(std::vector<Finished>& batch) {
    for (Finished& f : batch) {
        auto it = callbacks_.find(f.id);
        if (it == callbacks_.end())
            continue;  // cancelled after its search had started
        // Moved out and erased before the call, because the callback may itself call `StartPath`
        // or `Cancel`, and a change to the map could invalidate `it`.
        PathCallback callback = std::move(it->second);
        callbacks_.erase(it);
        // Caught per callback, so one that throws does not keep the rest of the batch from being
        // delivered.
        try {
            callback(std::move(f.path));
        } catch (const std::exception& e) {
            Log::ErrorF("PathFinder: the callback of path request {} threw: {}", f.id, e.what());
        } catch (...) {
            Log::ErrorF("PathFinder: the callback of path request {} threw", f.id);
        }
    }
}

}  // namespace Engine::Nav
