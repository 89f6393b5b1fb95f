#include "engine/ui/off_screen_indicator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/off_screen_targets.h"

namespace Engine::UI {

namespace {

// Sibling indices from the root down: comparing two of these gives the scene's depth-first order.
std::vector<int> ScenePath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* at = &t; at; at = at->Parent())
        path.push_back(at->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Puts `items` in the scene order of their targets; several markers on one object keep their
// order of enabling. Only runs for two or more, so the usual single marker costs nothing.
template <class T, class TargetOf>
void SortInSceneOrder(std::vector<T>& items, TargetOf targetOf) {
    if (items.size() < 2)
        return;
    std::vector<std::pair<std::vector<int>, T>> ordered;
    for (const T& item : items)
        ordered.emplace_back(ScenePath(targetOf(item)->transform()), item);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = ordered[i].second;
}

// Every enabled marker on an active, not destroyed object, in the order they were enabled.
template <class F>
void VisitTargets(const Scene& scene, F visit) {
    const OffScreenTargets* targets = scene.GetSystem<OffScreenTargets>();
    if (!targets)
        return;
    for (const Ref<OffScreenTarget>& ref : targets->All())
        if (OffScreenTarget* t = ref.Get())
            if (!t->IsDestroyed() && !t->gameObject().IsDestroyed() && t->IsActiveAndEnabled())
                visit(t);
}

}  // namespace

std::vector<OffScreenTarget*> OffScreenIndicator::Targets() const {
    std::vector<OffScreenTarget*> out;
    VisitTargets(scene_, [&](OffScreenTarget* t) { out.push_back(t); });
    SortInSceneOrder(out, [](OffScreenTarget* t) { return t; });
    return out;
}

std::vector<IndicatorArrow> OffScreenIndicator::Arrows(const IndicatorCamera& camera,
                                                       const Screen& screen) const {
    std::vector<IndicatorArrow> out;
    Arrows(camera, screen, out);
    return out;
}

void OffScreenIndicator::Arrows(const IndicatorCamera& camera, const Screen& screen,
                                std::vector<IndicatorArrow>& out) const {
    out.clear();
    if (!camera.transform || screen.width <= 0 || screen.height <= 0)
        return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float tanY = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
    const float tanX = tanY * aspect;
    const glm::vec2 half(static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f);
    const glm::vec2 inner = glm::max(half - glm::vec2(edgeMargin), glm::vec2(0.0f));

    VisitTargets(scene_, [&](OffScreenTarget* t) {
        // Camera space: x right, y up, z forward (the camera looks along its forward).
        const glm::vec3 world = t->transform().Position();
        const glm::vec3 d = world - camera.transform->Position();
        const glm::vec3 c(glm::dot(d, camera.transform->Right()), glm::dot(d, camera.transform->Up()),
                          glm::dot(d, camera.transform->Forward()));
        glm::vec2 dir;
        if (c.z > camera.nearClip) {
            const glm::vec2 ndc(c.x / (c.z * tanX), c.y / (c.z * tanY));
            if (std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f)
                return;  // on screen
            dir = ndc;
        } else {
            // Behind (or beside, in the camera's plane): the side it lies on, in view proportions.
            dir = glm::vec2(c.x / tanX, c.y / tanY);
            if (glm::length(dir) < 1e-6f)
                dir = glm::vec2(0.0f, -1.0f);
        }
        // Push the direction out to the inner rectangle's edge.
        const float k = std::max(std::abs(dir.x), std::abs(dir.y));
        const glm::vec2 edge = dir / k;
        IndicatorArrow a;
        a.target = t;
        a.position = half + edge * inner;
        a.angleDegrees = glm::degrees(std::atan2(dir.y * half.y, dir.x * half.x));
        out.push_back(a);
    });
    SortInSceneOrder(out, [](const IndicatorArrow& a) { return a.target.Get(); });
}

}  // namespace Engine::UI
