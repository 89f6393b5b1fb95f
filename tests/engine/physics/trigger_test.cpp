#include <algorithm>
#include <functional>

#include <stdexcept>
#include <tuple>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

using Engine::Layers;
using Lines = std::vector<std::string>;

// The two sides of one event arrive one after the other in an order that is not promised.
Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A unit trigger cube "area" at the origin and a small ball that can be flown through it.
class Triggers : public PhysicsFixture {
  protected:
    void SetUp() override {
        area = &Box("area", {0, 0, 0}, {1, 1, 1}, Layers::PrivateArea, true);
        areaJournal = &area->AddComponent<Journal>(lines, "A");
        ball = &Ball("ball", {-2, 0, 0}, 0.25f);
        body = ball->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        ballJournal = &ball->AddComponent<Journal>(lines, "B");
    }
    // Puts the ball in the middle of the area and lets the step report the overlap.
    void Inside() {
        ball->transform().SetPosition({0, 0, 0});
        Steps(1);
        ASSERT_EQ(Sorted(lines), (Lines{"A:enter:ball", "B:enter:area"}));
        lines.clear();
    }

  public:
    Lines lines;
    GameObject* area = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    Journal* areaJournal = nullptr;
    Journal* ballJournal = nullptr;
};

TEST_F(Triggers, FlyingThroughReportsEnterThenExitOnBothSides) {
    body->SetVelocity({2, 0, 0});
    Lines seen;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        for (auto& l : lines)
            seen.push_back(l);
        lines.clear();
    }
    EXPECT_EQ(seen, (Lines{"A:enter:ball", "B:enter:area", "A:exit:ball", "B:exit:area"}));
    EXPECT_GT(ball->transform().Position().x, 2.0f);  // triggers never push
}

