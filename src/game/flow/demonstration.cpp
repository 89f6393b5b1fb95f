/*
 * Feeds a recorded solution into the live game as taps, stick moves and key presses. `Play` checks
 * everything that can fail, charges the price, rebuilds the world for the requested level and
 * starts the home window's countdown; `LateUpdate` then feeds each step once the replay clock
 * reaches its time. A value in `script_` marks a demonstration as running, so it is set after the
 * checks and reset in `Finish`. `Block` and `ShowBanner` keep the player's input out meanwhile,
 * and `Finish` undoes both before it rebuilds the world for the player.
 */
#include "game/flow/demonstration.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element_description.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "game/base/joystick_view.h"
#include "game/base/window_names.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/screens/pause_control_view.h"
#include "game/flow/session_manager.h"
#include "game/flow/ui_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace Game::Managers {
namespace {

using WindowedUI::Core::RootUI;
using WindowedUI::Core::UIWindow;
using Kind = ReplayScript::Step::Kind;

// The pointer the demonstration holds the stick with; no finger or mouse uses it.
constexpr int kStickPointer = -100;
// Above every window, so the player's touches land on the banner.
constexpr int kBannerSortingOrder = 1000;

UIWindow* Window(const std::string& name) {
    RootUI* root = RootUI::MainUI();
    return root ? root->GetWindow(name) : nullptr;
}

// The step that starts the game from the home screen: the solution's first tap or key.
std::optional<std::size_t> StartStep(const ReplayScript& script) {
    const auto& steps = script.Steps();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == Kind::Tap || steps[i].kind == Kind::Key)
            return i;
    return std::nullopt;
}

}  // namespace

Demonstration* Demonstration::Find() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameObject().GetComponent<Demonstration>() : nullptr;
}

// A negative price is refused because `Play` adds `-price` to the money, which would then pay the
// player. Without a player data manager the answer is false rather than an exception.
bool Demonstration::CanPlay(int price, int level) const {
    if (Playing() || price < 0 || !solutionFor)
        return false;
    const auto* progress = GameManager::Managers().Get<PlayerDataManager>();
    return progress && progress->GetCurrentMoney() >= price && solutionFor(level).has_value();
}

bool Demonstration::Play(int price, int level) {
    if (!CanPlay(price, level))
        return false;
    // Loading and both lookups come before the first change to the game, so each early return
    // leaves money, world and level untouched. Only `std::invalid_argument` is turned into a
    // warning here; another exception passes to the caller, still before the price is taken.
    std::optional<ReplayScript> script;
    try {
        script = ReplayScript::Load(*solutionFor(level));
    } catch (const std::invalid_argument& e) {
        Engine::Log::WarningF("no demonstration of level {}: {}", level, e.what());
        return false;
    }
    const std::optional<std::size_t> start = StartStep(*script);
    UIWindow* home = Window(homeWindowName);
    auto* countdown = home ? home->GetView<UI::StartControllerView>() : nullptr;
    if (!start || !countdown) {
        Engine::Log::WarningF(
            "no demonstration of level {}: {}", level,
            start ? "there is no home window to start it from" : "its solution never starts a game");
        return false;
    }

    auto& progress = GameManager::Manager<PlayerDataManager>();
    progress.AddMoney(-price);
    // Clears the active flag without finish hooks, so the abandoned run yields no result.
    // `LateUpdate` reads the same flag to see the demonstrated game begin and would otherwise
    // mistake the old run for it.
    if (GameManager::IsGameActive())
        GameManager::AbandonGame();
    GameManager::DestroyWorld();  // saves the record, with the price paid
    // The world is built for the demonstrated level; the record keeps the player's own.
    const int saved = progress.GetCurrentLevel();
    // The override is needed only while the managers build the world, and is put back straight
    // after it.
    progress.OverrideLevel(level);
    GameManager::CreateWorld();
    progress.OverrideLevel(saved);
    GameManager::Manager<SessionManager>().bookWins = false;

    script_ = std::move(script);
    // The start step itself is not fed, since `StartCountdown` below takes its place.
    next_ = *start + 1;
    gameStarted_ = false;
    pendingTap_.reset();
    stickHeld_ = false;
    Block(true);
    ShowBanner();
    // A replayed start tap clicks a frame after it is fed and the game starts in that frame: the
    // solution's later steps are fed that much sooner after this start.
    const auto& time = scene().time();
    // With a start step recorded at 1.0, an unscaled time of 50.0 and a frame of 0.02, this gives
    // 50.0 - 0.04 - 1.0 = 48.96. The replay clock therefore reads 1.04 in this frame, two frames
    // past the start step.
    clockZero_ = time.unscaledTime - 2.0 * time.unscaledDeltaTime - script_->Steps()[*start].time;
    countdown->StartCountdown();
    return true;
}

