/*
 * Drives the frame loop and keeps the lists of objects, components and systems it works through.
 * StepFrame sets the clocks, runs pending starts, then the fixed steps, the per-frame and late
 * passes, and last the destruction and deferred calls queued meanwhile. Callbacks may add or
 * remove entries while a list is being walked, so removed entries become null and loops go by
 * index; Compact closes the gaps afterwards. Shutdown and Reset both empty the world through the
 * same destruction path, and neither may run inside a frame or an OnDestroy.
 */
#include "engine/core/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/templates.h"
#include "engine/core/world_state.h"

namespace engine {
namespace {

// How many rounds of OnDestroy callbacks Reset tolerates (each round may
// create objects again) before it frees the rest without callbacks.
constexpr int kMaxResetRounds = 8;

// The share of the gap that the smoothed delta closes each frame: from 0.02, with a new delta of
// 0.03, it moves to 0.022.
constexpr float kSmoothing = 0.2f;

}  // namespace

// ---- helpers shared by the core

std::string ReadableTypeName(const char* mangled) {
  // N6engine5WorldE becomes engine::World; text that cannot be demangled comes back as it is. The
  // demangler's buffer comes from malloc, hence the free below.
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

// Call only from inside a catch block: the bare throw below raises the current exception again to
// learn its type, and with none being handled it would end the program.
void LogCurrentException(std::string_view what, const Component* component) {
  std::string where;
  if (component) {
    where = fmt::format(" of {}", ReadableTypeName(typeid(*component).name()));
    if (const GameObject* object = component->GetGameObject())
      where += fmt::format(" on \"{}\"", object->Name());
  }
  try {
    throw;
  } catch (const std::exception& error) {
    Log("Exception in {}{}: {}: {}", what, where, ReadableTypeName(typeid(error).name()), error.what());
  } catch (...) {
    Log("Exception in {}{}: unknown exception", what, where);
  }
}

// ---- WorldState: bookkeeping

void WorldState::AddObject(GameObject* object) {
  // The stored index lets destruction empty the object's slot without a search; Compact renumbers
  // it when the gaps close.
  object->worldIndex_ = static_cast<int32_t>(objects.size());
  object->scene_ = currentScene;
  objects.push_back(object);
}

// Each bit of the mask stands for one list: 0 FixedUpdate, 1 Update, 2 LateUpdate, so a mask of 5
// enters lists 0 and 2. Nothing here checks for an earlier entry, so the component must not be
// listed yet.
void WorldState::Enlist(Component* component) {
  for (int list = 0; list < 3; ++list) {
    if (component->dispatchMask_ & (1u << list)) {
      component->dispatchSlot_[list] = static_cast<int32_t>(dispatch[list].size());
      dispatch[list].push_back(component);
    }
  }
}

// Empties the slot and leaves the length alone, because Dispatch may be walking the list. The mask
// bit goes too, so a later Enlist does not put the component back on this list.
void WorldState::Unlist(Component* component, int list) {
  const int32_t slot = component->dispatchSlot_[list];
  if (slot < 0) return;
  dispatch[list][static_cast<size_t>(slot)] = nullptr;
  component->dispatchSlot_[list] = -1;
  component->dispatchMask_ &= static_cast<uint8_t>(~(1u << list));
  dispatchHoles[list] = true;
}

void WorldState::Delist(Component* component) {
  for (int list = 0; list < 3; ++list) Unlist(component, list);
}

void WorldState::QueueStart(Component* component) {
  if (component->startQueued_) return;
  component->startQueued_ = true;
  startQueue.push_back(component);
}

// Removes the pointers that would otherwise outlive the component. Queue entries become null and
// are not erased, since RunStarts walks its queue by index while Start callbacks run.
void WorldState::ForgetComponent(Component* component) {
  Delist(component);
  if (component->startQueued_)
    std::replace(startQueue.begin(), startQueue.end(), component, static_cast<Component*>(nullptr));
  std::replace(destroyComponents.begin(), destroyComponents.end(), component,
               static_cast<Component*>(nullptr));
  if (component->sequenceCount_ > 0) {
    sequences.Stop(*component, {}, false, true);
    sequences.Stop(*component, {}, true, true);
  }
}

// Squeezes out null entries, keeping the order, and renumbers the stored indexes to match. It must
// not run while one of these lists is being walked, as entries would move under the loop.
void WorldState::Compact() {
  for (int list = 0; list < 3; ++list) {
    if (!dispatchHoles[list]) continue;
    auto& entries = dispatch[list];
    std::erase(entries, nullptr);
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->dispatchSlot_[list] = static_cast<int32_t>(i);
    dispatchHoles[list] = false;
  }
  if (objectHoles) {
    std::erase(objects, nullptr);
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->worldIndex_ = static_cast<int32_t>(i);
    objectHoles = false;
  }
  std::erase(systems, nullptr);
}

// ---- WorldState: destruction

// Pre-order; marks what it collects so that an object queued twice (itself and
// through an ancestor) is collected once.
void WorldState::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  if (object->doomed_) return;
  object->doomed_ = true;
  out.push_back(object);
  for (Transform* child : object->GetTransform().Children()) CollectSubtree(&child->GetGameObject(), out);
}

namespace {

int Depth(const GameObject& object) {
  int depth = 0;
  for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent()) ++depth;
  return depth;
}

// Shallowest first (queue order among equals). An object queued before its own
// ancestor (Destroy of a child, then of its parent or a Reset) is then
// collected through that ancestor, which keeps every parent ahead of its
// children in the collected list.
void SortShallowestFirst(std::vector<GameObject*>& roots) {
  if (roots.size() < 2) return;
  // Depths are worked out once, not at every comparison. A queue of a child at depth 2, a root,
  // and the child's parent at depth 1 becomes root, parent, child; the parent then takes the child
  // along, and the child's own entry finds it already marked.
  std::vector<std::pair<int, GameObject*>> keyed;
  keyed.reserve(roots.size());
  for (GameObject* root : roots) keyed.emplace_back(Depth(*root), root);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < roots.size(); ++i) roots[i] = keyed[i].second;
}

}  // namespace

