#include "game/content/content_loader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/files.h"
#include "game/authoring/json_document.h"
#include "game/base/game_result.h"
#include "game/bots/state_names.h"
#include "game/content/attire_models.h"
#include "game/content/content_file_limit.h"
#include "game/content/content_set_check.h"
#include "game/content/level_builder.h"
#include "game/content/shop_content.h"
#include "game/content/skin_outfit_reader.h"
#include "game/content/winnable_check.h"

namespace Game::Content {
namespace {

// A level's opening hint is read at a glance: a few words that name its rule.
constexpr int kMaxHintWords = 6;

int HintWords(const std::string& hint) {
    std::istringstream words(hint);
    int count = 0;
    for (std::string w; words >> w;)
        ++count;
    return count;
}

// Reads one element and, by calling itself, its children. Absent keys take the defaults of
// ElementDesc. RejectUnread comes after the last read, so a new key has to be read above it.
ElementDesc ReadElement(const JsonView& v, const ContentKinds& kinds, NameReferences& refs) {
    ElementDesc e;
    e.name = v.String("name");
    e.kind = v.String("kind", "panel");
    // An unknown kind is recorded and kept in the description, and reading goes on, so the rest of
    // the element is still checked.
    static const std::vector<std::string> elementKinds = {"panel", "image", "text", "button", "joystick"};
    if (std::find(elementKinds.begin(), elementKinds.end(), e.kind) == elementKinds.end())
        v.Problem("kind", "unknown element kind '" + e.kind + "'");
    // Keeps the default when the key is absent, for example a size of 100 by 100, since the Vec2
    // call itself is given no fallback.
    auto vec2 = [&](const char* key, glm::vec2 fallback) {
        if (!v.Has(key))
            return fallback;
        return v.Vec2(key);
    };
    e.anchorMin = vec2("anchorMin", e.anchorMin);
    e.anchorMax = vec2("anchorMax", e.anchorMax);
    e.pivot = vec2("pivot", e.pivot);
    e.position = vec2("position", e.position);
    e.size = vec2("size", e.size);
    e.color = v.Color("color", e.color);
    e.sprite = v.String("sprite", "");
    e.text = v.String("text", "");
    e.fontSize = v.Number("fontSize", e.fontSize);
    e.align = v.String("align", e.align);
    e.active = v.Bool("active", true);
    e.view = v.String("view", "");
    // The view's reader gets the element's own object, so its settings are written beside the
    // element's keys and must be read before RejectUnread. Without a view, buildView stays empty
    // and must not be called.
    if (!e.view.empty())
        e.buildView = kinds.views.Read(e.view, v, "view", refs);
    for (const JsonView& c : v.Array("children"))
        e.children.push_back(ReadElement(c, kinds, refs));
    v.RejectUnread();
    return e;
}

// Reads a transition with its steps in the authored order. A wrong "holds" value is reported and
// leaves the hold at None, the same as leaving the key out.
TransitionDesc ReadTransition(const JsonView& v, const ContentKinds& kinds, NameReferences& refs) {
    TransitionDesc t;
    t.name = v.String("name");
    const std::string holds = v.String("holds", "none");
    if (holds == "open")
        t.holds = TransitionHold::Open;
    else if (holds == "close")
        t.holds = TransitionHold::Close;
    else if (holds != "none")
        v.Problem("holds", "expected \"open\", \"close\" or \"none\", found \"" + holds + "\"");
    for (const JsonView& s : v.Array("steps", true)) {
        const std::string type = s.String("type");
        // The registered reader takes the step's own settings from the same object, which is why
        // the unread check on the step follows it.
        t.steps.push_back(kinds.transitionElements.Read(type, s, "type", refs));
        s.RejectUnread();
    }
    v.RejectUnread();
    return t;
}

// The level's floor: its centre and a size the path finder's grid holds.
void ReadFloor(const JsonView& root, LevelDesc& level) {
    JsonView floor = root.Required("floor");
    level.floorCenter = floor.Vec3("center", glm::vec3(0.0f));
    level.floorSize = floor.Vec2("size");
    if (level.floorSize.x <= 0 || level.floorSize.y <= 0)
        floor.Problem("size", "the floor needs a positive size");
    else if (!LevelBuilder::FloorFitsGrid(level.floorSize))
        floor.Problem("size", "a floor of " + std::to_string(level.floorSize.x) + " x " +
                                  std::to_string(level.floorSize.y) +
                                  " units is more than the path finder's grid holds (" +
                                  std::to_string(LevelBuilder::kMaxGridCells) + " cells of " +
                                  std::to_string(LevelBuilder::kCellSize) + " units)");
    floor.RejectUnread();
}

void ReadWalls(const JsonView& root, LevelDesc& level) {
    for (const JsonView& w : root.Array("walls")) {
        WallDesc wall;
        wall.from = w.Vec2("from");
        wall.to = w.Vec2("to");
        wall.thickness = w.Number("thickness", wall.thickness);
        wall.height = w.Number("height", wall.height);
        if (wall.thickness <= 0 || wall.height <= 0)
            w.Problem("walls need a positive thickness and height");
        w.RejectUnread();
        level.walls.push_back(wall);
    }
}

void ReadAreas(const JsonView& root, const ContentKinds& kinds, LevelDesc& level) {
    for (const JsonView& a : root.Array("areas")) {
        AreaDesc area;
        area.type = a.String("type");
        area.build = kinds.areas.Read(area.type, a, "type", level.references);
        a.RejectUnread();
        level.areas.push_back(std::move(area));
    }
}

// Where a prop or a piece of decor stands: its name, position and heading.
PropPlacement ReadPlacement(const JsonView& v) {
    PropPlacement placement;
    placement.name = v.String("name", "");
    placement.position = v.Vec3("position");
    placement.heading = v.Number("heading", 0.0f);
    return placement;
}

void ReadProps(const JsonView& root, const ContentKinds& kinds, LevelDesc& level) {
    for (const JsonView& p : root.Array("props")) {
        PropDesc prop;
        prop.type = p.String("type");
        prop.placement = ReadPlacement(p);
        prop.location = p.Pointer();
        prop.build = kinds.props.Read(prop.type, p, "type", level.references);
        p.RejectUnread();
        level.props.push_back(std::move(prop));
    }
}

// Decor is placed as props are; its kind reads the rest.
void ReadDecor(const JsonView& root, const ContentKinds& kinds, LevelDesc& level) {
    for (const JsonView& d : root.Array("decor")) {
        DecorDesc piece;
        piece.type = d.String("type");
        piece.placement = ReadPlacement(d);
        piece.location = d.Pointer();
        piece.build = kinds.decor.Read(piece.type, d, "type", level.references);
        d.RejectUnread();
        level.decor.push_back(std::move(piece));
    }
}

// The finish zone and the player's start.
void ReadFinishAndPlayer(const JsonView& root, LevelDesc& level) {
    JsonView finish = root.Required("finish");
    level.finish.position = finish.Vec3("position");
    level.finish.size = finish.Vec3("size", level.finish.size);
    level.finish.requiredBots = finish.Strings("requiredBots");
    level.finish.result = finish.String("result", "Win");
    level.finish.lostWhenSpent = finish.Strings("lostWhenSpent");
    if (!Managers::ParseGameResult(level.finish.result))
        finish.Problem("result", "unknown game result '" + level.finish.result + "'");
    finish.RejectUnread();
    JsonView player = root.Required("player");
    level.playerPosition = player.Vec3("position");
    level.playerHeading = player.Number("heading", 0.0f);
    player.RejectUnread();
}

// The bot description `b` of a spawn point into `bot`.
void ReadBot(const JsonView& b, const ContentKinds& kinds, NameReferences& refs, BotDesc& bot) {
    bot.id = b.String("id");
    bot.skin = b.String("skin");
    Refer(refs, NameReference::Kind::Skin, b, "skin", bot.skin);
    bot.defaultState = b.String("defaultState", Actors::AI::States::Patrol.Name());
    Refer(refs, NameReference::Kind::State, b, "defaultState", bot.defaultState);
    bot.isCivilian = b.Bool("isCivilian", false);
    if (b.Has("holdable")) {
        bot.holdable = b.String("holdable");
        if (!kinds.holdables.Contains(*bot.holdable))
            kinds.holdables.Read(*bot.holdable, b, "holdable", refs);  // reports the known names
    }
    for (const JsonView& c : b.Array("commands", true)) {
        const std::string type = c.String("type");
        bot.commands.push_back(kinds.commands.Read(type, c, "type", refs));
        c.RejectUnread();
    }
    if (b.Has("commands") && bot.commands.empty())
        b.Problem("commands", "a bot needs at least one command");
    b.RejectUnread();
}

// Spawn points without a bot description are reported and left out.
void ReadSpawnPoints(const JsonView& root, const ContentKinds& kinds, LevelDesc& level) {
    for (const JsonView& sp : root.Array("spawnPoints")) {
        BotDesc bot;
        bot.position = sp.Vec3("position");
        bot.heading = sp.Number("heading", 0.0f);
        bot.active = sp.Bool("active", true);
        bot.location = sp.Pointer();
        JsonView b = sp.Optional("bot");
        sp.RejectUnread();
        if (b.IsNull()) {
            sp.Problem("spawn point without a bot description ('bot')");
            continue;
        }
        ReadBot(b, kinds, level.references, bot);
        level.bots.push_back(std::move(bot));
    }
}

void ReadSkins(const JsonView& root, CatalogDesc& c) {
    for (const JsonView& s : root.Array("skins", true)) {
        SkinDesc skin;
        skin.name = s.String("name");
        skin.bodyColor = s.Color("bodyColor", skin.bodyColor);
        skin.headColor = s.Color("headColor", skin.headColor);
        skin.legColor = s.Color("legColor", skin.legColor);
        skin.hairColor = s.Color("hairColor", skin.hairColor);
        ReadSkinOutfit(s, skin);
        skin.height = s.Number("height", 1.0f);
        skin.width = s.Number("width", 1.0f);
        if (skin.height <= 0 || skin.width <= 0)
            s.Problem("skin proportions must be positive");
        skin.includesPermissionsFrom = s.Strings("includesPermissionsFrom");
        const auto listed = s.Array("includesPermissionsFrom");
        for (std::size_t i = 0; i < listed.size() && i < skin.includesPermissionsFrom.size(); ++i)
            c.references.push_back({NameReference::Kind::Skin,
                                    skin.includesPermissionsFrom[i],
                                    c.file,
                                    listed[i].Pointer(),
                                    {}});
        s.RejectUnread();
        c.skins.push_back(skin);
    }
}

// The attire and the held objects' templates.
void ReadItems(const JsonView& root, const ContentKinds& kinds, CatalogDesc& c) {
    for (const JsonView& a : root.Array("attire")) {
        AttireDesc at;
        at.name = a.String("name");
        at.color = a.Color("color", at.color);
        const std::string type = a.String("type", "Head");
        if (const auto parsed = Actors::ParseAttireType(type))
            at.type = *parsed;
        else
            a.Problem("type",
                      "unknown attire type '" + type + "' (expected Head, Body, Legs, Shoes, Eyes or Coat)");
        at.garment = a.String("garment", "");
        if (!at.garment.empty())
            if (const std::string wrong = AttireGarmentProblem(at.garment, at.type); !wrong.empty())
                a.Problem("garment", wrong);
        a.RejectUnread();
        c.attire.push_back(at);
    }
    for (const JsonView& h : root.Array("holdables")) {
        HoldableDesc hd;
        hd.type = h.String("type");
        hd.build = kinds.holdables.Read(hd.type, h, "type", c.references);
        h.RejectUnread();
        c.holdables.push_back(std::move(hd));
    }
}

void ReadPlayerTuning(const JsonView& root, CatalogDesc& c) {
    NameReferences& refs = c.references;
    JsonView player = root.Required("player");
    c.player.skin = player.String("skin");
    Refer(refs, NameReference::Kind::Skin, player, "skin", c.player.skin);
    c.player.moveSpeed = player.Number("moveSpeed", c.player.moveSpeed);
    c.player.rotationSpeed = player.Number("rotationSpeed", c.player.rotationSpeed);
    c.player.killDistance = player.Number("killDistance", c.player.killDistance);
    if (c.player.killDistance <= 0)
        player.Problem("killDistance", "the kill distance must be positive");
    c.player.nakedSkin = player.String("nakedSkin", "");
    if (!c.player.nakedSkin.empty())
        Refer(refs, NameReference::Kind::Skin, player, "nakedSkin", c.player.nakedSkin);
    player.RejectUnread();
}

// The bots' movement and view cone, and their named states.
void ReadBotTuning(const JsonView& root, const ContentKinds& kinds, CatalogDesc& c) {
    JsonView bot = root.Required("bot");
    c.bot.moveSpeed = bot.Number("moveSpeed", c.bot.moveSpeed);
    c.bot.visionRange = bot.Number("visionRange", c.bot.visionRange);
    if (c.bot.visionRange <= 0)
        bot.Problem("visionRange", "the vision range must be positive");
    c.bot.visionAngle = bot.Number("visionAngle", c.bot.visionAngle);
    if (c.bot.visionAngle <= 0 || c.bot.visionAngle > 360)
        bot.Problem("visionAngle", "the vision angle must be above 0 and at most 360 degrees");
    c.bot.detectionTime = bot.Number("detectionTime", c.bot.detectionTime);
    if (c.bot.detectionTime < 0)
        bot.Problem("detectionTime", "the detection time cannot be negative");
    c.bot.reactionDistance = bot.Number("reactionDistance", c.bot.reactionDistance);
    c.bot.coneSteps = bot.Int("coneSteps", c.bot.coneSteps);
    if (c.bot.coneSteps < 1 || c.bot.coneSteps > 360)
        bot.Problem("coneSteps", "the view cone needs 1 to 360 steps");
    for (auto& [name, s] : bot.Members("states", true)) {
        StateDesc st;
        st.name = name;
        st.type = s.String("type");
        st.build = kinds.states.Read(st.type, s, "type", c.references);
        s.RejectUnread();
        c.bot.states.push_back(std::move(st));
    }
    bot.RejectUnread();
}

void ReadSession(const JsonView& root, CatalogDesc& c) {
    JsonView session = root.Required("session");
    c.session.winMoney = session.Int("winMoney");
    c.session.hasMaxLevelTime = session.Bool("hasMaxLevelTime", true);
    session.RejectUnread();
}

// The screens the game shows by role and the delays before the result screens.
void ReadScreens(const JsonView& ui, CatalogDesc& c) {
    NameReferences& refs = c.references;
    c.ui.defaultScreens = ui.Strings("defaultScreens");
    const auto defaults = ui.Array("defaultScreens");
    for (std::size_t i = 0; i < defaults.size() && i < c.ui.defaultScreens.size(); ++i)
        refs.push_back(
            {NameReference::Kind::Window, c.ui.defaultScreens[i], c.file, defaults[i].Pointer(), {}});
    c.ui.winScreen = ui.String("winScreen");
    Refer(refs, NameReference::Kind::Window, ui, "winScreen", c.ui.winScreen);
    c.ui.loseScreen = ui.String("loseScreen");
    Refer(refs, NameReference::Kind::Window, ui, "loseScreen", c.ui.loseScreen);
    c.ui.playtimeScreen = ui.String("playtimeScreen", c.ui.playtimeScreen);
    Refer(refs, NameReference::Kind::Window, ui, "playtimeScreen", c.ui.playtimeScreen);
    c.ui.winScreenShowDelay = ui.Number("winScreenShowDelay", c.ui.winScreenShowDelay);
    c.ui.looseScreenShowDelay = ui.Number("loseScreenShowDelay", c.ui.looseScreenShowDelay);
}

void ReadUi(const JsonView& root, const ContentKinds& kinds, CatalogDesc& c) {
    JsonView ui = root.Required("ui");
    ReadScreens(ui, c);
    for (const JsonView& t : ui.Array("transitions"))
        c.ui.transitions.push_back(ReadTransition(t, kinds, c.references));
    for (const JsonView& w : ui.Array("windows", true)) {
        WindowDesc wd;
        wd.name = w.String("name");
        wd.startsActive = w.Bool("startsActive", false);
        wd.openTransition = w.String("openTransition", "");
        wd.closeTransition = w.String("closeTransition", "");
        for (const JsonView& e : w.Array("elements"))
            wd.elements.push_back(ReadElement(e, kinds, c.references));
        w.RejectUnread();
        c.ui.windows.push_back(std::move(wd));
    }
    ui.RejectUnread();
}

void ReadLevelLists(const JsonView& root, CatalogDesc& c) {
    JsonView levels = root.Required("levels");
    c.firstLevels = levels.Strings("first");
    c.cyclingLevels = levels.Strings("cycling");
    levels.RejectUnread();
}

}  // namespace

LevelDesc ContentLoader::ReadLevel(const std::string& text, const std::string& file,
                                   ContentProblems& problems, const ContentKinds& kinds) {
    LevelDesc level;
    level.file = file;
    const auto json = Authoring::JsonDocument::Parse(text, file, problems);
    if (!json)
        return level;
    const JsonView root = json->Root(file, problems);
    if (!root.IsObject()) {
        root.Problem("a level file holds one JSON object");
        return level;
    }
    level.name = root.String("name");
    level.maxLevelTime = root.Number("maxLevelTime");
    level.hint = root.String("hint", "");
    if (HintWords(level.hint) > kMaxHintWords)
        root.Problem("hint", "a hint names its rule in " + std::to_string(kMaxHintWords) + " words or fewer");
    if (root.Has("maxLevelTime") && level.maxLevelTime <= 0)
        root.Problem("maxLevelTime", "the time limit must be positive");
    level.parTime = root.Number("parTime", level.maxLevelTime);
    if (root.Has("parTime") && (level.parTime <= 0 || level.parTime > level.maxLevelTime))
        root.Problem("parTime", "the par time must be positive and within the time limit");
    ReadFloor(root, level);
    ReadWalls(root, level);
    ReadAreas(root, kinds, level);
    ReadProps(root, kinds, level);
    ReadFinishAndPlayer(root, level);
    ReadSpawnPoints(root, kinds, level);
    ReadDecor(root, kinds, level);
    root.RejectUnread();
    return level;
}

CatalogDesc ContentLoader::ReadCatalog(const std::string& text, const std::string& file,
                                       ContentProblems& problems, const ContentKinds& kinds) {
    CatalogDesc c;
    c.file = file;
    const auto json = Authoring::JsonDocument::Parse(text, file, problems);
    if (!json)
        return c;
    const JsonView root = json->Root(file, problems);
    if (!root.IsObject()) {
        root.Problem("the catalog holds one JSON object");
        return c;
    }
    ReadSkins(root, c);
    ReadItems(root, kinds, c);
    ReadShop(root, c);
    ReadPlayerTuning(root, c);
    ReadBotTuning(root, kinds, c);
    ReadSession(root, c);
    ReadUi(root, kinds, c);
    ReadLevelLists(root, c);
    root.RejectUnread();
    return c;
}

void ContentLoader::CheckSet(const ContentSet& set, ContentProblems& problems, const ContentKinds& kinds) {
    CheckContentSet(set, problems, kinds);
}

namespace {

// Reads the catalog and every level it lists into `set`; problems go to `problems`.
void ReadAll(const std::filesystem::path& catalogFile, const ContentKinds& kinds, ContentSet& set,
             ContentProblems& problems) {
    const std::string cf = catalogFile.string();
    std::optional<std::string> text;
    try {
        text = Engine::Files::ReadRegularText(catalogFile, kMaxContentFileBytes);
    } catch (const Engine::FileError& e) {
        problems.Add(cf, "", e.what());
        return;
    }
    if (!text) {
        problems.Add(cf, "", "the catalog file does not exist");
        return;
    }
    set.catalog = ContentLoader::ReadCatalog(*text, cf, problems, kinds);
    auto levelIndex = [&](const std::string& relative, const std::string& where) -> int {
        const std::filesystem::path path = catalogFile.parent_path() / relative;
        const std::string pf = path.lexically_normal().string();
        for (std::size_t i = 0; i < set.levels.size(); ++i)
            if (set.levels[i].file == pf)
                return static_cast<int>(i);
        std::optional<std::string> levelText;
        try {
            levelText = Engine::Files::ReadRegularText(path, kMaxContentFileBytes);
        } catch (const Engine::FileError& e) {
            problems.Add(cf, where, e.what());
            return -1;
        }
        if (!levelText) {
            problems.Add(cf, where, "level file '" + pf + "' does not exist");
            return -1;
        }
        set.levels.push_back(ContentLoader::ReadLevel(*levelText, pf, problems, kinds));
        return static_cast<int>(set.levels.size() - 1);
    };
    for (std::size_t i = 0; i < set.catalog.firstLevels.size(); ++i)
        set.firstLevels.push_back(
            levelIndex(set.catalog.firstLevels[i], "/levels/first/" + std::to_string(i)));
    for (std::size_t i = 0; i < set.catalog.cyclingLevels.size(); ++i)
        set.cyclingLevels.push_back(
            levelIndex(set.catalog.cyclingLevels[i], "/levels/cycling/" + std::to_string(i)));
}

}  // namespace

// Gives back a set only when reading raised no problem at all; otherwise the error carries
// everything found, not just the first item.
ContentSet ContentLoader::Load(const std::filesystem::path& catalogFile, const ContentKinds& kinds) {
    ContentProblems problems;
    ContentSet set;
    ReadAll(catalogFile, kinds, set, problems);
    if (!problems.Empty())
        throw ContentError(problems);
    return set;
}

ContentProblems ContentLoader::Check(const std::filesystem::path& catalogFile, const ContentKinds& kinds) {
    ContentProblems problems;
    ContentSet set;
    ReadAll(catalogFile, kinds, set, problems);
    // The authoring checks run over whatever could be read, so one run reports everything.
    if (!set.catalog.file.empty()) {
        CheckSet(set, problems, kinds);
        CheckWinnable(set, problems);
    }
    return problems;
}

}  // namespace Game::Content
