/*
 * Holds what the pickups share: hiding when taken, the flight towards a collecting car, and paying
 * coins into the race. UseAbsorbAnim checks the pickup and starts IEAbsorb, which moves it but
 * neither pays nor hides it.
 */
#include "game/props/props_base.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/data/prop_config_data.h"
#include "game/raceflow/game_data.h"

namespace game {

namespace {
const engine::Vector3 kAbsorbLift{0.0f, 1.5f, 2.0f};
constexpr float kAbsorbCatchDistance = 0.8f;
constexpr float kAbsorbLongest = 0.3f;
constexpr float kAbsorbPull = 10.0f;
}  // namespace

void AddRaceCoins(int coins) {
  GameData* gameData = GameData::Instance;
  if (!gameData) return;
  // With 100 coins and a multiplier of 2, adding 5 sets the total to 110.
  gameData->SetCurCoin(gameData->curCoin() + gameData->curMulti * coins);
}

void PropsBase::GetItem(PropControl& /*propCon*/) {
  if (GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(false);
}

void PropsBase::UseAbsorbAnim(engine::Transform* target, float delay, float /*offsetZ*/) {
  if (!target || !isCanBeAbsorb || !GetGameObject()->ActiveInHierarchy()) return;
  StartSequence("IEAbsorb", IEAbsorb(&target->GetGameObject(), delay));
}

engine::Sequence PropsBase::IEAbsorb(engine::Ref<engine::GameObject> target, float delay) {
  if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
  // Raised after the delay, so a pickup still waiting does not count as absorbing.
  isUseAbsorbing = true;
  float elapsed = 0.0f;
  engine::Transform& self = GetTransform();
  for (;;) {
    co_await engine::WaitForNextFrame();
    // Looked up again after each wait: once the collector is gone, the pickup stops where it is.
    engine::GameObject* collector = target.Get();
    if (!collector) break;
    const float dt = engine::World::Instance().DeltaTime();
    const engine::Vector3 goal = collector->GetTransform().Position() + kAbsorbLift;
    // The pull closes a share of the remaining gap: a 0.02 s frame gives 0.02 * 10 = 0.2, so a gap
    // of 5 shrinks to 4.
    self.SetPosition(engine::Vector3::Lerp(self.Position(), goal, dt * kAbsorbPull));
    elapsed += dt;
    if (engine::Vector3::Distance(self.Position(), goal) < kAbsorbCatchDistance || elapsed >= kAbsorbLongest)
      break;
  }
  isUseAbsorbing = false;
}

void PropsBase::AddValueByID() {
  if (id == 0) return;
  AddRaceCoins(PropConfigData::Instance().GetAddCoin(id));
}

}  // namespace game
