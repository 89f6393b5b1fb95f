/*
 * Sorts each objective into earned now, won before or missed when the window opens, then colours
 * its mark to match. Marks earned now start at zero scale and grow through one shared tween
 * sequence. Without a last game all marks show as missed and the par label keeps its text.
 */
#include "game/flow/screens/objectives_view.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/flow/records_manager.h"

namespace Game::UI {

using Managers::Objective;

void ObjectivesView::OnOpen() {
    // Pops from an earlier opening would go on changing the scales set below, so they are ended
    // first.
    if (pops_.IsPlaying())
        pops_.Kill(true);
    const Managers::RecordsManager* records =
        Managers::GameManager::Instance() ? Managers::GameManager::Managers().Get<Managers::RecordsManager>()
                                          : nullptr;
    const auto& last = records ? records->LastGame() : std::nullopt;
    Managers::ObjectiveSet earned, before;
    if (last) {
        earned = last->earned;
        // Taking out the objectives won for the first time in the last game leaves those won
        // earlier, even though the record may already include that game.
        before = records->Data().Level(last->level).won.Without(last->firstTime);
        if (Engine::UI::Text* par = _parText.Get())
            par->SetText("UNDER " + std::to_string(static_cast<int>(std::floor(last->outcome.parTime))) +
                         " s");
    }
    Engine::Sequence pops = Engine::Tweens::NewSequence(scene());
    int popped = 0;
    for (Objective o : Managers::kObjectives) {
        const std::size_t i = Index(o);
        // Earned now is tested first, so an objective won before and earned again pops too.
        states_[i] = earned.Has(o)   ? MarkState::EarnedNow
                     : before.Has(o) ? MarkState::WonBefore
                                     : MarkState::Missed;
        Engine::UI::Image* mark = _marks[i].Get();
        if (!mark)
            continue;
        Engine::Transform& t = mark->gameObject().transform();
        if (states_[i] != MarkState::EarnedNow) {
            mark->color = states_[i] == MarkState::WonBefore ? wonBeforeColor : missedColor;
            t.SetLocalScale(glm::vec3(1.0f));
            continue;
        }
        // Earned now: hidden at zero scale, then each pops past full size and settles.
        mark->color = earnedColor;
        t.SetLocalScale(glm::vec3(0.0f));
        // `popped` counts only the marks that pop, so the others leave no gap: with the first and
        // third earned, the pops start at 0.5 and 0.8 seconds.
        pops.Insert(_popDelay + _popStep * static_cast<float>(popped++),
                    Engine::Tweens::Scale(t, 1.0f, _popTime).SetEase(Engine::Ease::OutBack));
    }
    pops.SetTarget(*this);
    pops_ = pops;
}

}  // namespace Game::UI
