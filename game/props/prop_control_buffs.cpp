// The buffs of the slot (speed-up, speed-add, magnet, shield, mushroom, robot
// form) and the hazards it leaves on the road or strikes with (banana peel,
// mine, lightning, cuttlefish).
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "game/audio/audio_manger.h"
#include "game/data/id_tool.h"
#include "game/data/model_data.h"
#include "game/props/banana_behaviour.h"
#include "game/props/create_prop_manager.h"
#include "game/props/lighting_behaviour.h"
#include "game/props/mine_behaviour.h"
#include "game/props/mushroom_behaviour.h"
#include "game/props/prop_control.h"
#include "game/props/riding_prop_behaviour.h"
#include "game/race/animator_manager.h"
#include "game/race/camera_effect.h"
#include "game/race/car_camera_follow.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/race/mecha_animator_manager.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/prop_tips.h"
#include "game/raceflow/ui_item_data.h"

namespace game {

namespace {

constexpr float kMushroomScale = 1.8f;
constexpr float kScaleTime = 0.3f;
constexpr float kMushroomEffectTime = 2.0f;
constexpr float kShapeShiftEffectDelay = 0.8f;
constexpr float kAttackExplodeTime = 2.0f;
constexpr float kAttackTime = 3.0f;
constexpr float kShakeTime = 0.5f;
constexpr float kShakeValue = 1.0f;
constexpr float kLightingRiseTime = 0.5f;
constexpr float kLightingFlashTime = 0.5f;

void Sound(SoundName name) {
  AudioManger::Instance()->PlaySound(name);
}

void LockPropButton(bool locked) {
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->SetPropLock(locked);
}

CarCameraFollow* Camera() {
  return CarCameraFollow::Instance;
}

void Blur(bool on) {
  if (CameraEffect* blur = CameraEffect::Instance) on ? blur->StartEffect() : blur->StopEffect();
}

void CountSpeedUp() {
  if (GameData* data = GameData::Instance) data->SetSpeeedUpCount(data->speeedUpCount() + 1);
}

void ShowHitTip(PropType propType) {
  if (PropTips* tips = PropTips::Instance) tips->ShowHit(propType);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* node = object.Get()) node->SetActive(active);
}

// The start and the end of a speed-up or a speed-add; only the speed-up
// locks the prop button.
void SpeedBoostOn(PropControl& props, bool lockButton) {
  // The button, sound, camera and blur are the player's alone; the particles and the car's speed
  // below apply to opponents too.
  if (props.isPlayer) {
    if (lockButton) LockPropButton(true);
    Sound(SoundName::SpeedUp);
    if (CarCameraFollow* camera = Camera()) camera->SetSpeedUp(true);
    Blur(true);
  }
  if (CarParticleControl* particles = props.carParticleControl.Get())
    particles->PlayParticle(CarParticleType::SpeedUp, false, 0.0f);
  if (CarMove* car = props.carMove.Get()) {
    if (AnimatorManager* anim = car->animManager.Get()) anim->SpeedUp();
    // The car jumps to the limit that SetMaxSpeed returns instead of accelerating up to it.
    car->speed = car->SetMaxSpeed();
  }
}

void SpeedBoostOff(PropControl& props, bool unlockButton) {
  CarMove* car = props.carMove.Get();
  // The limit is worked out again, but unlike at the start its result is not written to the car's
  // speed here.
  if (car) car->SetMaxSpeed();
  if (props.isPlayer) {
    if (unlockButton) LockPropButton(false);
    if (CarCameraFollow* camera = Camera()) camera->SetSpeedUp(false);
    Blur(false);
  }
  if (CarParticleControl* particles = props.carParticleControl.Get())
    particles->StopParticle(CarParticleType::SpeedUp);
  if (car)
    if (AnimatorManager* anim = car->animManager.Get()) anim->SpeedUpBack();
}

}  // namespace

// ---- speed-up and speed-add

