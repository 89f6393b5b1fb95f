/*
 * Turns queued raw events into the input state of one frame. The `Queue` functions only append to
 * `queue_`; `Poll` resets what lasted for one frame, then applies the events in order. An event
 * that would change a finger, key or button a second time in the same poll goes back into `queue_`
 * for the next one, so each change can be seen for a frame. The queries read what the last `Poll`
 * left, so it has to run before the frame's game code.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <iterator>

namespace Engine {

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    queue_.push_back({Event::Kind::Touch, fingerId, phase, false, position});
}
void Input::QueueKey(Key key, bool pressed) {
    // The key travels in `id`; the phase is a filler that `Poll` does not read for keys.
    queue_.push_back({Event::Kind::Key, static_cast<int>(key), TouchPhase::Began, pressed, {}});
}
void Input::QueueMouseButton(int button, bool pressed, glm::vec2 position) {
    queue_.push_back({Event::Kind::MouseButton, button, TouchPhase::Began, pressed, position});
}
void Input::QueueMouseMove(glm::vec2 position) {
    queue_.push_back({Event::Kind::MouseMove, 0, TouchPhase::Moved, false, position});
}

void Input::QueueFocus(bool focused) {
    // `pressed` carries the focus state for this kind of event.
    queue_.push_back({Event::Kind::Focus, 0, TouchPhase::Began, focused, {}});
}

void Input::Poll() {
    // Fingers that ended last frame are gone; the others are stationary unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // Down and up flags last for one poll, while `held_` and `mouseHeld_` carry over until a
    // release.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    focusLost_ = false;

    // Fingers whose phase changed in this poll (few; a fixed array avoids allocating).
    int changedFingers[16];
    std::size_t changedCount = 0;
    auto fingerChanged = [&](int id) {
        return std::find(changedFingers, changedFingers + changedCount, id) != changedFingers + changedCount;
    };
    auto markFinger = [&](int id) {
        if (changedCount < 16)
            changedFingers[changedCount++] = id;
    };
    bool keyChanged[static_cast<std::size_t>(Key::Count)] = {};
    bool buttonChanged[3] = {};
    polling_.clear();
    // The swap empties `queue_` before the loop, so postponed events can be pushed there without
    // disturbing the iteration. They also end up ahead of anything queued after this poll, which
    // keeps their order.
    polling_.swap(queue_);
    std::vector<Event>& later = queue_;

    for (const Event& e : polling_) {
        switch (e.kind) {
            case Event::Kind::Touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.fingerId == e.id; });
                const bool changed = fingerChanged(e.id);
                if (e.phase == TouchPhase::Began) {
                    // The id is still taken by an earlier touch. With Began, Ended, Began queued
                    // together, the first poll shows Began, the second Ended, and the third, once
                    // the old entry is erased, the new Began.
                    if (it != touches_.end() || changed) {
                        later.push_back(e);
                        break;
                    }
                    touches_.push_back({e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
                    markFinger(e.id);
                } else if (it == touches_.end()) {
                    // A finger we never saw begin: a began event may still be waiting.
                    if (changed)
                        later.push_back(e);
                } else if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
                    // The touch is already over in this frame, so the move is kept for a following
                    // touch with the same id.
                    if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
                        later.push_back(e);
                        break;
                    }
                    // Adds up all moves of the frame: from x = 10 to 13 and then 18 gives 3 + 5 =
                    // 8.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A finger that lands and moves in one frame stays Began, or its start would
                    // never be seen.
                    if (it->phase != TouchPhase::Began)
                        it->phase = TouchPhase::Moved;
                } else {  // Ended or Canceled
                    // The finger landed in this poll, so its end waits. The position is taken over
                    // now, and when the event comes round again it adds a delta of zero.
                    if (changed && it->phase == TouchPhase::Began) {
                        it->deltaPosition += e.position - it->position;
                        it->position = e.position;
                        later.push_back(e);
                        break;
                    }
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    it->phase = e.phase;
                    markFinger(e.id);
                }
                break;
            }
            case Event::Kind::Key: {
                const auto k = static_cast<std::size_t>(e.id);
                // Keeps a value outside the enum from indexing past the arrays.
                if (k >= static_cast<std::size_t>(Key::Count))
                    break;
                // A press and release queued together give `GetKeyDown` in this frame and
                // `GetKeyUp` in the next.
                if (keyChanged[k]) {
                    later.push_back(e);
                    break;
                }
                // A repeated press of a held key, or a release of one not held, matches neither
                // branch and makes no new edge.
                if (e.pressed && !held_[k]) {
                    held_[k] = down_[k] = keyChanged[k] = true;
                } else if (!e.pressed && held_[k]) {
                    held_[k] = false;
                    up_[k] = keyChanged[k] = true;
                }
                break;
            }
            case Event::Kind::MouseButton: {
                if (e.id < 0 || e.id >= 3)
                    break;
                if (buttonChanged[e.id]) {
                    later.push_back(e);
                    break;
                }
                // The click brings its own position, so the pointer is right in the frame of the
                // click even without a move event.
                mousePosition_ = e.position;
                if (e.pressed && !mouseHeld_[e.id]) {
                    mouseHeld_[e.id] = mouseDown_[e.id] = buttonChanged[e.id] = true;
                } else if (!e.pressed && mouseHeld_[e.id]) {
                    mouseHeld_[e.id] = false;
                    mouseUp_[e.id] = buttonChanged[e.id] = true;
                }
                break;
            }
            case Event::Kind::MouseMove:
                mousePosition_ = e.position;
                break;
            // A loss reported while the focus is already gone does not raise `focusLost_` again.
            case Event::Kind::Focus:
                // A loss is kept for this frame even when the focus came back in the same poll.
                if (!e.pressed && hasFocus_)
                    focusLost_ = true;
                hasFocus_ = e.pressed;
                break;
        }
    }
    polling_.clear();
}

// Held fingers and keys vanish without an Ended phase or an up flag, so code waiting for a release
// will not see one. Focus returns to its initial state, while the mouse position and the mirroring
// setting are kept.
void Input::Clear() {
    queue_.clear();
    polling_.clear();
    touches_.clear();
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(mouseHeld_), std::end(mouseHeld_), false);
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    hasFocus_ = true;
    focusLost_ = false;
}

}  // namespace Engine
