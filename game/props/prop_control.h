// PropControl: a race car's prop slot and everything a prop does to or for the
// car. It holds at most one prop picked up on the road and uses it (the player
// by the HUD's button, an opponent by itself after a short random delay); it
// runs the lasting effects (speed-up, speed-add, magnet, shield, mushroom,
// robot form, ink), each as a count-down of seconds left that stands still
// while the race is paused and that a repeated start refreshes; and it
// resolves every prop hit on the car: immunity, shield absorption, the hit's
// effect and the blinking invincibility that follows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/audio/sound_name.h"
#include "game/data/prop_type.h"
#include "game/props/car_race_stats.h"

namespace engine {
class Material;
class MeshRenderer;
class SpawnPool;
}  // namespace engine

namespace game {

class CarMove;
class CarParticleControl;
class ItemBase;

class PropControl : public engine::Component {
 public:
  // Seconds of the blinking second phase of invincibility, and of the first.
  static constexpr float kInvincibleTime = 2.6f;
  static constexpr float kInvincibleLeadTime = 0.8f;
  // The opponent's delay between picking a prop up and using it.
  static constexpr float kAutoUseMinDelay = 0.5f;
  static constexpr float kAutoUseMaxDelay = 2.5f;
  // The name of the shared pool every prop object comes from.
  static constexpr const char* kItemPoolName = "ItemPool";

  // ---- fields
  bool isPlayer = false;
  engine::Ref<CarMove> carMove;
  engine::Ref<CarParticleControl> carParticleControl;
  // The player's coin magnet collector, the child "MagnetCheck".
  engine::Ref<engine::GameObject> magnetCheckGO;
  engine::SpawnPool* itemPool = nullptr;
  // The pickup last touched.
  engine::Ref<ItemBase> item;
  bool isSpeedUp = false;
  float speedUpTime = 0.0f;
  bool isSpeedAdd = false;
  float speedAddTime = 0.0f;
  bool isMagnet = false;
  float magnetTime = 0.0f;
  bool isShield = false;
  float shieldTime = 0.0f;
  // Set and cleared by the fire ball and the gloves circling the car.
  bool isFireBall = false;
  bool isGlove = false;
  bool isMushroom = false;
  float mushroomTime = 0.0f;
  // Seconds of ink left on the player's screen.
  float cuttleFishTime = 0.0f;
  bool isInvincible = false;
  // Seconds left of the second phase of invincibility.
  float invincibleTime = kInvincibleTime;
  // The alpha of the blinking driver, body and wheels.
  float colorA = 1.0f;
  std::shared_ptr<engine::Material> skinMaterial;
  std::vector<std::shared_ptr<engine::Material>> carMaterials;
  engine::Ref<engine::GameObject> cheTran;
  engine::Ref<engine::MeshRenderer> carMeshRenderer;
  std::vector<std::shared_ptr<engine::Material>> lunMaterialList;
  // The car-form model under the car object (what spins on a banana peel).
  engine::Ref<engine::GameObject> carTrans;
  // The robot-form model, hidden while the car drives as a car.
  engine::Ref<engine::GameObject> shapeShiftTrans;
  bool isShapeShift = false;
  float shapeShftTime = 0.0f;
  // The held prop, a PropType value; 0 while the slot is empty.
  int curHavePropId = 0;
  // What the car did in the race so far.
  CarRaceStats stats;

  // ---- the slot
  // Takes the pool, the car's motion and effect player, and for the player
  // the magnet collector.
  void Init();
  // Fills the slot, replacing a held prop unused.
  void GetProp(int propId);
  // Uses the held prop, if any, and empties the slot.
  void UseCurProp();
  // Starts the prop's effect; the player's uses are counted.
  void UsePropByType(PropType propType);

  // ---- thrown and homing props
  void StartFlyBomb(int bombCount);
  engine::Sequence IEStartMissile(int count);
  void StartFireBall(float lastTime);
  void StartGloves();
  void StartGreenTurtleShell();
  void StartRedTurtleShell();

  // ---- buffs
  void StartSpeedUp(float lastTime);
  void StartSpeedAdd(float lastTime);
  void StartMagnet(float lastTime);
  void StartShield(float lastTime);
  // Breaks the shield at once, as when it absorbs a hit.
  void StopShield();
  void StartMushroom(float lastTime);
  void StartShapeShift(float lastTime);
  // Ends the robot form with its closing attack.
  void ChangeToCar();

  // ---- road hazards
  void StartBananaPeel();
  void StartMine();
  void StartLighting();
  void StartCuttleFish();

  // ---- hits
  // The blinking invincibility after a hit; only while the car is active.
  void StartInvincible();
  // Each hit names the car whose prop struck, when there is one: a hit that
  // takes effect counts as given by it and as taken by this car.
  void MissileHit(PropControl* by = nullptr);
  void FlyBombHit(PropControl* by = nullptr);
  void FireBallHit(PropControl* by = nullptr);
  void MushroomHit(PropControl* by = nullptr);
  void GlovesHit(PropControl* by = nullptr);
  void SlipHit(PropControl* by = nullptr);
  void LightingHit(PropControl* by = nullptr);
  void TurtleShellHit(PropControl* by = nullptr);
  void MineHit(PropControl* by = nullptr);
  void CuttleFishHit(PropControl* by = nullptr);

  // ---- engine callbacks
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence AutoUseProp();
  engine::Sequence IESpeedUp();
  engine::Sequence IESpeedAdd();
  engine::Sequence IEMagnet();
  engine::Sequence IEShield();
  engine::Sequence IEMushroom();
  engine::Sequence IEShapeShift();
  engine::Sequence IEShapeShiftEffect();
  engine::Sequence IEChangeToCar();
  engine::Sequence IECuttleFish();
  engine::Sequence IELighting();
  engine::Sequence IEInvincible();
  // Counts `seconds` down every frame unless the race is paused.
  engine::Sequence CountDown(float& seconds);
  // The blink's materials, looked up on the first blink.
  void FindBlinkMaterials();
  void ChangeColorAnim();
  // Whether a hit is ignored (immunity, checkInvincible decides whether the
  // invincibility counts) or absorbed by the shield.
  bool IsHitStopped(bool checkInvincible);
  // A hit that took effect: it is counted, and the player hears and sees it.
  void OnBeHit(PropControl* by, std::optional<PropType> tip, std::optional<SoundName> sound);
};

}  // namespace game
