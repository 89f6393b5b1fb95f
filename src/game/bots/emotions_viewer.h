#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/actors/actor_component.h"
#include "game/actors/i_mood_marker.h"

namespace Game::Actors {

/// The mood marker above a bot's head: a canvas group holding two overlapping images. A new
/// sprite always goes to the image that is not showing and the two cross-fade; showing scales
/// the marker's root up from nothing, hiding scales it back down.
///
/// The component owns the two sequences it runs (the cross-fade and the show/hide scaling); a
/// new one of a kind kills the running one of that kind without completing it.
class EmotionsViewer : public ActorComponent, public IMoodMarker {
  public:
    /// Authored: the marker's root and its two images (non-owning; they belong to the bot's canvas).
    void SetMarker(Engine::UI::CanvasGroup& confusedIndicator, Engine::UI::Image& image0,
                   Engine::UI::Image& image1);
    /// Authored: seconds of one cross-fade (default 0.15) and of the show and hide scaling (default 0.3).
    void SetDurations(float spriteSwapDuration, float markerScaleDuration);
    /// Authored: eases of the show and the hide scaling.
    void SetEases(Engine::Ease showEase, Engine::Ease hideEase);

    /// Pools of `ShowRandomHappyMarker` and `ShowRandomAngryMarker` (non-owning; sprites live in
    /// the sprite registry).
    std::vector<const Engine::UI::Sprite*> happySprites;
    std::vector<const Engine::UI::Sprite*> angrySprites;

    /// Both images white and transparent, the root at scale 0: the marker starts invisible.
    void Init() override;

    /// A random happy sprite, without shake.
    void ShowRandomHappyMarker();
    /// A random angry sprite, with shake.
    void ShowRandomAngryMarker();
    /// Scales the marker up if it is hidden, then cross-fades to `sprite` (null: no sprite),
    /// pulsing both images when `shouldShake`.
    void ShowMarker(const Engine::UI::Sprite* sprite, bool shouldShake);
    /// Scales the marker down if it is shown, then cross-fades to an image without sprite.
    void HideMarker() override;

    /// Whether the marker is shown or being shown.
    bool IsShown() const { return isShown; }
    /// Which image received the last sprite: 0 or 1.
    int CurrentActiveImageIndex() const { return currentActiveImageIndex; }

  protected:
    /// Stops both sequences with the bot.
    void OnDestroy() override;

  private:
    void StartScaling(float to, Engine::Ease ease);
    void ChangeState(bool shouldShake, const Engine::UI::Sprite* sprite);
    static const Engine::UI::Sprite* RandomElement(const std::vector<const Engine::UI::Sprite*>& sprites);

    Engine::Ref<Engine::UI::CanvasGroup> _confusedIndicator;
    Engine::Ref<Engine::UI::Image> _image0;
    Engine::Ref<Engine::UI::Image> _image1;
    float _spriteSwapDuration = 0.15f;
    float _markerScaleDuration = 0.3f;
    Engine::Ease _showEase = Engine::kDefaultEase;
    Engine::Ease _hideEase = Engine::kDefaultEase;
    Engine::Sequence _spriteSwapSequence;
    Engine::Sequence _showSequence;
    bool isShown = false;
    int currentActiveImageIndex = 0;
};

}  // namespace Game::Actors
