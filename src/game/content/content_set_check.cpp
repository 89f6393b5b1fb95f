#include "game/content/content_set_check.h"

#include <set>
#include <string>

#include "game/content/code_names_check.h"
#include "game/content/shop_content.h"

namespace Game::Content {
namespace {

using Names = std::set<std::string>;

// The names the catalog defines, which the catalog's and the levels' references must name.
struct DefinedNames {
    Names skins, states, windows, transitions, holdables, attire;
};

// Adds `name` to `names`; one already there is reported at `pointer` as defined twice.
void Define(Names& names, const std::string& name, const std::string& noun, const std::string& file,
            const std::string& pointer, ContentProblems& problems) {
    if (!names.insert(name).second)
        problems.Add(file, pointer, noun + " '" + name + "' is defined twice");
}

DefinedNames DefineCatalogNames(const CatalogDesc& c, ContentProblems& problems) {
    DefinedNames n;
    const std::string& cf = c.file;
    for (std::size_t i = 0; i < c.skins.size(); ++i)
        Define(n.skins, c.skins[i].name, "skin", cf, "/skins/" + std::to_string(i) + "/name", problems);
    for (std::size_t i = 0; i < c.attire.size(); ++i)
        Define(n.attire, c.attire[i].name, "attire", cf, "/attire/" + std::to_string(i) + "/name", problems);
    for (const StateDesc& s : c.bot.states)
        n.states.insert(s.name);
    for (std::size_t i = 0; i < c.holdables.size(); ++i)
        Define(n.holdables, c.holdables[i].type, "holdable object", cf,
               "/holdables/" + std::to_string(i) + "/type", problems);
    for (const TransitionDesc& t : c.ui.transitions)
        n.transitions.insert(t.name);
    for (std::size_t i = 0; i < c.ui.windows.size(); ++i)
        Define(n.windows, c.ui.windows[i].name, "window", cf, "/ui/windows/" + std::to_string(i), problems);
    return n;
}

void CheckWindowTransitions(const CatalogDesc& c, const DefinedNames& names, ContentProblems& problems) {
    for (std::size_t i = 0; i < c.ui.windows.size(); ++i) {
        const WindowDesc& w = c.ui.windows[i];
        for (const std::string* t : {&w.openTransition, &w.closeTransition})
            if (!t->empty() && !names.transitions.contains(*t))
                problems.Add(c.file, "/ui/windows/" + std::to_string(i), "unknown transition '" + *t + "'");
    }
}

// A prop reference must name exactly one prop of its kind in its own level (none for the catalog).
void CheckPropReference(const NameReference& r, const LevelDesc* level, const ContentKinds& kinds,
                        ContentProblems& problems) {
    int count = 0;
    if (level)
        for (const PropDesc& p : level->props)
            count += p.type == r.propType && p.placement.name == r.name ? 1 : 0;
    const std::string what = kinds.props.Noun(r.propType);
    if (count == 0)
        problems.Add(r.file, r.location, "no " + what + " named '" + r.name + "' in this level");
    else if (count > 1)
        problems.Add(r.file, r.location, "more than one " + what + " is named '" + r.name + "'");
}

// Reports each reference of `references` that names nothing; `level` holds the props they may name.
void ResolveReferences(const NameReferences& references, const LevelDesc* level, const DefinedNames& names,
                       const ContentKinds& kinds, ContentProblems& problems) {
    auto known = [&](const Names& defined, const NameReference& r, const std::string& noun) {
        if (!defined.contains(r.name))
            problems.Add(r.file, r.location, "unknown " + noun + " '" + r.name + "'");
    };
    for (const NameReference& r : references) {
        switch (r.kind) {
            case NameReference::Kind::Skin:
                known(names.skins, r, "skin");
                break;
            case NameReference::Kind::Window:
                known(names.windows, r, "window");
                break;
            case NameReference::Kind::State:
                known(names.states, r, "state name");
                break;
            case NameReference::Kind::Prop:
                CheckPropReference(r, level, kinds, problems);
                break;
            case NameReference::Kind::Attire:
                known(names.attire, r, "attire");
                break;
        }
    }
}

void CheckLevelLists(const CatalogDesc& c, ContentProblems& problems) {
    if (c.firstLevels.empty() && c.cyclingLevels.empty())
        problems.Add(c.file, "/levels", "no levels are listed");
    if (c.cyclingLevels.empty())
        problems.Add(c.file, "/levels/cycling",
                     "the cycling level list is empty: the game cannot go on after the first levels");
}

// Checks the bots of `level`; returns the ids they use.
Names CheckBots(const LevelDesc& level, const DefinedNames& names, ContentProblems& problems) {
    Names ids;
    for (const BotDesc& b : level.bots) {
        if (!b.id.empty() && !ids.insert(b.id).second)
            problems.Add(level.file, b.location + "/bot/id",
                         "bot id '" + b.id + "' is used twice in this level");
        if (b.commands.empty())
            problems.Add(level.file, b.location + "/bot/commands", "a bot needs at least one command");
        if (b.holdable && !names.holdables.contains(*b.holdable))
            problems.Add(level.file, b.location + "/bot/holdable",
                         "holdable object '" + *b.holdable + "' has no template in the catalog");
    }
    return ids;
}

// Each bot the finish of `level` requires must be one of its own bots (`ids`).
void CheckRequiredBots(const ContentSet& set, const LevelDesc& level, const Names& ids,
                       ContentProblems& problems) {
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
}

}  // namespace

void CheckContentSet(const ContentSet& set, ContentProblems& problems, const ContentKinds& kinds) {
    const CatalogDesc& c = set.catalog;
    const DefinedNames names = DefineCatalogNames(c, problems);
    CheckWindowTransitions(c, names, problems);
    CheckCodeNames(c, problems);
    ResolveReferences(c.references, nullptr, names, kinds, problems);
    CheckLevelLists(c, problems);
    CheckShop(c, problems);
    for (const LevelDesc& level : set.levels) {
        ResolveReferences(level.references, &level, names, kinds, problems);
        CheckRequiredBots(set, level, CheckBots(level, names, problems), problems);
    }
}

}  // namespace Game::Content
