// The memory of objects and components: every size and alignment gets a block
// of its own that nothing else writes to while it lives, also when the blocks
// of objects freed before are handed out again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core_test_support.h"

namespace engine::test {
namespace {

using ObjectMemory = WorldTest;

// A component of Bytes bytes of payload, filled with a pattern of its own.
template <size_t Bytes, size_t Alignment = alignof(std::max_align_t)>
class Payload : public Component {
 public:
  explicit Payload(uint8_t seed) : seed_(seed) {
    for (size_t i = 0; i < Bytes; ++i) data_[i] = static_cast<uint8_t>(seed_ + i);
  }
  bool Intact() const {
    for (size_t i = 0; i < Bytes; ++i) {
      if (data_[i] != static_cast<uint8_t>(seed_ + i)) return false;
    }
    return true;
  }
  bool Aligned() const { return reinterpret_cast<uintptr_t>(this) % Alignment == 0; }

 private:
  uint8_t seed_;
  alignas(Alignment) std::array<uint8_t, Bytes> data_;
};

// Small, middling, past the largest pooled block, and over-aligned.
template <typename Visit>
void ForEachPayload(GameObject& object, Visit&& visit) {
  visit(object.GetComponent<Payload<1>>());
  visit(object.GetComponent<Payload<200>>());
  visit(object.GetComponent<Payload<900>>());
  visit(object.GetComponent<Payload<5000>>());
  visit(object.GetComponent<Payload<24, 64>>());
}

std::vector<GameObject*> MakeObjects(int count) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    GameObject* object = GameObject::Create("Object" + std::to_string(i));
    const auto seed = static_cast<uint8_t>(i);
    object->AddComponent<Payload<1>>(seed);
    object->AddComponent<Payload<200>>(seed);
    object->AddComponent<Payload<900>>(seed);
    object->AddComponent<Payload<5000>>(seed);
    object->AddComponent<Payload<24, 64>>(seed);
    objects.push_back(object);
  }
  return objects;
}

bool AllIntactAndAligned(const std::vector<GameObject*>& objects) {
  bool good = true;
  for (GameObject* object : objects) {
    ForEachPayload(*object, [&good](const auto* payload) {
      good = good && payload && payload->Intact() && payload->Aligned();
    });
  }
  return good;
}

TEST_F(ObjectMemory, EveryObjectKeepsItsContentsWhileOthersComeAndGo) {
  std::vector<GameObject*> kept = MakeObjects(50);
  const int base = Object::LiveCount();
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> passing = MakeObjects(300);
    EXPECT_TRUE(AllIntactAndAligned(passing)) << "round " << round;
    std::vector<ObjectId> ids;
    for (GameObject* object : passing) ids.push_back(object->Id());
    for (GameObject* object : passing) GameObject::Destroy(object);
    world.StepFrame();
    for (ObjectId id : ids) EXPECT_EQ(Object::Resolve(id), nullptr);
    EXPECT_EQ(Object::LiveCount(), base) << "round " << round;
    EXPECT_TRUE(AllIntactAndAligned(kept)) << "round " << round;
  }
}

}  // namespace
}  // namespace engine::test
