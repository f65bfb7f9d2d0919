/*
 * Fills one row of the standings. SetData looks up the car's name and icon by id, then shows
 * either the time or the unfinished label, depending on the sign of useTime. The small helpers
 * skip labels that are not there.
 */
#include "game/raceflow/game_rank_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/model_data.h"
#include "game/raceflow/race_field.h"
#include "game/raceflow/race_time_text.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::UILabel>& label, bool shown) {
  if (engine::UILabel* live = label.Get()) live->GetGameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::UILabel>& label, std::string text) {
  if (engine::UILabel* live = label.Get()) live->SetText(std::move(text));
}

}  // namespace

void GameRankItem::SetData(int rank, int id, float useTime, bool isPlayer) {
  carId = id;
  const ModelData& heroes = ModelData::Instance();
  SetText(rankIndexText, std::to_string(rank));
  SetText(nameText, heroes.GetName(id));
  if (engine::UISprite* icon = iconSprite.Get()) icon->SetSpriteName(heroes.GetPlayerIcon(id));
  // Zero still counts as a time; only negative values, such as the -1 from FillRows, lead to the
  // unfinished label.
  if (useTime >= 0.0f) {
    SetText(timeText, RaceTimeText(useTime));
    // Each branch sets both labels, so a refilled row keeps nothing from its last use.
    Show(timeText, true);
    Show(unFinishText, false);
  } else {
    const RaceField* field = RaceField::Instance;
    const bool weedout = field && field->gameLevelModel() == GameLevelModel::Weedout;
    Show(timeText, false);
    SetText(unFinishText, weedout ? "Finished" : "Un Finish");
    Show(unFinishText, true);
  }
  // Set for every car, not just the player's, so the highlight goes off when the row passes to
  // another car.
  if (engine::GameObject* highlight = particleGO.Get()) highlight->SetActive(isPlayer);
}

}  // namespace game
