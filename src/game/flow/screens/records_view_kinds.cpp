/*
 * Registers the builders for the objectives view and the level select view. For each, the JSON is
 * read first into names and numbers, with fallbacks taken from a default-constructed view; the
 * returned closure later adds the component to its element and resolves the names within the
 * window being built. The level select view also depends on another window, so that window's name
 * is recorded as a reference while the settings are read.
 */
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/flow/screens/level_select_view.h"
#include "game/flow/screens/objectives_view.h"
#include "game/flow/screens/view_kinds.h"
#include "game/flow/screens/view_settings.h"
#include "windowed_ui/core/window_builder.h"

namespace Game::UI {

using Authoring::JsonView;
using Authoring::NameReference;
using Authoring::NameReferences;
using Authoring::ViewBuilder;
using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowView;

void RegisterRecordsViewKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    using Engine::UI::Button;
    using Engine::UI::Image;
    using Engine::UI::Text;

    // links: the three marks ("finishMark", "unseenMark", "parMark") and the par label ("parText").
    registry.Register("ObjectivesView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // The order matters: finish, unseen and par become indices 0, 1 and 2 of the view's
        // _marks.
        const std::string marks[3] = {s.Link("finishMark"), s.Link("unseenMark"), s.Link("parMark")};
        const std::string par = s.Link("parText");
        const ObjectivesView defaults;
        const float delay = s.Number("_popDelay", defaults._popDelay);
        const float step = s.Number("_popStep", defaults._popStep);
        const float time = s.Number("_popTime", defaults._popTime);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<ObjectivesView>();
            // Copies by index, so marks[1], the "unseenMark" link, ends up in _marks[1].
            for (int i = 0; i < 3; ++i)
                view._marks[static_cast<std::size_t>(i)] = Find<Image>(ctx, marks[i], at);
            view._parText = Find<Text>(ctx, par, at);
            view._popDelay = delay;
            view._popStep = step;
            view._popTime = time;
            return view;
        };
    });
    // links: the grid's rectangle, the page buttons and label, and two images whose sprites the
    // cells and their marks take; texts: the home window, whose start control plays a level.
    registry.Register("LevelSelectView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string grid = s.Link("_grid"), prev = s.Link("_prevButton"), next = s.Link("_nextButton");
        // Both looks are links to images that serve as a source for sprites, not sprite names.
        const std::string page = s.Link("_pageText"), cellLook = s.Link("_cellLook"),
                          markLook = s.Link("_markLook");
        const LevelSelectView defaults;
        const std::string home = s.Text("homeWindowName", defaults.homeWindowName);
        // Passes the name on as a Window reference together with its settings key. The value after
        // the fallback is used, so a default home window is recorded too.
        Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "homeWindowName", home);
        const float cellSize = s.Number("cellSize", defaults.cellSize);
        const float spacing = s.Number("spacing", defaults.spacing);
        // A spacing of 0 is accepted and lets cells touch, but a cellSize of 0 is reported, since
        // a cell needs an extent.
        if (cellSize <= 0.0f || spacing < 0.0f)
            s.Texts().Problem("a LevelSelectView needs a positive cellSize and a spacing of 0 or more");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<LevelSelectView>();
            view._grid = Find<Engine::UI::RectTransform>(ctx, grid, at);
            view._prevButton = Find<Button>(ctx, prev, at);
            view._nextButton = Find<Button>(ctx, next, at);
            view._pageText = Find<Text>(ctx, page, at);
            view._cellLook = Find<Image>(ctx, cellLook, at);
            view._markLook = Find<Image>(ctx, markLook, at);
            // Stored as a name, not resolved here: the home window is a different one from the
            // window this context builds.
            view.homeWindowName = home;
            view.cellSize = cellSize;
            view.spacing = spacing;
            return view;
        };
    });
}

}  // namespace Game::UI
