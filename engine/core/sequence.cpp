/*
 * Moves control between chained coroutines and records what they wait for. The outermost promise
 * of a chain holds both the current wait and the leaf, the coroutine to resume, so a scheduler
 * needs to keep one handle per chain. Awaiting a child makes it the leaf and jumps into it; its
 * end makes the parent the leaf again and jumps back.
 */
#include "engine/core/sequence.h"

#include "engine/core/world.h"
#include "engine/core/world_state.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.parent) {
    // Hand control back to the awaiting sequence, which is now the one that
    // carries the chain's wait.
    promise.root->leaf = Handle::from_address(promise.parent.address());
    return promise.parent;
  }
  // The outermost sequence has nobody to continue, so control returns to whoever called resume().
  // The frame stays suspended at its end, and done() and the stored exception can still be read.
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle outer) noexcept {
  promise_type& promise = child.promise();
  promise.parent = outer;
  promise.root = outer.promise().root;
  promise.root->leaf = child;
  return child;
}

void Sequence::NestedAwaiter::await_resume() const {
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void SequenceWait::await_suspend(Sequence::Handle waiting) {
  Sequence::promise_type& root = *waiting.promise().root;
  const WorldState& state = World::Instance().State();
  root.leaf = waiting;
  root.wait = kind;
  // Each kind is measured on its own counter: fixed steps for FixedUpdate, frames for the rest.
  // The scheduler must compare with the same one.
  root.waitFrame = kind == Sequence::WaitKind::FixedUpdate ? state.fixedStepCount : state.frameCount;
  root.resumeTime = state.time + seconds;
  root.condition = std::move(condition);
}

SequenceWait WaitForSeconds(float seconds) {
  // Zero, negative and NaN durations all become 0.0, which still waits for a later frame.
  return {Sequence::WaitKind::Time, seconds > 0.0f ? seconds : 0.0, {}};
}
SequenceWait WaitForNextFrame() {
  return {Sequence::WaitKind::NextFrame, 0.0, {}};
}
SequenceWait WaitForEndOfFrame() {
  return {Sequence::WaitKind::EndOfFrame, 0.0, {}};
}
SequenceWait WaitForFixedUpdate() {
  return {Sequence::WaitKind::FixedUpdate, 0.0, {}};
}
SequenceWait WaitUntil(std::function<bool()> condition) {
  return {Sequence::WaitKind::Until, 0.0, std::move(condition)};
}
SequenceWait WaitWhile(std::function<bool()> condition) {
  return {Sequence::WaitKind::While, 0.0, std::move(condition)};
}

}  // namespace engine