void PropControl::StartSpeedUp(float lastTime) {
  // The time is written before the test, so a repeated start refreshes the count-down and then
  // leaves: the other cars are not stunned again and no second speed-up is counted.
  speedUpTime = lastTime;
  if (isSpeedUp) return;
  // A speed-up takes over from a running speed-add. Both share the camera, blur and particles, so
  // the old sequence must be stopped; otherwise its SpeedBoostOff would switch them off in the
  // middle of the speed-up. The speed-up's own end clears them instead.
  if (isSpeedAdd) {
    isSpeedAdd = false;
    StopSequence("IESpeedAdd");
  }
  StartSequence("IESpeedUp", IESpeedUp());
  if (const CarManager* cars = CarManager::Instance) {
    const float stun = GameData::Instance ? GameData::Instance->SpeedUpLightingVertigoTime : 0.0f;
    for (const engine::Ref<CarMove>& other : cars->carMoveList) {
      CarMove* car = other.Get();
      // The stun is applied directly to the car, not through LightingHit, so IsHitStopped and
      // OnBeHit are not involved: this call spends no shield and counts no hit.
      if (car && car != carMove.Get()) car->CarLighting(stun);
    }
  }
  if (isPlayer) CountSpeedUp();
}

// While the flag is set, IsHitStopped ignores every hit on the car, and both StartSpeedUp and
// StartSpeedAdd refrain from starting another sequence.
engine::Sequence PropControl::IESpeedUp() {
  isSpeedUp = true;
  SpeedBoostOn(*this, true);
  co_await CountDown(speedUpTime);
  isSpeedUp = false;
  SpeedBoostOff(*this, true);
}

void PropControl::StartSpeedAdd(float lastTime) {
  speedAddTime = lastTime;
  // A speed-add gives way to a speed-up and to the robot form. The time written above has no
  // effect then, as the next start that does run overwrites it.
  if (isSpeedAdd || isSpeedUp || isShapeShift) return;
  StartSequence("IESpeedAdd", IESpeedAdd());
  if (isPlayer) CountSpeedUp();
}

engine::Sequence PropControl::IESpeedAdd() {
  isSpeedAdd = true;
  // Passing false leaves the prop button unlocked, so the player can still use a prop during a
  // speed-add.
  SpeedBoostOn(*this, false);
  co_await CountDown(speedAddTime);
  isSpeedAdd = false;
  SpeedBoostOff(*this, false);
}

// ---- magnet and shield

void PropControl::StartMagnet(float lastTime) {
  // As with the other buffs, the field is shared with the running IEMagnet, so writing it is
  // enough to prolong the magnet.
  magnetTime = lastTime;
  if (isMagnet) return;
  StartSequence("IEMagnet", IEMagnet());
}

engine::Sequence PropControl::IEMagnet() {
  isMagnet = true;
  SetActive(magnetCheckGO, true);
  if (CarParticleControl* particles = carParticleControl.Get())
    particles->PlayParticle(CarParticleType::Magnet, false, 0.0f);
  co_await CountDown(magnetTime);
  SetActive(magnetCheckGO, false);
  if (CarParticleControl* particles = carParticleControl.Get())
    particles->StopParticle(CarParticleType::Magnet);
  isMagnet = false;
}

void PropControl::StartShield(float lastTime) {
  // The time is replaced, not added: a shield of 8 s with 3 s left, started again with 8 s, has 8
  // s left and not 11.
  shieldTime = lastTime;
  if (isShield) return;
  StartSequence("IEShield", IEShield());
}

engine::Sequence PropControl::IEShield() {
  isShield = true;
  if (CarParticleControl* particles = carParticleControl.Get())
    particles->PlayParticle(CarParticleType::Shield, false, 0.0f);
  if (isPlayer) Sound(SoundName::Shield);
  // If a hit breaks the shield during this wait, StopShield stops the sequence and does the
  // closing work itself, so the lines below run only when the time has run out.
  co_await CountDown(shieldTime);
  isShield = false;
  if (CarParticleControl* particles = carParticleControl.Get())
    particles->StopParticle(CarParticleType::Shield);
  if (isPlayer) Sound(SoundName::ShieldBroken);
}

