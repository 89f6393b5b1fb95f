#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/base/attire.h"
#include "game/content/content_kinds.h"

namespace Game::Content {

/// A garment of a skin's outfit: a part the humanoid builder knows, in one colour.
struct OutfitPartDesc {
    std::string part;
    glm::vec4 color{1.0f};
    /// The wearer's own: the player keeps the parts its starting skin marks so in every skin it
    /// puts on, so a disguise never hides who it is.
    bool kept = false;
};

/// A skin: the look of the bot and player models wearing it, and whose permissions it carries.
struct SkinDesc {
    std::string name;
    glm::vec4 bodyColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 headColor{0.9f, 0.75f, 0.6f, 1.0f};
    glm::vec4 legColor{0.2f, 0.2f, 0.25f, 1.0f};
    glm::vec4 hairColor{0.28f, 0.17f, 0.10f, 1.0f};
    /// The garments over the body, in the order worn.
    std::vector<OutfitPartDesc> outfit;
    float height = 1.0f;  ///< scale of the standard humanoid's height
    float width = 1.0f;   ///< scale of its shoulders and hips
    std::vector<std::string> includesPermissionsFrom;
};

/// An attire: where it is worn, its colour and its shape: a garment of the humanoid builder worn
/// in that slot, or (none named) the slot's own (a hat, a belt, a vest, a pair of shoes).
struct AttireDesc {
    std::string name;
    glm::vec4 color{1.0f};
    Actors::AttireType type = Actors::AttireType::Head;
    std::string garment;
};

/// A piece the shop sells: an attire of the catalog or a coat of a colour, and its price.
struct ShopEntryDesc {
    std::string item;
    std::string attire;             ///< the attire's name; empty for a coat
    std::optional<glm::vec4> coat;  ///< a coat's colour
    int price = 0;
    std::string pointer;  ///< where the entry is in the catalog, for messages
};

/// A kind of held object and the template it is made from.
struct HoldableDesc {
    std::string type;  ///< a registered holdable kind
    HoldableBuilder build;
};

/// A named bot state: its type and the asset built from its authored values.
struct StateDesc {
    std::string name;
    std::string type;
    StateBuilder build;
};

struct PlayerTuning {
    std::string skin;
    float moveSpeed = 4.0f;
    float rotationSpeed = 720.0f;
    /// Bots nearer than this are taken out from the dark (world units).
    float killDistance = 1.0f;
    /// The skin a taken-out bot is left in ("" for none).
    std::string nakedSkin;
};

struct BotTuning {
    float moveSpeed = 2.5f;
    /// The view cone: radius (world units), full angle (degrees), detection timer (seconds).
    float visionRange = 8.0f;
    float visionAngle = 90.0f;
    float detectionTime = 1.0f;
    /// Angular steps of the drawn view cone.
    int coneSteps = 45;
    /// Guards this near the player react to a crime even without a line of sight.
    float reactionDistance = 10.0f;
    std::vector<StateDesc> states;
};

struct SessionTuning {
    int winMoney = 100;
    bool hasMaxLevelTime = true;
};

/// One element of a window: a rectangle with an optional image, label, button or joystick,
/// with children and the game view it carries (read by the view's registered kind).
struct ElementDesc {
    std::string name;
    std::string kind = "panel";  ///< "panel", "image", "text", "button", "joystick"
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    glm::vec2 position{0.0f}, size{100.0f};
    glm::vec4 color{1.0f};
    std::string sprite;
    std::string text;
    float fontSize = 48.0f;
    std::string align = "center";
    bool active = true;
    std::string view;       ///< game view placed on this element, if any
    ViewBuilder buildView;  ///< set when `view` names a registered view
    std::vector<ElementDesc> children;
};

struct TransitionDesc {
    std::string name;
    /// The window stage the transition holds until its "State" step releases it.
    TransitionHold holds = TransitionHold::None;
    std::vector<TransitionElementBuilder> steps;
};

struct WindowDesc {
    std::string name;
    bool startsActive = false;
    std::string openTransition;
    std::string closeTransition;
    std::vector<ElementDesc> elements;
};

struct UiTuning {
    std::vector<std::string> defaultScreens;
    std::string winScreen;
    std::string loseScreen;
    std::string playtimeScreen = "PlayTimeWindow";
    float winScreenShowDelay = 1.5f;
    float looseScreenShowDelay = 1.0f;
    std::vector<WindowDesc> windows;
    std::vector<TransitionDesc> transitions;
};

/// The catalog: everything authored that is not a level.
struct CatalogDesc {
    std::string file;
    std::vector<SkinDesc> skins;
    std::vector<AttireDesc> attire;
    std::vector<ShopEntryDesc> shop;
    std::vector<HoldableDesc> holdables;
    PlayerTuning player;
    BotTuning bot;
    SessionTuning session;
    UiTuning ui;
    std::vector<std::string> firstLevels;  ///< level file paths, relative to the catalog
    std::vector<std::string> cyclingLevels;
    /// Names the catalog uses that must be defined (windows, skins, states).
    NameReferences references;

    const SkinDesc* FindSkin(const std::string& name) const {
        for (auto& s : skins)
            if (s.name == name)
                return &s;
        return nullptr;
    }
};

}  // namespace Game::Content
