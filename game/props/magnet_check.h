// The magnet collector, the child "MagnetCheck" of the player's car: while it
// is shown, every pickup that a magnet may pull and that enters its box flies
// into the car's own contact box.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace game {

class MagnetCheck : public engine::Component {
 public:
  enum class MagnetType { Normal = 0, Big = 1 };

  static constexpr char kObjectName[] = "MagnetCheck";
  static constexpr engine::Vector3 kNormalSize{20.0f, 5.0f, 20.0f};
  static constexpr engine::Vector3 kBigSize{30.0f, 5.0f, 30.0f};
  // Where a pulled pickup heads, ahead of the collector.
  static constexpr float kAbsorbOffsetZ = 1.0f;

  engine::Ref<engine::BoxCollider> mCollider;
  MagnetType magnetType = MagnetType::Normal;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Sizes the collector's box.
  void SetMagnetType(MagnetType type);
};

// Gives the player's car its collector, hidden until a magnet shows it.
void AddMagnetCheck(engine::GameObject& car);

}  // namespace game
