#include "game/content/content_loader.h"

#include <algorithm>
#include <set>

#include "engine/core/files.h"
#include "game/content/json_view.h"

namespace Game::Content {
namespace {

bool OneOf(const std::string& s, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::string Listing(const std::vector<std::string>& list) {
    std::string out;
    for (auto& s : list)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// Parses the whole text; a syntax error is one problem with the byte offset.
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                    ContentProblems& problems) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        problems.Add(file, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

std::map<std::string, float> NumbersOf(const JsonView& v, const char* key) {
    std::map<std::string, float> out;
    for (auto& [name, value] : v.Members(key))
        if (auto n = value.AsNumber())
            out[name] = *n;
    return out;
}

std::map<std::string, std::string> TextsOf(const JsonView& v, const char* key) {
    std::map<std::string, std::string> out;
    for (auto& [name, value] : v.Members(key))
        if (auto s = value.AsString())
            out[name] = *s;
    return out;
}

CommandDesc ReadCommand(const JsonView& v) {
    CommandDesc c;
    c.type = v.String("type");
    v.AllowOnly({"type", "target", "angle", "duration", "trigger", "provider"});
    if (!c.type.empty() && !OneOf(c.type, ContentLoader::CommandTypes()))
        v.Problem("type", "unknown command type '" + c.type +
                              "' (known: " + Listing(ContentLoader::CommandTypes()) + ")");
    if (v.Has("target"))
        c.target = v.Vec3("target");
    if (v.Has("angle"))
        c.angle = v.Number("angle");
    if (v.Has("duration")) {
        c.duration = v.Number("duration");
        if (*c.duration < 0.0f)
            v.Problem("duration", "a duration cannot be negative");
    }
    c.trigger = v.String("trigger", "");
    c.provider = v.String("provider", "");
    if ((c.type == "Move" || c.type == "LookAt") && !c.target)
        v.Problem("a " + c.type + " command needs a 'target'");
    if (c.type == "Rotate" && !c.angle)
        v.Problem("a Rotate command needs an 'angle'");
    if ((c.type == "Hold" || c.type == "Talk" || c.type == "Eat") && !c.duration)
        v.Problem("a " + c.type + " command needs a 'duration'");
    return c;
}

AreaDesc ReadArea(const JsonView& v, bool privateArea) {
    AreaDesc a;
    a.name = v.String("name", "");
    a.center = v.Vec3("center");
    a.size = v.Vec3("size");
    if (a.size.x <= 0 || a.size.y <= 0 || a.size.z <= 0)
        v.Problem("size", "an area needs a positive size");
    if (privateArea)
        a.requiredSkin = v.String("requiredSkin", "");
    v.AllowOnly({"name", "center", "size", "requiredSkin"});
    return a;
}

ElementDesc ReadElement(const JsonView& v) {
    ElementDesc e;
    e.name = v.String("name");
    e.kind = v.String("kind", "panel");
    if (!OneOf(e.kind, {"panel", "image", "text", "button", "joystick"}))
        v.Problem("kind", "unknown element kind '" + e.kind + "'");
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
    if (!e.view.empty() && !OneOf(e.view, ContentLoader::ViewTypes()))
        v.Problem("view",
                  "unknown view '" + e.view + "' (known: " + Listing(ContentLoader::ViewTypes()) + ")");
    e.links = TextsOf(v, "links");
    e.numbers = NumbersOf(v, "numbers");
    e.texts = TextsOf(v, "texts");
    for (const JsonView& c : v.Array("children"))
        e.children.push_back(ReadElement(c));
    v.AllowOnly({"name", "kind", "anchorMin", "anchorMax", "pivot", "position", "size", "color", "sprite",
                 "text", "fontSize", "align", "active", "view", "links", "numbers", "texts", "children"});
    return e;
}

TransitionDesc ReadTransition(const JsonView& v) {
    TransitionDesc t;
    t.name = v.String("name");
    t.blocks = v.Bool("blocks", true);
    for (const JsonView& s : v.Array("steps", true)) {
        TransitionStepDesc step;
        step.type = s.String("type");
        if (!OneOf(step.type, {"Move", "Scale", "Fade", "SetActive", "State"}))
            s.Problem("type", "unknown transition step '" + step.type + "'");
        step.target = s.String("target", "");
        step.time = s.Number("time", 0.0f);
        step.duration = s.Number("duration", 0.0f);
        if (step.time < 0 || step.duration < 0)
            s.Problem("times cannot be negative");
        if (s.Has("value")) {
            if (s.Optional("value").AsNumber()) {
                const float f = s.Number("value");
                step.value = glm::vec3(f);
            } else {
                step.value = s.Vec3("value");
            }
        }
        step.flag = s.Bool("flag", false);
        step.ease = s.String("ease", "OutQuad");
        s.AllowOnly({"type", "target", "time", "duration", "value", "flag", "ease"});
        t.steps.push_back(step);
    }
    v.AllowOnly({"name", "blocks", "steps"});
    return t;
}

}  // namespace

const std::vector<std::string>& ContentLoader::CommandTypes() {
    static const std::vector<std::string> k = {"Move", "Rotate", "LookAt",  "Hold",
                                               "Talk", "Eat",    "PutFood", "TakeFood"};
    return k;
}
const std::vector<std::string>& ContentLoader::HoldableTypes() {
    static const std::vector<std::string> k = {"Phone", "Glass", "FoodPlate"};
    return k;
}
const std::vector<std::string>& ContentLoader::PropTypes() {
    static const std::vector<std::string> k = {"FoodProvider", "FoodReceiver", "Bait",   "Chandelier",
                                               "Key",          "Door",         "Attire", "Obstacle"};
    return k;
}
const std::vector<std::string>& ContentLoader::StateTypes() {
    static const std::vector<std::string> k = {
        "Patrol", "ChasePlayer", "LookingAtPlayer", "Terrified", "FollowBait", "DisarmBait", "Idle"};
    return k;
}
const std::vector<std::string>& ContentLoader::ViewTypes() {
    static const std::vector<std::string> k = {
        "StartControllerView", "StartGameView",   "CurrentLevelView",    "MoneyView",          "HintView",
        "PlayerPosition",      "EndGameView",     "NextLevelButtonView", "LevelMoneyTextView", "JoystickView",
        "CloseWindowButton",   "OpenWindowButton"};
    return k;
}

LevelDesc ContentLoader::ReadLevel(const std::string& text, const std::string& file,
                                   ContentProblems& problems) {
    LevelDesc level;
    level.file = file;
    auto json = Parse(text, file, problems);
    if (!json)
        return level;
    JsonView root(&*json, "", file, problems);
    if (!root.IsObject()) {
        root.Problem("a level file holds one JSON object");
        return level;
    }
    root.AllowOnly({"name", "maxLevelTime", "floor", "walls", "privateAreas", "darkAreas", "props", "finish",
                    "player", "spawnPoints"});
    level.name = root.String("name");
    level.maxLevelTime = root.Number("maxLevelTime");
    if (root.Has("maxLevelTime") && level.maxLevelTime <= 0)
        root.Problem("maxLevelTime", "the time limit must be positive");
    JsonView floor = root.Required("floor");
    level.floorCenter = floor.Vec3("center", glm::vec3(0.0f));
    level.floorSize = floor.Vec2("size");
    if (level.floorSize.x <= 0 || level.floorSize.y <= 0)
        floor.Problem("size", "the floor needs a positive size");
    floor.AllowOnly({"center", "size"});
    for (const JsonView& w : root.Array("walls")) {
        WallDesc wall;
        wall.from = w.Vec2("from");
        wall.to = w.Vec2("to");
        wall.thickness = w.Number("thickness", wall.thickness);
        wall.height = w.Number("height", wall.height);
        if (wall.thickness <= 0 || wall.height <= 0)
            w.Problem("walls need a positive thickness and height");
        w.AllowOnly({"from", "to", "thickness", "height"});
        level.walls.push_back(wall);
    }
    for (const JsonView& a : root.Array("privateAreas"))
        level.privateAreas.push_back(ReadArea(a, true));
    for (const JsonView& a : root.Array("darkAreas"))
        level.darkAreas.push_back(ReadArea(a, false));
    for (const JsonView& p : root.Array("props")) {
        PropDesc prop;
        prop.type = p.String("type");
        if (!prop.type.empty() && !OneOf(prop.type, PropTypes()))
            p.Problem("type", "unknown prop type '" + prop.type + "' (known: " + Listing(PropTypes()) + ")");
        prop.name = p.String("name", "");
        prop.position = p.Vec3("position");
        prop.heading = p.Number("heading", 0.0f);
        prop.numbers = NumbersOf(p, "numbers");
        prop.texts = TextsOf(p, "texts");
        prop.location = p.Pointer();
        p.AllowOnly({"type", "name", "position", "heading", "numbers", "texts"});
        level.props.push_back(prop);
    }
    JsonView finish = root.Required("finish");
    level.finish.position = finish.Vec3("position");
    level.finish.size = finish.Vec3("size", level.finish.size);
    level.finish.requiredBots = finish.Strings("requiredBots");
    level.finish.result = finish.String("result", "Win");
    if (!OneOf(level.finish.result, {"Win", "Lose", "Restart", "Crash", "TimeOver"}))
        finish.Problem("result", "unknown game result '" + level.finish.result + "'");
    finish.AllowOnly({"position", "size", "requiredBots", "result"});
    JsonView player = root.Required("player");
    level.playerPosition = player.Vec3("position");
    level.playerHeading = player.Number("heading", 0.0f);
    player.AllowOnly({"position", "heading"});

    for (const JsonView& sp : root.Array("spawnPoints")) {
        sp.AllowOnly({"position", "heading", "active", "bot"});
        BotDesc bot;
        bot.position = sp.Vec3("position");
        bot.heading = sp.Number("heading", 0.0f);
        bot.active = sp.Bool("active", true);
        bot.location = sp.Pointer();
        JsonView b = sp.Optional("bot");
        if (b.IsNull()) {
            sp.Problem("spawn point without a bot description ('bot')");
            continue;
        }
        b.AllowOnly({"id", "skin", "defaultState", "isCivilian", "holdable", "commands"});
        bot.id = b.String("id");
        bot.skin = b.String("skin");
        bot.defaultState = b.String("defaultState", "Patrol");
        bot.isCivilian = b.Bool("isCivilian", false);
        if (b.Has("holdable")) {
            bot.holdable = b.String("holdable");
            if (!OneOf(*bot.holdable, HoldableTypes()))
                b.Problem("holdable", "unknown holdable object '" + *bot.holdable +
                                          "' (known: " + Listing(HoldableTypes()) + ")");
        }
        for (const JsonView& c : b.Array("commands", true))
            bot.commands.push_back(ReadCommand(c));
        if (b.Has("commands") && bot.commands.empty())
            b.Problem("commands", "a bot needs at least one command");
        level.bots.push_back(bot);
    }
    return level;
}

CatalogDesc ContentLoader::ReadCatalog(const std::string& text, const std::string& file,
                                       ContentProblems& problems) {
    CatalogDesc c;
    c.file = file;
    auto json = Parse(text, file, problems);
    if (!json)
        return c;
    JsonView root(&*json, "", file, problems);
    if (!root.IsObject()) {
        root.Problem("the catalog holds one JSON object");
        return c;
    }
    root.AllowOnly({"skins", "attire", "holdables", "player", "bot", "session", "ui", "levels"});
    for (const JsonView& s : root.Array("skins", true)) {
        SkinDesc skin;
        skin.name = s.String("name");
        skin.bodyColor = s.Color("bodyColor", skin.bodyColor);
        skin.headColor = s.Color("headColor", skin.headColor);
        skin.legColor = s.Color("legColor", skin.legColor);
        skin.height = s.Number("height", 1.0f);
        skin.width = s.Number("width", 1.0f);
        if (skin.height <= 0 || skin.width <= 0)
            s.Problem("skin proportions must be positive");
        skin.includesPermissionsFrom = s.Strings("includesPermissionsFrom");
        s.AllowOnly(
            {"name", "bodyColor", "headColor", "legColor", "height", "width", "includesPermissionsFrom"});
        c.skins.push_back(skin);
    }
    for (const JsonView& a : root.Array("attire")) {
        AttireDesc at;
        at.name = a.String("name");
        at.color = a.Color("color", at.color);
        at.bone = a.String("bone", "head");
        a.AllowOnly({"name", "color", "bone"});
        c.attire.push_back(at);
    }
    for (const JsonView& h : root.Array("holdables")) {
        HoldableDesc hd;
        hd.type = h.String("type");
        if (!OneOf(hd.type, HoldableTypes()))
            h.Problem("type", "unknown holdable object '" + hd.type + "'");
        hd.color = h.Color("color", hd.color);
        hd.size = h.Vec3("size", hd.size);
        h.AllowOnly({"type", "color", "size"});
        c.holdables.push_back(hd);
    }
    JsonView player = root.Required("player");
    c.player.skin = player.String("skin");
    c.player.moveSpeed = player.Number("moveSpeed", c.player.moveSpeed);
    c.player.rotationSpeed = player.Number("rotationSpeed", c.player.rotationSpeed);
    c.player.numbers = NumbersOf(player, "numbers");
    player.AllowOnly({"skin", "moveSpeed", "rotationSpeed", "numbers"});
    JsonView bot = root.Required("bot");
    c.bot.moveSpeed = bot.Number("moveSpeed", c.bot.moveSpeed);
    c.bot.numbers = NumbersOf(bot, "numbers");
    for (auto& [name, s] : bot.Members("states", true)) {
        StateDesc st;
        st.name = name;
        st.type = s.String("type");
        if (!OneOf(st.type, StateTypes()))
            s.Problem("type", "unknown state type '" + st.type + "' (known: " + Listing(StateTypes()) + ")");
        st.numbers = NumbersOf(s, "numbers");
        s.AllowOnly({"type", "numbers"});
        c.bot.states.push_back(st);
    }
    bot.AllowOnly({"moveSpeed", "numbers", "states"});
    JsonView session = root.Required("session");
    c.session.winMoney = session.Int("winMoney");
    c.session.hasMaxLevelTime = session.Bool("hasMaxLevelTime", true);
    session.AllowOnly({"winMoney", "hasMaxLevelTime"});
    JsonView ui = root.Required("ui");
    c.ui.defaultScreens = ui.Strings("defaultScreens");
    c.ui.winScreen = ui.String("winScreen");
    c.ui.loseScreen = ui.String("loseScreen");
    c.ui.playtimeScreen = ui.String("playtimeScreen", c.ui.playtimeScreen);
    c.ui.winScreenShowDelay = ui.Number("winScreenShowDelay", c.ui.winScreenShowDelay);
    c.ui.looseScreenShowDelay = ui.Number("loseScreenShowDelay", c.ui.looseScreenShowDelay);
    for (const JsonView& t : ui.Array("transitions"))
        c.ui.transitions.push_back(ReadTransition(t));
    for (const JsonView& w : ui.Array("windows", true)) {
        WindowDesc wd;
        wd.name = w.String("name");
        wd.startsActive = w.Bool("startsActive", false);
        wd.openTransition = w.String("openTransition", "");
        wd.closeTransition = w.String("closeTransition", "");
        for (const JsonView& e : w.Array("elements"))
            wd.elements.push_back(ReadElement(e));
        w.AllowOnly({"name", "startsActive", "openTransition", "closeTransition", "elements"});
        c.ui.windows.push_back(wd);
    }
    ui.AllowOnly({"defaultScreens", "winScreen", "loseScreen", "playtimeScreen", "winScreenShowDelay",
                  "loseScreenShowDelay", "transitions", "windows"});
    JsonView levels = root.Required("levels");
    c.firstLevels = levels.Strings("first");
    c.cyclingLevels = levels.Strings("cycling");
    levels.AllowOnly({"first", "cycling"});
    return c;
}

namespace {

void CollectElementNames(const std::vector<ElementDesc>& elements, std::set<std::string>& names,
                         std::set<std::string>& views) {
    for (auto& e : elements) {
        names.insert(e.name);
        if (!e.view.empty())
            views.insert(e.view);
        CollectElementNames(e.children, names, views);
    }
}

}  // namespace

void ContentLoader::CheckSet(const ContentSet& set, ContentProblems& problems) {
    const CatalogDesc& c = set.catalog;
    const std::string& cf = c.file;
    std::set<std::string> skinNames;
    for (std::size_t i = 0; i < c.skins.size(); ++i) {
        if (!skinNames.insert(c.skins[i].name).second)
            problems.Add(cf, "/skins/" + std::to_string(i) + "/name",
                         "skin '" + c.skins[i].name + "' is defined twice");
    }
    for (std::size_t i = 0; i < c.skins.size(); ++i)
        for (std::size_t j = 0; j < c.skins[i].includesPermissionsFrom.size(); ++j)
            if (!skinNames.contains(c.skins[i].includesPermissionsFrom[j]))
                problems.Add(cf,
                             "/skins/" + std::to_string(i) + "/includesPermissionsFrom/" + std::to_string(j),
                             "unknown skin '" + c.skins[i].includesPermissionsFrom[j] + "'");
    if (!skinNames.contains(c.player.skin))
        problems.Add(cf, "/player/skin", "unknown skin '" + c.player.skin + "'");
    std::set<std::string> stateNames;
    for (auto& s : c.bot.states)
        stateNames.insert(s.name);
    if (!stateNames.contains("Patrol"))
        problems.Add(cf, "/bot/states", "the bot states need a \"Patrol\" entry");

    std::set<std::string> windowNames;
    for (std::size_t i = 0; i < c.ui.windows.size(); ++i) {
        const WindowDesc& w = c.ui.windows[i];
        if (!windowNames.insert(w.name).second)
            problems.Add(cf, "/ui/windows/" + std::to_string(i), "window '" + w.name + "' is defined twice");
        std::set<std::string> transitionNames;
        for (auto& t : c.ui.transitions)
            transitionNames.insert(t.name);
        for (const std::string* t : {&w.openTransition, &w.closeTransition})
            if (!t->empty() && !transitionNames.contains(*t))
                problems.Add(cf, "/ui/windows/" + std::to_string(i), "unknown transition '" + *t + "'");
    }
    auto requireWindow = [&](const std::string& name, const std::string& where) {
        if (!windowNames.contains(name))
            problems.Add(cf, where, "unknown window '" + name + "'");
    };
    for (std::size_t i = 0; i < c.ui.defaultScreens.size(); ++i)
        requireWindow(c.ui.defaultScreens[i], "/ui/defaultScreens/" + std::to_string(i));
    requireWindow(c.ui.winScreen, "/ui/winScreen");
    requireWindow(c.ui.loseScreen, "/ui/loseScreen");
    requireWindow(c.ui.playtimeScreen, "/ui/playtimeScreen");
    requireWindow("PlayTimeWindow", "/ui/windows");
    for (std::size_t i = 0; i < c.ui.windows.size(); ++i) {
        if (c.ui.windows[i].name != "PlayTimeWindow")
            continue;
        std::set<std::string> names, views;
        CollectElementNames(c.ui.windows[i].elements, names, views);
        if (!views.contains("JoystickView"))
            problems.Add(cf, "/ui/windows/" + std::to_string(i),
                         "the window \"PlayTimeWindow\" needs a JoystickView");
    }

    if (c.firstLevels.empty() && c.cyclingLevels.empty())
        problems.Add(cf, "/levels", "no levels are listed");
    if (c.cyclingLevels.empty())
        problems.Add(cf, "/levels/cycling",
                     "the cycling level list is empty: the game cannot go on after the first levels");

    for (const LevelDesc& level : set.levels) {
        std::set<std::string> ids;
        for (const BotDesc& b : level.bots) {
            if (!b.id.empty() && !ids.insert(b.id).second)
                problems.Add(level.file, b.location + "/bot/id",
                             "bot id '" + b.id + "' is used twice in this level");
            if (!skinNames.contains(b.skin))
                problems.Add(level.file, b.location + "/bot/skin", "unknown skin '" + b.skin + "'");
            if (!stateNames.contains(b.defaultState))
                problems.Add(level.file, b.location + "/bot/defaultState",
                             "unknown state name '" + b.defaultState + "'");
            if (b.commands.empty())
                problems.Add(level.file, b.location + "/bot/commands", "a bot needs at least one command");
        }
        for (std::size_t i = 0; i < level.finish.requiredBots.size(); ++i) {
            const std::string& id = level.finish.requiredBots[i];
            if (ids.contains(id))
                continue;
            bool elsewhere = false;
            for (const LevelDesc& other : set.levels)
                for (const BotDesc& b : other.bots)
                    elsewhere = elsewhere || (&other != &level && b.id == id);
            problems.Add(level.file, "/finish/requiredBots/" + std::to_string(i),
                         elsewhere ? "required bot '" + id + "' belongs to another level"
                                   : "required bot '" + id + "' is not a bot of this level");
        }
        for (std::size_t i = 0; i < level.privateAreas.size(); ++i) {
            const std::string& r = level.privateAreas[i].requiredSkin;
            if (!r.empty() && !skinNames.contains(r))
                problems.Add(level.file, "/privateAreas/" + std::to_string(i) + "/requiredSkin",
                             "unknown skin '" + r + "'");
        }
    }
}

ContentSet ContentLoader::Load(const std::filesystem::path& catalogFile) {
    ContentProblems problems;
    ContentSet set;
    const std::string cf = catalogFile.string();
    std::optional<std::string> text;
    try {
        text = Engine::Files::ReadAllText(catalogFile);
    } catch (const Engine::FileError& e) {
        problems.Add(cf, "", e.what());
    }
    if (!text) {
        if (problems.Empty())
            problems.Add(cf, "", "the catalog file does not exist");
        throw ContentError(problems);
    }
    set.catalog = ReadCatalog(*text, cf, problems);
    auto levelIndex = [&](const std::string& relative, const std::string& where) -> int {
        const std::filesystem::path path = catalogFile.parent_path() / relative;
        const std::string pf = path.lexically_normal().string();
        for (std::size_t i = 0; i < set.levels.size(); ++i)
            if (set.levels[i].file == pf)
                return static_cast<int>(i);
        std::optional<std::string> levelText;
        try {
            levelText = Engine::Files::ReadAllText(path);
        } catch (const Engine::FileError& e) {
            problems.Add(cf, where, e.what());
            return -1;
        }
        if (!levelText) {
            problems.Add(cf, where, "level file '" + pf + "' does not exist");
            return -1;
        }
        set.levels.push_back(ReadLevel(*levelText, pf, problems));
        return static_cast<int>(set.levels.size() - 1);
    };
    for (std::size_t i = 0; i < set.catalog.firstLevels.size(); ++i)
        set.firstLevels.push_back(
            levelIndex(set.catalog.firstLevels[i], "/levels/first/" + std::to_string(i)));
    for (std::size_t i = 0; i < set.catalog.cyclingLevels.size(); ++i)
        set.cyclingLevels.push_back(
            levelIndex(set.catalog.cyclingLevels[i], "/levels/cycling/" + std::to_string(i)));
    if (!problems.Empty())
        throw ContentError(problems);
    return set;
}

ContentProblems ContentLoader::Check(const std::filesystem::path& catalogFile) {
    try {
        ContentSet set = Load(catalogFile);
        ContentProblems problems;
        CheckSet(set, problems);
        return problems;
    } catch (const ContentError& e) {
        return e.Problems();
    }
}

}  // namespace Game::Content
