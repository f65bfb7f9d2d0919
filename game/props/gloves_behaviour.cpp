/*
 * Punches the cars that enter the gloves' trigger: a race car takes GlovesHit, a traffic car is
 * knocked away. Sound, punch effect and hit tip follow only when the user is the player. The
 * glove's animator is switched on and off with the prop.
 */
#include "game/props/gloves_behaviour.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/props/prop_control.h"
#include "game/race/car_move.h"
#include "game/race/normal_car_control.h"

namespace game {

namespace {

constexpr char kPunchEffect[] = "explosion";
constexpr float kPunchReach = 3.0f;

}  // namespace

bool* GlovesBehaviour::UserFlag(PropControl& user) const {
  return &user.isGlove;
}

void GlovesBehaviour::OnShown() {
  if (engine::Animator* anim = leftGloveAnim.Get()) anim->SetEnabled(true);
}

void GlovesBehaviour::OnHidden() {
  if (engine::Animator* anim = leftGloveAnim.Get()) anim->SetEnabled(false);
}

void GlovesBehaviour::OnTriggerEnter(engine::Collider& other) {
  const CarMove* user = UserCar();
  if (PropControl* car = StruckRaceCar(other)) {
    propControl = car;
    car->GlovesHit(selfPropControl.Get());
    // An opponent's punch has already had its full effect on the struck car here; the rest is
    // feedback for the player.
    if (!IsPlayerUser()) return;
    PlaySound(SoundName::Bang);
    const CarMove* struck = car->GetComponent<CarMove>();
    // The struck car's xOffset against the user's picks the glove. If either CarMove is missing
    // the result is false, the same as for a car level with the user.
    PlayParticle(struck && user && struck->xOffset < user->xOffset);
    ShowHitTip(PropType::Gloves);
  } else if (CarMove* traffic = StruckTrafficCar(other)) {
    normalCar = traffic->GetComponent<NormalCarControl>();
    KnockAway(*traffic, false);
    if (!IsPlayerUser()) return;
    PlaySound(SoundName::CarCrashFly);
    PlayParticle(user && traffic->xOffset < user->xOffset);
    ShowHitTip(PropType::Gloves);
  }
}

void GlovesBehaviour::PlayParticle(bool leftGlove) {
  engine::Transform& self = GetTransform();
  // The effect starts 3 units to one side and one unit up from the gloves.
  const engine::Vector3 side = self.Right() * (leftGlove ? kPunchReach : -kPunchReach);
  PlayEffect(kPunchEffect, self.Position() + side + self.Up(), &self);
}

}  // namespace game
