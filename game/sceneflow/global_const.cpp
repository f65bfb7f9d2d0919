/*
 * Puts the shared scene-change values back to their starts and works out the level count and the
 * tutorial conditions from the level table and the profile. The conditions are evaluated afresh on
 * each call, so an answer can change as soon as the profile does.
 */
#include "game/sceneflow/global_const.h"

#include "game/data/level_data.h"
#include "game/data/ui_guide_type.h"
#include "game/profile/player_data.h"

namespace game {

int GlobalConst::MaxLevel() {
  return LevelData::Instance().GetDataRow();
}

bool GlobalConst::StartGameGuideEnabled() {
  PlayerData& profile = PlayerData::Instance();
  return profile.GetNewPlayerState() && profile.GetCurrentChallengeLevel() == 1;
}

// IsSignIn is tested first, so until the player has signed in neither the level nor the guide
// state decides the answer.
bool GlobalConst::CharaterDetailGuideEnabled() {
  PlayerData& profile = PlayerData::Instance();
  return IsSignIn && profile.GetCurrentChallengeLevel() == 3 &&
         profile.GetUIGuideState(UIGuideType::CharaterDetailGuide);
}

bool GlobalConst::LeftRoleGuideEnabled() {
  PlayerData& profile = PlayerData::Instance();
  return profile.GetUIGuideState(UIGuideType::LeftRoleGuide) && profile.GetCurrentChallengeLevel() == 4;
}

// These values repeat the initialisers in the header, so a new start value has to be entered in
// both places.
void GlobalConst::Reset() {
  FirstIn = true;
  IsSignIn = false;
  ShowModuleType = UISceneModuleType::MainInterface;
  SceneName = SceneType::UIScene;
  PlayTime = 0.4f;
  ShowPos = {0.0f, 0.0f, 0.0f};
  LeftHidePos = {-1000.0f, 0.0f, 0.0f};
  RightHidePos = {1000.0f, 0.0f, 0.0f};
  TopHidePos = {0.0f, 1000.0f, 0.0f};
  BottomHidePos = {0.0f, -1000.0f, 0.0f};
  IsReady = false;
  IsUIReady = false;
  lanes = {-0.74f, -0.37f, 0.0f, 0.37f, 0.74f};
}

}  // namespace game