// Runs in three stages: steps are fed while the countdown runs and during the game, then feeding
// stops when the active flag drops after having been seen set, and then it waits for the end
// screen. `gameStarted_` tells the inactive time before the game from the one after it.
void Demonstration::LateUpdate(float) {
    if (!script_)
        return;
    if (GameManager::IsGameActive()) {
        gameStarted_ = true;
    } else if (gameStarted_) {
        // The game has ended: once its end screen would show, the level starts afresh instead.
        if (EndScreenShowing())
            Finish();
        return;
    }
    // Clicks the tap taken in an earlier frame before feeding anything new, so the recorded order
    // holds. A missing button is only logged, and playback goes on.
    if (pendingTap_) {
        const std::string name = *pendingTap_;
        pendingTap_.reset();
        Engine::GameObject* o = scene().Find(name);
        if (auto* button = o ? o->GetComponent<Engine::UI::Button>() : nullptr)
            button->Click();
        else
            Engine::Log::WarningF("demonstration: no '{}' is on screen to tap", name);
    }
    const double now = scene().time().unscaledTime - clockZero_;
    const auto& steps = script_->Steps();
    // A tap ends the loop for this frame. With a tap at 2.00, a stick move at 2.01 and the clock
    // at 2.02, the tap becomes pending now, and the next frame clicks it and then moves the stick.
    // The small tolerance keeps rounding from pushing a step that is just due into the next frame.
    while (next_ < steps.size() && steps[next_].time <= now + 1e-6 && !pendingTap_)
        Play(steps[next_++]);
}

void Demonstration::Play(const ReplayScript::Step& step) {
    switch (step.kind) {
        case Kind::Tap:
            // A replayed tap clicks when its release is read, a frame after it is fed.
            pendingTap_ = step.name;
            break;
        case Kind::Stick: {
            Engine::UI::Joystick* stick = stick_.Get();
            const auto* rect = stick ? stick->GetComponent<Engine::UI::RectTransform>() : nullptr;
            if (!rect)
                break;
            const Engine::UI::Rect r = rect->ScreenRect();
            // An exactly zero deflection is the recorded release. It sends a pointer up only if
            // the demonstration is holding the stick, so repeated zeros do nothing.
            if (step.stick == glm::vec2(0.0f)) {
                if (stickHeld_)
                    stick->OnPointerUp({kStickPointer, r.Center()}, false);
                stickHeld_ = false;
                break;
            }
            // As a finger would: pressed at the stick's centre, then moved to the deflection.
            const float radius = stick->handleRange * 0.5f * std::min(r.Size().x, r.Size().y);
            if (!stickHeld_)
                stick->OnPointerDown({kStickPointer, r.Center()});
            stick->OnPointerDrag({kStickPointer, r.Center() + step.stick * radius});
            stickHeld_ = true;
            break;
        }
        case Kind::Key: {
            const Engine::Key key = ReplayScript::KeyFromName(step.name);
            // Press and release are queued together, so a recorded key is a single stroke and
            // can't stay held.
            scene().input().QueueKey(key, true);
            scene().input().QueueKey(key, false);
            break;
        }
        case Kind::End:
            break;
    }
}

// Without a UI manager there is no end screen to wait for, so the answer is true and `Finish` can
// run. A window that is still opening already counts, which lets the restart happen before it is
// fully shown.
bool Demonstration::EndScreenShowing() const {
    const auto* ui = GameManager::Managers().Get<UIManager>();
    if (!ui)
        return true;
    for (const std::string* name : {&ui->winScreenName, &ui->loseScreenName})
        if (UIWindow* w = Window(*name))
            if (w->CurrentState() == WindowedUI::Core::WindowState::Opening ||
                w->CurrentState() == WindowedUI::Core::WindowState::Opened)
                return true;
    return false;
}

