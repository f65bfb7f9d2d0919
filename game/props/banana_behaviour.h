// BananaBehaviour: a banana peel dropped on the road. It stays where it was
// dropped until a race car touches it; that car slips and the peel is gone.
// Its user's own car passes over it safely for the first seconds.
#pragma once

#include <string_view>

#include "game/props/behaviour_base.h"

namespace game {

class BananaBehaviour : public BehaviourBase {
 public:
  static constexpr std::string_view kTemplateName = "BananaPeelBehaviour";
  // Seconds of unpaused race time before the user's own car can slip on it.
  static constexpr float kSafeTime = 3.0f;

  // The user's own car can be tripped by it.
  bool isPlayerCanHit = false;

  void Init(PropControl* user) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence IESafeTime();
  float safeTime_ = 0.0f;
};

}  // namespace game
