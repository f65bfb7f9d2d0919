// The input state machine: raw events (key down/up, touches, typed text) go in
// through the feeder calls, and each frame reads a consistent picture of them.
//
// Contract:
// - An event belongs to the frame it is fed before (fed between frames: the next
//   frame; fed during a frame: the frame after it). Its edge (down, up, a touch
//   that began or ended, typed text) is visible for exactly that frame; a down and
//   an up of one key within one frame both report, and the key is then not held.
// - A finger that touches and lifts within one frame shows Began in that frame
//   and Ended in the next, so a per-frame reader sees both.
// - Frames are numbered by the caller (the World's frame count); nothing runs
//   per frame: the state catches up when it is next read or fed.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

class InputState {
 public:
  // ---- feeding: `frame` is the frame the event belongs to
  void KeyDown(Key key, int64_t frame);
  void KeyUp(Key key, int64_t frame);
  void TouchDown(int fingerId, Vector2 position, int64_t frame);
  void TouchMove(int fingerId, Vector2 position, int64_t frame);
  void TouchUp(int fingerId, Vector2 position, int64_t frame);
  void TouchCancel(int fingerId, int64_t frame);
  // UTF-8; '\b' deletes and '\n' submits, as a text field reads them.
  void Text(std::string_view text, int64_t frame);

  // ---- reading, as of `frame`
  bool GetKeyDown(Key key, int64_t frame);
  bool GetKeyUp(Key key, int64_t frame);
  bool GetKey(Key key, int64_t frame);
  bool AnyKeyDownOrUp(int64_t frame);
  // "Horizontal" (right minus left arrow) or "Vertical" (up minus down arrow),
  // -1..1; any other name is an EngineError.
  float GetAxis(std::string_view name, int64_t frame);
  const std::vector<Touch>& Touches(int64_t frame);
  const std::string& InputString(int64_t frame);

  // Drops this frame's edges and treats the keys held now as released until they
  // really are released (their release still reports, so a held button gets its
  // "up"); the axes read 0 meanwhile.
  void ResetAxes(int64_t frame);

  // Forgets everything (a fresh world).
  void Clear();

 private:
  enum class EventKind : uint8_t { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, TouchCancel, Text };
  struct Event {
    int64_t frame;
    EventKind kind;
    Key key;
    int fingerId;
    Vector2 position;
    std::string text;
  };

  void Push(Event event);
  // Moves the picture on to `frame` and applies the events that belong to it.
  void CatchUp(int64_t frame);
  // Starts a new frame: last frame's edges go, touches that ended leave.
  void AdvanceTo(int64_t frame);
  void Apply(const Event& event);
  Touch* FindTouch(int fingerId);
  bool Held(Key key) const;

  static int Index(Key key) { return static_cast<int>(key); }

  std::deque<Event> pending_;
  int64_t frame_ = INT64_MIN;
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> suppressed_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  std::vector<Touch> touches_;
  std::vector<Vector2> touchStart_;  // where each touch of touches_ was last frame
  std::string text_;
};

}  // namespace engine
