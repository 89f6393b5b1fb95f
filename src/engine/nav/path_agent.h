#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/nav/path.h"
#include "engine/nav/path_finder.h"

namespace Engine::Nav {

/// The path-finding agent of a walker: the component through which it asks the scene's
/// `PathFinder` for paths.
///
/// An agent has at most one request pending. A new request supersedes the pending one: the
/// older request is cancelled and its callback never runs, so a result computed for an old goal
/// can never arrive after (and overwrite) the answer for the new one. Callbacks also do not run
/// once the agent is destroyed.
class PathAgent : public Component {
  public:
    /// Asks for a path from `start` to `end` (world points); `callback` runs on the main thread
    /// in a later frame. Throws on an empty callback.
    void StartPath(const glm::vec3& start, const glm::vec3& end, PathCallback callback);
    /// Cancels the pending request, if any; its callback will not run.
    void CancelCurrentRequest();
    /// Whether no request of this agent is waiting for its result.
    bool IsDone() const { return pending_ == 0; }

  protected:
    void OnDestroy() override;

  private:
    PathFinder::RequestId pending_ = 0;
};

}  // namespace Engine::Nav