// Works in rounds until the callbacks queue nothing more. Each round empties both queues into
// lists of its own, runs all callbacks and only then frees. While the depth counter is above 0,
// Shutdown and Reset refuse to run.
void WorldState::ProcessDestruction() {
  ++destructionDepth;
  while (!destroyObjects.empty() || !destroyComponents.empty()) {
    std::vector<Component*> components = std::move(destroyComponents);
    destroyComponents.clear();
    std::vector<GameObject*> roots = std::move(destroyObjects);
    destroyObjects.clear();

    // What goes in this round is settled before any callback runs; whatever
    // the callbacks destroy or move goes in the next one.
    std::vector<GameObject*> doomed;
    SortShallowestFirst(roots);
    for (GameObject* root : roots) CollectSubtree(root, doomed);
    // A component whose object goes too is destroyed with the object, once.
    std::erase_if(components, [](Component* c) { return !c || c->gameObject_->doomed_; });

    // Phase 1: every callback, before anything is freed, so that components
    // dying together can still look at each other in OnDestroy.
    for (Component* component : components) {
      sequences.Stop(*component, {}, false, true);
      sequences.Stop(*component, {}, true, true);
      // Endings are paired with beginnings: OnDestroy goes only to a component that was awoken,
      // and the disabling only to one that was told it was enabled.
      if (component->enabledNotified_) component->NotifyDisabled();
      if (component->awoken_) Guarded("OnDestroy", component, [component] { component->OnDestroy(); });
    }
    for (GameObject* object : doomed) {
      for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        component->destroying_ = true;
        component->ticking_ = false;
        sequences.Stop(*component, {}, false, true);
        sequences.Stop(*component, {}, true, true);
        if (component->enabledNotified_) component->NotifyDisabled();
      }
    }
    // Children before their parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
      GameObject* object = *it;
      for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        if (component->awoken_) Guarded("OnDestroy", component, [component] { component->OnDestroy(); });
      }
      // Systems hear of an object after its own components did, while it can still be read.
      for (size_t i = 0; i < systems.size(); ++i) {
        if (EngineSystem* system = systems[i])
          Guarded("OnObjectDestroyed", nullptr, [system, object] { system->OnObjectDestroyed(*object); });
      }
    }

    // Phase 2: free.
    for (Component* component : components) {
      auto& owned = component->gameObject_->components_;
      std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
    }
    // The callbacks may have rearranged the hierarchy: a doomed object may now
    // sit under a live one, which must not keep pointing at it, and a live
    // object may have been made or moved under a doomed one. Such an object
    // was marked as destroying when it got there, so it goes next round
    // rather than being left under a freed parent.
    for (GameObject* object : doomed) {
      Transform& transform = object->transform_;
      if (transform.parent_ && !transform.parent_->owner_->doomed_) transform.DetachFromParent();
      for (size_t i = 0; i < transform.children_.size();) {
        GameObject* child = transform.children_[i]->owner_;
        // Doomed children stay linked and are stepped over. A live one leaves the list when
        // detached, so the next child moves into place i and the index must not advance.
        if (child->doomed_) {
          ++i;
          continue;
        }
        child->transform_.DetachFromParent();
        if (!child->destroying_) child->MarkDestroying();
        destroyObjects.push_back(child);
      }
    }
    // Queued again in a callback (moved out of its tree, say) but freed now.
    std::erase_if(destroyObjects, [](const GameObject* object) { return object->doomed_; });
    // Comes after the steps above because they read the marks and links of these objects. Their
    // slots are emptied, not erased, so the worldIndex_ of every other object stays right.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
      GameObject* object = *it;
      objects[static_cast<size_t>(object->worldIndex_)] = nullptr;
      objectHoles = true;
      delete object;
    }
  }
  --destructionDepth;
}

