// EngineSystem: a subsystem (physics, UI input, audio, ...) that the World
// calls at fixed points of each frame. The World does not own systems; a
// system adds itself with World::AddSystem and must remove itself before it
// dies. Systems stay registered across World::Reset and get OnWorldReset.
#pragma once

namespace engine {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // After the components' FixedUpdate of each fixed step.
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  // After every Update of the frame (before sequences and tweens).
  virtual void OnFrame(float /*deltaTime*/) {}
  // After every LateUpdate of the frame.
  virtual void OnLateFrame() {}
  // An object is about to be freed (its components' OnDestroy have run).
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  // The world was reset: forget every object and every per-world state.
  virtual void OnWorldReset() {}
};

}  // namespace engine