TEST_F(Triggers, KinematicBodiesTriggerButStaticCollidersDoNot) {
    GameObject& crate = Box("crate", {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    crate.AddComponent<Journal>(lines, "C");
    Steps(1);
    crate.transform().SetPosition({0, 0, 0});  // a static collider moved into the area
    Steps(2);
    EXPECT_EQ(lines, Lines{});

    body->SetIsKinematic(true);
    ball->transform().SetPosition({0.2f, 0, 0});
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:enter:ball", "B:enter:area"}));
    lines.clear();
    ball->transform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:exit:ball", "B:exit:area"}));
}

TEST_F(Triggers, DisablingEitherSideEndsTheOverlapAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Triggers&)> leave;
        std::function<void(Triggers&)> back;
        Lines onLeave;
        Lines onBack;  // after the next step
    };
    const Case cases[] = {
        {"ball collider disabled",
         [](Triggers& t) { t.ball->GetComponent<SphereCollider>()->SetEnabled(false); },
         [](Triggers& t) { t.ball->GetComponent<SphereCollider>()->SetEnabled(true); },
         {"A:exit:ball", "B:exit:area"},
         {"A:enter:ball", "B:enter:area"}},
        {"area collider disabled",
         [](Triggers& t) { t.area->GetComponent<BoxCollider>()->SetEnabled(false); },
         [](Triggers& t) { t.area->GetComponent<BoxCollider>()->SetEnabled(true); },
         {"A:exit:ball", "B:exit:area"},
         {"A:enter:ball", "B:enter:area"}},
        // The deactivated side's own listeners are inactive and hear nothing.
        {"ball deactivated",
         [](Triggers& t) { t.ball->SetActive(false); },
         [](Triggers& t) { t.ball->SetActive(true); },
         {"A:exit:ball"},
         {"A:enter:ball", "B:enter:area"}},
        // A static collider in a static trigger reports nothing, so the overlap ends.
        {"ball body disabled",
         [](Triggers& t) { t.body->SetEnabled(false); },
         [](Triggers& t) { t.body->SetEnabled(true); },
         {"A:exit:ball", "B:exit:area"},
         {"A:enter:ball", "B:enter:area"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        Inside();
        c.leave(*this);
        if (std::string(c.what).find("body") != std::string::npos)
            Steps(1);  // noticed by the step
        EXPECT_EQ(Sorted(lines), c.onLeave);
        lines.clear();
        Steps(1);
        EXPECT_EQ(lines, Lines{}) << "nothing more while one side is away";
        c.back(*this);
        Steps(1);
        EXPECT_EQ(Sorted(lines), c.onBack);
        ball->transform().SetPosition({-5, 0, 0});
        Steps(1);
        lines.clear();
    }
}

TEST_F(Triggers, DestroyingOneSideSendsTheOtherAnExit) {
    Inside();
    scene.Destroy(area);
    EXPECT_EQ(lines, Lines{}) << "destruction takes effect at the end of the frame";
    Steps(1);
    EXPECT_EQ(lines, Lines{"B:exit:area"});
    Steps(2);
    EXPECT_EQ(lines, Lines{"B:exit:area"});
}

// Destroys the object that entered it, from inside the callback.
class Crusher : public Engine::Behaviour, public ICollisionListener {
  public:
    void OnTriggerEnter(Collider& other) override { scene().Destroy(&other.gameObject()); }
};

TEST_F(Triggers, DestroyedDuringACallbackTheOverlapEndsWithTheFrame) {
    area->AddComponent<Crusher>();
    ball->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:enter:ball", "A:exit:ball"}))
        << "the ball's own listener is destroyed before its enter arrives";
    EXPECT_EQ(world().ColliderCount(), 1);
}

TEST_F(Triggers, DisabledListenersAreSkippedAndBodyObjectsListenToo) {
    ballJournal->SetEnabled(false);
    // The ball's collider moves to a child; the body's object still hears about it.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    GameObject& skin = scene.CreateObject("skin", &ball->transform());
    skin.AddComponent<SphereCollider>(0.25f);
    skin.AddComponent<Journal>(lines, "S");
    Journal& owner = ball->AddComponent<Journal>(lines, "O");
    ball->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:enter:skin", "S:enter:area", "O:enter:area"}));
    EXPECT_EQ(skin.GetComponent<SphereCollider>()->AttachedRigidbody(), body);
    lines.clear();
    owner.SetEnabled(false);
    ball->transform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:exit:skin", "S:exit:area"}));
}

TEST_F(Triggers, IgnoredLayerPairsReportNothing) {
    world().IgnoreLayerCollision(Layers::PrivateArea, Layers::Default);
    ball->transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(lines, Lines{});
    world().IgnoreLayerCollision(Layers::PrivateArea, Layers::Default, false);
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:enter:ball", "B:enter:area"}));
}

TEST_F(Triggers, TwoOverlappingAreasAreEnteredAndLeftSeparately) {
    GameObject& dark = Box("dark", {1, 0, 0}, {1, 1, 1}, Layers::Default, true);
    (void)dark;
    ball->transform().SetPosition({0.5f, 0, 0});  // in both
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:enter:ball", "B:enter:area", "B:enter:dark"}));
    lines.clear();
    ball->transform().SetPosition({1.2f, 0, 0});  // only in the second
    Steps(1);
    EXPECT_EQ(lines, (Lines{"A:exit:ball", "B:exit:area"}));
}

TEST_F(Triggers, AColliderLeavingSeveralOverlapsEndsThemInTheOrderTheOthersCame) {
    Box("dark", {0.3f, 0, 0}, {1, 1, 1}, Layers::Default, true);
    Box("hall", {-0.3f, 0, 0}, {1, 1, 1}, Layers::Default, true);
    ball->transform().SetPosition({0, 0, 0});  // in all three
    Steps(1);
    lines.clear();
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(lines, (Lines{"A:exit:ball", "B:exit:area", "B:exit:dark", "B:exit:hall"}));
}

// Overlaps that end and others that start later, with other colliders: each new one is
// announced once and ends once, whatever overlaps came and went before it.
TEST_F(Triggers, OverlapsComingAndGoingAreEachAnnouncedAfresh) {
    Box("dark", {3, 0, 0}, {1, 1, 1}, Layers::Default, true);
    const struct {
        glm::vec3 ballAt;
        Lines expected;
    } moves[] = {
        {{0, 0, 0}, {"A:enter:ball", "B:enter:area"}},
        {{-2, 0, 0}, {"A:exit:ball", "B:exit:area"}},
        {{3, 0, 0}, {"B:enter:dark"}},
        {{0, 0, 0}, {"A:enter:ball", "B:enter:area", "B:exit:dark"}},
        {{0, 0, 0}, {}},
        {{3, 0, 0}, {"A:exit:ball", "B:enter:dark", "B:exit:area"}},
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        ball->transform().SetPosition(moves[i].ballAt);
        Steps(1);
        EXPECT_EQ(Sorted(lines), moves[i].expected) << "move " << i;
        lines.clear();
    }
}

TEST_F(Triggers, AColliderDestroyedInAStepIsGoneForTheRestOfTheFrame) {
    // Two areas in a row; the first destroys whatever enters it. One long frame takes several
    // steps, in which the ball would reach the second area.
    area->AddComponent<Crusher>();
    GameObject& next = Box("next", {0.9f, 0, 0}, {0.5f, 1, 1}, Layers::Default, true);
    next.AddComponent<Journal>(lines, "N");
    ball->transform().SetPosition({-0.8f, 0, 0});
    body->SetVelocity({10, 0, 0});
    scene.Frame(0.1f);
    EXPECT_EQ(lines, (Lines{"A:enter:ball", "A:exit:ball"}));
    EXPECT_EQ(world().ColliderCount(), 2);
}

// Throws from every callback.
class Thrower : public Engine::Behaviour, public ICollisionListener {
  public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("broken listener"); }
};

TEST_F(Triggers, AThrowingListenerIsReportedAndTheOthersStillHear) {
    area->AddComponent<Thrower>();
    area->AddComponent<Journal>(lines, "A2");
    Engine::LogCapture log;
    ball->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Sorted(lines), (Lines{"A2:enter:ball", "A:enter:ball", "B:enter:area"}));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "broken listener"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'area'"));
}