void WorldState::FreeAllWithoutCallbacks() {
  for (GameObject* object : objects) {
    if (!object) continue;
    // Links are cut first: the objects are freed in list order, and none may reach for a parent or
    // child that is already gone.
    object->transform_.parent_ = nullptr;
    object->transform_.children_.clear();
  }
  for (GameObject*& object : objects) delete std::exchange(object, nullptr);
  objectHoles = true;
}

void WorldState::DestroyAllObjects() {
  const auto live = [this] {
    return std::count_if(objects.begin(), objects.end(), [](auto* o) { return o; });
  };
  // OnDestroy may create objects, so one round may not be enough. Only roots are gathered, since
  // descendants go with them, and into a separate list because destruction changes objects.
  for (int round = 0; round < kMaxResetRounds && live() > 0; ++round) {
    std::vector<GameObject*> roots;
    for (GameObject* object : objects) {
      if (object && !object->Parent()) roots.push_back(object);
    }
    DestroyNow(roots);
    Compact();
  }
  if (live() > 0) {
    Log("World: objects kept coming back in OnDestroy; freeing {} without callbacks", live());
    FreeAllWithoutCallbacks();
    Compact();
  }
}

// Destroys at once instead of at the end of the frame. Whatever else was queued goes too, because
// ProcessDestruction empties both queues.
void WorldState::DestroyNow(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    if (!root->destroying_) root->MarkDestroying();
    destroyObjects.push_back(root);
  }
  ProcessDestruction();
}

// ---- World

World::World() : state_(new WorldState) {}

// Inside a fixed step this is the step length, so the same code works in FixedUpdate and in
// Update. TimeAsDouble switches clocks in the same way.
float World::DeltaTime() const {
  return state_->inFixedStep ? state_->fixedDeltaTime : state_->deltaTime;
}
float World::UnscaledDeltaTime() const {
  return state_->unscaledDeltaTime;
}
float World::SmoothDeltaTime() const {
  return state_->smoothDeltaTime;
}
float World::FixedDeltaTime() const {
  return state_->fixedDeltaTime;
}

void World::SetFixedDeltaTime(float seconds) {
  // The negated comparison makes NaN fail as well. A step of 0 would never use up the accumulator,
  // and the fmod in StepFrame would give NaN.
  if (!(seconds > 0.0f) || !std::isfinite(seconds))
    throw EngineError(fmt::format("SetFixedDeltaTime: {} is not a positive step", seconds));
  state_->fixedDeltaTime = seconds;
}

float World::Time() const {
  return static_cast<float>(TimeAsDouble());
}
double World::TimeAsDouble() const {
  return state_->inFixedStep ? state_->fixedTime : state_->time;
}
float World::FixedTime() const {
  return static_cast<float>(state_->fixedTime);
}
float World::UnscaledTime() const {
  return static_cast<float>(state_->unscaledTime);
}
int64_t World::ResetCount() const {
  return state_->resetCount;
}

