/*
 * Shows the wardrobe's items as rows and turns button presses into buying, wearing or taking off.
 * Layout creates missing rows and places them in centred columns, and Fill writes the money and
 * each row's current state into them, so Layout has to run first. Rows are kept in rows_ and tied
 * to items by name, which lets them be reused when the shop opens again. Fill runs on opening,
 * after a press and whenever the wardrobe raises Changed, while a new screen size only causes a
 * new layout.
 */
#include "game/flow/screens/shop_view.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/element_description.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/wardrobe_manager.h"

namespace Game::UI {

using Managers::GameManager;
using Managers::ShopItem;
using Managers::WardrobeManager;

namespace {

// "top_hat" reads "TOP HAT".
std::string Title(const std::string& item) {
    std::string title = item;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& ch : title)
        ch = ch == '_' || ch == '-' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return title;
}

// A slot other than Eyes or Coat reads as HAT.
const char* SlotWord(Actors::AttireType slot) {
    switch (slot) {
        case Actors::AttireType::Eyes:
            return "GLASSES";
        case Actors::AttireType::Coat:
            return "COAT";
        default:
            return "HAT";
    }
}

}  // namespace

void ShopView::OnInit() {
    // Without a wardrobe the reference stays empty, and Layout, Fill and Press return early.
    if (auto* found = GameManager::Managers().Get<WardrobeManager>()) {
        wardrobe_ = Engine::Ref<WardrobeManager>(found);
        // The callback captures this, so the subscription is kept to be removed in OnDestroy.
        subscription_ = found->Changed.Subscribe([this] { Fill(); });
    }
}

void ShopView::OnDestroy() {
    if (WardrobeManager* w = wardrobe_.Get())
        w->Changed.Unsubscribe(subscription_);
}

void ShopView::OnOpen() {
    // Rows must exist before Fill can write to them.
    Layout();
    Fill();
}

void ShopView::Update(float) {
    const Engine::Screen& screen = scene().screen();
    // Layout stores the size it worked for, so this runs it once per change and not on each frame.
    if (glm::vec2(screen.width, screen.height) != laidOutFor_)
        Layout();
}

void ShopView::Layout() {
    const Engine::Screen& screen = scene().screen();
    // Stored before the early return, so a missing wardrobe or list does not make Update retry
    // each frame.
    laidOutFor_ = {screen.width, screen.height};
    const WardrobeManager* wardrobe = wardrobe_.Get();
    const Engine::UI::RectTransform* list = _list.Get();
    if (!wardrobe || !list)
        return;
    // Adds rows only for items that have none, so repeated layouts do not duplicate them.
    for (const ShopItem& item : wardrobe->items)
        if (std::none_of(rows_.begin(), rows_.end(), [&](const Row& r) { return r.item == item.name; }))
            MakeRow(item.name);
    const Engine::UI::ResolvedRect resolved = list->Resolve();
    // Dividing by the scale turns the resolved size into the units of rowSize; the lower bound
    // prevents a division by zero.
    const glm::vec2 size = resolved.rect.Size() / glm::max(resolved.scale, glm::vec2(1e-6f));
    const int count = static_cast<int>(rows_.size());
    // n columns need n widths but only n - 1 gaps, hence the added spacing. With rows of 900 and a
    // spacing of 20, a width of 1820 gives 1840 / 920 = 2 columns, and 1000 gives 1. The inner max
    // keeps clamp's upper bound at 1 or more when there are no rows.
    const int columns =
        std::clamp(static_cast<int>((size.x + spacing) / (rowSize.x + spacing)), 1, std::max(1, count));
    // Rounds up, so 7 rows in 2 columns give 4 per column: 4 in the first and 3 in the second.
    const int perColumn = (count + columns - 1) / columns;
    const glm::vec2 pitch = rowSize + glm::vec2(spacing);
    // The size of the whole block without the gap after its last row and column: two columns take
    // 2 * 920 - 20 = 1820.
    const glm::vec2 used{columns * pitch.x - spacing, perColumn * pitch.y - spacing};
    for (int i = 0; i < count; ++i) {
        Engine::UI::RectTransform* rect = rows_[static_cast<std::size_t>(i)].rect.Get();
        if (!rect)
            continue;
        // Fills downwards first: with 4 per column, index 5 lands in column 1, row 1.
        const int column = i / perColumn, row = i % perColumn;
        // Centres the block around zero, with y falling from row to row. Two columns of the
        // default size stand at x = -460 and 460; four rows stand at y = 255, 85, -85 and -255.
        rect->SetAnchoredPosition({-used.x * 0.5f + rowSize.x * 0.5f + static_cast<float>(column) * pitch.x,
                                   used.y * 0.5f - rowSize.y * 0.5f - static_cast<float>(row) * pitch.y});
    }
}