void PropControl::StopShield() {
  // The count-down has to go as well: left running, it would play the breaking sound a second time
  // and could end a shield started later.
  StopSequence("IEShield");
  isShield = false;
  if (CarParticleControl* particles = carParticleControl.Get())
    particles->StopParticle(CarParticleType::Shield);
  if (!isPlayer) return;
  Sound(SoundName::ShieldBroken);
  // The shield ends before its time here, so the button's effect is hidden by hand.
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance)
    if (UIItemData* button = hud->ShieldItemData.Get()) button->HideClippedEffect();
}

// ---- mushroom

void PropControl::StartMushroom(float lastTime) {
  mushroomTime = lastTime;
  // No mushroom starts in robot form, and one already running only has its time refreshed, without
  // another contact zone being spawned.
  if (isMushroom || isShapeShift) return;
  StartSequence("IEMushroom", IEMushroom());
  if (itemPool) {
    // The contact zone is made a child of the car and put at its origin, so it travels with the
    // car without code of its own.
    engine::GameObject* mushroom = itemPool->Spawn(MushroomBehaviour::kTemplateName, GetGameObject());
    mushroom->GetTransform().SetLocalPosition(engine::Vector3::Zero());
    auto* behaviour = mushroom->GetComponent<MushroomBehaviour>();
    behaviour->Init(this);
    behaviour->Launch(lastTime);
  }
  if (isPlayer) {
    Sound(SoundName::Mushroom);
    if (CarCameraFollow* camera = Camera()) camera->SetChangeBig(true);
  }
}

engine::Sequence PropControl::IEMushroom() {
  engine::GameObject& body = *GetGameObject();
  // An earlier mushroom may still be shrinking the car, which takes 0.3 s after its flag is
  // cleared. Resetting the scale and stopping the tweens lets the growth start from 1 with nothing
  // working against it.
  body.GetTransform().SetLocalScale(engine::Vector3::One());
  engine::Tween::StopAllOn(body);
  isMushroom = true;
  engine::Tween::ScaleTo(body, engine::Vector3::One() * kMushroomScale, kScaleTime);
  if (CarParticleControl* particles = carParticleControl.Get())
    particles->PlayParticle(CarParticleType::Mushroom, true, kMushroomEffectTime);
  if (CarMove* car = carMove.Get()) {
    // Brings a slowed car back to its original top speed at once; SetMaxSpeed then works out the
    // limit anew.
    car->speed = car->origMaxSpeed;
    car->SetMaxSpeed();
  }
  co_await CountDown(mushroomTime);
  isMushroom = false;
  if (isPlayer)
    if (CarCameraFollow* camera = Camera()) camera->SetChangeBig(false);
  if (CarMove* car = carMove.Get()) car->SetMaxSpeed();
  // The flag is already cleared here, so a new mushroom may start while the car is still
  // shrinking; the reset at the top of this sequence covers that.
  engine::Tween::ScaleTo(body, engine::Vector3::One(), kScaleTime);
}

// ---- robot form

