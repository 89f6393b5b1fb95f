#pragma once

// The Bullet side of PhysicsWorld. Private to engine/physics.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/physics/flat_caster.h"
#include "engine/physics/layer_collision_matrix.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Engine::Physics {

class Collider;
class Rigidbody;
class Joint;
struct BodyRecord;
struct JointRecord;

/// What a Bullet collision object's user index says it stands for.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

/// A registered collider. Triggers and static colliders have a collision object of their own;
/// solid colliders of a body are children of the body's compound shape.
struct ColliderRecord {
    Collider* component = nullptr;
    std::uint64_t id = 0;
    std::size_t slot = 0;        // place in the world's collider list
    BodyRecord* body = nullptr;  // set through WorldImpl::SetBody, which keeps `attached`
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;
    btTransform localToBody = btTransform::getIdentity();
    std::uint64_t seenVersion = ~0ull;
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool trigger = false;
    bool dirty = true;  // shape or object must be rebuilt
    // Keys of the contact and trigger pairs this collider is in, so that ending them does not
    // search every pair.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
};

/// Pairs each collider's list has room for from the start.
inline constexpr std::size_t kPairsReserved = 8;

/// A registered rigid body with its compound shape.
struct BodyRecord {
    // What each step's passes over every body read first, together at the front: a parked
    // body (a ragdoll limb before death) is passed over without its component or Bullet body.
    Rigidbody* component = nullptr;
    std::vector<ColliderRecord*> children;  // solid colliders, in compound child order
    bool kinematic = false;                 // the component's flag, kept by Rigidbody::SetIsKinematic
    bool inWorld = false;                   // `body` is in Bullet's world, kept by Add/RemoveBodyFromWorld
    bool tiedToDynamic = false;             // a joint links it to a dynamic body (kept by SyncTransforms)
    std::uint64_t id = 0;
    std::size_t slot = 0;  // place in the world's body list
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> attached;  // every collider whose `body` is this one
    std::vector<JointRecord*> joints;       // every joint whose `a` or `b` is this one
    std::uint64_t seenVersion = ~0ull;
    int layer = 0;
    bool dirty = true;  // compound must be rebuilt
    glm::vec3 preVelocity{0.0f};
    glm::vec3 preAngularVelocity{0.0f};
};

struct JointRecord {
    Joint* component = nullptr;
    std::size_t slot = 0;  // place in the world's joint list
    std::unique_ptr<btTypedConstraint> constraint;
    // The bodies the frames were taken on; set through WorldImpl::LinkJoint, which keeps the
    // bodies' `joints`.
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool framesKnown = false;
    bool warned = false;  // an authoring fault was reported once
    btTransform frameA, frameB;
};

class WorldImpl {
  public:
    WorldImpl(Scene& scene, const LayerCollisionMatrix& layers);
    ~WorldImpl();

