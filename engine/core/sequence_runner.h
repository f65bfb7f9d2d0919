// The scheduler behind Component::StartSequence and Invoke (internal to the
// engine core). It keeps every running sequence and pending invoke in start
// order and resumes them at the points of the frame that world.h lists, so
// resume order is deterministic. A sequence stopped while it runs (it stops
// itself, or something it calls does) ends at its next wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class Component;
struct WorldState;

class SequenceRunner {
 public:
  SequenceRunner() = default;
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  void Start(Component& owner, std::string name, Sequence sequence);
  void StartInvoke(Component& owner, std::string name, double firstTime, double interval,
                   std::function<void()> fn);

  // Empty name with allNames: every entry of the owner of that kind.
  void Stop(const Component& owner, std::string_view name, bool invoke, bool allNames = false);
  bool IsRunning(const Component& owner, std::string_view name, bool invoke, bool anyName = false) const;

  enum class Pass { Frame, Fixed, EndOfFrame };
  void Resume(Pass pass);

  // Destroys every frame and drops every invoke.
  void Clear();
  int Count() const;

 private:
  struct Entry {
    Component* owner = nullptr;
    std::string name;
    Sequence::Handle handle;  // null for an invoke
    std::function<void()> invoke;
    double nextTime = 0.0;
    double interval = -1.0;  // invoke: below zero means once
    int64_t startFrame = 0;
    bool isInvoke = false;
    bool running = false;
    bool stopRequested = false;
    bool live = true;
  };

  void ResumeSequence(size_t index);
  void RunInvoke(size_t index);
  bool IsDue(const Entry& entry, Pass pass, size_t index, const WorldState& state);
  // Whether the condition of an Until or While wait lets the sequence go on;
  // a condition that throws ends the sequence (at index).
  bool ConditionMet(const Entry& entry, size_t index);
  void Finish(size_t index);
  void Compact();

  std::vector<Entry> entries_;
  int passDepth_ = 0;
  bool holes_ = false;
};

}  // namespace engine
