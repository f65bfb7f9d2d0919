// A car's particle effects: the wheel skid traces and drift sparks that the
// motion shows and hides, and the buff and hit effects that the props and the
// status effects play on the car, at most one of each kind at a time. Effect
// objects come from the "CarParticlePool" and go back to it when stopped.
#pragma once

#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/race/car_particle_type.h"

namespace engine {
class ParticleSystem;
class SpawnPool;
}  // namespace engine

namespace game {

class CarMove;

class CarParticleControl : public engine::Component {
 public:
  // The effect object of each kind, by CarParticleType value.
  static constexpr std::array<std::string_view, kCarParticleTypeCount> kEffectNames = {
      "FX_wudijiasu01_hg",  "FX_hudun02",         "FX_citie01_hg",       "FX_shandian01_hg",
      "FX_xuanyun01_hg",    "FX_bianda01_hg",     "FX_zumbrajiasu01_hg", "FX_chidaoju01_hg",
      "FX_zumbragongji_hg", "FX_quarnbianshen01", "FX_baozha01_hg"};
  static constexpr std::string_view kTraceEffectName = "FX_taihen01";
  static constexpr std::string_view kSparkEffectName = "FX_huohua02";
  // The robots of these hero types are taller: their speed-up effect sits
  // higher.
  static constexpr float kTallRobotLift = 4.5f;

  engine::SpawnPool* carParticlePool = nullptr;
  // The effect last played or stopped.
  engine::Ref<engine::GameObject> particleTran;
  engine::Ref<engine::ParticleSystem> particlePS;
  // The effects playing now, one per kind.
  std::unordered_map<CarParticleType, engine::Ref<engine::GameObject>> particleTable;
  engine::Ref<CarMove> carMove;
  int carId = 0;
  // The four skid-trace and four spark objects under the car model.
  std::vector<engine::Ref<engine::GameObject>> traceList;
  std::vector<engine::Ref<engine::GameObject>> sparkList;
  // Skid traces are showing.
  bool isShowRunEffect = false;
  // Wheel-effect offset by hero type - 1.
  std::array<engine::Vector3, 5> effectOfsetVec{};

  // Takes the pool and, a moment later when the hero model is on the car,
  // puts the wheel effects under it (PlaceWheelEffects).
  void Start() override;

  // Puts a hidden skid trace and a hidden spark from the pool at each of the
  // four wheels of the car's model (CarMove::carTransform), and takes those it
  // placed before back to the pool. Nothing is placed without a model with
  // four wheels or without the effect templates.
  void PlaceWheelEffects();

  // A fresh effect table; the player's control and the opponent driver call it
  // before the car starts.
  void Init();
  void ShowTrace();
  void HideTrace();
  void ShowSpark();
  void HideSpark();

  // Plays the effect unless one of its kind already plays; with autoStop it
  // stops by itself waitTime seconds later.
  void PlayParticle(CarParticleType particleType, bool autoStop, float waitTime);
  void StopParticle(CarParticleType particleType);
  bool IsParticlePlaying(CarParticleType particleType) const;

 private:
  engine::Sequence LoadWheelEffects();
  engine::Sequence StopLater(CarParticleType particleType, float waitTime);
  engine::GameObject* SpawnEffect(CarParticleType particleType, std::string_view name);
  engine::SpawnPool& Pool();
};

}  // namespace game
