// Tweens: time-based changes of a transform (local or world position, scale,
// rotation) or of any value (float, vector, colour) through a callback, with
// a duration, a delay, an easing curve and loops.
//
// Contract:
// - A tween is created by one of the Tween functions and addressed by the
//   integer id it returns (never 0, never reused) and optionally by a name;
//   the TweenHandle setters may be chained right after creation.
// - It first moves in the frame after the one it was created in, stepped by
//   the frame's scaled delta (or the unscaled one with SetIgnoreTimeScale).
//   Transform tweens take their start value when the delay is over.
// - Loops: SetLoops(n, type) plays n legs in total (-1: endless); a Restart
//   leg runs start to end, Yoyo legs alternate start->end and end->start, so
//   SetLoops(2, Yoyo) goes there and back. OnComplete runs once, after the last
//   leg; OnUpdate after each step.
// - A tween whose target (or owner) is destroyed ends silently (no OnComplete).
// - PauseAll/PlayAll pause and resume every tween that exists at the time;
//   tweens created later run. Stopping never calls OnComplete unless asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/easing.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Object;

using TweenId = uint32_t;

enum class LoopType { Restart, Yoyo };

// A light handle: copies refer to the same tween; it reads as inactive once
// the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenId Id() const { return id_; }
  bool IsActive() const;

  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // count: total legs, -1 for endless (0 is taken as 1).
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  TweenHandle& SetName(std::string name);
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);
  TweenHandle& OnUpdate(std::function<void()> fn);
  TweenHandle& OnComplete(std::function<void()> fn);

  void Pause();
  void Play();
  // With complete, the tween jumps to its final value and runs OnComplete.
  void Stop(bool complete = false);

 private:
  TweenId id_ = 0;
};

class Tween {
 public:
  // ---- transform tweens (the object is the tween's target)
  static TweenHandle MoveLocal(GameObject& target, Vector3 to, float duration);
  static TweenHandle Move(GameObject& target, Vector3 to, float duration);
  static TweenHandle ScaleTo(GameObject& target, Vector3 to, float duration);
  // Interpolates the local Euler angles component by component, so a turn to
  // (0, 180, 0) turns about y and a turn to (0, 360, 0) is a full spin.
  static TweenHandle RotateLocal(GameObject& target, Vector3 toEulerDeg, float duration);
  // World rotation, along the shorter arc.
  static TweenHandle RotateTo(GameObject& target, Quaternion to, float duration);

  // ---- value tweens: apply gets the value each step. A non-null owner (an
  // object or component) ends the tween silently when it is destroyed.
  static TweenHandle Value(Object* owner, float from, float to, float duration,
                           std::function<void(float)> apply);
  static TweenHandle Value(Object* owner, Vector3 from, Vector3 to, float duration,
                           std::function<void(Vector3)> apply);
  static TweenHandle ColorTo(Object* owner, Color from, Color to, float duration,
                             std::function<void(Color)> apply);

  // ---- control
  static bool Stop(TweenId id, bool complete = false);
  // Every tween of that name; returns how many were stopped.
  static int StopByName(std::string_view name, bool complete = false);
  // Every tween whose target or owner is this object.
  static int StopAllOn(const Object& target, bool complete = false);
  static bool IsRunning(TweenId id);
  static bool IsRunningByName(std::string_view name);
  static bool IsTweening(const Object& target);
  static void Pause(TweenId id);
  static void Play(TweenId id);
  static void PauseAll();
  static void PlayAll();
  static int Count();

  // The easing of new tweens (OutQuad unless changed).
  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);
};

}  // namespace engine
