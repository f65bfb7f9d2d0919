/*
 * Keeps every tween in one shared list and advances them once per frame, writing each eased value
 * to a transform or passing it to a callback. Creating a tween hands back only its id, so later
 * calls through a handle search the list and do nothing once the tween has ended. StepTweens waits
 * out the delay, fixes the start value, applies the new value and then runs the callbacks. Ending
 * a tween only marks its record dead; dead records are erased when no pass over the list is
 * running, since callbacks may create or stop tweens in the middle of one.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/core/world_state.h"

namespace engine {
namespace {

// The first five name a transform value that Read and Write know; the last three travel only
// through a record's apply callback.
enum class Kind : uint8_t {
  LocalPosition,
  Position,
  LocalScale,
  LocalEuler,
  Rotation,
  Float,
  Vector,
  Colour
};

// One shape for every kind, so interpolation needs no case per type. Slots a kind does not use are
// 0 at both ends and so stay 0 in between.
struct Values {
  float v[4] = {0, 0, 0, 0};
};

Values From(Vector3 p) {
  return {{p.x, p.y, p.z, 0}};
}
Values From(Quaternion q) {
  return {{q.x, q.y, q.z, q.w}};
}
Values From(Color c) {
  return {{c.r, c.g, c.b, c.a}};
}
Values From(float f) {
  return {{f, 0, 0, 0}};
}
Vector3 AsVector(const Values& x) {
  return {x.v[0], x.v[1], x.v[2]};
}

// The settings and progress of one tween. A record with an apply callback is a value tween; one
// without it moves target, and its from stays zero until Begin reads the object.
struct Record {
  TweenId id = 0;
  std::string name;
  Kind kind = Kind::Float;
  Ref<Object> owner;
  // Tells a tween that never had an owner, which runs on, from one whose owner has been destroyed,
  // which must end.
  bool hasOwner = false;
  // The object a transform tween moves (its owner, as a game object).
  Ref<GameObject> target;
  Values from, to;
  bool started = false;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;  // since the delay ended
  float waited = 0.0f;   // of the delay
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool paused = false;
  bool live = true;
  int64_t createdFrame = 0;
  std::function<void(const Values&)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

struct Tweens {
  // A deque so that a tween created from inside another's callback never
  // moves the running one; dead records are only erased between passes.
  std::deque<Record> records;
  TweenId nextId = 1;
  Ease defaultEase = Ease::OutQuad;
  // How many passes over records are running, nested ones included; Compact erases nothing until
  // this is back to 0.
  int passDepth = 0;
  bool holes = false;

  // Passes over dead records, so an id stops matching the moment its tween is retired. The pointer
  // holds only until the next Compact.
  Record* Find(TweenId id) {
    if (id == 0) return nullptr;
    for (Record& record : records) {
      if (record.id == id && record.live) return &record;
    }
    return nullptr;
  }
};

Tweens& State() {
  static Tweens tweens;
  return tweens;
}

GameObject* TargetOf(const Record& record) {
  return record.target.Get();
}

// The transform value a tween of this kind reads or writes.
Values Read(Kind kind, GameObject& object) {
  Transform& t = object.GetTransform();
  switch (kind) {
    case Kind::LocalPosition:
      return From(t.LocalPosition());
    case Kind::Position:
      return From(t.Position());
    case Kind::LocalScale:
      return From(t.LocalScale());
    case Kind::LocalEuler:
      return From(t.LocalEulerAngles());
    case Kind::Rotation:
      return From(t.Rotation());
    default:
      return {};
  }
}

void Write(Kind kind, GameObject& object, const Values& value) {
  Transform& t = object.GetTransform();
  switch (kind) {
    case Kind::LocalPosition:
      t.SetLocalPosition(AsVector(value));
      break;
    case Kind::Position:
      t.SetPosition(AsVector(value));
      break;
    case Kind::LocalScale:
      t.SetLocalScale(AsVector(value));
      break;
    case Kind::LocalEuler:
      t.SetLocalEulerAngles(AsVector(value));
      break;
    case Kind::Rotation:
      t.SetRotation({value.v[0], value.v[1], value.v[2], value.v[3]});
      break;
    default:
      break;
  }
}

// Eased is not clamped, so a value can run past its end: from 2 to 6, an eased 0.25 gives 3 and
// 1.1 gives 6.4. Rotations need a slerp, as mixing quaternions number by number would change their
// length.
Values Interpolate(const Record& record, float eased) {
  Values out;
  if (record.kind == Kind::Rotation) {
    const Quaternion q =
        Quaternion::SlerpUnclamped({record.from.v[0], record.from.v[1], record.from.v[2], record.from.v[3]},
                                   {record.to.v[0], record.to.v[1], record.to.v[2], record.to.v[3]}, eased);
    return From(q);
  }
  for (int i = 0; i < 4; ++i) out.v[i] = record.from.v[i] + (record.to.v[i] - record.from.v[i]) * eased;
  return out;
}

const Component* LogOwner(const Record& record) {
  return dynamic_cast<const Component*>(record.owner.Get());
}

// Guarded, with the owner looked up only for the log line of an exception:
// the cast would otherwise cost more than most tween steps.
template <typename F>
void GuardedCall(std::string_view what, const Record& record, F&& fn) {
  try {
    fn();
  } catch (...) {
    LogCurrentException(what, LogOwner(record));
  }
}

// Applies the value at progress (legs completed + fraction); returns true
// when the tween has played all its legs.
bool ApplyAt(Record& record) {
  bool finished = false;
  float legProgress;
  int leg;
  // There is no length to divide by: the tween goes straight to the end of its last leg, and even
  // an endless one finishes in a single step.
  if (record.duration <= 0.0f) {
    finished = true;
    leg = record.loops > 0 ? record.loops - 1 : 0;
    legProgress = 1.0f;
  } else {
    // With duration 0.5 and elapsed 1.2 this gives 2.4: leg 2, the third one, at progress 0.4. If
    // only 2 loops were set, leg 2 is past the last, and the value is pinned to the end of leg 1.
    const double legs = record.elapsed / record.duration;
    leg = static_cast<int>(std::floor(legs));
    legProgress = static_cast<float>(legs - leg);
    if (record.loops > 0 && leg >= record.loops) {
      finished = true;
      leg = record.loops - 1;
      legProgress = 1.0f;
    }
  }
  float t = legProgress;
  // Odd legs of a yoyo run backwards, so a tween of 2 loops finishes on leg 1 with t at 0, back at
  // the start of its curve.
  if (record.loopType == LoopType::Yoyo && leg % 2 == 1) t = 1.0f - t;
  const Values value = Interpolate(record, Evaluate(record.ease, t));
  if (record.apply) {
    GuardedCall("a tween", record, [&] { record.apply(value); });
  } else if (GameObject* target = TargetOf(record)) {
    Write(record.kind, *target, value);
  }
  return finished;
}

// Called once the delay is over, or when a tween is completed before that. The start value is read
// this late so that the tween sets off from where the object is then, not from where it was at
// creation.
void Begin(Record& record) {
  record.started = true;
  if (record.apply) return;
  if (GameObject* target = TargetOf(record)) {
    record.from = Read(record.kind, *target);
    if (record.kind == Kind::Rotation) {
      // Take the shorter arc from wherever the object is now.
      float dot = 0.0f;
      // A quaternion and its negative stand for the same rotation, so the goal may be flipped to
      // the nearer one. From (0, 0, 0, 1) to (0, 0, 0.6, -0.8) the dot is -0.8, and the goal
      // becomes (0, 0, -0.6, 0.8).
      for (int i = 0; i < 4; ++i) dot += record.from.v[i] * record.to.v[i];
      if (dot < 0.0f) {
        for (float& c : record.to.v) c = -c;
      }
    }
  }
}

void Retire(Record& record) {
  record.live = false;
  State().holes = true;
}

void Complete(Record& record) {
  // Copied out first: the callback may start a tween, which can move records.
  std::function<void()> onComplete = std::move(record.onComplete);
  const Component* owner = LogOwner(record);
  // Retired before the callback runs, so inside OnComplete the tween already reads as ended and
  // stopping it again does nothing.
  Retire(record);
  if (onComplete) Guarded("a tween's OnComplete", owner, onComplete);
}

void Compact() {
  Tweens& state = State();
  if (state.passDepth > 0 || !state.holes) return;
  std::erase_if(state.records, [](const Record& r) { return !r.live; });
  state.holes = false;
}

TweenHandle Add(Record record) {
  Tweens& state = State();
  record.id = state.nextId++;
  if (state.nextId == 0) state.nextId = 1;
  // The default is taken now, so a later SetDefaultEase leaves this tween alone; SetEase on the
  // handle can still replace it.
  record.ease = state.defaultEase;
  record.createdFrame = World::Instance().FrameCount();
  const TweenId id = record.id;
  state.records.push_back(std::move(record));
  return TweenHandle(id);
}

TweenHandle AddTransform(Kind kind, GameObject& target, Values to, float duration) {
  Record record;
  record.kind = kind;
  record.owner = Ref<Object>(&target);
  record.hasOwner = true;
  record.target = Ref<GameObject>(&target);
  record.to = to;
  record.duration = duration;
  return Add(std::move(record));
}

TweenHandle AddValue(Kind kind, Object* owner, Values from, Values to, float duration,
                     std::function<void(const Values&)> apply) {
  Record record;
  record.kind = kind;
  record.owner = Ref<Object>(owner);
  record.hasOwner = owner != nullptr;
  record.from = from;
  record.to = to;
  record.duration = duration;
  record.apply = std::move(apply);
  return Add(std::move(record));
}

bool StopRecord(Record& record, bool complete) {
  if (!record.live) return false;
  if (complete) {
    if (!record.started) Begin(record);
    record.elapsed = record.loops > 0 ? record.duration * static_cast<float>(record.loops) : record.duration;
    ApplyAt(record);
    Complete(record);
  } else {
    Retire(record);
  }
  return true;
}

template <typename Match>
int StopMatching(Match match, bool complete) {
  Tweens& state = State();
  // The callbacks run below may stop other tweens; the raised depth keeps those nested calls from
  // erasing records under this loop.
  ++state.passDepth;
  int stopped = 0;
  for (size_t i = 0; i < state.records.size(); ++i) {
    if (state.records[i].live && match(state.records[i]) && StopRecord(state.records[i], complete)) ++stopped;
  }
  --state.passDepth;
  Compact();
  return stopped;
}

}  // namespace

// ---- stepping and reset (called by the World)

void StepTweens(float deltaTime, float unscaledDeltaTime) {
  Tweens& state = State();
  const int64_t frame = World::Instance().FrameCount();
  ++state.passDepth;
  const size_t count = state.records.size();
  for (size_t i = 0; i < count; ++i) {
    Record& record = state.records[i];
    // The world raises its frame count before calling this, so a tween made in frame 7 is passed
    // over in 7 and first steps in 8. A paused one gathers neither waiting nor playing time.
    if (!record.live || record.paused || record.createdFrame >= frame) continue;
    if (record.hasOwner && !record.owner) {
      Retire(record);  // its object is gone: end silently
      continue;
    }
    float dt = record.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (record.waited < record.delay) {
      record.waited += dt;
      if (record.waited < record.delay) continue;
      // With a delay of 0.25 and frames of 0.1 the wait reaches 0.3 in the third frame, so 0.05 is
      // played at once and the tween keeps to its schedule.
      dt = record.waited - record.delay;  // the part of this frame past the delay
    }
    if (!record.started) Begin(record);
    record.elapsed += dt;
    const bool finished = ApplyAt(state.records[i]);
    if (state.records[i].onUpdate) {
      // Copied because the callback may give its own tween a new OnUpdate, which would destroy the
      // function while it runs.
      std::function<void()> onUpdate = state.records[i].onUpdate;
      GuardedCall("a tween's OnUpdate", state.records[i], onUpdate);
    }
    // Apply or OnUpdate may have stopped the tween in this very step; it has then ended already
    // and must not complete here.
    if (finished && state.records[i].live) Complete(state.records[i]);
  }
  --state.passDepth;
  Compact();
}

// Drops the tweens without running their callbacks. The id counter keeps its value, so a handle
// from before the reset does not come to mean a new tween.
void ResetTweens() {
  Tweens& state = State();
  state.records.clear();
  state.holes = false;
  state.defaultEase = Ease::OutQuad;
}

// ---- TweenHandle

namespace {
Record* Lookup(TweenId id) {
  return State().Find(id);
}
}  // namespace

bool TweenHandle::IsActive() const {
  return Lookup(id_) != nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Record* r = Lookup(id_)) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (Record* r = Lookup(id_)) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (Record* r = Lookup(id_)) {
    // 0 becomes 1 and -5 becomes -1, so -1 is the one value below 1 that ApplyAt can meet.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetName(std::string name) {
  if (Record* r = Lookup(id_)) r->name = std::move(name);
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (Record* r = Lookup(id_)) r->ignoreTimeScale = ignore;
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (Record* r = Lookup(id_)) r->onUpdate = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (Record* r = Lookup(id_)) r->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Pause() {
  Tween::Pause(id_);
}
void TweenHandle::Play() {
  Tween::Play(id_);
}
void TweenHandle::Stop(bool complete) {
  Tween::Stop(id_, complete);
}

// ---- Tween

TweenHandle Tween::MoveLocal(GameObject& target, Vector3 to, float duration) {
  return AddTransform(Kind::LocalPosition, target, From(to), duration);
}
TweenHandle Tween::Move(GameObject& target, Vector3 to, float duration) {
  return AddTransform(Kind::Position, target, From(to), duration);
}
TweenHandle Tween::ScaleTo(GameObject& target, Vector3 to, float duration) {
  return AddTransform(Kind::LocalScale, target, From(to), duration);
}
// The start angles are worked out from the stored quaternion, so they can be other numbers for the
// same turn than the ones last set.
TweenHandle Tween::RotateLocal(GameObject& target, Vector3 toEulerDeg, float duration) {
  return AddTransform(Kind::LocalEuler, target, From(toEulerDeg), duration);
}
TweenHandle Tween::RotateTo(GameObject& target, Quaternion to, float duration) {
  return AddTransform(Kind::Rotation, target, From(to.Normalized()), duration);
}

TweenHandle Tween::Value(Object* owner, float from, float to, float duration,
                         std::function<void(float)> apply) {
  // The wrapper is never empty even if the given function is, so the record still counts as a
  // value tween: it plays its time and calls OnComplete, and only the value goes nowhere.
  return AddValue(Kind::Float, owner, From(from), From(to), duration,
                  [apply = std::move(apply)](const Values& v) {
                    if (apply) apply(v.v[0]);
                  });
}

TweenHandle Tween::Value(Object* owner, Vector3 from, Vector3 to, float duration,
                         std::function<void(Vector3)> apply) {
  return AddValue(Kind::Vector, owner, From(from), From(to), duration,
                  [apply = std::move(apply)](const Values& v) {
                    if (apply) apply(AsVector(v));
                  });
}

TweenHandle Tween::ColorTo(Object* owner, Color from, Color to, float duration,
                           std::function<void(Color)> apply) {
  return AddValue(Kind::Colour, owner, From(from), From(to), duration,
                  [apply = std::move(apply)](const Values& v) {
                    if (apply) apply({v.v[0], v.v[1], v.v[2], v.v[3]});
                  });
}

bool Tween::Stop(TweenId id, bool complete) {
  return StopMatching([id](const Record& r) { return r.id == id; }, complete) > 0;
}

int Tween::StopByName(std::string_view name, bool complete) {
  return StopMatching([name](const Record& r) { return r.name == name; }, complete);
}

int Tween::StopAllOn(const Object& target, bool complete) {
  const ObjectId id = target.Id();
  return StopMatching([id](const Record& r) { return r.hasOwner && r.owner.Id() == id; }, complete);
}

bool Tween::IsRunning(TweenId id) {
  return Lookup(id) != nullptr;
}

bool Tween::IsRunningByName(std::string_view name) {
  const auto& records = State().records;
  return std::any_of(records.begin(), records.end(),
                     [name](const Record& r) { return r.live && r.name == name; });
}

bool Tween::IsTweening(const Object& target) {
  const ObjectId id = target.Id();
  const auto& records = State().records;
  return std::any_of(records.begin(), records.end(),
                     [id](const Record& r) { return r.live && r.hasOwner && r.owner.Id() == id; });
}

void Tween::Pause(TweenId id) {
  if (Record* r = Lookup(id)) r->paused = true;
}

void Tween::Play(TweenId id) {
  if (Record* r = Lookup(id)) r->paused = false;
}

void Tween::PauseAll() {
  for (Record& r : State().records) r.paused = true;
}

void Tween::PlayAll() {
  for (Record& r : State().records) r.paused = false;
}

int Tween::Count() {
  const auto& records = State().records;
  return static_cast<int>(
      std::count_if(records.begin(), records.end(), [](const Record& r) { return r.live; }));
}

Ease Tween::DefaultEase() {
  return State().defaultEase;
}
void Tween::SetDefaultEase(Ease ease) {
  State().defaultEase = ease;
}

}  // namespace engine
