#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// The play-time HUD's row of carried keys ("KEY 1", "KEYS 1 3") on its backing panel, hidden
/// while the agent holds none. The label is rewritten only when the keys change.
class KeysView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _keysText;
    Engine::Ref<Engine::UI::Image> _panel;

    /// The row's text for these key numbers, in the order they were picked up.
    static std::string KeysText(const std::vector<int>& keys);

  protected:
    void OnOpen() override;
    void Update(float deltaTime) override;

  private:
    void Show(const std::vector<int>& keys);
    std::vector<int> shown_;
};

}  // namespace Game::UI
