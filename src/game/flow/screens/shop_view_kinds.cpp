/*
 * Registers the builder for the shop view. The JSON is read into element names and sizes first,
 * and the returned closure adds the ShopView and resolves its list, money label and look image in
 * the window being built. Row size and spacing fall back to the view's own defaults.
 */
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/flow/screens/shop_view.h"
#include "game/flow/screens/view_kinds.h"
#include "game/flow/screens/view_settings.h"
#include "windowed_ui/core/window_builder.h"

namespace Game::UI {

using Authoring::JsonView;
using Authoring::NameReferences;
using Authoring::ViewBuilder;
using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowView;

void RegisterShopViewKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    // links: the list's rectangle, the money label and an image whose sprite rows take;
    // numbers: the row's width and height and the spacing between rows.
    registry.Register("ShopView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string list = s.Link("_list"), money = s.Link("_moneyText"), look = s.Link("_rowLook");
        const ShopView defaults;
        // Width and height are separate settings but become one rowSize vector in the closure.
        const float width = s.Number("rowWidth", defaults.rowSize.x);
        const float height = s.Number("rowHeight", defaults.rowSize.y);
        const float spacing = s.Number("spacing", defaults.spacing);
        // The shop divides by width plus spacing to count its columns, so these limits keep that
        // divisor positive.
        if (width <= 0.0f || height <= 0.0f || spacing < 0.0f)
            s.Texts().Problem(
                "a ShopView needs a positive rowWidth and rowHeight and a spacing of 0 or more");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<ShopView>();
            view._list = Find<Engine::UI::RectTransform>(ctx, list, at);
            view._moneyText = Find<Engine::UI::Text>(ctx, money, at);
            view._rowLook = Find<Engine::UI::Image>(ctx, look, at);
            // Set while the window is being built, before the view's layout uses them to create
            // and place rows.
            view.rowSize = {width, height};
            view.spacing = spacing;
            return view;
        };
    });
}

}  // namespace Game::UI
