/*
 * Keeps a local position, rotation and scale for each object and derives world values from the
 * parent chain, which is stored in the game objects rather than here. The local setters end in
 * `Invalidate`, which stamps the change and marks cached matrices stale down the subtree;
 * `LocalToWorldMatrix` rebuilds them on the next read. World setters convert their input into the
 * parent's space and then go through the local setters, so they invalidate the same way. Const
 * reads may therefore write the cached matrix.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"

namespace Engine {

const std::shared_ptr<const Object*>& Transform::LifeToken() const {
    return owner_->LifeToken();
}

Transform* Transform::Parent() const {
    GameObject* p = owner_->parent_;
    return p ? &p->transform() : nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->Parent())
        t = t->Parent();
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform& Transform::GetChild(int index) const {
    return owner_->children_.at(static_cast<std::size_t>(index))->transform();
}

// Takes one path segment per round and descends to the first child of that name. It never
// backtracks: if two children are called "a" and only the second has a "b", "a/b" gives null. A
// trailing slash is harmless, since "a/" leaves an empty rest and ends the loop at "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->owner_->children_) {
            if (c->Name() == part) {
                next = &c->transform();
                break;
            }
        }
        if (!next)
            return nullptr;
        t = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    // Still at `this` only when the path was empty, which counts as not found.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    return owner_->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}

// A transform counts as a child of itself, because the walk starts at `this`.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::Invalidate() {
    // The counter belongs to the scene, so stamps of different transforms can be compared.
    // `Version` relies on this: with 5 here and 9 on the parent it gives 9, and the next change
    // here gives at least 10.
    stamp_ = ++owner_->scene_->transformStamp_;
    MarkStale();
}

void Transform::MarkStale() {
    if (worldDirty_)
        return;
    worldDirty_ = true;
    for (auto& c : owner_->children_)
        c->transform().MarkStale();
}

std::uint64_t Transform::Version() const {
    // Descendants are not stamped one by one when a transform changes: the newest stamp on the
    // chain says when this transform last moved in the world.
    std::uint64_t newest = stamp_;
    for (const Transform* p = Parent(); p; p = p->Parent())
        newest = std::max(newest, p->stamp_);
    return newest;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Invalidate();
}
// Writes both values before a single `Invalidate`, so the change takes one stamp.
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Invalidate();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return Engine::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation
        // and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        const Transform* p = Parent();
        // Asking the parent first also refreshes every stale ancestor, so a fresh matrix never
        // sits below a stale one. `MarkStale` depends on that when it stops early.
        world_ = p ? p->LocalToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// Inverted anew on each call, so keep the result when converting many points. Needs a non-zero
// scale on every axis up the chain.
glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parent = Parent();
    // The parent's whole matrix is undone, scale included: under an unrotated parent at (10, 0, 0)
    // with scale 2, world (14, 0, 0) becomes local (2, 0, 0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

// Multiplies quaternions up the chain instead of reading the matrix, so scale cannot distort the
// result. Nothing is cached; the cost grows with depth.
glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? glm::normalize(p->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* p = Parent();
    // Solves parent * local = q for local. With the parent turned 30 degrees about y and 90 wanted
    // about y, local becomes 60.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    const Transform* parent = Parent();
    if (parent) {
        SetLocalPositionAndRotation(parent->InverseTransformPoint(p), glm::inverse(parent->Rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

glm::vec3 Transform::EulerAngles() const {
    return Engine::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

// Multiplies scales per axis and ignores rotations between levels, so it is only approximate when
// a rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
void Transform::SetForward(const glm::vec3& direction) {
    SetRotation(LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return Rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // A `Self` delta is rotated but not scaled, so its length stays in world units even under a
    // scaled parent.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero.
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point and the orientation turn by the same rotation. From (3, 0, 0), 180
    // degrees about y around (1, 0, 0) turns the offset (2, 0, 0) into (-2, 0, 0) and ends at (-1,
    // 0, 0).
    SetPositionAndRotation(point + q * (Position() - point), q * Rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 d = worldPoint - Position();
    // A target at practically the same position gives no direction to face, so the rotation is
    // left as it was.
    if (glm::length(d) < 1e-6f)
        return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.Position(), worldUp);
}

}  // namespace Engine
