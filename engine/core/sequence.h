// Timed sequences: C++20 coroutines that a component starts by name and the
// frame loop resumes. A sequence runs at once up to its first wait; after that
// the world resumes it when its wait is over:
//   WaitForSeconds(s)   after s seconds of game time (scaled by the time scale),
//                       never in the frame it started waiting
//   WaitForNextFrame()  in the next frame, after Update
//   WaitForEndOfFrame() at the end of this frame, after LateUpdate
//   WaitForFixedUpdate() after the next fixed physics step
//   WaitUntil(pred)     in the first later frame in which pred() is true
//   WaitWhile(pred)     in the first later frame in which pred() is false
// A sequence can also co_await another Sequence, which runs it to its end as
// one step (its exception, if any, comes out of the co_await).
//
//   Sequence Blink() { for (;;) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartSequence("IEBlink", Blink());
//
// A Sequence object owns its coroutine frame: destroying it (stopping the
// sequence) destroys every local of the coroutine. Waits may only be awaited
// inside a Sequence coroutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Sequence {
 public:
  enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, FixedUpdate, Time, Until, While };

  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // The outermost sequence of a chain of co_awaited ones; it carries the
    // wait of whichever sequence of the chain is suspended (`leaf`).
    promise_type* root = this;
    Handle leaf;
    std::coroutine_handle<> parent;
    std::exception_ptr exception;

    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;            // the frame (or fixed step) count when it began waiting
    double resumeTime = 0.0;          // for WaitKind::Time, in game seconds
    std::function<bool()> condition;  // for Until / While
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Gives up ownership of the frame (the runner takes it).
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence inside another runs it as one step of the outer one.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const;
  };
  NestedAwaiter operator co_await() & noexcept { return {handle_}; }
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// The awaitable that every wait returns; only the frame loop resumes it.
struct SequenceWait {
  Sequence::WaitKind kind = Sequence::WaitKind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> condition;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting);
  void await_resume() const noexcept {}
};

SequenceWait WaitForSeconds(float seconds);
SequenceWait WaitForNextFrame();
SequenceWait WaitForEndOfFrame();
SequenceWait WaitForFixedUpdate();
SequenceWait WaitUntil(std::function<bool()> condition);
SequenceWait WaitWhile(std::function<bool()> condition);

}  // namespace engine
