#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/element_description.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace WindowedUI::Core {

class RootUI;
class UIWindow;
class WindowExtension;
class WindowView;

/// What a view or extension factory may reach while a root is being built.
class WindowBuildContext {
  public:
    WindowBuildContext(Engine::GameObject& windowObject, const std::vector<UIWindow*>& windows)
        : windowObject_(windowObject), windows_(windows) {}

    /// The window's own object.
    Engine::GameObject& WindowObject() const { return windowObject_; }
    /// The window's own object (empty name) or its first descendant with this name, depth
    /// first; throws std::invalid_argument naming the window and the part when there is none.
    Engine::GameObject& Part(std::string_view name) const;
    /// A window of the root being built, by exact name; throws std::invalid_argument if none.
    UIWindow& Window(std::string_view name) const;

  private:
    Engine::GameObject& windowObject_;
    const std::vector<UIWindow*>& windows_;
};

/// Adds a view (or extension) to some object of the window and returns it.
using ViewFactory = std::function<WindowView&(const WindowBuildContext&)>;
using ExtensionFactory = std::function<WindowExtension&(const WindowBuildContext&)>;

/// One window: its own element (the window's rectangle; its name is the window's name) with the
/// element tree under it, its views and extensions in authored order, and `showByDefault`.
struct WindowDescription {
    Engine::UI::ElementDescription layout;
    bool showByDefault = false;
    std::vector<ViewFactory> views;
    std::vector<ExtensionFactory> extensions;
};

/// A window element named `name` stretched over the whole canvas.
Engine::UI::ElementDescription StretchedWindowLayout(std::string name);

/// A root UI on its own screen-space canvas, with its windows in authored order.
struct RootDescription {
    std::string name = "RootUI";
    bool isMain = false;
    bool disableWindowObjects = true;
    bool autoInit = false;
    Engine::UI::RenderMode renderMode = Engine::UI::RenderMode::ScreenSpace;
    int sortingOrder = 0;
    std::vector<WindowDescription> windows;
};

/// Builds the canvas, every window's elements, views and extensions, then the `RootUI` with
/// the authored lists, all inside one `Scene::Build` so the root wakes with its lists set (and,
/// with `autoInit`, initialises at once). Factories run after every window object exists, so a
/// view may refer to any window of the root.
RootUI& BuildRootUI(Engine::Scene& scene, const RootDescription& description,
                    const Engine::UI::SpriteRegistry* sprites = nullptr, Engine::Transform* parent = nullptr);

}  // namespace WindowedUI::Core
