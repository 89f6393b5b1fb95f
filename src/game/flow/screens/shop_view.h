#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::Managers {
class WardrobeManager;
}

namespace Game::UI {

/// The shop: a row for each piece the wardrobe sells, with its colour, name, slot, price or
/// state, and one button: BUY when it is affordable (dim when not), WEAR when owned, TAKE OFF
/// when worn. The money stands above. Rows fill as many columns as the list's rectangle holds,
/// so a landscape screen shows two columns where a portrait one shows one.
class ShopView : public WindowedUI::Core::WindowView {
  public:
    struct Row {
        Engine::Ref<Engine::UI::RectTransform> rect;
        Engine::Ref<Engine::UI::Image> swatch;
        Engine::Ref<Engine::UI::Text> name, state;
        Engine::Ref<Engine::UI::Button> button;
        Engine::Ref<Engine::UI::Image> buttonImage;
        Engine::Ref<Engine::UI::Text> buttonLabel;
        std::string item;
    };

    Engine::Ref<Engine::UI::RectTransform> _list;
    Engine::Ref<Engine::UI::Text> _moneyText;  ///< may be empty
    Engine::Ref<Engine::UI::Image> _rowLook;   ///< the sprite rows and buttons take; may be empty
    glm::vec2 rowSize{900.0f, 150.0f};         ///< canvas units
    float spacing = 20.0f;
    glm::vec4 rowColor{0.12f, 0.16f, 0.22f, 0.95f};
    glm::vec4 buyColor{0.88f, 0.48f, 0.18f, 1.0f};
    glm::vec4 wearColor{0.18f, 0.45f, 0.75f, 1.0f};
    glm::vec4 takeOffColor{0.36f, 0.39f, 0.43f, 1.0f};
    glm::vec4 dimColor{0.25f, 0.27f, 0.3f, 1.0f};

    const std::vector<Row>& Rows() const { return rows_; }
    /// Presses the row's button: buys, wears or takes off its piece.
    void Press(const std::string& item);

  protected:
    void OnInit() override;
    void OnOpen() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

  private:
    void Layout();
    void Fill();
    Row& MakeRow(const std::string& item);

    Engine::Ref<Managers::WardrobeManager> wardrobe_;
    std::vector<Row> rows_;
    glm::vec2 laidOutFor_{0.0f};
    std::uint64_t subscription_ = 0;
};

}  // namespace Game::UI
