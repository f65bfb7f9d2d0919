// KeyBindings: what each key of the window does. A key (named as SDL names
// it: "Left", "Space", "1", "Escape"; controller buttons as "Pad A", "Pad
// Left", ...) can feed one of the engine's keys, hold a UI object down by its
// path while the key is held (the press goes through the UI cameras as a
// finger's would), and run an action of the program's own.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"

namespace engine {

class KeyBindings {
 public:
  using Action = std::function<void(bool down)>;

  struct Binding {
    std::optional<Key> engineKey;
    std::vector<std::string> holdPaths;
    std::vector<Action> actions;
  };

  // Escape, Return (and the keypad's Enter), the arrows and the controller's
  // buttons and pad feed the engine's keys.
  KeyBindings();

  void BindKey(std::string keyName, Key key);
  void BindHold(std::string keyName, std::string path);
  void BindAction(std::string keyName, Action action);
  const Binding* Find(std::string_view keyName) const;

  // A key went down or up; repeats of a held key are ignored.
  void KeyDown(std::string_view keyName);
  void KeyUp(std::string_view keyName);
  bool IsHeld(std::string_view keyName) const;
  // Lets go of everything held (the window lost the focus).
  void ReleaseAll();

 private:
  std::map<std::string, Binding, std::less<>> bindings_;
  std::map<std::string, bool, std::less<>> held_;
};

}  // namespace engine
