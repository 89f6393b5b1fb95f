/*
 * Turns the frame's touches and mouse state into press, drag and release calls on canvas elements,
 * and lists the graphics to draw. Drawing and hit-testing share one canvas order, drawn forwards
 * and hit-tested backwards, so what is painted last is tried first. A press finds an element,
 * climbs to its nearest handler and records it in `captured_` by pointer id; later drags and
 * releases go to that handler wherever the pointer is. `OnInputPolled` must rest the sticks first,
 * then route pointers, then read keys, and lastly move the following canvases.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {

// A graphic with `raycastTarget` off does not end the search: another component on the same
// object, such as a button, can still make it catch pointers.
bool CatchesPointers(const GameObject& o) {
    for (auto& c : o.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->IsDestroyed() || !b->Enabled())
            continue;
        if (auto* g = dynamic_cast<Graphic*>(b); g && g->raycastTarget)
            return true;
        if (dynamic_cast<IPointerHandler*>(b))
            return true;
    }
    return false;
}

// Topmost hit in the subtree of `o`: children last-to-first (they lie above), then `o`.
GameObject* HitInSubtree(GameObject& o, glm::vec2 p, const Screen& screen) {
    // An inactive or destroyed object hides its whole subtree. The rectangle is tested only after
    // the children, so a child reaching outside its parent, or under a parent without a rectangle,
    // can still be hit.
    if (!o.ActiveInHierarchy() || o.IsDestroyed())
        return nullptr;
    const auto& children = o.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitInSubtree(**it, p, screen))
            return hit;
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (!rect || !CatchesPointers(o))
        return nullptr;
    if (!ResolveRect(*rect, screen).rect.Contains(p))
        return nullptr;
    // Null here rejects just this object; the caller goes on to the siblings below it and then to
    // the parent, which is how a touch passes through a non-blocking group.
    if (!GroupsBlockRaycasts(o))
        return nullptr;
    return &o;
}

// Pushes an object's graphics before descending, so children land later in `out` and paint over
// their parent. The rectangle and group alpha are worked out once per object and shared by its
// graphics: a colour alpha of 0.5 under groups of 0.8 gives an item alpha of 0.4.
void CollectDrawItems(const Canvas& canvas, const GameObject& o, const Screen& screen,
                      std::vector<DrawItem>& out) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed())
        return;
    if (const RectTransform* rect = o.GetComponent<RectTransform>()) {
        std::vector<Graphic*> graphics = o.GetComponents<Graphic>();
        std::erase_if(graphics, [](const Graphic* g) { return !g->Enabled(); });
        if (!graphics.empty()) {
            const ResolvedRect r = ResolveRect(*rect, screen);
            const float groupAlpha = GroupAlpha(o);
            for (const Graphic* g : graphics)
                out.push_back({&canvas, g, r, g->color.a * groupAlpha});
        }
    }
    for (auto& child : o.Children())
        CollectDrawItems(canvas, *child, screen, out);
}

// `Behaviour` and `IPointerHandler` are unrelated bases, so getting from one to the other needs a
// dynamic cast.
IPointerHandler* HandlerOf(Behaviour* b) {
    return b ? dynamic_cast<IPointerHandler*>(b) : nullptr;
}

// Disabled handlers are skipped and the climb goes on, so a press on a disabled button may reach a
// handler above it. The climb ends at the first object with a canvas, after that object's own
// components were tried.
Behaviour* NearestHandler(GameObject* o) {
    for (; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->IsDestroyed() && b->Enabled() && dynamic_cast<IPointerHandler*>(b))
                return b;
        }
        if (o->GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

}  // namespace

// Registering twice keeps the first place in the list, which decides ties between equal sorting
// orders.
void CanvasSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}
void CanvasSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, Ref<Canvas>(&canvas));
}
void CanvasSystem::Register(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
        joysticks_.push_back(&joystick);
}
void CanvasSystem::Unregister(Joystick& joystick) {
    std::erase(joysticks_, Ref<Joystick>(&joystick));
}

std::vector<Canvas*> CanvasSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled())
            out.push_back(canvas);
    // World-space canvases are part of the scene (labels on the floor): every screen-space
    // canvas, the HUD and its windows, is drawn and hit-tested over them, whatever the orders.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode == RenderMode::WorldSpace,
                   bWorld = b->renderMode == RenderMode::WorldSpace;
        // World-space sorts first, meaning underneath: a world canvas of order 50 still comes
        // before a screen canvas of order 0. Equal orders return false both ways, and the stable
        // sort then keeps registration order.
        if (aWorld != bWorld)
            return aWorld;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

std::vector<DrawItem> CanvasSystem::DrawList() const {
    std::vector<DrawItem> out;
    for (const Canvas* canvas : CanvasesInDrawOrder())
        for (auto& child : canvas->gameObject().Children())
            CollectDrawItems(*canvas, *child, scene_.screen(), out);
    return out;
}

GameObject* CanvasSystem::HitTest(glm::vec2 screenPoint) const {
    const Screen& screen = scene_.screen();
    const std::vector<Canvas*> order = CanvasesInDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        // World-space rectangles are in canvas units, so a point in pixels cannot be tested
        // against them.
        if (canvas->renderMode != RenderMode::ScreenSpace)
            continue;
        const auto& children = canvas->gameObject().Children();
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            if (GameObject* hit = HitInSubtree(**c, screenPoint, screen))
                return hit;
    }
    return nullptr;
}

void CanvasSystem::Press(const PointerEvent& e) {
    Release(e, /*canceled=*/true);  // a pointer id that is reused drops its old capture
    Behaviour* handler = NearestHandler(HitTest(e.position));
    if (!handler)
        return;
    // Captured before the call, so the handler's own code already runs with the pointer recorded
    // as held.
    captured_[e.pointerId] = Ref<Behaviour>(handler);
    HandlerOf(handler)->OnPointerDown(e);
}

