// Shared helpers of the engine core tests: a fixture that starts every test
// from an empty world (the engine sandbox), and a component that records its
// callbacks.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/engine_sandbox.h"

namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector3& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace engine::test {

class WorldTest : public ::testing::Test {
 protected:
  World& world = World::Instance();
  // Outlives the objects of the test: the sandbox destroys them first.
  std::vector<std::string> journal;
  test_support::EngineSandbox sandbox;
};

// Every callback appends "<label>.<Callback>" to a shared journal.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { journal_.push_back(label_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace engine::test