int64_t World::FrameCount() const {
  return state_->frameCount;
}
float World::TimeScale() const {
  return state_->timeScale;
}

void World::SetTimeScale(float scale) {
  // 0 is allowed: frames go on with a delta of 0, and the accumulator gains nothing towards new
  // fixed steps.
  if (!(scale >= 0.0f) || !std::isfinite(scale))
    throw EngineError(fmt::format("SetTimeScale: {} is not a time scale (0 or more)", scale));
  state_->timeScale = scale;
}

int World::TargetFrameRate() const {
  return state_->targetFrameRate;
}
void World::SetTargetFrameRate(int framesPerSecond) {
  state_->targetFrameRate = framesPerSecond;
}
bool World::InFixedStep() const {
  return state_->inFixedStep;
}
bool World::InFrame() const {
  return state_->inFrame;
}
int World::ObjectCount() const {
  return static_cast<int>(std::count_if(state_->objects.begin(), state_->objects.end(),
                                        [](const GameObject* o) { return o != nullptr; }));
}

// The clock returns the length of the coming frame in seconds, not a point in time. An empty
// function goes back to the target frame rate.
void World::SetFrameClock(FrameClock clock) {
  state_->frameClock = std::move(clock);
}

void World::StepFrame() {
  double seconds;
  if (state_->frameClock) {
    seconds = state_->frameClock();
  } else {
    const int fps = state_->targetFrameRate > 0 ? state_->targetFrameRate : kPlatformDefaultFrameRate;
    seconds = 1.0 / fps;
  }
  StepFrame(seconds);
}

template <int List, typename Call>
void WorldState::Dispatch(std::string_view what, Call call) {
  auto& entries = dispatch[List];
  // Components added during the pass sit past `count` and wait for next frame.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = entries[i];
    // RunStarts sets ticking_ after Start has run, so being on a list is not enough to be updated.
    if (component && component->ticking_) Guarded(what, component, [&] { call(*component); });
  }
}

namespace {

// Unlike Dispatch this reads the size anew, so a system added during the pass is called in the
// same pass. Null entries are systems removed meanwhile.
template <typename Call>
void ForEachSystem(WorldState& state, std::string_view what, Call call) {
  for (size_t i = 0; i < state.systems.size(); ++i) {
    if (EngineSystem* system = state.systems[i]) Guarded(what, nullptr, [&] { call(*system); });
  }
}

}  // namespace

void World::StepFrame(double seconds) {
  WorldState& state = *state_;
  if (state.inFrame) {
    Log("StepFrame inside a frame ignored");
    return;
  }
  // A negative, NaN or infinite length counts as 0, so the clocks cannot run backwards or be
  // spoiled for good.
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) seconds = 0.0;
  seconds = std::min(seconds, static_cast<double>(kMaxDeltaTime));
  state.inFrame = true;

  state.unscaledDeltaTime = static_cast<float>(seconds);
  const double scaled = seconds * state.timeScale;
  state.deltaTime = static_cast<float>(scaled);
  // Counted before any callback runs, so a tween created in this frame carries its number;
  // StepTweens relies on that.
  ++state.frameCount;
  state.time += scaled;
  state.unscaledTime += seconds;
  state.smoothDeltaTime =
      state.frameCount == 1 ? state.deltaTime
                            : state.smoothDeltaTime + (state.deltaTime - state.smoothDeltaTime) * kSmoothing;

  state.RunStarts();

  // Fixed steps are paid out of saved scaled time: with a step of 0.02, a frame of 0.05 runs two
  // and saves 0.01; the next such frame has 0.06 and runs three.
  state.accumulator += scaled;
  int steps = 0;
  // The slack keeps 0.02 s of accumulated rounding from skipping a step.
  while (state.accumulator + 1e-9 >= state.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    state.accumulator -= state.fixedDeltaTime;
    ++steps;
    state.inFixedStep = true;
    state.fixedTime += state.fixedDeltaTime;
    ++state.fixedStepCount;
    state.Dispatch<0>("FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    const float fixed = state.fixedDeltaTime;
    ForEachSystem(state, "OnFixedStep", [fixed](EngineSystem& s) { s.OnFixedStep(fixed); });
    state.sequences.Resume(SequenceRunner::Pass::Fixed);
    state.inFixedStep = false;
  }
  // True only when the loop stopped at its step limit. The fraction of a step is kept: a backlog
  // of 0.13 with a step of 0.02 leaves 0.01.
  if (state.accumulator >= state.fixedDeltaTime) {
    // Too far behind to catch up: drop the backlog instead of spiralling.
    state.accumulator = std::fmod(state.accumulator, static_cast<double>(state.fixedDeltaTime));
  }

  // The order matters to callers: systems, sequences and tweens run after Update, and LateUpdate
  // comes after them, so it sees the positions the tweens have set in this frame.
  state.Dispatch<1>("Update", [](Component& c) { c.Update(); });
  const float delta = state.deltaTime;
  ForEachSystem(state, "OnFrame", [delta](EngineSystem& s) { s.OnFrame(delta); });
  state.sequences.Resume(SequenceRunner::Pass::Frame);
  StepTweens(state.deltaTime, static_cast<float>(state.unscaledDeltaTime));
  state.Dispatch<2>("LateUpdate", [](Component& c) { c.LateUpdate(); });
  ForEachSystem(state, "OnLateFrame", [](EngineSystem& s) { s.OnLateFrame(); });
  state.sequences.Resume(SequenceRunner::Pass::EndOfFrame);

  state.FinishFrame();
  state.inFrame = false;
}

