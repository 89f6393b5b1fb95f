/*
 * Hands a component's path requests to the scene's `PathFinder` and keeps the latest id in
 * `pending_`, where 0 means none (ids start at 1), so a newer request or the agent's destruction
 * can cancel it.
 */
#include "engine/nav/path_agent.h"

#include <stdexcept>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace Engine::Nav {

void PathAgent::StartPath(const glm::vec3& start, const glm::vec3& end, PathCallback callback) {
    if (!callback)
        throw std::invalid_argument("PathAgent::StartPath: the callback is empty");
    PathFinder& finder = scene().GetOrAddSystem<PathFinder>();
    if (pending_)
        finder.Cancel(pending_);
    pending_ = 0;
    const PathFinder::RequestId id =
        finder.StartPath(start, end, [self = Ref<PathAgent>(this), cb = std::move(callback)](Path path) {
            PathAgent* agent = self.Get();
            if (!agent || agent->IsDestroyed())
                return;
            // Cleared before `cb` runs: `cb` may call `StartPath` again, and the id stored then
            // must not be overwritten.
            agent->pending_ = 0;
            cb(std::move(path));
        });
    pending_ = id;
}

void PathAgent::CancelCurrentRequest() {
    if (!pending_)
        return;
    if (PathFinder* finder = scene().GetSystem<PathFinder>())
        finder->Cancel(pending_);
    pending_ = 0;
}

void PathAgent::OnDestroy() {
    CancelCurrentRequest();
}

}  // namespace Engine::Nav
