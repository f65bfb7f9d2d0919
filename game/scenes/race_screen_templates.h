// The panels of the race screens, built in code and registered as templates
// of the "UIModulesPool" under their module names ("GamePlayerUI",
// "GameSkill", "HintInGame", "GameRank", "GameReborn", "GamePause",
// "GameResume", "LevelGift", and with RegisterRaceResultTemplates
// "GameEndingScore" and "GamePassedGfit") and the mask "TranslucentUIMask".
// Each panel carries its controller with every
// display node wired, on the render layer its module's input layer listens to.
#pragma once

namespace game {

// Render layers of the race screens: the HUD layer and the first dialog layer.
inline constexpr int kRaceUILayer = 5;
inline constexpr int kRaceDialogLayer = 11;
// Rows of the standings: one per car of a full field.
inline constexpr int kRankRowCount = 5;

// Registers (again, harmlessly) every race screen template.
void RegisterRaceScreenTemplates();

}  // namespace game
