/*
 * Schedules coroutines and timed callbacks in one list of entries. Start and StartInvoke append to
 * it; Resume walks it for one pass, asks IsDue about each live entry and hands the due ones to
 * ResumeSequence or RunInvoke. Finish only marks an entry dead and leaves its slot, and Compact
 * removes dead slots once passDepth_ is back to zero, so indices hold while sequences and
 * callbacks run. Those may append entries and so move the vector: take references into entries_
 * again after running them.
 */
#include "engine/core/sequence_runner.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world_state.h"

namespace engine {
namespace {

// Invokes of a tiny interval catch up at most this many calls per frame, so a
// long frame cannot turn into an endless loop.
constexpr int kMaxInvokeCatchUp = 64;

// Timed waits compare accumulated sums of frame deltas; without a little slack
// 30 frames of 1/30 s could fall short of 1 s by rounding.
constexpr double kTimeSlack = 1e-7;

WorldState& State() {
  return World::Instance().State();
}

}  // namespace

SequenceRunner::~SequenceRunner() {
  Clear();
}

void SequenceRunner::Start(Component& owner, std::string name, Sequence sequence) {
  if (!sequence.Valid() || sequence.Done()) return;
  // A named sequence replaces the owner's earlier one of that name, while unnamed ones pile up
  // side by side. If a sequence restarts its own name, the old one is still running, so it is only
  // flagged and ends at its next wait.
  if (!name.empty()) Stop(owner, name, false);
  Entry entry;
  entry.owner = &owner;
  entry.name = std::move(name);
  entry.handle = sequence.Release();
  entry.startFrame = State().frameCount;
  // A fresh sequence is its own leaf; ResumeSequence enters through leaf, so this must be set
  // first.
  entry.handle.promise().leaf = entry.handle;
  entries_.push_back(std::move(entry));
  ++owner.sequenceCount_;
  // The raised depth stops a Start or Stop made by the sequence's first stretch from compacting
  // the list and shifting the index in use here.
  ++passDepth_;
  ResumeSequence(entries_.size() - 1);
  --passDepth_;
  if (passDepth_ == 0 && holes_) Compact();
}

// Unlike Start, this neither stops an earlier invoke of the same name nor calls fn at once;
// startFrame holds the first call back to a later frame even when firstTime has already passed.
void SequenceRunner::StartInvoke(Component& owner, std::string name, double firstTime, double interval,
                                 std::function<void()> fn) {
  Entry entry;
  entry.owner = &owner;
  entry.name = std::move(name);
  entry.invoke = std::move(fn);
  entry.nextTime = firstTime;
  entry.interval = interval;
  entry.startFrame = State().frameCount;
  entry.isInvoke = true;
  entries_.push_back(std::move(entry));
  ++owner.sequenceCount_;
}

void SequenceRunner::Stop(const Component& owner, std::string_view name, bool invoke, bool allNames) {
  // The count covers the owner's live entries of both kinds, so an owner without any skips the
  // scan.
  if (owner.sequenceCount_ == 0) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.live || entry.owner != &owner || entry.isInvoke != invoke) continue;
    if (!allNames && entry.name != name) continue;
    // A coroutine frame or callback must not be destroyed while it executes, so it is flagged here
    // and finished once control comes back to the runner.
    if (entry.running) {
      entry.stopRequested = true;
    } else {
      Finish(i);
    }
  }
  if (passDepth_ == 0 && holes_) Compact();
}

bool SequenceRunner::IsRunning(const Component& owner, std::string_view name, bool invoke,
                               bool anyName) const {
  if (owner.sequenceCount_ == 0) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.live && !entry.stopRequested && entry.owner == &owner && entry.isInvoke == invoke &&
           (anyName || entry.name == name);
  });
}

bool SequenceRunner::IsDue(const Entry& entry, Pass pass, size_t index, const WorldState& state) {
  if (entry.isInvoke) {
    return pass == Pass::Frame && state.frameCount > entry.startFrame &&
           state.time + kTimeSlack >= entry.nextTime;
  }
  const Sequence::promise_type& root = entry.handle.promise();
  using Kind = Sequence::WaitKind;
  switch (root.wait) {
    case Kind::FixedUpdate:
      return pass == Pass::Fixed && state.fixedStepCount > root.waitFrame;
    case Kind::EndOfFrame:
      // No frame comparison here: a wait begun during this frame is due at the end of the same
      // frame.
      return pass == Pass::EndOfFrame;
    case Kind::None:
    case Kind::NextFrame:
      return pass == Pass::Frame && state.frameCount > root.waitFrame;
    // With resumeTime 10.0 and a clock that summed to 9.99999995, the slack lifts the clock to
    // 10.00000005 and the wait ends in this frame, not the next.
    case Kind::Time:
      return pass == Pass::Frame && state.frameCount > root.waitFrame &&
             state.time + kTimeSlack >= root.resumeTime;
    case Kind::Until:
    case Kind::While:
      // The condition is tested last, so the predicate is not called in other passes or in the
      // frame where the wait began.
      return pass == Pass::Frame && state.frameCount > root.waitFrame && ConditionMet(entry, index);
  }
  return false;
}

