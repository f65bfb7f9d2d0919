// Shared helpers of the physics tests: a fixture that starts from an empty
// world (the engine sandbox) with one fixed step per frame, object builders,
// and a component that notes every trigger callback it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_sandbox.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Instance().SetTargetFrameRate(50);  // one 0.02 s fixed step per frame
  }

  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(),
                         bool trigger = false) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider>(Vector3::Zero(), size)->SetTrigger(trigger);
    return object;
  }
  static GameObject* Ball(const std::string& name, Vector3 position, float radius) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<SphereCollider>(Vector3::Zero(), radius);
    return object;
  }
  // A body driven by game code, as the race cars are.
  static Rigidbody* MakeKinematic(GameObject* object) {
    auto* body = object->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    return body;
  }

  World& world = World::Instance();
  std::vector<std::string> journal;  // outlives the objects: the sandbox destroys them first
  test_support::EngineSandbox sandbox;
};

// Notes "<object> enter <other>" / "<object> exit <other>".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>& journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    journal_.push_back(GetGameObject()->Name() + " " + what + " " + other.GetGameObject()->Name());
  }
  std::vector<std::string>& journal_;
};

}  // namespace engine::test
