/*
 * Turns an authored description tree into scene objects, depth first. For each element the object
 * and its rectangle come first, then the optional components, the children, the joystick and
 * finally the active flag. Children are built by recursive calls that pass this element's
 * transform as the parent and the same sprite registry. A failed lookup throws out of the whole
 * recursion, and the objects created up to then stay in the scene.
 */
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/element_description.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_registry.h"

namespace Engine::UI {

GameObject& BuildElement(Scene& scene, Transform& parent, const ElementDescription& d,
                         const SpriteRegistry* sprites) {
    GameObject& o = scene.CreateObject(d.name, &parent);
    // Set before the children are built, so each level copies it on and the whole subtree lands on
    // the layer of the outermost `parent`.
    o.SetLayer(parent.gameObject().Layer());
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = d.anchorMin;
    rect.anchorMax = d.anchorMax;
    rect.pivot = d.pivot;
    rect.anchoredPosition = d.position;
    rect.sizeDelta = d.size;
    o.transform().SetLocalScale(d.scale);

    if (d.image) {
        auto& image = o.AddComponent<Image>();
        image.color = d.image->color;
        image.fillMethod = d.image->fillMethod;
        // The setter clamps, so an authored amount of 1.4 is stored as 1.
        image.SetFillAmount(d.image->fillAmount);
        image.raycastTarget = d.image->raycastTarget;
        if (!d.image->sprite.empty()) {
            if (!sprites)
                throw std::invalid_argument("Canvas element \"" + d.name + "\" names sprite \"" +
                                            d.image->sprite + "\" but no sprite registry was given");
            // The image keeps only a pointer to the registry's sprite, so the registry must
            // outlive it.
            image.sprite = &sprites->Get(d.image->sprite);
        }
    }
    if (d.text) {
        auto& text = o.AddComponent<Text>();
        text.text = d.text->text;
        text.fontSize = d.text->fontSize;
        text.color = d.text->color;
        text.alignment = d.text->alignment;
    }
    if (d.canvasGroup) {
        auto& group = o.AddComponent<CanvasGroup>();
        group.alpha = d.canvasGroup->alpha;
        group.interactable = d.canvasGroup->interactable;
        group.blocksRaycasts = d.canvasGroup->blocksRaycasts;
    }
    if (d.button) {
        auto& button = o.AddComponent<Button>();
        button.interactable = d.button->interactable;
        button.clickSound = d.button->clickSound;
    }

    // Must run before the joystick block, which looks for its knob among these children.
    for (const ElementDescription& child : d.children)
        BuildElement(scene, o.transform(), child, sprites);

    if (d.joystick) {
        auto& stick = o.AddComponent<Joystick>();
        stick.handleRange = d.joystick->handleRange;
        stick.deadZone = d.joystick->deadZone;
        if (!d.joystick->knob.empty()) {
            Transform* knob = o.transform().Find(d.joystick->knob);
            RectTransform* knobRect = knob ? knob->gameObject().GetComponent<RectTransform>() : nullptr;
            if (!knobRect)
                throw std::invalid_argument("Joystick \"" + d.name + "\" has no child element \"" +
                                            d.joystick->knob + "\" for its knob");
            stick.handle = knobRect;
        }
    }
    // Switched off only once all components and children are in place.
    if (!d.active)
        o.SetActive(false);
    return o;
}

}  // namespace Engine::UI
