/*
 * Keeps the registered scene builders and a queue of load requests, and replaces the world's
 * objects when a load comes due. LoadScene builds directly when nothing is running that the load
 * could pull down; other requests wait in the queue until FinishSceneLoads takes them from the
 * front. Both routes end in Build, which clears the old objects before it runs the builder. A
 * handle shares its State record with the queue, so progress written here shows up in the caller's
 * handle.
 */
#include "engine/core/scene.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_state.h"

namespace engine {

struct SceneLoadHandle::State {
  std::string name;
  float progress = 0.0f;
  bool done = false;
  bool atOnce = false;  // a LoadScene from inside a frame
  int64_t requestFrame = 0;
};

namespace {

struct Scenes {
  // std::less<> lets find and contains take a string_view without building a std::string first.
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::vector<std::shared_ptr<SceneLoadHandle::State>> pending;
  std::string active;
  int loads = 0;
  int building = 0;  // a builder is running
};

// Constructed on first use, so a registration made during static initialization finds it ready.
Scenes& State() {
  static Scenes scenes;
  return scenes;
}

// Both load functions call this before they queue or destroy anything, which is how an unknown
// name leaves the current scene as it was.
const SceneManager::Builder& BuilderOf(std::string_view name) {
  const auto& builders = State().builders;
  const auto it = builders.find(name);
  if (it == builders.end()) throw ResourceError(fmt::format("No scene \"{}\"", name));
  return it->second;
}

void Build(SceneLoadHandle::State& load) {
  WorldState& world = World::Instance().State();
  // Gathered into a list of its own first, so that the destruction does not work on world.objects
  // while this loop walks it.
  std::vector<GameObject*> doomed;
  for (GameObject* object : world.objects) {
    if (object && !object->Parent() && !object->IsKeptAcrossLoads()) doomed.push_back(object);
  }
  world.DestroyNow(doomed);
  ++world.currentScene;
  Scenes& scenes = State();
  scenes.active = load.name;
  ++scenes.loads;
  // A copy: the builder may register scenes.
  const SceneManager::Builder builder = scenes.builders.find(load.name)->second;
  // While this is above zero, a LoadScene made by the builder is queued instead of tearing down
  // the scene being built.
  ++scenes.building;
  Guarded(fmt::format("building the scene \"{}\"", load.name), nullptr, builder);
  --scenes.building;
  load.progress = 1.0f;
  load.done = true;
}

}  // namespace

// Called by the World at the end of each frame, before destruction.
void FinishSceneLoads(int64_t frame) {
  Scenes& scenes = State();
  while (!scenes.pending.empty()) {
    auto load = scenes.pending.front();
    // Requested this frame: it loads at the end of the next one, and the
    // loads behind it wait their turn.
    if (!load->atOnce && load->requestFrame >= frame) break;
    // Taken out before it is built, because a builder may add to the queue; the local shared_ptr
    // keeps the record alive. With frame 10, an async request from frame 10 stays queued (10 >=
    // 10); with frame 11 it loads.
    scenes.pending.erase(scenes.pending.begin());
    if (!scenes.builders.contains(load->name)) {
      Log("Scene \"{}\" was unregistered before it could load", load->name);
      // The name was known when requested but its builder has been dropped since. Marking the load
      // done keeps a caller that polls IsDone from waiting forever.
      load->progress = 1.0f;
      load->done = true;
      continue;
    }
    Build(*load);
  }
  for (auto& waiting : scenes.pending) {
    if (!waiting->atOnce && waiting->requestFrame < frame) waiting->progress = 0.5f;
  }
}

// Builders stay registered, so scenes can be loaded again after a reset without registering them
// anew.
void ResetScenes() {
  Scenes& scenes = State();
  scenes.pending.clear();
  scenes.active.clear();
  scenes.loads = 0;
}

float SceneLoadHandle::Progress() const {
  return state_ ? state_->progress : 0.0f;
}
bool SceneLoadHandle::IsDone() const {
  return state_ && state_->done;
}
const std::string& SceneLoadHandle::SceneName() const {
  static const std::string none;
  return state_ ? state_->name : none;
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
  if (name.empty() || !builder)
    throw EngineError(fmt::format("RegisterScene: \"{}\" needs a name and a builder", name));
  State().builders.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) {
  return State().builders.contains(name);
}

// Names come out in sorted order, that of the map, not in the order of registration.
std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : State().builders) names.push_back(name);
  return names;
}

void SceneManager::LoadScene(std::string_view name) {
  // Called only for its throw on an unknown name.
  BuilderOf(name);
  auto load = std::make_shared<SceneLoadHandle::State>();
  load->name = std::string(name);
  World& world = World::Instance();
  const WorldState& state = world.State();
  // At once only when no callback of an object that the load would destroy
  // can be running: not in a frame, a builder, a destruction or a reset.
  if (!world.InFrame() && State().building == 0 && state.destructionDepth == 0 && !state.resetting) {
    Build(*load);
    return;
  }
  load->atOnce = true;
  load->requestFrame = world.FrameCount();
  State().pending.push_back(std::move(load));
}

SceneLoadHandle SceneManager::LoadSceneAsync(std::string_view name) {
  BuilderOf(name);
  auto load = std::make_shared<SceneLoadHandle::State>();
  load->name = std::string(name);
  load->requestFrame = World::Instance().FrameCount();
  State().pending.push_back(load);
  return SceneLoadHandle(std::move(load));
}

const std::string& SceneManager::ActiveSceneName() {
  return State().active;
}

int SceneManager::LoadCount() {
  return State().loads;
}

void SceneManager::ClearRegistrations() {
  State().builders.clear();
}

}  // namespace engine
