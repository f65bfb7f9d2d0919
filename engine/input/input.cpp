#include "engine/input/input.h"

#include <fmt/format.h>

#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

// Owns the process-wide state and forgets it when the world is reset. The
// state needs no per-frame call: it catches up with the frame count on use.
class InputSystem : public EngineSystem {
 public:
  InputSystem() { World::Instance().AddSystem(this); }
  ~InputSystem() override { World::Instance().RemoveSystem(this); }
  void OnWorldReset() override { state.Clear(); }

  InputState state;
};

InputState& State() {
  static InputSystem system;
  return system.state;
}

// The World counts a frame as it starts, so FrameCount() is the frame running,
// or between frames the one that just ran: the picture to read.
int64_t ReadFrame() {
  return World::Instance().FrameCount();
}

// The frame a fed event belongs to: always the next one to start.
int64_t FeedFrame() {
  return World::Instance().FrameCount() + 1;
}

}  // namespace

bool Input::GetKeyDown(Key key) {
  return State().GetKeyDown(key, ReadFrame());
}

bool Input::GetKeyUp(Key key) {
  return State().GetKeyUp(key, ReadFrame());
}

bool Input::AnyKeyDownOrUp() {
  return State().AnyKeyDownOrUp(ReadFrame());
}

bool Input::GetKey(Key key) {
  return State().GetKey(key, ReadFrame());
}

float Input::GetAxis(std::string_view name) {
  return State().GetAxis(name, ReadFrame());
}

void Input::ResetInputAxes() {
  State().ResetAxes(ReadFrame());
}

int Input::TouchCount() {
  return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    throw EngineError(fmt::format("touch {} does not exist ({} touches this frame)", index, touches.size()));
  }
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  return State().Touches(ReadFrame());
}

const std::string& Input::InputString() {
  return State().InputString(ReadFrame());
}

void Input::SimulateKeyDown(Key key) {
  State().KeyDown(key, FeedFrame());
}

void Input::SimulateKeyUp(Key key) {
  State().KeyUp(key, FeedFrame());
}

void Input::SimulateKeyPress(Key key) {
  SimulateKeyDown(key);
  SimulateKeyUp(key);
}

void Input::SimulateTouchDown(int fingerId, Vector2 screenPosition) {
  State().TouchDown(fingerId, screenPosition, FeedFrame());
}

void Input::SimulateTouchMove(int fingerId, Vector2 screenPosition) {
  State().TouchMove(fingerId, screenPosition, FeedFrame());
}

void Input::SimulateTouchUp(int fingerId, Vector2 screenPosition) {
  State().TouchUp(fingerId, screenPosition, FeedFrame());
}

void Input::SimulateTouchCancel(int fingerId) {
  State().TouchCancel(fingerId, FeedFrame());
}

void Input::SimulateText(std::string_view text) {
  State().Text(text, FeedFrame());
}

void Input::Clear() {
  State().Clear();
}

}  // namespace engine
