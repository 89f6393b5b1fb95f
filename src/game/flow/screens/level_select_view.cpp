/*
 * Shows levels through a pool of cells built at run time and refilled for each page. Layout
 * measures the grid, derives columns and rows and places the cells; ShowPage then clamps the page
 * and Fill writes the levels into them. Layout has to run before ShowPage, because the page count
 * depends on columns and rows. A tap leads to Play, which selects the level, resets the game and
 * starts it through the home window.
 */
#include "game/flow/screens/level_select_view.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/element_description.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/records_manager.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/world_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace Game::UI {

using Managers::GameManager;

namespace {
constexpr float kMarkSize = 40.0f;
}

void LevelSelectView::OnInit() {
    if (auto* prev = _prevButton.Get())
        prev->onClick.Subscribe([this] { ShowPage(page_ - 1); });
    if (auto* next = _nextButton.Get())
        next->onClick.Subscribe([this] { ShowPage(page_ + 1); });
}

int LevelSelectView::LevelCount() const {
    return static_cast<int>(GameManager::Manager<Managers::WorldManager>().firstLevels.size());
}

// Rounds up: 13 levels at 6 cells a page give (13 + 5) / 6 = 3 pages. The minimum of one page
// keeps the clamp range in ShowPage valid when the level list is empty.
int LevelSelectView::PageCount() const {
    const int perPage = std::max(1, CellsPerPage());
    return std::max(1, (LevelCount() + perPage - 1) / perPage);
}

void LevelSelectView::OnOpen() {
    playing_ = false;
    Layout();
    // Opens on the page of the level to play next.
    const int saved = GameManager::Manager<Managers::PlayerDataManager>().GetSavedLevel();
    // Levels count from 1 and pages from 0: with 6 cells a page, saved level 7 gives (7 - 1) / 6 =
    // page 1. A saved level past the end of the list opens the last page.
    ShowPage((std::min(saved, LevelCount()) - 1) / std::max(1, CellsPerPage()));
}

void LevelSelectView::Update(float) {
    // A turned screen gives the grid another shape: lay it out again, keeping the first level shown.
    const Engine::Screen& screen = scene().screen();
    if (glm::vec2(screen.width, screen.height) == laidOutFor_)
        return;
    // Has to be read before Layout changes columns and rows. Page 2 of 6 cells starts at index 12;
    // if 8 cells fit afterwards, 12 / 8 opens page 1, which holds indices 8 to 15 and so still
    // shows that level.
    const int first = page_ * CellsPerPage();
    Layout();
    ShowPage(first / std::max(1, CellsPerPage()));
}

void LevelSelectView::Layout() {
    const Engine::Screen& screen = scene().screen();
    // Stored before the grid test, so that without a grid Update does not repeat the layout on
    // every frame.
    laidOutFor_ = {screen.width, screen.height};
    const Engine::UI::RectTransform* grid = _grid.Get();
    if (!grid)
        return;
    const Engine::UI::ResolvedRect resolved = grid->Resolve();
    // The lower limit keeps the division below from dividing by zero when the grid is scaled to
    // nothing.
    const glm::vec2 scale = glm::max(resolved.scale, glm::vec2(1e-6f));
    const glm::vec2 size = resolved.rect.Size() / scale;  // canvas units
    const float pitch = cellSize + spacing;
    // n cells need only n - 1 gaps, so one spacing is added before dividing. With cells of 200 and
    // gaps of 36, a width of 1000 gives 1036 / 236 = 4 columns, which take up 908. A grid smaller
    // than one cell still gets one.
    columns_ = std::max(1, static_cast<int>((size.x + spacing) / pitch));
    rows_ = std::max(1, static_cast<int>((size.y + spacing) / pitch));
    // The pool only grows. After a change to fewer cells a page the surplus stays in `cells_`, and
    // Fill hides it.
    while (static_cast<int>(cells_.size()) < CellsPerPage())
        MakeCell();
    // Cells centred in the grid, row by row from the top.
    const glm::vec2 used{columns_ * pitch - spacing, rows_ * pitch - spacing};
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        Engine::UI::RectTransform* rect = cells_[static_cast<std::size_t>(i)].rect.Get();
        if (!rect)
            continue;
        rect->sizeDelta = {cellSize, cellSize};
        const int column = i % columns_, row = i / columns_;
        // Offsets run from the grid's centre to each cell's centre. Three columns of 200 with gaps
        // of 36 use 672, so the cells sit at x = -236, 0 and 236; y falls with each row.
        rect->SetAnchoredPosition({-used.x * 0.5f + cellSize * 0.5f + static_cast<float>(column) * pitch,
                                   used.y * 0.5f - cellSize * 0.5f - static_cast<float>(row) * pitch});
    }
}

