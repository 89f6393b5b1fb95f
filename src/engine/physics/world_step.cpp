// Keeping Bullet in step with the scene: destroyed components out, moved transforms in, one
// simulation step, dynamic poses back to the transforms, then the step's callbacks.

#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {
namespace {

using Convert::PoseOf;
using Convert::ToBullet;
using Convert::ToGlm;

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++d;
    return d;
}

}  // namespace

// ---- simulation ----

void WorldImpl::DropDestroyed() {
    // Destroyed components leave the simulation at once, not at the end of the frame, so a
    // later step of the same frame neither moves them nor reports them. Nothing destroyed since
    // the last look: nothing to drop.
    if (scene_.DestructionCount() == seenDestructions_)
        return;
    seenDestructions_ = scene_.DestructionCount();
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Joint>> joints;
    for (auto& c : colliders_)
        if (c->component->IsDestroyed())
            colliders.emplace_back(c->component);
    for (auto& b : bodies_)
        if (b->component->IsDestroyed())
            bodies.emplace_back(b->component);
    for (auto& j : joints_)
        if (j->component->IsDestroyed())
            joints.emplace_back(j->component);
    for (auto& j : joints)
        if (j)
            Remove(*j);
    for (auto& b : bodies)
        if (b)
            Remove(*b);
    for (auto& c : colliders)
        if (c)
            Remove(*c);
}

void WorldImpl::SyncTransforms() {
    DropDestroyed();
    Flush();
    // A joint to a dynamic body makes a body's pose matter even without colliders. The flags
    // change only with a joint's bodies or a body's kinematic flag: until then the joints are
    // not walked again.
    if (tiesVersion_ != seenTiesVersion_) {
        seenTiesVersion_ = tiesVersion_;
        for (auto& b : bodies_)
            b->tiedToDynamic = false;
        for (auto& j : joints_) {
            const bool aDynamic = j->a && !j->a->kinematic;
            const bool bDynamic = j->b && !j->b->kinematic;
            if (j->a && bDynamic)
                j->a->tiedToDynamic = true;
            if (j->b && aDynamic)
                j->b->tiedToDynamic = true;
        }
    }
    // Layers are compared only when some object's layer changed: a record's layer is taken
    // when it is built, so without a change since the last comparison they all still match.
    const bool layersChanged = scene_.LayerChangeCount() != seenLayerChanges_;
    seenLayerChanges_ = scene_.LayerChangeCount();
    bool rejoined = false;  // a parked body came back: its joints are to be built
    for (auto& b : bodies_) {
        if (layersChanged && b->component->gameObject().Layer() != b->layer) {
            b->layer = b->component->gameObject().Layer();
            if (b->inWorld) {
                RemoveBodyFromWorld(*b);
                AddBodyToWorld(*b);
            }
        }
        // An inert body (kinematic, without solid colliders, tied to nothing that moves on its
        // own: a ragdoll limb before death) meets nothing, so its pose waits, with its version,
        // until it has colliders, turns dynamic or is tied to a dynamic body. Meanwhile it is
        // parked out of the dynamics world, with its joints: Bullet's passes over its objects,
        // islands and constraints never visit it. Back in, its joints are built again below.
        // Told from its record alone, so a parked body costs one look.
        const bool inert = b->kinematic && b->children.empty() && !b->tiedToDynamic;
        if (inert == b->inWorld) {
            if (inert) {
                DropJointsOf(b.get());
                RemoveBodyFromWorld(*b);
            } else {
                AddBodyToWorld(*b);
                rejoined = true;
            }
        }
        if (inert)
            continue;
        const Transform& t = b->component->transform();
        const std::uint64_t version = t.Version();
        if (version == b->seenVersion)
            continue;
        b->seenVersion = version;
        btTransform pose = PoseOf(t);
        b->body->setWorldTransform(pose);
        if (!b->kinematic)
            b->body->setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(b->body.get());
    }
    // A collider's body changes with the bodies (which set attachmentsDirty_) or with its
    // ancestors: without a parent change since the last step, a moved collider keeps its body.
    const bool reparented = scene_.ParentChangeCount() != seenParentChanges_;
    seenParentChanges_ = scene_.ParentChangeCount();
    bool rebuilt = false;
    for (auto& c : colliders_) {
        const Transform& t = c->component->transform();
        if (layersChanged && c->component->gameObject().Layer() != c->layer)
            c->dirty = true, rebuilt = true;
        const std::uint64_t version = t.Version();
        if (version == c->seenVersion)
            continue;
        c->seenVersion = version;
        if (reparented && FindBodyFor(*c->component) != c->body) {  // moved under another body, or out of one
            attachmentsDirty_ = true;
            rebuilt = true;
            continue;
        }
        glm::vec3 s = t.LossyScale();
        if (glm::any(glm::greaterThan(glm::abs(s - c->scale), glm::vec3(1e-5f)))) {
            c->dirty = true;
            rebuilt = true;
            continue;
        }
        if (c->object) {
            if (!c->body)
                ++layoutVersion_;  // a static shape moved: the plans are stale
            c->object->setWorldTransform(ColliderWorldPose(*c));
            world_->updateSingleAabb(c->object.get());
        } else if (c->body && c->childIndex >= 0 &&
                   &c->component->gameObject() != &c->body->component->gameObject()) {
            btTransform local = c->body->body->getWorldTransform().inverse() * ColliderWorldPose(*c);
            if (!(local.getOrigin() - c->localToBody.getOrigin()).fuzzyZero() ||
                local.getRotation().angleShortestPath(c->localToBody.getRotation()) > 1e-5f) {
                c->localToBody = local;
                c->body->shape->updateChildTransform(c->childIndex, local, true);
                world_->updateSingleAabb(c->body->body.get());
            }
        }
    }
    if (rebuilt || rejoined) {
        dirty_ = true;
        Flush();
    }
}

void WorldImpl::Step(float dt) {
    SyncTransforms();
    // One pass over the bodies before the step: their velocities, and the dynamic ones whose
    // poses are written back after it (the step runs no game code, so the set holds).
    std::vector<std::pair<int, BodyRecord*>>& order = writeBackOrder_;
    order.clear();
    // A parked body's velocities are not read while it is parked (it is kinematic and meets
    // nothing), and they are taken again before the first step it is back in.
    for (auto& b : bodies_) {
        if (b->inWorld) {
            b->preVelocity = ToGlm(b->body->getLinearVelocity());
            b->preAngularVelocity = ToGlm(b->body->getAngularVelocity());
        }
        if (!b->kinematic)
            order.emplace_back(Depth(b->component->transform()), b.get());
    }
    world_->stepSimulation(dt, 0, dt);

    // Write dynamic poses back, parents before children so a child's pose is the last word.
    // An insertion sort: stable, in place (no buffer to allocate), and most steps move few bodies.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i; j > 0 && order[j].first < order[j - 1].first; --j)
            std::swap(order[j], order[j - 1]);
    for (auto& [depth, b] : order) {
        const btTransform& p = b->body->getWorldTransform();
        b->component->transform().SetPositionAndRotation(ToGlm(p.getOrigin()), ToGlm(p.getRotation()));
    }
    for (auto& [depth, b] : order)
        b->seenVersion = b->component->transform().Version();

    CollectPairs();
    Deliver();
}

}  // namespace Engine::Physics
