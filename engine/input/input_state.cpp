/*
 * Queues raw input events by frame number and replays them into one picture of keys, touches and
 * text. Feeder calls go through Push into pending_; readers first call CatchUp, which steps frame_
 * forward, letting AdvanceTo drop the old edges and Apply add the new ones. Reads therefore change
 * state too, and the picture does not go back: a frame number below frame_ gets the picture as it
 * stands. touches_ and touchStart_ run in parallel and must grow and shrink together.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/input/utf8.h"

namespace engine {

void InputState::KeyDown(Key key, int64_t frame) {
  Push({frame, EventKind::KeyDown, key, 0, {}, {}});
}

void InputState::KeyUp(Key key, int64_t frame) {
  Push({frame, EventKind::KeyUp, key, 0, {}, {}});
}

void InputState::TouchDown(int fingerId, Vector2 position, int64_t frame) {
  // Apply turns the key into an index for every event, so touches and text carry a valid key that
  // their cases do not use.
  Push({frame, EventKind::TouchDown, Key::Escape, fingerId, position, {}});
}

void InputState::TouchMove(int fingerId, Vector2 position, int64_t frame) {
  Push({frame, EventKind::TouchMove, Key::Escape, fingerId, position, {}});
}

void InputState::TouchUp(int fingerId, Vector2 position, int64_t frame) {
  Push({frame, EventKind::TouchUp, Key::Escape, fingerId, position, {}});
}

void InputState::TouchCancel(int fingerId, int64_t frame) {
  Push({frame, EventKind::TouchCancel, Key::Escape, fingerId, {}, {}});
}

void InputState::Text(std::string_view text, int64_t frame) {
  std::string clean = SanitizeUtf8(text);
  if (!clean.empty()) Push({frame, EventKind::Text, Key::Escape, 0, {}, std::move(clean)});
}

bool InputState::GetKeyDown(Key key, int64_t frame) {
  CatchUp(frame);
  return down_[Index(key)];
}

bool InputState::GetKeyUp(Key key, int64_t frame) {
  CatchUp(frame);
  return up_[Index(key)];
}

bool InputState::AnyKeyDownOrUp(int64_t frame) {
  CatchUp(frame);
  return std::ranges::find(down_, true) != down_.end() || std::ranges::find(up_, true) != up_.end();
}

bool InputState::GetKey(Key key, int64_t frame) {
  CatchUp(frame);
  return Held(key);
}

float InputState::GetAxis(std::string_view name, int64_t frame) {
  CatchUp(frame);
  auto axis = [this](Key negative, Key positive) {
    return (Held(positive) ? 1.0f : 0.0f) - (Held(negative) ? 1.0f : 0.0f);
  };
  if (name == "Horizontal") return axis(Key::LeftArrow, Key::RightArrow);
  if (name == "Vertical") return axis(Key::DownArrow, Key::UpArrow);
  throw EngineError(fmt::format("unknown input axis \"{}\" (known: Horizontal, Vertical)", name));
}

// The reference is to live state: a later call that moves to a new frame rewrites it.
const std::vector<Touch>& InputState::Touches(int64_t frame) {
  CatchUp(frame);
  return touches_;
}

const std::string& InputState::InputString(int64_t frame) {
  CatchUp(frame);
  return text_;
}

void InputState::ResetAxes(int64_t frame) {
  CatchUp(frame);
  down_.fill(false);
  up_.fill(false);
  // Keys held now are masked; Apply lifts each mask at that key's release, so its next press
  // counts.
  suppressed_ = held_;
}

// frame_ returns to INT64_MIN as well, so a frame count that starts over is followed again.
void InputState::Clear() {
  *this = InputState();
}

void InputState::Push(Event event) {
  // Settle the frames before this event's, so a feeder that nobody reads (a
  // headless run) does not pile events up without end.
  CatchUp(event.frame - 1);
  pending_.push_back(std::move(event));
}

// Take a finger that goes down and up in frame 5, with the first read at 7: frame 5 applies the
// down and puts the up off to 6, frame 6 ends the touch, and the step to 7 removes it.
void InputState::CatchUp(int64_t frame) {
  // Frames nobody read still happened: replay them one by one so a touch that
  // began two frames ago reads as held, not as beginning now.
  while (true) {
    int64_t next = INT64_MAX;
    for (const Event& event : pending_) next = std::min(next, event.frame);
    if (next > frame) break;
    if (next > frame_) AdvanceTo(next);
    std::deque<Event> due;
    // Apply may append to pending_, so the loop runs over a swapped-out queue; events for later
    // frames go back in their order.
    due.swap(pending_);
    for (Event& event : due) {
      if (event.frame <= frame_) {
        Apply(event);  // may defer an event to the next frame
      } else {
        pending_.push_back(std::move(event));
      }
    }
  }
  if (frame > frame_) AdvanceTo(frame);
}

void InputState::AdvanceTo(int64_t frame) {
  frame_ = frame;
  down_.fill(false);
  up_.fill(false);
  text_.clear();
  // Walking backwards keeps the indices still to visit right when an entry is erased.
  for (std::size_t i = touches_.size(); i-- > 0;) {
    Touch& touch = touches_[i];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      touchStart_.erase(touchStart_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::Zero();
    // Movement is measured from here: from x 10, moves to 13 and 17 in one frame give a delta of
    // 7, not 4.
    touchStart_[i] = touch.position;
  }
}

void InputState::Apply(const Event& event) {
  const int key = Index(event.key);
  switch (event.kind) {
    case EventKind::KeyDown:
      if (!held_[key]) {
        held_[key] = true;
        down_[key] = true;
      }
      break;
    case EventKind::KeyUp:
      if (held_[key]) {
        held_[key] = false;
        suppressed_[key] = false;
        up_[key] = true;
      }
      break;
    case EventKind::TouchDown: {
      Touch* existing = FindTouch(event.fingerId);
      if (existing != nullptr) {
        // The same finger lifted this frame: its new touch starts next frame.
        if (existing->phase == TouchPhase::Ended || existing->phase == TouchPhase::Canceled) {
          Event next = event;
          next.frame = frame_ + 1;
          pending_.push_back(std::move(next));
        }
        break;
      }
      touches_.push_back({event.fingerId, TouchPhase::Began, event.position, Vector2::Zero()});
      touchStart_.push_back(event.position);
      break;
    }
    case EventKind::TouchMove: {
      Touch* touch = FindTouch(event.fingerId);
      if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        break;
      touch->position = event.position;
      touch->deltaPosition = event.position - touchStart_[static_cast<std::size_t>(touch - touches_.data())];
      // A touch that moves in its first frame stays Began, so a reader still sees its start.
      if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      break;
    }
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
      Touch* touch = FindTouch(event.fingerId);
      if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        break;
      if (touch->phase == TouchPhase::Began) {
        // Keep the Began visible for this frame; the finger lifts in the next.
        Event next = event;
        next.frame = frame_ + 1;
        pending_.push_back(std::move(next));
        // With no later move in the frame, a lift 4 pixels from the start shows there now as
        // Began, then as Ended with zero delta.
        if (event.kind == EventKind::TouchUp) touch->position = event.position;
        break;
      }
      if (event.kind == EventKind::TouchUp) {
        touch->deltaPosition =
            event.position - touchStart_[static_cast<std::size_t>(touch - touches_.data())];
        touch->position = event.position;
        touch->phase = TouchPhase::Ended;
      } else {
        touch->phase = TouchPhase::Canceled;
      }
      break;
    }
    case EventKind::Text:
      text_ += event.text;
      break;
  }
}

// A lifted finger is still found until the next frame starts, so callers check the phase. The
// pointer holds only until touches_ changes size.
Touch* InputState::FindTouch(int fingerId) {
  for (Touch& touch : touches_) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

bool InputState::Held(Key key) const {
  return held_[Index(key)] && !suppressed_[Index(key)];
}

}  // namespace engine
