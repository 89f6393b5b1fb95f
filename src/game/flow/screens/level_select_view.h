#pragma once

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

namespace Game::UI {

/// The level select: a paged grid of the first list's levels, each with its number and three
/// marks for the objectives won. Levels up to the saved one are open, later ones locked;
/// tapping an open level plays it at once, through the home screen's start control. The grid
/// takes as many columns and rows of cells as fit its rectangle, so it pages differently in
/// portrait and in landscape.
class LevelSelectView : public WindowedUI::Core::WindowView {
  public:
    struct Cell {
        Engine::Ref<Engine::UI::RectTransform> rect;
        Engine::Ref<Engine::UI::Button> button;
        Engine::Ref<Engine::UI::Image> background;
        Engine::Ref<Engine::UI::Text> number;
        Engine::Ref<Engine::UI::Image> marks[3];
        int level = 0;  ///< the level shown, 0 for none
    };

    Engine::Ref<Engine::UI::RectTransform> _grid;
    Engine::Ref<Engine::UI::Button> _prevButton, _nextButton;
    Engine::Ref<Engine::UI::Text> _pageText;              ///< may be empty
    Engine::Ref<Engine::UI::Image> _cellLook, _markLook;  ///< the sprites of cells and marks; may be empty
    std::string homeWindowName = "HomeWindow";
    float cellSize = 200.0f;  ///< canvas units
    float spacing = 36.0f;    ///< canvas units between cells
    glm::vec4 openColor{0.18f, 0.45f, 0.75f, 1.0f};
    glm::vec4 lockedColor{0.22f, 0.25f, 0.3f, 0.9f};
    glm::vec4 markWonColor{1.0f, 0.82f, 0.25f, 1.0f};
    glm::vec4 markMissedColor{0.08f, 0.1f, 0.14f, 0.85f};

    /// Plays open level `level`; false (nothing happens) for a locked level or a second tap.
    bool Play(int level);
    int Page() const { return page_; }
    int PageCount() const;
    int CellsPerPage() const { return columns_ * rows_; }
    void ShowPage(int page);
    /// The cells of the page shown (those beyond the last level show nothing and are hidden).
    const std::vector<Cell>& Cells() const { return cells_; }

  protected:
    void OnInit() override;
    void OnOpen() override;
    void Update(float deltaTime) override;

  private:
    void Layout();
    void Fill();
    Cell& MakeCell();
    int LevelCount() const;

    std::vector<Cell> cells_;
    int columns_ = 1, rows_ = 1, page_ = 0;
    glm::vec2 laidOutFor_{0.0f};
    bool playing_ = false;
};

}  // namespace Game::UI
