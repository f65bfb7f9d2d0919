// The slot, the dispatch from prop kind to effect, the hit rules and the
// blinking invincibility after a hit.
#include "game/props/prop_control.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/data/prop_config_data.h"
#include "game/props/item_base.h"
#include "game/props/race_count_down.h"
#include "game/race/car_move.h"
#include "game/race/car_particle_control.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/prop_tips.h"
#include "game/rewards/daily_mission_check_manager.h"

namespace game {

namespace {

constexpr char kItemTag[] = "Item";
constexpr char kMagnetCheckName[] = "MagnetCheck";
constexpr char kBlinkTweenSuffix[] = "ChangeColorId";
constexpr float kBlinkLegTime = 0.3f;
// Six legs of 0.3 s take 1.8 s, which fits into the 2.6 s of the second phase, and an even number
// of yoyo legs ends back at alpha 1, fully visible.
constexpr int kBlinkLegs = 6;
// The share of its speed a car keeps after a fire ball or an opponent's ink.
constexpr float kSlowDownFactor = 0.5f;

bool IsPaused() {
  const GameData* data = GameData::Instance;
  return data && data->IsPause();
}

// The caller names the GameData field by member pointer, so the null test stands in one place;
// without GameData a duration is 0.
float Duration(float GameData::*field) {
  const GameData* data = GameData::Instance;
  return data ? data->*field : 0.0f;
}

// The whole colour is written, white with the given alpha, so any tint in the main colour is
// replaced. An empty pointer is skipped, as the driver's material may not have been found.
void SetAlpha(const std::shared_ptr<engine::Material>& material, float alpha) {
  if (material) material->SetColor(engine::Material::kMainColor, engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace

void PropControl::Init() {
  // Until this has run itemPool is null, which StartMushroom, StartBananaPeel, StartMine and
  // StartLighting test before they spawn anything.
  itemPool = &engine::PoolManager::Pools(kItemPoolName);
  carMove = GetComponent<CarMove>();
  carParticleControl = GetComponent<CarParticleControl>();
  // An opponent's reference stays empty, so its magnet runs without switching a collector on.
  if (isPlayer) magnetCheckGO = GetGameObject()->FindChild(kMagnetCheckName);
}

void PropControl::GetProp(int propId) {
  curHavePropId = propId;
  stats.CountPickUp(propId);
  // An opponent schedules the use of its prop here; the HUD icon below is for the player alone.
  if (!isPlayer) {
    StartSequence("AutoUseProp", AutoUseProp());
    return;
  }
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance)
    hud->SetPropIcon(PropConfigData::Instance().GetIconName(propId));
}

void PropControl::UseCurProp() {
  // A late AutoUseProp that finds the slot already emptied ends here without an effect or a count.
  if (curHavePropId == 0) return;
  UsePropByType(static_cast<PropType>(curHavePropId));
  stats.CountUse(curHavePropId);
  // The slot is emptied last because its id is still needed for the effect and for the statistics.
  curHavePropId = 0;
}

// Maps the prop to its Start method. Lasting effects get their seconds from GameData, thrown props
// and hazards need none, and the lines after the switch record the use for the player only.
void PropControl::UsePropByType(PropType propType) {
  switch (propType) {
    case PropType::SpeedUp:
      StartSpeedUp(Duration(&GameData::SpeedUpTime));
      break;
    case PropType::FlyBmob:
      StartFlyBomb(3);
      break;
    case PropType::Shield:
      StartShield(Duration(&GameData::ShieldTime));
      break;
    case PropType::ShapeShift:
      StartShapeShift(Duration(&GameData::ShapeTime));
      break;
    case PropType::Missile:
      StartSequence("IEStartMissile", IEStartMissile(1));
      break;
    case PropType::BananaPeel:
      StartBananaPeel();
      break;
    case PropType::Mushroom:
      StartMushroom(Duration(&GameData::MushroomTime));
      break;
    case PropType::FireBall:
      StartFireBall(Duration(&GameData::FireBallTime));
      break;
    case PropType::Mine:
      StartMine();
      break;
    case PropType::Gloves:
      StartGloves();
      break;
    case PropType::CuttleFish:
      StartCuttleFish();
      break;
    case PropType::GreenTurtleShell:
      StartGreenTurtleShell();
      break;
    case PropType::RedTurtleShell:
      StartRedTurtleShell();
      break;
    case PropType::Lighting:
      StartLighting();
      break;
    case PropType::SpeedAdd:
      StartSpeedAdd(Duration(&GameData::SpeedAddTime));
      break;
  }
  if (!isPlayer) return;
  DailyMissionCheckManager::Instance()->Check(DailyMissionType::UseProp, 1);
  if (GameData* data = GameData::Instance) data->SetItemUseCount(data->itemUseCount() + 1);
}

// Waits out a pause, then the robot form, and only then begins the random delay, so a prop picked
// up as a robot is used 0.5 to 2.5 s after the form has ended, not during it.
engine::Sequence PropControl::AutoUseProp() {
  while (IsPaused()) co_await engine::WaitForNextFrame();
  while (isShapeShift) co_await engine::WaitForNextFrame();
  co_await engine::WaitForSeconds(engine::Random::Range(kAutoUseMinDelay, kAutoUseMaxDelay));
  UseCurProp();
}

// Takes the field by reference, not by value: a Start method that writes the same field again
// refreshes the count-down already running. The argument must therefore outlive the sequence,
// which is why the callers pass members.
engine::Sequence PropControl::CountDown(float& seconds) {
  co_await CountDownRaceTime(seconds);
}

// ---- hits

bool PropControl::IsHitStopped(bool checkInvincible) {
  // Immunity is tested before the shield, so a hit that would be ignored anyway does not use the
  // shield up. Speed-up and robot form stop every kind of hit; invincibility counts only if the
  // caller asks for it.
  if ((checkInvincible && isInvincible) || isSpeedUp || isShapeShift) return true;
  if (!isShield) return false;
  // The shield takes one hit and breaks with it, so the next hit gets through unless something
  // else stops it.
  StopShield();
  return true;
}

void PropControl::OnBeHit(PropControl* by, std::optional<PropType> tip, std::optional<SoundName> sound) {
  ++stats.hitsTaken;
  // A car struck by its own prop, or by one without a known user, has the hit counted as taken but
  // nobody is credited with giving it.
  if (by && by != this) ++by->stats.hitsGiven;
  // Opponents are counted above but go no further; the sound, the hit counter and the tip belong
  // to the player.
  if (!isPlayer) return;
  if (sound) AudioManger::Instance()->PlaySound(*sound);
  if (GameData* data = GameData::Instance) data->SetBeHitCount(data->beHitCount() + 1);
  if (PropTips* tips = PropTips::Instance; tips && tip) tips->ShowBeHit(*tip);
}

// The hits share this order: IsHitStopped first, as it may end the matter and spend the shield,
// then the effect on the car, then the counting in OnBeHit. Most then start the invincibility,
// which must come after the check or the hit would block itself.
void PropControl::MissileHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarExplode();
  OnBeHit(by, PropType::Missile, SoundName::Bomb);
  StartInvincible();
}

void PropControl::FlyBombHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarExplode();
  OnBeHit(by, PropType::FlyBmob, std::nullopt);
  StartInvincible();
}

void PropControl::FireBallHit(PropControl* by) {
  // With false, the blinking invincibility does not protect from a fire ball, and no invincibility
  // follows either, so repeated hits add up: a speed of 40 falls to 20 and then to 10.
  if (IsHitStopped(false)) return;
  if (CarMove* car = carMove.Get()) car->speed *= kSlowDownFactor;
  OnBeHit(by, PropType::FireBall, std::nullopt);
}

void PropControl::MushroomHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarVertigo(Duration(&GameData::MushroomVertigoTime));
  OnBeHit(by, PropType::Mushroom, std::nullopt);
  StartInvincible();
}

