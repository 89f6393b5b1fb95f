#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "game/authoring/json_view.h"
#include "game/authoring/kinds.h"
#include "windowed_ui/core/window_builder.h"

namespace Game::UI {

/// A view's authored settings, read from its element: "links" name the elements whose
/// components the view's fields refer to (the element itself when absent), "numbers" and
/// "texts" its tuning. Every key read counts as known; the others are reported.
class ViewSettings {
  public:
    explicit ViewSettings(const Authoring::JsonView& element)
        : element_(element.String("name")),
          links_(element.Optional("links")),
          numbers_(element.Optional("numbers")),
          texts_(element.Optional("texts")) {}
    ~ViewSettings() {
        links_.RejectUnread();
        numbers_.RejectUnread();
        texts_.RejectUnread();
    }
    ViewSettings(const ViewSettings&) = delete;
    ViewSettings& operator=(const ViewSettings&) = delete;

    /// The element the field `field` refers to.
    std::string Link(const char* field) const { return links_.String(field, element_); }
    float Number(const char* key, float fallback) const { return numbers_.Number(key, fallback); }
    std::string Text(const char* key, const std::string& fallback) const {
        return texts_.String(key, fallback);
    }
    const Authoring::JsonView& Texts() const { return texts_; }

  private:
    std::string element_;
    Authoring::JsonView links_, numbers_, texts_;
};

/// The component T on the element called `element`, for a field of the view on `view`.
template <class T>
Engine::Ref<T> Find(const WindowedUI::Core::WindowBuildContext& ctx, const std::string& element,
                    const std::string& view) {
    T* found = ctx.Part(element).GetComponent<T>();
    if (!found)
        throw std::invalid_argument("element '" + element + "' named by the view on '" + view + "' has no " +
                                    typeid(T).name());
    return Engine::Ref<T>(found);
}

/// Registers the view `View` under `name` whose one authored setting is the link `field`, the
/// element whose component `Element` goes into `member`.
template <class View, class Element>
void RegisterLinkedView(Authoring::KindRegistry<Authoring::ViewBuilder>& registry, const char* name,
                        const char* field, Engine::Ref<Element> View::*member) {
    registry.Register(name, [field, member](const Authoring::JsonView& v,
                                            Authoring::NameReferences&) -> Authoring::ViewBuilder {
        ViewSettings s(v);
        const std::string link = s.Link(field);
        return [=](const WindowedUI::Core::WindowBuildContext& ctx,
                   const std::string& at) -> WindowedUI::Core::WindowView& {
            auto& view = ctx.Part(at).AddComponent<View>();
            view.*member = Find<Element>(ctx, link, at);
            return view;
        };
    });
}

}  // namespace Game::UI
