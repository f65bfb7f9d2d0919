/*
 * Works out the showcase robot's pose from the animator's current state, afresh on each
 * LateUpdate. Awake looks up the animator, the pose and the arms once; without an animator or a
 * pose nothing moves, while a missing arm is skipped. The state branches only change lift, yaw and
 * arms from their rest values, and the transforms are written together at the end.
 */
#include "game/race/hero_show_motion.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

float SmoothStep(float t) {
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void HeroShowMotion::Awake() {
  anim_ = GetGameObject()->GetComponent<engine::Animator>();
  pose_ = GetGameObject()->FindChild("Pose");
  if (engine::GameObject* pose = pose_.Get()) {
    armL_ = pose->FindChild("ArmL");
    armR_ = pose->FindChild("ArmR");
  }
}

void HeroShowMotion::LateUpdate() {
  engine::GameObject* pose = pose_.Get();
  const engine::Animator* anim = anim_.Get();
  if (!pose || !anim) return;
  const engine::AnimatorStateInfo state = anim->CurrentStateInfo();
  const float t = state.normalizedTime - std::floor(state.normalizedTime);
  float lift = 0.0f;
  float yaw = kRestYaw;
  float arms = 0.0f;
  if (state.name == "chuchang") {
    // SmoothStep clamps, so the end pose holds once normalizedTime passes 1. Halfway through, in
    // is 0.5, which gives lift -0.6 and yaw 270.
    const float in = SmoothStep(state.normalizedTime);
    lift = -1.2f * (1.0f - in);
    yaw = kRestYaw + 180.0f * (1.0f - in);
  } else if (state.name == "Show1") {
    // The turn ends at yaw 540, the same facing as 180, so going back to the rest yaw shows no
    // jump.
    yaw = kRestYaw + 360.0f * SmoothStep(state.normalizedTime);
    lift = 0.25f * std::sin(kPi * t);
  } else if (state.name == "Show2") {
    // Kept low enough that the raised arms stay on the menu's stages.
    lift = 0.35f * std::sin(kPi * t);
    arms = 120.0f * std::sin(kPi * t);
  } else {
    lift = 0.05f * std::sin(static_cast<float>(engine::World::Instance().TimeAsDouble()) * 2.5f);
  }
  pose->GetTransform().SetLocalPosition({0.0f, lift, 0.0f});
  pose->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  if (engine::GameObject* left = armL_.Get()) left->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -arms});
  if (engine::GameObject* right = armR_.Get()) right->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, arms});
}

}  // namespace game