void WorldState::RunStarts() {
  WorldState& state = *this;
  // Start may enable other components, which queue more starts: they run too.
  for (size_t i = 0; i < state.startQueue.size(); ++i) {
    Component* component = state.startQueue[i];
    if (!component) continue;
    state.startQueue[i] = nullptr;
    component->startQueued_ = false;
    // No Start for a component that was disabled or is dying since it was queued. With its flag
    // cleared above, enabling it later can queue it anew.
    if (component->started_ || !component->enabledNotified_ || component->destroying_) continue;
    component->started_ = true;
    Guarded("Start", component, [component] { component->Start(); });
    // Read after the call, because Start may have disabled its own component.
    component->ticking_ = component->enabledNotified_;
  }
  state.startQueue.clear();
}

void WorldState::FinishFrame() {
  WorldState& state = *this;
  // Deferred calls may destroy objects and destruction may defer calls.
  do {
    state.ProcessDestruction();
    FinishSceneLoads(state.frameCount);
    // Moved out first, because a call may defer another and so grow the list; the new one runs in
    // the next round of this loop.
    std::vector<std::function<void()>> deferred = std::move(state.deferred);
    state.deferred.clear();
    for (auto& fn : deferred) Guarded("a deferred call", nullptr, fn);
  } while (!state.deferred.empty() || !state.destroyObjects.empty() || !state.destroyComponents.empty());
  state.Compact();
}

void World::StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

// Tests before each frame and once after the last: with maxFrames 3, at most 3 frames and 4 tests;
// with 0, a single test and no frame.
bool World::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    StepFrame();
  }
  return condition();
}

// 0 or less means no limit. A Quit from before the run is forgotten, the frame in which Quit is
// called is finished and counted, and the world is shut down before this returns.
int64_t World::RunHeadless(int64_t maxFrames) {
  state_->quitRequested = false;
  int64_t frames = 0;
  while (!state_->quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
    StepFrame();
    ++frames;
  }
  Shutdown();
  return frames;
}

void World::Quit() {
  state_->quitRequested = true;
}
bool World::QuitRequested() const {
  return state_->quitRequested;
}

namespace {

template <typename Call>
void ForEachActiveComponent(WorldState& state, std::string_view what, Call call) {
  // Both sizes are read anew and the state is tested just before each call, since a callback may
  // add or disable components.
  for (size_t i = 0; i < state.objects.size(); ++i) {
    GameObject* object = state.objects[i];
    if (!object || !object->ActiveInHierarchy()) continue;
    for (size_t j = 0; j < object->Components().size(); ++j) {
      Component* component = object->Components()[j].get();
      if (component->IsActiveAndEnabled()) Guarded(what, component, [&] { call(*component); });
    }
  }
}

}  // namespace