void PropControl::StartShapeShift(float lastTime) {
  shapeShftTime = lastTime;
  if (isShapeShift) return;
  // Stopping the sequence skips its closing lines, so the scale and the flag are restored by hand.
  // The speed limit is renewed further down. The camera's big view is left as it is, since
  // IEShapeShiftEffect asks for it again and IEChangeToCar ends it.
  if (isMushroom) {
    StopSequence("IEMushroom");
    engine::Tween::StopAllOn(*GetGameObject());
    GetTransform().SetLocalScale(engine::Vector3::One());
    isMushroom = false;
  }
  // The riding props hide through their own Hide, which drops the user's flag.
  for (const char* riding : {"GlovesBehaviour", "FireBallBehaviour"}) {
    if (engine::GameObject* prop = GetGameObject()->FindChild(riding))
      if (auto* behaviour = prop->GetComponent<RidingPropBehaviour>()) behaviour->Hide();
  }
  // The two models are exchanged, never shown together: the robot form comes on as the car form
  // goes off, and IEChangeToCar reverses the pair.
  SetActive(shapeShiftTrans, true);
  SetActive(carTrans, false);
  CarMove* car = carMove.Get();
  if (car)
    if (MechaAnimatorManager* mecha = car->mechaAnimManager.Get()) {
      mecha->Init();
      mecha->Open();
    }
  isShapeShift = true;
  if (car) {
    car->speed = car->origMaxSpeed;
    car->SetMaxSpeed();
  }
  // Two sequences run side by side: one adds the particles, sound and camera shake after 0.8 s,
  // the other counts the form's time and then calls ChangeToCar.
  StartSequence("IEShapeShiftEffect", IEShapeShiftEffect());
  StartSequence("IEShapeShift", IEShapeShift());
  if (!isPlayer) return;
  if (const GameData* data = GameData::Instance)
    AudioManger::Instance()->PlaySoundByName(ModelData::Instance().GetChangeSound(data->selectedModelId));
  // The button stays locked for the whole robot form, closing attack included, until IEChangeToCar
  // unlocks it.
  LockPropButton(true);
  AudioManger::Instance()->StopSound(SoundName::Drifting);
  if (CreatePropManager* spawner = CreatePropManager::Instance) spawner->InsertGruop();
}

engine::Sequence PropControl::IEShapeShiftEffect() {
  co_await engine::WaitForSeconds(kShapeShiftEffectDelay);
  if (CarParticleControl* particles = carParticleControl.Get()) {
    particles->PlayParticle(CarParticleType::ShapeSpeedUp, false, 0.0f);
    particles->PlayParticle(CarParticleType::AttackExplode, true, kAttackExplodeTime);
  }
  // Opponents get the particles above but not the sound, the camera change or the shake.
  if (!isPlayer) co_return;
  Sound(SoundName::ShapeShift);
  if (CarCameraFollow* camera = Camera()) {
    camera->SetChangeBig(true);
    camera->ActiveShake(kShakeTime, kShakeValue);
  }
}

engine::Sequence PropControl::IEShapeShift() {
  co_await CountDown(shapeShftTime);
  ChangeToCar();
}

// Starts the closing attack but does not end the form yet: isShapeShift stays set until
// IEChangeToCar has waited for the attack, so the car remains immune to hits during it.
void PropControl::ChangeToCar() {
  const CarMove* car = carMove.Get();
  const int modelType = car ? IDTool::GetModelType(car->carId) : 0;
  if (CarParticleControl* particles = carParticleControl.Get()) {
    // Model types 1, 4 and 5 share one attack effect and type 3 has its own; for other types,
    // including the 0 used without a car, no effect is played.
    if (modelType == 1 || modelType == 4 || modelType == 5)
      particles->PlayParticle(CarParticleType::Attack, true, kAttackTime);
    else if (modelType == 3)
      particles->PlayParticle(CarParticleType::AttackQuarn, true, kAttackTime);
  }
  if (car)
    if (MechaAnimatorManager* mecha = car->mechaAnimManager.Get()) mecha->Attack();
  StartSequence("IEChangeToCar", IEChangeToCar());
}

engine::Sequence PropControl::IEChangeToCar() {
  const CarMove* model = carMove.Get();
  const int modelType = model ? IDTool::GetModelType(model->carId) : 0;
  // The grouping differs from the one in ChangeToCar: type 5 plays the same effect as 1 and 4 but
  // waits only 1.0 s, while type 3 belongs to the 1.8 s group.
  const bool longAttack = modelType == 1 || modelType == 3 || modelType == 4;
  co_await engine::WaitForSeconds(longAttack ? 1.8f : 1.0f);
  if (CarParticleControl* particles = carParticleControl.Get()) {
    particles->StopParticle(CarParticleType::ShapeSpeedUp);
    particles->PlayParticle(CarParticleType::AttackExplode, true, kAttackExplodeTime);
  }
  if (isPlayer) {
    Sound(SoundName::ShapeShift);
    LockPropButton(false);
    if (CarCameraFollow* camera = Camera()) {
      camera->SetChangeBig(false);
      camera->ActiveShake(kShakeTime, kShakeValue);
    }
  }
  // Clearing the flag ends the immunity to hits, allows mushrooms and speed-adds again and lets an
  // AutoUseProp that waited for the form's end go on.
  isShapeShift = false;
  SetActive(shapeShiftTrans, false);
  SetActive(carTrans, true);
  if (CarMove* car = carMove.Get()) {
    if (AnimatorManager* anim = car->animManager.Get()) anim->Setting();
    car->SetMaxSpeed();
  }
}