// Appends one cell to the pool. Layout calls this only after it has found the grid, so `_grid` is
// used here without a test. The returned reference holds only until the next cell is added, since
// `cells_` may then move its elements.
LevelSelectView::Cell& LevelSelectView::MakeCell() {
    const int index = static_cast<int>(cells_.size());
    Engine::UI::ElementDescription d;
    d.name = "LevelCell" + std::to_string(index);
    d.size = {cellSize, cellSize};
    d.image = Engine::UI::ImageDescription{};
    d.button = Engine::UI::ButtonDescription{};
    Engine::UI::ElementDescription number;
    number.name = d.name + "Number";
    number.size = {cellSize, cellSize * 0.6f};
    number.position = {0.0f, cellSize * 0.12f, 0.0f};
    number.text = Engine::UI::TextDescription{"", cellSize * 0.4f, glm::vec4(1.0f)};
    d.children.push_back(number);
    for (int m = 0; m < 3; ++m) {
        Engine::UI::ElementDescription mark;
        mark.name = d.name + "Mark" + std::to_string(m);
        mark.size = {kMarkSize, kMarkSize};
        // Mark centres lie 40 * 1.3 = 52 units apart, at x = -52, 0 and 52.
        mark.position = {static_cast<float>(m - 1) * kMarkSize * 1.3f, -cellSize * 0.3f, 0.0f};
        mark.image = Engine::UI::ImageDescription{};
        mark.image->raycastTarget = false;
        d.children.push_back(mark);
    }
    Engine::GameObject& object = Engine::UI::BuildElement(scene(), _grid->gameObject().transform(), d);
    Cell cell;
    cell.rect = Engine::Ref<Engine::UI::RectTransform>(object.GetComponent<Engine::UI::RectTransform>());
    cell.button = Engine::Ref<Engine::UI::Button>(object.GetComponent<Engine::UI::Button>());
    cell.background = Engine::Ref<Engine::UI::Image>(object.GetComponent<Engine::UI::Image>());
    if (const Engine::UI::Image* look = _cellLook.Get())
        cell.background->sprite = look->sprite;
    // The lookups below depend on the order in which the children were described: the number
    // first, then the three marks.
    auto& children = object.Children();
    cell.number = Engine::Ref<Engine::UI::Text>(children[0]->GetComponent<Engine::UI::Text>());
    for (int m = 0; m < 3; ++m) {
        auto* mark = children[static_cast<std::size_t>(m + 1)]->GetComponent<Engine::UI::Image>();
        if (const Engine::UI::Image* look = _markLook.Get())
            mark->sprite = look->sprite;
        cell.marks[m] = Engine::Ref<Engine::UI::Image>(mark);
    }
    // Captures the index, not the cell: `cells_` may move its elements as it grows, and the cell's
    // level changes with the page, so it is read at the moment of the tap.
    cell.button->onClick.Subscribe([this, index] {
        if (index < static_cast<int>(cells_.size()))
            Play(cells_[static_cast<std::size_t>(index)].level);
    });
    cells_.push_back(cell);
    return cells_.back();
}

// The clamp lets the page buttons ask for one page less or more without checking the ends
// themselves.
void LevelSelectView::ShowPage(int page) {
    page_ = std::clamp(page, 0, PageCount() - 1);
    Fill();
}

void LevelSelectView::Fill() {
    const auto& progress = GameManager::Manager<Managers::PlayerDataManager>();
    const Managers::RecordsManager* records = GameManager::Managers().Get<Managers::RecordsManager>();
    const int count = LevelCount(), first = page_ * CellsPerPage();
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
        Cell& cell = cells_[static_cast<std::size_t>(i)];
        const int level = first + i + 1;
        // Two kinds of cell are hidden: surplus ones from a layout with more cells, and those past
        // the last level on the final page.
        const bool shown = i < CellsPerPage() && level <= count;
        // Level 0 makes Play refuse the cell.
        cell.level = shown ? level : 0;
        if (cell.rect)
            cell.rect->gameObject().SetActive(shown);
        if (!shown)
            continue;
        const bool open = level <= progress.GetSavedLevel();
        // Without a records manager every objective counts as not won.
        const Managers::ObjectiveSet won =
            records ? records->Data().Level(level).won : Managers::ObjectiveSet{};
        cell.background->color = open ? openColor : lockedColor;
        cell.button->interactable = open;
        cell.number->SetText(std::to_string(level));
        cell.number->color = open ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.58f, 0.62f, 1.0f);
        for (Managers::Objective o : Managers::kObjectives) {
            // The objective's numeric value picks the mark, so the values have to stay within 0 to
            // 2.
            Engine::UI::Image* mark = cell.marks[static_cast<std::size_t>(o)].Get();
            mark->color = won.Has(o) ? markWonColor : markMissedColor;
            mark->gameObject().SetActive(open);
        }
    }
    if (auto* label = _pageText.Get())
        label->SetText(std::to_string(page_ + 1) + " / " + std::to_string(PageCount()));
    if (auto* prev = _prevButton.Get())
        prev->gameObject().SetActive(page_ > 0);
    if (auto* next = _nextButton.Get())
        next->gameObject().SetActive(page_ + 1 < PageCount());
}

// Refuses while an earlier choice is being started, for a cell without a level, and when the
// player data manager rejects the level. A rejected level leaves `playing_` unset, so another cell
// can still be tapped.
bool LevelSelectView::Play(int level) {
    if (playing_ || level < 1)
        return false;
    auto& progress = GameManager::Manager<Managers::PlayerDataManager>();
    if (!progress.SelectLevel(level))
        return false;
    // Stays set until the window opens again, so a second tap cannot reset the game once more.
    playing_ = true;
    // A new world of the chosen level, whose home screen starts it at once.
    GameManager::ResetGame();
    // The start control is looked up only after the reset, and the countdown is started last, so
    // that it applies to the newly chosen level.
    WindowedUI::Core::RootUI* root = WindowedUI::Core::RootUI::MainUI();
    WindowedUI::Core::UIWindow* home = root ? root->GetWindow(homeWindowName) : nullptr;
    if (auto* start = home ? home->GetView<StartControllerView>() : nullptr)
        start->StartCountdown();
    return true;
}

}  // namespace Game::UI
