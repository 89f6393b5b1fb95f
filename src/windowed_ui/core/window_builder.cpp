/*
 * Turns a description of a root and its windows into live objects. `BuildRootUI` works in three
 * passes within one scene build: it creates the window objects, runs the view and extension
 * factories, then adds the root component. Each factory receives a context through which it finds
 * parts of its own window or other windows by name, and a failed lookup throws out of the build.
 */
#include "windowed_ui/core/window_builder.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace WindowedUI::Core {
namespace {

// Tests a child before its descendants and finishes its subtree before the next sibling, so a
// deeper match under an earlier child beats a shallow one under a later child. `o` itself is not
// tested.
Engine::GameObject* FindDepthFirst(Engine::GameObject& o, std::string_view name) {
    for (auto& child : o.Children()) {
        if (child->Name() == name)
            return child.get();
        if (Engine::GameObject* found = FindDepthFirst(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

Engine::UI::ElementDescription StretchedWindowLayout(std::string name) {
    Engine::UI::ElementDescription d;
    d.name = std::move(name);
    // Anchors on opposite corners with no extra size make the rectangle equal its parent's, for
    // example 800 by 600 inside an 800 by 600 canvas.
    d.anchorMin = {0.0f, 0.0f};
    d.anchorMax = {1.0f, 1.0f};
    d.size = {0.0f, 0.0f};
    return d;
}

Engine::GameObject& WindowBuildContext::Part(std::string_view name) const {
    // The window's own name wins over a descendant that shares it.
    if (name.empty() || name == windowObject_.Name())
        return windowObject_;
    if (Engine::GameObject* o = FindDepthFirst(windowObject_, name))
        return *o;
    throw std::invalid_argument("Window \"" + windowObject_.Name() + "\" has no part \"" + std::string(name) +
                                "\"");
}

UIWindow& WindowBuildContext::Window(std::string_view name) const {
    for (UIWindow* w : windows_)
        if (w->Name() == name)
            return *w;
    throw std::invalid_argument("The root UI being built has no window \"" + std::string(name) + "\"");
}

RootUI& BuildRootUI(Engine::Scene& scene, const RootDescription& d, const Engine::UI::SpriteRegistry* sprites,
                    Engine::Transform* parent) {
    RootUI* root = nullptr;
    scene.Build([&] {
        Engine::GameObject& rootObject = scene.CreateObject(d.name, parent);
        rootObject.SetLayer(Engine::Layers::UI);
        auto& canvas = rootObject.AddComponent<Engine::UI::Canvas>();
        canvas.renderMode = d.renderMode;
        canvas.sortingOrder = d.sortingOrder;

        // Parallel lists: index i in both belongs to `d.windows[i]`, which the factory loop
        // depends on.
        std::vector<UIWindow*> windows;
        std::vector<Engine::GameObject*> windowObjects;
        for (const WindowDescription& wd : d.windows) {
            Engine::GameObject& wo =
                Engine::UI::BuildElement(scene, rootObject.transform(), wd.layout, sprites);
            auto& window = wo.AddComponent<UIWindow>();
            window.showByDefault = wd.showByDefault;
            windows.push_back(&window);
            windowObjects.push_back(&wo);
        }
        for (std::size_t i = 0; i < d.windows.size(); ++i) {
            // The context refers to `windows` without copying it and lives for one turn of the
            // loop, so a factory must not keep a reference to it.
            const WindowBuildContext context(*windowObjects[i], windows);
            for (const ViewFactory& f : d.windows[i].views)
                windows[i]->views.emplace_back(&f(context));
            for (const ExtensionFactory& f : d.windows[i].extensions)
                windows[i]->extensions.emplace_back(&f(context));
        }
        // Added after the factories have run, so the window lists are already filled when the root
        // wakes at the end of the build.
        root = &rootObject.AddComponent<RootUI>();
        root->isMain = d.isMain;
        root->disableWindowObjects = d.disableWindowObjects;
        root->autoInit = d.autoInit;
        for (UIWindow* w : windows)
            root->windows.emplace_back(w);
    });
    return *root;
}

}  // namespace WindowedUI::Core