void World::Shutdown() {
  if (state_->inFrame) throw EngineError("World::Shutdown cannot run inside a frame (use Quit)");
  if (state_->destructionDepth > 0) throw EngineError("World::Shutdown cannot run inside OnDestroy");
  ForEachActiveComponent(*state_, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  // Every service is still up here, unlike at exit: the last chance for
  // components to save what they hold in OnDisable or OnDestroy, so the
  // settings are saved after them.
  state_->DestroyAllObjects();
  try {
    Settings::Instance().Save();
  } catch (const std::exception& error) {
    Log("Saving the settings at shutdown failed: {}", error.what());
  }
}

void World::SetApplicationPaused(bool paused) {
  // Callbacks run only on a real change and already see the new value. StepFrame does not look at
  // this flag, so whoever drives the frames decides whether they go on.
  if (state_->applicationPaused == paused) return;
  state_->applicationPaused = paused;
  ForEachActiveComponent(*state_, "OnApplicationPause",
                         [paused](Component& c) { c.OnApplicationPause(paused); });
}

bool World::ApplicationPaused() const {
  return state_->applicationPaused;
}

// Runs in FinishFrame, after that round's destruction; outside a frame it waits for the end of the
// next one, and Reset drops it unrun. A call that defers itself every time would keep the frame
// from ending.
void World::DeferToEndOfFrame(std::function<void()> fn) {
  if (fn) state_->deferred.push_back(std::move(fn));
}

// Systems are called in the order they were added; null and repeats are ignored. Only the pointer
// is kept, so a system has to be removed before it is destroyed.
void World::AddSystem(EngineSystem* system) {
  if (!system) return;
  if (std::find(state_->systems.begin(), state_->systems.end(), system) == state_->systems.end())
    state_->systems.push_back(system);
}

void World::RemoveSystem(EngineSystem* system) {
  // Nulled rather than erased: the frame may be iterating the list right now.
  std::replace(state_->systems.begin(), state_->systems.end(), system, static_cast<EngineSystem*>(nullptr));
  if (!state_->inFrame) std::erase(state_->systems, nullptr);
}

// Objects go first, with their callbacks; then whatever those callbacks left behind is cleared and
// the clocks and settings return to their defaults. Systems stay registered.
void World::Reset() {
  WorldState& state = *state_;
  if (state.inFrame) throw EngineError("World::Reset cannot run inside a frame");
  if (state.destructionDepth > 0) throw EngineError("World::Reset cannot run inside OnDestroy");
  state.resetting = true;
  state.sequences.Clear();
  state.DestroyAllObjects();
  // Cleared a second time, because OnDestroy callbacks may have started new sequences.
  state.sequences.Clear();
  ResetTweens();
  ResetPools();
  ResetScenes();
  state.objects.clear();
  state.objectHoles = false;
  for (auto& list : state.dispatch) list.clear();
  for (bool& holes : state.dispatchHoles) holes = false;
  state.startQueue.clear();
  state.destroyObjects.clear();
  state.destroyComponents.clear();
  state.deferred.clear();
  ++state.currentScene;

  state.time = state.unscaledTime = state.fixedTime = state.accumulator = 0.0;
  state.deltaTime = state.unscaledDeltaTime = state.smoothDeltaTime = 0.0f;
  state.fixedDeltaTime = kDefaultFixedDeltaTime;
  state.timeScale = 1.0f;
  state.targetFrameRate = kDefaultTargetFrameRate;
  state.frameCount = 0;
  ++state.resetCount;
  state.fixedStepCount = 0;
  state.frameClock = nullptr;
  state.quitRequested = false;
  state.applicationPaused = false;
  state.resetting = false;
  std::erase(state.systems, nullptr);
  // Comes last so that systems find the clocks and lists fresh, and what they create here is not
  // swept away.
  ForEachSystem(state, "OnWorldReset", [](EngineSystem& s) { s.OnWorldReset(); });
}

}  // namespace engine

namespace engine {

// Reset makes no direct call to this, so registrations are dropped as a step of their own.
void World::ClearRegistrations() {
  SceneManager::ClearRegistrations();
  Templates::Clear();
}

}  // namespace engine
