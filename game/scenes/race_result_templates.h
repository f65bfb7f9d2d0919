// The panels of the race's end, built in code: the result screen
// "GameEndingScore" and the star-reward screen "GamePassedGfit", registered
// as templates of the "UIModulesPool", and the rows of the mission board.
//
// Button paths under a screen's panel:
//   GameEndingScore/LevelMode/RestartBtn, /NextLevelBtn, /CloseBtn
//   GameEndingScore/ClassicMode/CloseBtn, /RestartBtn
//   GamePassedGfit/GetBtn, /CloseBtn, /CancelBtn
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class MissionBoard;

// Slots of the result screen and of the star-reward screen.
inline constexpr int kResultStarSlots = 3;
inline constexpr int kResultPropSlots = 6;
inline constexpr int kGiftItemSlots = 4;
// Rows of the mission board: one per mission of a level.
inline constexpr int kMissionRows = 3;

// Registers (again, harmlessly) the result and star-reward templates.
void RegisterRaceResultTemplates();

// The board's rows "Mission0".."Mission2" under its object, each with the
// texts "Count" and "Desc" and the hidden mark "Complete".
void BuildMissionBoardRows(MissionBoard& board);

}  // namespace game