bool SequenceRunner::ConditionMet(const Entry& entry, size_t index) {
  const Sequence::promise_type& root = entry.handle.promise();
  if (!root.condition) return true;
  bool result = false;
  // Starts as true and is cleared only after the predicate has returned, since Guarded does not
  // pass the exception on.
  bool failed = true;
  Guarded("the wait condition of a sequence", entry.owner, [&] {
    result = root.condition();
    failed = false;
  });
  if (failed) {
    // A condition that throws would throw every frame: end the sequence.
    Finish(index);
    return false;
  }
  return root.wait == Sequence::WaitKind::Until ? result : !result;
}

void SequenceRunner::Resume(Pass pass) {
  const WorldState& state = State();
  ++passDepth_;
  // Entries started during this pass are not resumed in it.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // live is read a second time because IsDue may itself retire the entry when a wait condition
    // throws.
    if (!entries_[i].live || !IsDue(entries_[i], pass, i, state) || !entries_[i].live) continue;
    if (entries_[i].isInvoke) {
      RunInvoke(i);
    } else {
      ResumeSequence(i);
    }
  }
  --passDepth_;
  if (passDepth_ == 0 && holes_) Compact();
}

void SequenceRunner::ResumeSequence(size_t index) {
  Sequence::Handle handle = entries_[index].handle;
  Sequence::promise_type& root = handle.promise();
  // Cleared before resuming, not after: the next wait is written into these same fields during
  // resume(), and clearing later would wipe it.
  root.wait = Sequence::WaitKind::None;
  root.condition = nullptr;
  entries_[index].running = true;
  // Resumes the innermost suspended sequence of the chain. The root reference stays good even if
  // entries_ moves, because the promise lives in the coroutine frame.
  root.leaf.resume();
  // The vector may have grown while the sequence ran.
  Entry& entry = entries_[index];
  entry.running = false;
  if (handle.done()) {
    // An exception from a nested sequence is rethrown at its co_await, so it reaches the root only
    // if no sequence on the way caught it.
    if (root.exception) {
      try {
        std::rethrow_exception(root.exception);
      } catch (...) {
        LogCurrentException(
            entry.name.empty() ? std::string_view("a sequence") : std::string_view(entry.name), entry.owner);
      }
    }
    Finish(index);
  } else if (entry.stopRequested) {
    Finish(index);
  }
}

void SequenceRunner::RunInvoke(size_t index) {
  const WorldState& state = State();
  // With interval 0.1, nextTime 5.0 and the clock at 5.25, this calls at 5.0, 5.1 and 5.2, then
  // returns with nextTime at 5.3.
  for (int calls = 0; calls < kMaxInvokeCatchUp; ++calls) {
    entries_[index].running = true;
    // A copy: the call may cancel (and so clear) this very invoke.
    std::function<void()> fn = entries_[index].invoke;
    Guarded(entries_[index].name, entries_[index].owner, fn);
    Entry& entry = entries_[index];
    entry.running = false;
    if (entry.stopRequested || entry.interval < 0.0) {
      Finish(index);
      return;
    }
    entry.nextTime += entry.interval;
    if (state.time + kTimeSlack < entry.nextTime) return;
  }
  // Too far behind: drop the backlog rather than stall the frame.
  Entry& entry = entries_[index];
  entry.nextTime = state.time + entry.interval;
}

// Does nothing on a dead entry, so finishing twice is harmless. The owner must still be alive, as
// its count is lowered here.
void SequenceRunner::Finish(size_t index) {
  Entry& entry = entries_[index];
  if (!entry.live) return;
  entry.live = false;
  --entry.owner->sequenceCount_;
  // Moved out to locals so that code run by the destructors finds an entry that is already empty;
  // entry is not touched after the destroy, which may have moved the vector.
  Sequence::Handle handle = std::exchange(entry.handle, {});
  std::function<void()> invoke = std::move(entry.invoke);
  holes_ = true;
  // Destroying the frame runs the destructors of the sequence's locals, which
  // may start or stop other sequences; the entry is already retired.
  if (handle) handle.destroy();
}

void SequenceRunner::Compact() {
  // erase_if keeps the order of the remaining entries, and with it the start order in which they
  // resume.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
  holes_ = false;
}

void SequenceRunner::Clear() {
  // The size is read again on each step, so entries that a local's destructor starts during the
  // loop are finished as well.
  for (size_t i = 0; i < entries_.size(); ++i) Finish(i);
  entries_.clear();
  holes_ = false;
}

int SequenceRunner::Count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

}  // namespace engine