// Describes a row as a tree of elements, builds it under the list and collects its components.
// Offsets and font sizes derive from rowSize, so the row scales with it. _list must be set, which
// Layout checks before calling.
ShopView::Row& ShopView::MakeRow(const std::string& item) {
    namespace UI = Engine::UI;
    UI::ElementDescription d;
    d.name = "ShopRow_" + item;
    d.size = rowSize;
    d.image = UI::ImageDescription{};
    d.image->color = rowColor;
    const float h = rowSize.y;
    UI::ElementDescription swatch;
    swatch.name = d.name + "_Swatch";
    swatch.size = {h * 0.6f, h * 0.6f};
    swatch.position = {-rowSize.x * 0.5f + h * 0.5f, 0.0f, 0.0f};
    swatch.image = UI::ImageDescription{};
    swatch.image->raycastTarget = false;
    UI::ElementDescription name;
    name.name = d.name + "_Name";
    name.size = {rowSize.x * 0.45f, h * 0.5f};
    // Starts the text one row height in from the left edge: for 900 by 150 its centre is -450 +
    // 150 + 202.5 = -97.5.
    name.position = {-rowSize.x * 0.5f + h + rowSize.x * 0.225f, h * 0.16f, 0.0f};
    name.text = UI::TextDescription{};
    name.text->text = Title(item);
    name.text->fontSize = h * 0.3f;
    name.text->alignment = UI::TextAlignment::Left;
    // Copied from the name to share its width and left edge; its own name, height offset and text
    // are replaced below.
    UI::ElementDescription state = name;
    state.name = d.name + "_State";
    state.position.y = -h * 0.22f;
    state.text =
        UI::TextDescription{"", h * 0.22f, glm::vec4(0.78f, 0.84f, 0.9f, 1.0f), UI::TextAlignment::Left};
    UI::ElementDescription button;
    button.name = d.name + "_Button";
    button.size = {rowSize.x * 0.3f, h * 0.7f};
    // Leaves a gap of 0.15 row heights at the right edge: 22.5 units for a height of 150.
    button.position = {rowSize.x * 0.5f - rowSize.x * 0.15f - h * 0.15f, 0.0f, 0.0f};
    button.image = UI::ImageDescription{};
    button.button = UI::ButtonDescription{};
    UI::ElementDescription label;
    label.name = button.name + "_Label";
    label.size = button.size;
    label.text = UI::TextDescription{};
    label.text->fontSize = h * 0.28f;
    button.children.push_back(label);
    // The order is relied on below, where parts[0] to parts[3] are read as swatch, name, state and
    // button.
    d.children = {swatch, name, state, button};

    Engine::GameObject& object = UI::BuildElement(scene(), _list->gameObject().transform(), d);
    auto& parts = object.Children();
    Row row;
    row.item = item;
    row.rect = Engine::Ref<UI::RectTransform>(object.GetComponent<UI::RectTransform>());
    row.swatch = Engine::Ref<UI::Image>(parts[0]->GetComponent<UI::Image>());
    row.name = Engine::Ref<UI::Text>(parts[1]->GetComponent<UI::Text>());
    row.state = Engine::Ref<UI::Text>(parts[2]->GetComponent<UI::Text>());
    row.button = Engine::Ref<UI::Button>(parts[3]->GetComponent<UI::Button>());
    row.buttonImage = Engine::Ref<UI::Image>(parts[3]->GetComponent<UI::Image>());
    row.buttonLabel = Engine::Ref<UI::Text>(parts[3]->Children()[0]->GetComponent<UI::Text>());
    if (const UI::Image* look = _rowLook.Get()) {
        object.GetComponent<UI::Image>()->sprite = look->sprite;
        row.buttonImage->sprite = look->sprite;
        row.swatch->sprite = look->sprite;
    }
    // Captures the item's name by value, since a reference to the Row would dangle once rows_
    // grows.
    row.button->onClick.Subscribe([this, item] { Press(item); });
    rows_.push_back(row);
    // Valid only until the next row is added, as push_back may move the vector's elements.
    return rows_.back();
}

void ShopView::Fill() {
    const WardrobeManager* wardrobe = wardrobe_.Get();
    if (!wardrobe)
        return;
    const std::int32_t money = GameManager::Manager<Managers::PlayerDataManager>().GetCurrentMoney();
    if (auto* text = _moneyText.Get())
        text->SetText(std::to_string(money));
    for (Row& row : rows_) {
        // A row whose item is no longer found keeps its last look.
        const ShopItem* item = wardrobe->Find(row.item);
        if (!item || !row.button)
            continue;
        row.swatch->color = item->color;
        const bool owned = wardrobe->Data().Owns(item->name), worn = wardrobe->Data().Wears(item->name);
        const std::string slot = SlotWord(item->Slot());
        // Worn is tested before owned, because a worn piece that is also owned should offer TAKE
        // OFF and not WEAR.
        if (worn) {
            row.state->SetText(slot + " - WORN");
            row.buttonLabel->SetText("TAKE OFF");
            row.buttonImage->color = takeOffColor;
            row.button->interactable = true;
        } else if (owned) {
            row.state->SetText(slot + " - OWNED");
            row.buttonLabel->SetText("WEAR");
            row.buttonImage->color = wearColor;
            row.button->interactable = true;
        } else {
            // Having exactly the price is enough: 100 money buys an item that costs 100.
            const bool affordable = item->price <= money;
            row.state->SetText(slot + " - " + std::to_string(item->price));
            row.buttonLabel->SetText("BUY");
            row.buttonImage->color = affordable ? buyColor : dimColor;
            row.button->interactable = affordable;
        }
    }
}

void ShopView::Press(const std::string& name) {
    WardrobeManager* wardrobe = wardrobe_.Get();
    if (!wardrobe || !wardrobe->Find(name))
        return;
    // Tests in the same order as Fill, so the action matches the button's label.
    if (wardrobe->Data().Wears(name))
        wardrobe->TakeOff(name);
    else if (wardrobe->Data().Owns(name))
        wardrobe->Wear(name);
    else
        wardrobe->Buy(name);
    // Refreshes the rows and the money directly, without relying on the call above to raise
    // Changed.
    Fill();
}

}  // namespace Game::UI
