/*
 * Shows a marker above two stacked effects: the indicator group scales in and out, while two
 * images take turns fading between sprites. The scaling and the sprite swap run in separate
 * sequences, so either can be restarted without cutting off the other. SetMarker has to come
 * before Init and before any show or hide, because these use the indicator and images without a
 * check.
 */
#include "game/bots/emotions_viewer.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace Game::Actors {

namespace {
constexpr float kShakeScale = 1.35f;

Engine::Tween FadeTo(Engine::UI::Image& image, float alpha, float duration) {
    // The callbacks hold a Ref instead of the raw image, so a tween step that finds the image gone
    // reads a zero colour and writes nothing.
    Engine::Ref<Engine::UI::Image> ref(image);
    Engine::Tween t = Engine::Tweens::ColorAlpha(
        image.scene(), [ref] { return ref ? ref->Color() : glm::vec4(0.0f); },
        [ref](glm::vec4 c) {
            if (ref)
                ref->SetColor(c);
        },
        alpha, duration);
    t.SetTarget(image);
    return t;
}
}  // namespace

void EmotionsViewer::SetMarker(Engine::UI::CanvasGroup& confusedIndicator, Engine::UI::Image& image0,
                               Engine::UI::Image& image1) {
    _confusedIndicator = confusedIndicator;
    _image0 = image0;
    _image1 = image1;
}

void EmotionsViewer::SetDurations(float spriteSwapDuration, float markerScaleDuration) {
    _spriteSwapDuration = spriteSwapDuration;
    _markerScaleDuration = markerScaleDuration;
}

void EmotionsViewer::SetEases(Engine::Ease showEase, Engine::Ease hideEase) {
    _showEase = showEase;
    _hideEase = hideEase;
}

// Both images start fully transparent and the group at zero scale, so nothing is visible until the
// first ShowMarker.
void EmotionsViewer::Init() {
    _image1->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    _image0->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    _confusedIndicator->transform().SetLocalScale(glm::vec3(0.0f));
}

void EmotionsViewer::OnDestroy() {
    _spriteSwapSequence.Kill(false);
    _showSequence.Kill(false);
}

const Engine::UI::Sprite* EmotionsViewer::RandomElement(
    const std::vector<const Engine::UI::Sprite*>& sprites) {
    // The early return keeps an empty list away from the index draw; callers then pass the null on
    // as the sprite.
    if (sprites.empty())
        return nullptr;
    return sprites[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(sprites.size())))];
}

void EmotionsViewer::ShowRandomHappyMarker() {
    ShowMarker(RandomElement(happySprites), false);
}

void EmotionsViewer::ShowRandomAngryMarker() {
    ShowMarker(RandomElement(angrySprites), true);
}

void EmotionsViewer::StartScaling(float to, Engine::Ease ease) {
    // A scaling still under way is killed first, so a quick show and hide never pull the scale in
    // two directions.
    _showSequence.Kill(false);
    _showSequence = Engine::Tweens::NewSequence(scene());
    _showSequence.Append(
        Engine::Tweens::Scale(_confusedIndicator->transform(), to, _markerScaleDuration).SetEase(ease));
}

void EmotionsViewer::ShowMarker(const Engine::UI::Sprite* sprite, bool shouldShake) {
    // Only the change from hidden to shown scales the group in. A marker that is already up keeps
    // its scale and just swaps its sprite.
    if (!isShown) {
        isShown = true;
        StartScaling(1.0f, _showEase);
    }
    ChangeState(shouldShake, sprite);
}

void EmotionsViewer::HideMarker() {
    if (isShown) {
        isShown = false;
        StartScaling(0.0f, _hideEase);
    }
    // The swap to a null sprite runs even if the marker was already hidden, replacing a swap still
    // in progress.
    ChangeState(false, nullptr);
}

void EmotionsViewer::ChangeState(bool shouldShake, const Engine::UI::Sprite* sprite) {
    _spriteSwapSequence.Kill(false);
    _spriteSwapSequence = Engine::Tweens::NewSequence(scene());

    // The roles alternate on each call: if the index was 0 it becomes 1, so _image1 gets the new
    // sprite and fades in while _image0 keeps the old one and fades out.
    currentActiveImageIndex = currentActiveImageIndex == 1 ? 0 : 1;
    Engine::UI::Image& active = currentActiveImageIndex == 0 ? *_image0 : *_image1;
    Engine::UI::Image& inactive = currentActiveImageIndex == 0 ? *_image1 : *_image0;
    active.sprite = sprite;

    const float half = _spriteSwapDuration / 2.0f;
    Engine::Sequence& s = _spriteSwapSequence;
    s.Append(FadeTo(inactive, 0.0f, _spriteSwapDuration));
    s.Join(FadeTo(active, 1.0f, _spriteSwapDuration));
    // A shake enlarges both images to 1.35 and then returns them to 1, each step taking half the
    // swap duration: 0.2 s apiece for a swap of 0.4 s.
    if (shouldShake) {
        s.Join(Engine::Tweens::Scale(inactive.transform(), kShakeScale, half));
        s.Join(Engine::Tweens::Scale(active.transform(), kShakeScale, half));
        s.Append(Engine::Tweens::Scale(inactive.transform(), 1.0f, half));
        s.Join(Engine::Tweens::Scale(active.transform(), 1.0f, half));
    } else {
        // Without a shake the images are still brought to scale 1, since a shake killed above may
        // have left them enlarged.
        s.Join(Engine::Tweens::Scale(inactive.transform(), 1.0f, half));
        s.Join(Engine::Tweens::Scale(active.transform(), 1.0f, half));
    }
}

}  // namespace Game::Actors
