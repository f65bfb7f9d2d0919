/*
 * Shows either a count or a price on an item button, and runs a timed sweep as a per-frame
 * sequence. Init has to come first: SetNumberText chooses by SkillType, and the sweep takes its
 * length from skillTime. ShowClippedEffect fills coolTime and starts the sequence, which counts
 * down and finishes in EndSweep; HideClippedEffect stops the sequence and ends in the same place.
 */
#include "game/raceflow/ui_item_data.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/buy_skill_data.h"
#include "game/data/prop_config_data.h"
#include "game/data/prop_type.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/race_screen_nodes.h"

namespace game {

namespace {

using namespace screen_nodes;

// The prop whose effect time the item's sweep lasts.
PropType SweepProp(ItemType type) {
  switch (type) {
    case ItemType::FlyBomb:
      return PropType::FlyBmob;
    case ItemType::ProtectShield:
      return PropType::Shield;
    default:
      return PropType::SpeedUp;
  }
}

bool RacePaused() {
  // With no GameData the race counts as running, so the sweep still advances.
  const GameData* gameData = GameData::Instance;
  return gameData && gameData->IsPause();
}

}  // namespace

void UIItemData::Init(ItemType type) {
  SkillType = type;
  SetNumberText(PlayerData::Instance().GetItemNum(type));
  skillTime = PropConfigData::Instance().GetSkillTime(static_cast<int>(SweepProp(type)));
  coolFlag = false;
}

void UIItemData::SetNumberText(int number) {
  const bool shield = SkillType == ItemType::ProtectShield;
  // The shield stays on the count branch even at 0, so it reads "X0" with its effect playing where
  // another item would show its price.
  if (number >= 1 || shield) {
    SetText(UINumberText, "X" + std::to_string(number));
    SetActive(UINumberText, true);
    SetActive(UIJewelCostObj, false);
    SetActive(UICoinCostObj, false);
    if (engine::ParticleSystem* effect = ProtectShieldParticle.Get(); effect && shield) {
      const bool attention = number < 1;
      SetActive(effect->GetGameObject(), attention);
      attention ? effect->Play() : effect->Stop();
    }
    return;
  }
  SetActive(UINumberText, false);
  const BuySkillData& prices = BuySkillData::Instance();
  const int id = static_cast<int>(SkillType);
  const bool jewel = prices.GetBuyType(id) == "Jewel";
  SetText(jewel ? UIJewelCostText : UICoinCostText, prices.GetCost(id));
  SetActive(UIJewelCostObj, jewel);
  SetActive(UICoinCostObj, !jewel);
}

void UIItemData::ShowClippedEffect() {
  if (!GetGameObject()->ActiveInHierarchy()) return;
  coolTime = skillTime;
  coolFlag = true;
  if (engine::UISprite* sweep = ClippedSprite.Get()) {
    sweep->GetGameObject()->SetActive(true);
    sweep->SetClipRect({0.0f, 0.0f, 1.0f, 1.0f});
  }
  StartSequence("HideClippedSprite", HideClippedSprite());
}

engine::Sequence UIItemData::HideClippedSprite() {
  while (coolTime > 0.0f) {
    // Waiting comes before the pause test, so a paused race still gives up each frame instead of
    // spinning here.
    co_await engine::WaitForNextFrame();
    if (RacePaused()) continue;
    coolTime -= engine::World::Instance().DeltaTime();
    // The second value slides from 0 to -1: with skillTime 8 and coolTime 6 it is 6 / 8 - 1 =
    // -0.25.
    if (engine::UISprite* sweep = ClippedSprite.Get(); sweep && skillTime > 0.0f)
      sweep->SetClipRect({0.0f, coolTime / skillTime - 1.0f, 1.0f, 1.0f});
  }
  EndSweep();
}

void UIItemData::HideClippedEffect() {
  // The name must match the one given to StartSequence.
  StopSequence("HideClippedSprite");
  if (engine::UISprite* sweep = ClippedSprite.Get()) sweep->SetClipRect({0.0f, -1.0f, 1.0f, 1.0f});
  EndSweep();
}

void UIItemData::EndSweep() {
  coolFlag = false;
  SetActive(ClippedSprite, false);
}

}  // namespace game