void Demonstration::ShowBanner() {
    scene().Build([&] {
        Engine::GameObject& root = scene().CreateObject("DemonstrationBanner");
        root.SetLayer(Engine::Layers::UI);
        root.AddComponent<Engine::UI::Canvas>().sortingOrder = kBannerSortingOrder;
        Engine::UI::ElementDescription cover;
        // Anchors at opposite corners with a zero size stretch the cover over the whole canvas.
        // Its image has zero alpha, so the game stays visible beneath it.
        cover.name = "DemonstrationCover";
        cover.anchorMin = {0.0f, 0.0f};
        cover.anchorMax = {1.0f, 1.0f};
        cover.size = {0.0f, 0.0f};
        cover.image = Engine::UI::ImageDescription{{0.0f, 0.0f, 0.0f, 0.0f}, "", {}, 1.0f, true};
        Engine::UI::ElementDescription panel;
        panel.name = "DemonstrationPanel";
        panel.anchorMin = panel.anchorMax = {0.5f, 1.0f};
        panel.pivot = {0.5f, 1.0f};
        panel.position = {0.0f, -200.0f, 0.0f};
        panel.size = {620.0f, 96.0f};
        panel.image = Engine::UI::ImageDescription{{0.05f, 0.08f, 0.12f, 0.8f}, "", {}, 1.0f, true};
        Engine::UI::ElementDescription label;
        label.name = "DemonstrationLabel";
        label.size = {600.0f, 80.0f};
        label.text = Engine::UI::TextDescription{
            bannerText, 54.0f, {1.0f, 0.85f, 0.4f, 1.0f}, Engine::UI::TextAlignment::Center};
        // Each description is completed before it is added to its parent, because `push_back`
        // stores a copy and later changes to the local would not reach it.
        panel.children.push_back(label);
        cover.children.push_back(panel);
        Engine::UI::BuildElement(scene(), root.transform(), cover);
        banner_ = Engine::Ref<Engine::GameObject>(&root);
    });
}

// Turning it on looks up the stick and the pause control and remembers them; turning it off works
// on those same references. Either may be missing, in which case it is skipped.
void Demonstration::Block(bool on) {
    UIWindow* play = Window(UI::Windows::PlayTime.Name());
    if (on) {
        auto* view = play ? play->GetView<UI::JoystickView>() : nullptr;
        stick_ = view ? view->Joystick : Engine::Ref<Engine::UI::Joystick>();
        auto* pause = play ? play->GetView<UI::PauseControlView>() : nullptr;
        pauseControl_ =
            pause ? Engine::Ref<Engine::GameObject>(&pause->gameObject()) : Engine::Ref<Engine::GameObject>();
    }
    if (Engine::UI::Joystick* stick = stick_.Get()) {
        if (on)
            stickUsedKeys_ = stick->useKeys;
        // The stick's own setting was saved just above, so switching back restores it even where
        // keys were off to begin with.
        stick->useKeys = on ? false : stickUsedKeys_;
        if (!on && stickHeld_)
            stick->Reset();
    }
    if (Engine::GameObject* pause = pauseControl_.Get())
        pause->SetActive(!on);
}

// `Block` must run before `stickHeld_` is cleared, because it reads that flag to decide whether
// the stick needs a reset. Win booking is back on before the world is rebuilt, so the player's own
// attempt counts.
void Demonstration::Finish() {
    Block(false);
    if (Engine::GameObject* banner = banner_.Get())
        scene().Destroy(banner);
    script_.reset();
    stickHeld_ = false;
    pendingTap_.reset();
    GameManager::Manager<SessionManager>().bookWins = true;
    GameManager::ResetGame();
    if (UIWindow* home = Window(homeWindowName))
        if (auto* countdown = home->GetView<UI::StartControllerView>())
            countdown->StartCountdown();
}

// Covers destruction in mid-demonstration, when `Finish` never ran. The instance is tested first
// because `Managers` throws once the orchestrator is gone.
void Demonstration::OnDestroy() {
    if (script_)
        if (auto* session = GameManager::Instance() ? GameManager::Managers().Get<SessionManager>() : nullptr)
            session->bookWins = true;
}

}  // namespace Game::Managers