void PropControl::GlovesHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarVertigo(Duration(&GameData::GlovesVertigoTime));
  OnBeHit(by, PropType::Gloves, SoundName::Bang);
  StartInvincible();
}

void PropControl::SlipHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarSlip();
  OnBeHit(by, PropType::BananaPeel, SoundName::BananaSlip);
  StartInvincible();
}

void PropControl::LightingHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarLighting(Duration(&GameData::LightingVertigoTime));
  OnBeHit(by, PropType::Lighting, SoundName::Lighting);
  StartInvincible();
}

void PropControl::TurtleShellHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarExplode();
  // No tip is passed for a turtle shell, so the player hears the hit without seeing a message.
  OnBeHit(by, std::nullopt, SoundName::ShellHit);
  StartInvincible();
}

void PropControl::MineHit(PropControl* by) {
  if (IsHitStopped(true)) return;
  if (CarMove* car = carMove.Get()) car->CarExplode();
  OnBeHit(by, PropType::Mine, SoundName::Bomb);
  StartInvincible();
}

void PropControl::CuttleFishHit(PropControl* by) {
  if (IsHitStopped(false)) return;
  // Ink covers the player's screen and leaves the speed alone; an opponent has no screen, so it
  // loses half its speed instead. As with the fire ball, invincibility neither stops this hit nor
  // follows it.
  if (isPlayer) {
    // The time has to be set before the sequence starts, because IECuttleFish counts this field
    // down.
    cuttleFishTime = Duration(&GameData::CuttleFishTime);
    StartSequence("IECuttleFish", IECuttleFish());
  } else if (CarMove* car = carMove.Get()) {
    car->speed *= kSlowDownFactor;
  }
  OnBeHit(by, PropType::CuttleFish, SoundName::CuttleFish);
}

