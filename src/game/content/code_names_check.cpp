#include "game/content/code_names_check.h"

#include <string>

#include "game/base/window_names.h"
#include "game/bots/state_names.h"

namespace Game::Content {
namespace {

bool CarriesView(const std::vector<ElementDesc>& elements, std::string_view view) {
    for (const ElementDesc& e : elements)
        if (e.view == view || CarriesView(e.children, view))
            return true;
    return false;
}

void CheckStates(const CatalogDesc& c, ContentProblems& problems) {
    for (const Actors::AI::NamedState& wanted : Actors::AI::States::All) {
        const StateDesc* found = nullptr;
        for (const StateDesc& s : c.bot.states)
            if (s.name == wanted.name)
                found = &s;
        const std::string name(wanted.name), type(wanted.type);
        if (!found)
            problems.Add(c.file, "/bot/states",
                         "the bot states need a \"" + name + "\" entry of type \"" + type +
                             "\": the game switches bots to it");
        else if (found->type != wanted.type)
            problems.Add(c.file, "/bot/states/" + name + "/type",
                         "the state \"" + name + "\" must be of type \"" + type + "\", not \"" + found->type +
                             "\": the game switches bots to it by name");
    }
}

void CheckWindows(const CatalogDesc& c, ContentProblems& problems) {
    for (const UI::NamedWindow& wanted : UI::Windows::All) {
        const std::string name(wanted.name), view(wanted.view);
        std::size_t index = c.ui.windows.size();
        for (std::size_t i = 0; i < c.ui.windows.size() && index == c.ui.windows.size(); ++i)
            if (c.ui.windows[i].name == wanted.name)
                index = i;
        if (index == c.ui.windows.size()) {
            problems.Add(c.file, "/ui/windows", "unknown window '" + name + "': the game opens it by name");
            continue;
        }
        if (!view.empty() && !CarriesView(c.ui.windows[index].elements, wanted.view))
            problems.Add(c.file, "/ui/windows/" + std::to_string(index),
                         "the window \"" + name + "\" needs a " + view + ": the game takes it from there");
    }
    // The UI manager closes the play-time window by the catalog's name, while the player's input
    // takes its joystick from the window of the code's name: both must be the same window.
    if (c.ui.playtimeScreen != UI::Windows::PlayTime.name)
        problems.Add(c.file, "/ui/playtimeScreen",
                     "the play-time screen must be \"" + UI::Windows::PlayTime.Name() + "\", not \"" +
                         c.ui.playtimeScreen + "\": the game's input looks for that window");
}

}  // namespace

void CheckCodeNames(const CatalogDesc& catalog, ContentProblems& problems) {
    CheckStates(catalog, problems);
    CheckWindows(catalog, problems);
}

}  // namespace Game::Content
