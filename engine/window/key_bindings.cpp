/*
 * Turns named key presses into engine key events, UI presses and callbacks. KeyDown and KeyUp
 * record the state in held_ and pass on only real changes, so what a press starts is ended once by
 * its release. ReleaseAll goes through KeyUp and so ends holds in the same way.
 */
#include "engine/window/key_bindings.h"

#include "engine/input/input.h"
#include "engine/ui/ui_press.h"

namespace engine {

KeyBindings::KeyBindings() {
  BindKey("Escape", Key::Escape);
  BindKey("AC Back", Key::Escape);
  BindKey("Return", Key::Return);
  BindKey("Keypad Enter", Key::Return);
  BindKey("Up", Key::UpArrow);
  BindKey("Down", Key::DownArrow);
  BindKey("Left", Key::LeftArrow);
  BindKey("Right", Key::RightArrow);
  BindKey("Pad A", Key::JoystickButton0);
  BindKey("Pad B", Key::Escape);
  BindKey("Pad Back", Key::Escape);
  BindKey("Pad Start", Key::Return);
  BindKey("Pad Up", Key::UpArrow);
  BindKey("Pad Down", Key::DownArrow);
  BindKey("Pad Left", Key::LeftArrow);
  BindKey("Pad Right", Key::RightArrow);
}

// A second call for the same name replaces the engine key, whereas BindHold and BindAction append
// to their lists. One name can carry all three kinds at once.
void KeyBindings::BindKey(std::string keyName, Key key) {
  bindings_[std::move(keyName)].engineKey = key;
}

void KeyBindings::BindHold(std::string keyName, std::string path) {
  bindings_[std::move(keyName)].holdPaths.push_back(std::move(path));
}

void KeyBindings::BindAction(std::string keyName, Action action) {
  bindings_[std::move(keyName)].actions.push_back(std::move(action));
}

const KeyBindings::Binding* KeyBindings::Find(std::string_view keyName) const {
  const auto found = bindings_.find(keyName);
  return found == bindings_.end() ? nullptr : &found->second;
}

bool KeyBindings::IsHeld(std::string_view keyName) const {
  const auto found = held_.find(keyName);
  return found != held_.end() && found->second;
}

void KeyBindings::KeyDown(std::string_view keyName) {
  if (IsHeld(keyName)) return;
  // The state is set before anything is passed on, so an action that asks IsHeld already sees the
  // key as down. Names without a binding are tracked too.
  held_[std::string(keyName)] = true;
  const Binding* binding = Find(keyName);
  if (!binding) return;
  if (binding->engineKey) Input::SimulateKeyDown(*binding->engineKey);
  for (const std::string& path : binding->holdPaths) UIPress::DownByPath(path);
  for (const Action& action : binding->actions) action(true);
}

void KeyBindings::KeyUp(std::string_view keyName) {
  if (!IsHeld(keyName)) return;
  held_[std::string(keyName)] = false;
  const Binding* binding = Find(keyName);
  if (!binding) return;
  if (binding->engineKey) Input::SimulateKeyUp(*binding->engineKey);
  for (const std::string& path : binding->holdPaths) UIPress::UpByPath(path);
  for (const Action& action : binding->actions) action(false);
}

void KeyBindings::ReleaseAll() {
  // The names are copied first, so the walk over held_ is over before KeyUp changes it and runs
  // actions. A name that an action has released meanwhile is skipped by KeyUp's own check.
  std::vector<std::string> held;
  for (const auto& [name, down] : held_) {
    if (down) held.push_back(name);
  }
  for (const std::string& name : held) KeyUp(name);
}

}  // namespace engine