TEST_F(Triggers, SwitchingTheTriggerFlagEndsOneKindOfTouchAndStartsTheOther) {
    Inside();
    area->GetComponent<BoxCollider>()->SetIsTrigger(false);
    body->SetIsKinematic(true);  // keep the ball where it is inside the now solid box
    Steps(1);
    EXPECT_EQ(Sorted(lines), (Lines{"A:exit:ball", "B:exit:area"})) << "kinematic inside static: no contact";
    lines.clear();
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    EXPECT_EQ(Sorted(lines), (Lines{"A:enter:ball", "B:enter:area"}));
}

TEST_F(Triggers, AColliderMovedUnderABodyMovesWithIt) {
    GameObject& food = Box("food", {-3, 0, 0}, {0.2f, 0.2f, 0.2f});
    food.AddComponent<Journal>(lines, "F");
    body->SetIsKinematic(true);
    Steps(1);
    EXPECT_EQ(food.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    food.transform().SetParent(&ball->transform(), false);  // now rides on the ball
    food.transform().SetLocalPosition({0, 0, 0.5f});
    Steps(1);
    EXPECT_EQ(food.GetComponent<BoxCollider>()->AttachedRigidbody(), body);
    lines.clear();
    ball->transform().SetPosition({0, 0, -0.5f});  // food at the area's centre, ball at its edge
    Steps(1);
    EXPECT_EQ(Sorted(lines),
              (Lines{"A:enter:ball", "A:enter:food", "B:enter:area", "B:enter:area", "F:enter:area"}))
        << "the body's object hears about its child collider too";
}

// A capsule (radius 0.35, height 1.8, standing on its feet like a character) beside a 2 x 2 x 2
// box at the origin, one of them a trigger: they overlap exactly when the shapes meet, not
// when their bounding boxes do, whichever was made first and whichever is the trigger.
struct CapsuleBoxCase {
    const char* name;
    glm::vec3 feet;  // the capsule's object; its centre is 0.9 above
    float boxTurn;   // degrees about y
    bool overlap;
};
void PrintTo(const CapsuleBoxCase& c, std::ostream* os) {
    *os << c.name;
}

class CapsuleInBox : public PhysicsFixture,
                     public ::testing::WithParamInterface<std::tuple<CapsuleBoxCase, bool, bool>> {};

TEST_P(CapsuleInBox, OverlapsWhereTheShapesMeet) {
    const auto& [c, capsuleFirst, capsuleIsTrigger] = GetParam();
    Lines lines;
    auto makeBox = [&] {
        GameObject& box = Box("box", {0, 0, 0}, {2, 2, 2}, Layers::PrivateArea, !capsuleIsTrigger);
        box.transform().SetRotation(Engine::Euler(0, c.boxTurn, 0));
    };
    auto makeCapsule = [&] {
        GameObject& o = scene.CreateObject("capsule");
        o.transform().SetPosition(c.feet);
        auto& capsule = o.AddComponent<CapsuleCollider>(0.35f, 1.8f);
        capsule.SetCenter({0, 0.9f, 0});
        capsule.SetIsTrigger(capsuleIsTrigger);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<Journal>(lines, "C");
    };
    if (capsuleFirst)
        makeCapsule(), makeBox();
    else
        makeBox(), makeCapsule();
    Steps(2);
    EXPECT_EQ(lines, c.overlap ? Lines{"C:enter:box"} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleInBox,
    ::testing::Combine(
        ::testing::Values(CapsuleBoxCase{"inside", {0, -0.9f, 0}, 0, true},
                          CapsuleBoxCase{"side_just_touching", {1.3f, -0.9f, 0}, 0, true},
                          CapsuleBoxCase{"side_just_apart", {1.4f, -0.9f, 0}, 0, false},
                          CapsuleBoxCase{"standing_on_top_just_into_it", {0, 0.95f, 0}, 0, true},
                          CapsuleBoxCase{"standing_just_above", {0, 1.05f, 0}, 0, false},
                          CapsuleBoxCase{
                              "turned_box_inside_its_bounds_but_apart", {1.1f, -0.9f, 1.1f}, 45, false},
                          CapsuleBoxCase{"turned_box_at_its_corner", {1.7f, -0.9f, 0}, 45, true}),
        ::testing::Bool(), ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_capsuleFirst" : "_boxFirst") +
               (std::get<2>(info.param) ? "_capsuleTrigger" : "_boxTrigger");
    });

}  // namespace
}  // namespace PhysicsTest
