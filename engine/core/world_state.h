// The World's private state, shared by the engine core's own files (objects,
// components, sequences, scenes, pools, tweens). Not for use outside
// engine/core.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence_runner.h"
#include "engine/core/world.h"

namespace engine {

class Component;
class EngineSystem;
class GameObject;

struct WorldState {
  // ---- objects, in creation order (null holes until compacted)
  std::vector<GameObject*> objects;
  bool objectHoles = false;
  uint32_t currentScene = 1;

  // ---- per-frame dispatch lists (indexed by bit position of the dispatch mask)
  std::vector<Component*> dispatch[3];
  bool dispatchHoles[3] = {false, false, false};
  std::vector<Component*> startQueue;

  // ---- deferred work
  std::vector<GameObject*> destroyObjects;
  std::vector<Component*> destroyComponents;
  std::vector<std::function<void()>> deferred;
  bool inFrame = false;
  bool inFixedStep = false;
  bool resetting = false;
  int destructionDepth = 0;  // ProcessDestruction is running

  std::vector<EngineSystem*> systems;
  SequenceRunner sequences;

  // ---- time
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double accumulator = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float smoothDeltaTime = 0.0f;
  float fixedDeltaTime = World::kDefaultFixedDeltaTime;
  float timeScale = 1.0f;
  int targetFrameRate = World::kDefaultTargetFrameRate;
  int64_t frameCount = 0;
  int64_t resetCount = 0;
  int64_t fixedStepCount = 0;
  World::FrameClock frameClock;
  bool quitRequested = false;
  bool applicationPaused = false;

  // ---- object bookkeeping used by GameObject and Component
  void AddObject(GameObject* object);
  void Enlist(Component* component);
  void Delist(Component* component);
  void Unlist(Component* component, int list);  // the base callback found no override
  void QueueStart(Component* component);
  void ForgetComponent(Component* component);
  void Compact();

  // Per-frame callbacks of one dispatch list, skipping what does not tick.
  template <int List, typename Call>
  void Dispatch(std::string_view what, Call call);
  // Start for every component queued since the last frame.
  void RunStarts();
  // Step 8 of the frame: destruction and deferred calls, then compaction.
  void FinishFrame();

  // ---- destruction
  // Runs OnDisable/OnDestroy and frees what is queued, until nothing is.
  void ProcessDestruction();
  // Destroys these objects (with their subtrees) at once.
  void DestroyNow(const std::vector<GameObject*>& roots);
  static void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
  // Destroys every object with its callbacks (Reset, Shutdown); objects that
  // OnDestroy keeps making are in the end freed without.
  void DestroyAllObjects();
  // Frees every object, no callbacks: the last resort of DestroyAllObjects,
  // and the whole of what happens at exit.
  void FreeAllWithoutCallbacks();
};

// The core facilities that keep world state of their own (tweens, pools,
// scenes, templates), called by the World at the right points.
void StepTweens(float deltaTime, float unscaledDeltaTime);
void FinishSceneLoads(int64_t frame);
void ResetTweens();
void ResetPools();
void ResetScenes();

// A type name as written in code ("game::Mover"), from its mangled form.
std::string ReadableTypeName(const char* mangled);

// Logs the exception being handled (call it only inside a catch block) with
// what was running and on which component ("Awake of Mover on 'Car'").
void LogCurrentException(std::string_view what, const Component* component);

// Calls fn; an exception escaping it is logged, not propagated: the frame
// boundary of every callback.
template <typename F>
void Guarded(std::string_view what, const Component* component, F&& fn) {
  try {
    fn();
  } catch (...) {
    LogCurrentException(what, component);
  }
}

}  // namespace engine
