/*
 * Steps small scenes by fixed frame times to check the online status, the zooming camera and the
 * rig that follows the player. The online tests feed in answers through a request factory or the
 * scene's connectivity, then read the outcome from the static OnlineStatus::IsOnline and the
 * captured log. An answer has to be set before the frames that ask for it. The camera tests look
 * at positions after single frames, and at the rig's target once a game has been started, stopped
 * and reset.
 */
#include <gtest/gtest.h>

#include "engine/core/connectivity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/flow/camera_controller.h"
#include "game/flow/camera_manager.h"
#include "game/flow/online_status.h"
#include "game/flow/world_fixture.h"

namespace {
using namespace Game::Managers;

// A request answered when the test says so.
struct FakeNetwork {
    // Read at every poll, so a change also reaches requests already made; that is how a pending
    // one can be left hanging.
    OnlineStatus::Request::State answer = OnlineStatus::Request::State::Pending;
    // Counts requests made, whether or not they were ever answered.
    int made = 0;
    OnlineStatus::RequestFactory Factory() {
        // The factory and its requests point back to this object, so it must stay in place while
        // they are polled.
        return [this] {
            ++made;
            struct R : OnlineStatus::Request {
                FakeNetwork* net;
                explicit R(FakeNetwork* n) : net(n) {}
                State Poll() override { return net->answer; }
            };
            return std::make_unique<R>(this);
        };
    }
};

TEST(OnlineStatus, ChecksAtOnceLogsChangesOnlyAndTreatsALateAnswerAsOffline) {
    Engine::Scene scene;
    FakeNetwork net;
    auto& status = scene.CreateObject("Online").AddComponent<OnlineStatus>();
    status.checkCooldown = 1.0f;
    status.requestFactory = net.Factory();
    Engine::LogCapture log;
    net.answer = OnlineStatus::Request::State::Succeeded;
    scene.Frame(0.1f);
    EXPECT_EQ(net.made, 1) << "the first check starts in the first frame";
    EXPECT_TRUE(OnlineStatus::IsOnline());
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info), (std::vector<std::string>{"New online status: True"}));
    // 1.2 s passes the 1 s cooldown once but not twice, so exactly one more check starts.
    scene.RunFor(1.2f, 0.1f);
    EXPECT_EQ(net.made, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 1u) << "an unchanged answer logs nothing";

    net.answer = OnlineStatus::Request::State::Pending;  // the next check hangs
    scene.RunFor(1.2f, 0.1f);
    EXPECT_EQ(net.made, 3);
    EXPECT_TRUE(OnlineStatus::IsOnline()) << "still waiting";
    scene.RunFor(1.0f, 0.1f);  // the next check is due while the last one waits
    EXPECT_EQ(net.made, 4);
    // No request has failed here: the check that came due found the last one unanswered, and that
    // alone turns the status to offline.
    EXPECT_FALSE(OnlineStatus::IsOnline());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "New online status: False"));
}

TEST(OnlineStatus, AskTheScenesConnectivityForTheAddress) {
    Engine::Scene scene;
    std::vector<std::string> asked;
    // Copied into each request as it is made, unlike the fake network's answer, so a change
    // affects only later requests.
    auto answer = Engine::ConnectivityRequest::State::Succeeded;
    scene.AddSystem<Engine::Connectivity>([&](const std::string& url) {
        asked.push_back(url);
        struct Answered : Engine::ConnectivityRequest {
            State state;
            explicit Answered(State s) : state(s) {}
            State Poll() override { return state; }
        };
        return std::make_unique<Answered>(answer);
    });
    auto& status = scene.CreateObject("Online").AddComponent<OnlineStatus>();
    status.checkUrl = "https://host.test/ping";
    status.checkCooldown = 1.0f;
    scene.Frame(0.1f);
    EXPECT_EQ(asked, (std::vector<std::string>{"https://host.test/ping"}));
    EXPECT_TRUE(OnlineStatus::IsOnline());
    answer = Engine::ConnectivityRequest::State::Failed;
    scene.RunFor(1.2f, 0.1f);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(OnlineStatus::IsOnline());

    // Without a connectivity on the scene the address cannot be checked: it says so, once.
    Engine::Scene bare;
    Engine::LogCapture log;
    bare.CreateObject("Online").AddComponent<OnlineStatus>().checkUrl = "https://host.test/ping";
    // Several frames, so that a warning repeated each frame would show up in the count.
    bare.RunFrames(3, 0.1f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "is not checked"));
}

TEST(OnlineStatus, WithoutAnAddressNothingIsChecked) {
    Engine::Scene scene;
    auto& status = scene.CreateObject("Online").AddComponent<OnlineStatus>();
    scene.RunFrames(5, 0.1f);
    EXPECT_FALSE(status.IsRoutineRunning(Engine::RoutineHandle{1}));
}

TEST(CameraController, ClosesAFractionOfTheDistanceEachFrame) {
    Engine::Scene scene;
    auto& far = scene.CreateObject("Far").transform();
    auto& near = scene.CreateObject("Near").transform();
    near.SetPosition({0, 0, 15});
    auto& cam = scene.CreateObject("Cam").AddComponent<CameraController>();
    cam.view = {Engine::Ref<Engine::Transform>(&far), Engine::Ref<Engine::Transform>(&near)};
    cam.transitionSpeed = 2.0f;
    // A frame before the zoom leaves the camera at the first view, z = 0, from which the next step
    // is measured.
    scene.Frame(1.0f / 30.0f);
    cam.ZoomIn();
    scene.Frame(1.0f / 30.0f);
    // The fraction is speed times frame time, 2 × 1/30.
    EXPECT_NEAR(cam.transform().Position().z, 1.0f, 1e-4f);  // one fifteenth of 15
    // The fraction becomes 5/3 and has to be held at 1. Applied as it is to the 14 left, it would
    // carry the camera past the near view to about z = 24.3.
    cam.transitionSpeed = 5.0f;
    scene.Frame(1.0f);  // 5 × the longest frame the clock accepts (1/3 s) is past 1: the whole way
    EXPECT_NEAR(cam.transform().Position().z, 15.0f, 1e-4f);
}

class CameraManagerTest : public QfTest::WorldFixture {};

TEST_F(CameraManagerTest, TheRigFollowsTheNewPlayerAfterEachWorld) {
    AddLevel({.playerPosition = {3, 0, 4}});
    BuildMain(false);
    Engine::GameObject& camObject = scene->CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.AddComponent<Engine::Render::Camera>();
    auto& rig = scene->CreateObject("Rig").AddComponent<Engine::Render::VirtualCamera>();
    auto& cameras = scene->Root(0).AddComponent<CameraManager>();
    cameras.defaultCamera = Engine::Ref<Engine::Render::VirtualCamera>(&rig);
    gm->managers.Add<AManager>(&cameras);
    Frames(1);
    EXPECT_EQ(rig.Follow(), &players->SpawnedActor()->transform());
    // StopGame does nothing unless a game is running, so the start comes first. The reset then
    // replaces the player, and the checks below ask for the spawned actor afresh, since the
    // earlier one is gone.
    GameManager::StartGame();
    GameManager::StopGame(GameResult::Lose);
    GameManager::ResetGame();
    EXPECT_EQ(rig.Follow(), &players->SpawnedActor()->transform()) << "the new player, not the destroyed one";
    EXPECT_EQ(rig.LookAt(), &players->SpawnedActor()->transform());
}

}  // namespace
