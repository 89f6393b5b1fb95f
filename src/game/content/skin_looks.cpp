/*
 * Turns catalog skins into the looks the humanoid builder takes. A player's look starts as the bot
 * look of the worn skin, then the person's own fields and kept parts are written over it.
 */
#include "game/content/skin_looks.h"

#include <algorithm>

namespace Game::Content {
namespace {

Engine::Anim::HumanoidGarment Garment(const OutfitPartDesc& part) {
    return {part.part, part.color};
}

}  // namespace

Engine::Anim::HumanoidLook SkinLooks::Bot(const SkinDesc& s) {
    Engine::Anim::HumanoidLook look;
    look.shirt = s.bodyColor;
    look.skin = s.headColor;
    look.pants = s.legColor;
    look.hair = s.hairColor;
    look.height = 1.8f * s.height;
    look.girth = s.width;
    for (const OutfitPartDesc& part : s.outfit)
        look.outfit.push_back(Garment(part));
    return look;
}

Engine::Anim::HumanoidLook SkinLooks::Player(const SkinDesc& skin, const SkinDesc& own) {
    Engine::Anim::HumanoidLook look = Bot(skin);
    look.skin = own.headColor;
    look.hair = own.hairColor;
    look.height = 1.8f * own.height;
    look.girth = own.width;
    // Compares addresses, not contents: when both are one object, its whole outfit is in the look
    // already.
    if (&skin == &own)
        return look;
    for (const OutfitPartDesc& kept : own.outfit) {
        if (!kept.kept)
            continue;
        auto same = std::find_if(look.outfit.begin(), look.outfit.end(),
                                 [&](const Engine::Anim::HumanoidGarment& g) { return g.part == kept.part; });
        // Replaced in place, so a kept part does not end up beside the skin's part of the same
        // kind.
        if (same != look.outfit.end())
            *same = Garment(kept);
        else
            look.outfit.push_back(Garment(kept));
    }
    return look;
}

}  // namespace Game::Content
