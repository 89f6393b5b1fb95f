/*
 * Turns a skin's outfit array into garment parts on its description, one element at a time. A bad
 * element is reported at its own place and the loop goes on, so one pass can report several
 * problems.
 */
#include "game/content/skin_outfit_reader.h"

#include <algorithm>

#include "engine/anim/humanoid_garments.h"
#include "game/authoring/json_view.h"

namespace Game::Content {

void ReadSkinOutfit(const JsonView& skin, SkinDesc& desc) {
    for (const JsonView& p : skin.Array("outfit")) {
        if (!p.IsObject()) {
            p.Problem("expected an outfit part: an object with \"part\" and \"color\"");
            continue;
        }
        OutfitPartDesc part;
        part.part = p.String("part");
        // A missing colour is reported but does not drop the part, which goes on with its default
        // colour.
        if (!p.Has("color"))
            p.Problem("color", "missing field 'color'");
        part.color = p.Color("color", part.color);
        part.kept = p.Bool("kept", false);
        p.RejectUnread();
        if (part.part.empty())
            continue;  // already reported as missing or of the wrong type
        if (!Engine::Anim::HumanoidGarments::Find(part.part)) {
            p.Problem("part", "unknown outfit part '" + part.part +
                                  "' (expected one of: " + Engine::Anim::HumanoidGarments::Names() + ")");
            continue;
        }
        // Compared with the parts accepted so far, so the first of two equal parts stays and the
        // later one is reported.
        const bool twice = std::any_of(desc.outfit.begin(), desc.outfit.end(),
                                       [&](const OutfitPartDesc& o) { return o.part == part.part; });
        if (twice) {
            p.Problem("part", "outfit part '" + part.part + "' is worn twice");
            continue;
        }
        desc.outfit.push_back(part);
    }
}

}  // namespace Game::Content
