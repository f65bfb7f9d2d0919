// Scenes: builder functions registered by name. Loading a scene destroys
// every object of the scenes loaded so far, except those kept with
// GameObject::DontDestroyOnLoad (OnDisable/OnDestroy run), then runs the
// builder, whose objects make up the new scene.
//
// Timing: LoadScene called outside a frame loads at once; inside a frame (or
// from a scene builder or an OnDestroy outside one) it loads at the end of
// that frame, or of the next one, so nothing is destroyed under a running
// callback. LoadSceneAsync loads at the end of the frame after the one it
// was called in; its handle reads progress 0, 0.5 once a frame has passed,
// and 1 with IsDone() when the new scene is built. Loads run in request
// order. An unknown name is a ResourceError naming it, and nothing changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneLoadHandle {
 public:
  SceneLoadHandle() = default;

  // 0..1; 1 once the scene is built.
  float Progress() const;
  bool IsDone() const;
  const std::string& SceneName() const;
  explicit operator bool() const { return static_cast<bool>(state_); }

  struct State;

 private:
  friend class SceneManager;
  explicit SceneLoadHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registering a name again replaces its builder.
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  static std::vector<std::string> SceneNames();

  static void LoadScene(std::string_view name);
  static SceneLoadHandle LoadSceneAsync(std::string_view name);

  // The last scene built ("" before any).
  static const std::string& ActiveSceneName();
  // How many scenes have been built since the last World::Reset.
  static int LoadCount();

  // Forgets every builder (World::ClearRegistrations calls it).
  static void ClearRegistrations();
};

}  // namespace engine
