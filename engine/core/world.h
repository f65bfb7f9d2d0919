// World: the process-wide set of scene objects, the frame loop and game time.
//
// One frame (StepFrame), in order:
//   1. Start for components that became active and enabled since last frame
//   2. as many fixed steps as the accumulated time allows (at most
//      kMaxFixedStepsPerFrame); each: FixedUpdate of every component, the
//      systems' OnFixedStep (physics, which sends trigger callbacks), then
//      sequences waiting for the fixed update
//   3. Update of every component, then the systems' OnFrame
//   4. sequences and invokes that are due
//   5. tweens
//   6. LateUpdate of every component, then the systems' OnLateFrame
//   7. sequences waiting for the end of the frame
//   8. deferred work: destruction of objects and components, scene loads
// An exception escaping any callback, sequence or tween is caught right
// there, logged, and the frame goes on.
//
// Time never comes from the wall clock: each frame advances by what the frame
// clock says, by default exactly 1 / target frame rate.
//
// The end: Shutdown destroys every object with its callbacks while the rest of
// the program is still there. Objects still alive when the process exits are
// left as they are: no callback and no destructor of theirs runs (by then
// other singletons they might use can be gone), and their memory goes back to
// the system with the process's. The world's state is never destroyed, so
// they stay reachable and a leak checker does not count them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class EngineSystem;
class GameObject;
struct WorldState;

class World {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr int kDefaultTargetFrameRate = 30;
  static constexpr int kPlatformDefaultFrameRate = 60;  // what 0 means
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;   // longer frames are cut
  static constexpr int kMaxFixedStepsPerFrame = 16;

  // Seconds since the previous frame; called once per StepFrame.
  using FrameClock = std::function<double()>;

  // Inline: the game asks for the world a million times a race.
  static World& Instance() {
    static World world;
    return world;
  }

  // Destroys every object at once (OnDisable/OnDestroy run, also for objects
  // whose Destroy is still pending), drops every sequence, tween and pool, and
  // restarts time, frame count, time scale, target frame rate and the frame
  // clock. Not inside a frame or an OnDestroy (EngineError). Registered scene
  // builders and templates are kept (see ClearRegistrations); systems stay and
  // get OnWorldReset. Settings, the random source and the local clock are
  // device services and are not touched.
  void Reset();
  // Forgets every registered scene builder and template.
  void ClearRegistrations();

  // ---- time
  // Inside a fixed step, DeltaTime() is the fixed step.
  float DeltaTime() const;
  float UnscaledDeltaTime() const;
  float SmoothDeltaTime() const;
  float FixedDeltaTime() const;
  // Positive, else EngineError.
  void SetFixedDeltaTime(float seconds);
  // Game time: the sum of scaled frame deltas.
  float Time() const;
  double TimeAsDouble() const;
  float FixedTime() const;
  float UnscaledTime() const;
  int64_t FrameCount() const;
  // How many times Reset has run: a cache keyed on frame and time tells a new
  // world from the old one by it, since both start again from zero.
  int64_t ResetCount() const;
  float TimeScale() const;
  // 0 freezes game time (fixed steps and timed waits stop); negative or not a
  // number is an EngineError.
  void SetTimeScale(float scale);
  int TargetFrameRate() const;
  // 0 or less means the platform default (60).
  void SetTargetFrameRate(int framesPerSecond);
  bool InFixedStep() const;

  // ---- headless stepping
  void StepFrame();
  // One frame of exactly `seconds` (cut to kMaxDeltaTime), ignoring the clock.
  void StepFrame(double seconds);
  void StepFrames(int count);
  // Steps until condition() is true (checked before each frame); returns
  // whether it became true within maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames);
  // Null restores the default clock.
  void SetFrameClock(FrameClock clock);

  // ---- run loop
  // Steps frames until Quit or maxFrames (0: no limit), then Shutdown.
  // Returns the number of frames run.
  int64_t RunHeadless(int64_t maxFrames);
  void Quit();
  bool QuitRequested() const;
  // Sends OnApplicationQuit to active components, destroys every object as
  // Reset does (OnDisable and OnDestroy run, children first), then saves the
  // settings store (a failure is logged), so that what components store on
  // their way out is kept. Time, systems and registrations are left alone.
  // Not inside a frame or an OnDestroy (EngineError): a frame calls Quit.
  void Shutdown();
  // Sends OnApplicationPause(paused) to active and enabled components when the
  // state changes.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const;

  // ---- deferred work
  // Runs fn at the end of the current frame (step 8), or at the end of the
  // next one when called outside a frame.
  void DeferToEndOfFrame(std::function<void()> fn);
  // True while StepFrame is running.
  bool InFrame() const;

  // ---- systems
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // ---- objects
  int ObjectCount() const;

  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The engine core's own bookkeeping (world_state.h); not for other code.
  WorldState& State() { return *state_; }

 private:
  World();
  // Made once and never destroyed (see "The end" above).
  WorldState* const state_;
};

}  // namespace engine