engine::Sequence PropControl::IECuttleFish() {
  GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance;
  if (hud && hud->inkSprite) hud->inkSprite->SetActive(true);
  co_await CountDown(cuttleFishTime);
  // The HUD is fetched again because the count-down spans many frames, in which the instance may
  // have gone or been replaced.
  hud = GamePlayerUIControllor::Instance;
  if (hud && hud->inkSprite) hud->inkSprite->SetActive(false);
}

// ---- invincibility

void PropControl::StartInvincible() {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  // Refills the time that IEInvincible counts down to 0, so that each hit gets the full second
  // phase.
  invincibleTime = kInvincibleTime;
  StartSequence("IEInvincible", IEInvincible());
}

// Protection starts at once, but the blinking only after the lead time: 0.8 s without and 2.6 s
// with the second phase running make 3.4 s in all, longer if the race is paused during the
// count-down.
engine::Sequence PropControl::IEInvincible() {
  isInvincible = true;
  co_await engine::WaitForSeconds(kInvincibleLeadTime);
  // The materials are kept after the first lookup; it is repeated only as long as all three stores
  // are empty.
  if (!skinMaterial && carMaterials.empty() && lunMaterialList.empty()) FindBlinkMaterials();
  colorA = 1.0f;
  const CarMove* car = carMove.Get();
  const std::string tweenName =
      (car ? ModelData::Instance().GetPrefabName(car->carId) : std::string()) + kBlinkTweenSuffix;
  // A blink still running under this name is stopped first, so that two tweens do not write colorA
  // in turn.
  engine::Tween::StopByName(tweenName);
  engine::Tween::Value(this, 1.0f, 0.0f, kBlinkLegTime,
                       [this](float alpha) {
                         colorA = alpha;
                         ChangeColorAnim();
                       })
      .SetLoops(kBlinkLegs, engine::LoopType::Yoyo)
      .SetName(tweenName);
  co_await CountDown(invincibleTime);
  isInvincible = false;
}

// Finds the parts by node name under the car-form model: the driver under the prefab's name, the
// body under that name plus "che", and the wheels among the body's children with "lun" in their
// names. A missing driver is skipped, but without the body node there are no wheels to search
// either.
void PropControl::FindBlinkMaterials() {
  const CarMove* car = carMove.Get();
  const engine::GameObject* model = carTrans.Get();
  if (!car || !model) return;
  const std::string modelName = ModelData::Instance().GetPrefabName(car->carId);
  const engine::Transform& modelNode = model->GetTransform();
  if (const engine::Transform* driver = modelNode.Find(modelName); driver && driver->ChildCount() > 0) {
    if (auto* skin = driver->Child(0)->GetGameObject().GetComponent<engine::SkinnedMeshRenderer>())
      skinMaterial = skin->GetMaterial();
  }
  engine::Transform* body = modelNode.Find(modelName + "che");
  if (!body) return;
  cheTran = &body->GetGameObject();
  engine::MeshRenderer* renderer = body->GetGameObject().GetComponent<engine::MeshRenderer>();
  // The mesh may sit on the body node itself or on its first child; the node itself is preferred.
  if (!renderer && body->ChildCount() > 0)
    renderer = body->Child(0)->GetGameObject().GetComponent<engine::MeshRenderer>();
  carMeshRenderer = renderer;
  // The body contributes all its materials, whereas each wheel below contributes one.
  if (renderer) carMaterials = renderer->Materials();
  for (engine::Transform* child : body->Children()) {
    if (child->GetGameObject().Name().find("lun") == std::string::npos) continue;
    if (auto* wheel = child->GetGameObject().GetComponent<engine::Renderer>())
      if (auto material = wheel->GetMaterial()) lunMaterialList.push_back(material);
  }
}

void PropControl::ChangeColorAnim() {
  SetAlpha(skinMaterial, colorA);
  for (const auto& material : carMaterials) SetAlpha(material, colorA);
  for (const auto& material : lunMaterialList) SetAlpha(material, colorA);
}

// ---- pickups

void PropControl::OnTriggerEnter(engine::Collider& other) {
  // The tagged collider is a child of the road item, so the item's component is looked up on the
  // parent. Contacts that lack the tag, the parent or the component are ignored, which also keeps
  // other triggers on the road out.
  engine::GameObject* object = other.GetGameObject();
  if (!object || !object->CompareTag(kItemTag)) return;
  engine::Transform* parent = object->GetTransform().Parent();
  if (!parent) return;
  ItemBase* pickup = parent->GetGameObject().GetComponent<ItemBase>();
  if (!pickup) return;
  // Stored before GetItem runs, so the field already names this pickup while it is being handled.
  item = pickup;
  pickup->GetItem(*this);
}

}  // namespace game