// ---- road hazards

void PropControl::StartBananaPeel() {
  if (!itemPool) return;
  // Spawned without the car as its parent, unlike the mushroom, so that the peel stays where it
  // was dropped while the car drives on.
  engine::GameObject* peel = itemPool->Spawn(BananaBehaviour::kTemplateName, nullptr);
  peel->GetTransform().SetPosition(GetTransform().Position());
  peel->GetComponent<BananaBehaviour>()->Init(this);
}

void PropControl::StartMine() {
  CarMove* car = carMove.Get();
  // A mine is launched with the car's distance and offset on the road, so it needs the CarMove; a
  // peel makes do with the world position.
  if (!itemPool || !car) return;
  engine::GameObject* mine = itemPool->Spawn(MineBehaviour::kTemplateName, nullptr);
  mine->GetTransform().SetPosition(GetTransform().Position());
  auto* behaviour = mine->GetComponent<MineBehaviour>();
  behaviour->Init(this);
  behaviour->Launch(car->moveLen, car->xOffset, car);
}

void PropControl::StartLighting() {
  if (itemPool) {
    engine::GameObject* bolt = itemPool->Spawn(LightingBehaviour::kTemplateName, GetGameObject());
    const CarManager* cars = CarManager::Instance;
    bolt->GetTransform().SetLocalPosition(cars ? cars->carBackOffset : engine::Vector3::Zero());
    auto* behaviour = bolt->GetComponent<LightingBehaviour>();
    behaviour->Init(this);
    behaviour->Show();
  }
  // The strike does not depend on the bolt being spawned: it runs even without a pool. The
  // sequence has no name, so it cannot be stopped by one as the buffs can.
  StartSequence(IELighting());
}

// The flash comes on after 0.5 s and goes off after another 0.5 s, so the cars are struck 1 s
// after the prop was used.
engine::Sequence PropControl::IELighting() {
  co_await engine::WaitForSeconds(kLightingRiseTime);
  if (CarCameraFollow* camera = Camera()) camera->SetLightingEffect(true);
  co_await engine::WaitForSeconds(kLightingFlashTime);
  if (CarCameraFollow* camera = Camera()) camera->SetLightingEffect(false);
  if (const CarManager* cars = CarManager::Instance) {
    for (const engine::Ref<PropControl>& other : cars->propConList) {
      PropControl* target = other.Get();
      // Each car decides for itself through LightingHit, so one may be immune or lose its shield
      // while the next is stunned. The user is left out.
      if (target && target != this) target->LightingHit(this);
    }
  }
  // The tip stands outside the loop, so it appears once per use and not once per car struck.
  if (isPlayer) ShowHitTip(PropType::Lighting);
}

void PropControl::StartCuttleFish() {
  const CarManager* cars = CarManager::Instance;
  CarMove* self = carMove.Get();
  // One car is struck, the one GetNearestCar picks for the user; without a car manager or a
  // CarMove there is no target. CuttleFishHit then still lets the target's immunity or shield stop
  // the ink.
  CarMove* target = cars && self ? cars->GetNearestCar(*self) : nullptr;
  if (target)
    if (PropControl* props = target->propCon.Get()) props->CuttleFishHit(this);
  if (isPlayer) ShowHitTip(PropType::CuttleFish);
}

}  // namespace game