void CanvasSystem::Drag(const PointerEvent& e) {
    auto it = captured_.find(e.pointerId);
    if (it == captured_.end())
        return;
    Behaviour* b = it->second.Get();
    // A handler disabled or destroyed while holding the pointer gets a canceled release instead of
    // the drag. The entry is erased first, because the callback may change `captured_` and leave
    // `it` dangling.
    if (!b || b->IsDestroyed() || !b->IsActiveAndEnabled()) {
        captured_.erase(it);
        if (b)
            HandlerOf(b)->OnPointerUp(e, /*canceled=*/true);
        return;
    }
    HandlerOf(b)->OnPointerDrag(e);
}

void CanvasSystem::Release(const PointerEvent& e, bool canceled) {
    auto it = captured_.find(e.pointerId);
    if (it == captured_.end())
        return;
    Behaviour* b = it->second.Get();
    captured_.erase(it);
    if (!b)
        return;
    // A handler that went inactive during the hold sees a cancel even when the finger lifted
    // normally.
    const bool alive = !b->IsDestroyed() && b->IsActiveAndEnabled();
    HandlerOf(b)->OnPointerUp(e, canceled || !alive);
}

void CanvasSystem::OnInputPolled(Scene& scene) {
    const Input& input = scene.input();
    // Copies into kept buffers, so a frame with a finger down does not allocate.
    std::vector<Ref<Joystick>>& sticks = sticksCopy_;
    sticks = joysticks_;
    for (auto& j : sticks)
        if (Joystick* stick = j.Get(); stick && stick->IsActiveAndEnabled())
            stick->Rest(scene.screen());
    // Copy: handlers may change the input state's owners (open windows, destroy objects).
    std::vector<Touch>& touches = touchesCopy_;
    touches = input.Touches();
    for (const Touch& t : touches) {
        const PointerEvent e{t.fingerId, t.position};
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that moved in the frame it landed presses where it landed, then
                // drags: a floating stick lands under the finger's first contact.
                Press({t.fingerId, t.position - t.deltaPosition});
                if (t.deltaPosition != glm::vec2(0.0f))
                    Drag(e);
                break;
            case TouchPhase::Moved:
            // A still finger drags too, so a handler disabled under it is let go in the next
            // frame's pass.
            case TouchPhase::Stationary:
                Drag(e);
                break;
            case TouchPhase::Ended:
                Release(e, false);
                break;
            case TouchPhase::Canceled:
                Release(e, true);
                break;
        }
    }
    // A mouse the platform already reports as a finger is handled as that finger only, so a
    // click does not press twice.
    if (!input.MouseMirroredAsTouch()) {
        const PointerEvent mouse{kMousePointerId, input.MousePosition()};
        if (input.GetMouseButtonDown(0))
            Press(mouse);
        else if (input.GetMouseButton(0))
            Drag(mouse);
        // Tested apart from the chain above, so a button that went down and up within one frame
        // gets both its press and its release.
        if (input.GetMouseButtonUp(0))
            Release(mouse, false);
    }

    // Runs after the pointers, so a stick grabbed in this frame is already held when the keys are
    // read. The copy dates from the start of the frame: a stick registered by a handler meanwhile
    // waits until the next one.
    for (auto& j : sticks)
        if (Joystick* stick = j.Get(); stick && stick->IsActiveAndEnabled())
            stick->ReadKeys(input);
    // Followed from a copy: a canvas may register or leave while it follows.
    canvasesCopy_ = canvases_;
    for (auto& c : canvasesCopy_)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled())
            canvas->Follow();
}

}  // namespace Engine::UI