    // Registration (called by the components).
    void Add(Collider& c);
    void Remove(Collider& c);
    void MarkDirty(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Add(Joint& j);
    void Remove(Joint& j);
    void MarkDirty(Joint& j);
    /// Applies kinematic, gravity, mass, locks and damping of a registered body now.
    void ApplyBodySettings(Rigidbody& b, bool kinematicChanged);
    /// A body turned kinematic or dynamic: its record follows, and which bodies are tied to a
    /// dynamic one is worked out again at the next sync.
    void KinematicChanged(BodyRecord& r, bool kinematic) {
        r.kinematic = kinematic;
        ++tiesVersion_;
    }
    void LayerMatrixChanged();
    void SetGravity(const glm::vec3& gravity);

    /// Builds whatever registration left pending (bodies, shapes, joints).
    void Flush();
    /// Carries colliders and kinematic bodies to their transforms; teleports dynamic bodies
    /// whose transforms were moved from outside.
    void SyncTransforms();
    void Step(float dt);
    void Teardown() { tearingDown_ = true; }

    btDiscreteDynamicsWorld& World() { return *world_; }
    const LayerCollisionMatrix& Layers() const { return layers_; }
    Collider* ColliderOf(const btCollisionObject& object, int childIndex) const;
    /// The collider of this object (a compound's child) is a trigger.
    bool IsTrigger(const btCollisionObject& object, int childIndex) const;
    bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    bool IsConnected(const Joint& j) const;
    /// The colliders sorted by the order they were registered in.
    std::vector<Collider*> InRegistrationOrder(std::vector<Collider*> found) const;
    /// The plan of the static boxes on `mask` (with triggers or not), built on first use and
    /// again after any collision object was built, removed or moved.
    const FlatCaster& Caster(std::uint32_t mask, bool triggers);
    /// Scratch hits of horizontal rays, kept from ray to ray.
    std::vector<FlatCaster::Hit>& FlatScratch() { return flatScratch_; }

  private:
    std::vector<FlatCaster::Hit> flatScratch_;
    // Dynamic bodies in the order their poses are written back, kept from step to step.
    std::vector<std::pair<int, BodyRecord*>> writeBackOrder_;

    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
        bool announced = false;
        bool seen = false;
        glm::vec3 point{0.0f}, normal{0.0f};  // normal from b towards a
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    using PairMap = std::map<PairKey, PairState>;
    struct Event {
        enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        PairKey key;
        Ref<Collider> a, b;
        Ref<GameObject> receiversA[2], receiversB[2];
        Collision forA, forB;
    };

    void BuildCollider(ColliderRecord& r);
    void BuildBody(BodyRecord& r);
    void BuildJoint(JointRecord& r);
    void DropJointsOf(BodyRecord* body);
    // Attaches a collider to a body (or to none), keeping the bodies' lists of colliders.
    void SetBody(ColliderRecord& c, BodyRecord* body);
    // Ties a joint's frames to these bodies, keeping the bodies' lists of joints.
    void LinkJoint(JointRecord& j, BodyRecord* a, BodyRecord* b);
    void RemoveColliderObject(ColliderRecord& r);
    void RemoveBodyFromWorld(BodyRecord& r);
    void AddBodyToWorld(BodyRecord& r);
    BodyRecord* FindBodyFor(const Collider& c) const;
    void RefreshAttachments();
    void DropDestroyed();
    btTransform ColliderWorldPose(const ColliderRecord& r) const;

    void CollectPairs();
    void EndPairsOf(ColliderRecord& r);
    // The pair of `key`, made from a spare node when there is one; `made` tells a new one.
    PairMap::iterator FindOrAddPair(const PairKey& key, bool& made);
    // Drops the pair, keeping its node for the next one; returns the pair after it.
    PairMap::iterator ErasePair(PairMap::iterator it);
    Event MakeEvent(Event::Kind kind, const PairKey& key, const PairState& p) const;
    void Deliver();
    void DeliverOne(const Event& e);

    Scene& scene_;
    const LayerCollisionMatrix& layers_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    // Capsule-box pairs with a trigger side, either way round (registered with the dispatcher).
    std::unique_ptr<btCollisionAlgorithmCreateFunc> triggerCapsuleBox_, triggerBoxCapsule_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Each record knows its slot; a removal moves the last record into the gap, so the lists
    // are in no particular order (ids give the order of registration).
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
    bool attachmentsDirty_ = false;
    bool tearingDown_ = false;
    std::uint64_t seenDestructions_ = 0;       // the scene's destruction count when last looked
    std::uint64_t seenLayerChanges_ = ~0ull;   // the scene's layer change count when last compared
    std::uint64_t seenParentChanges_ = ~0ull;  // the scene's parent change count when last looked
    // Bumped when a joint's bodies or a body's kinematic flag change: the bodies' tiedToDynamic
    // flags hold until then.
    std::uint64_t tiesVersion_ = 0;
    std::uint64_t seenTiesVersion_ = ~0ull;

    // Counts changes of the collision objects, for the cached plans.
    std::uint64_t layoutVersion_ = 0;
    struct CachedCaster {
        std::uint64_t version = 0;
        std::unique_ptr<FlatCaster> caster;
    };
    std::map<std::pair<std::uint32_t, bool>, CachedCaster> casters_;

    PairMap pairs_;
    // Nodes of ended pairs, reused for new ones: contacts that come and go do not allocate.
    std::vector<PairMap::node_type> spareNodes_;
    std::size_t pairNodes_ = 0;  // nodes made so far
    std::vector<Event> pending_;
    bool delivering_ = false;
};

}  // namespace Engine::Physics
