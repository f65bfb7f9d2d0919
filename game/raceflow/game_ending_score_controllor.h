// The result screen (module GameEndingScore) that ends every race and pays it
// out. A campaign race shows its place or time, and a win adds the coins, the
// colour eggs and the bonus items to the profile, records the new stars and
// the completed missions, advances the campaign and reveals the stars one by
// one; a loss pays nothing. An endless run shows its distance, coins and eggs.
// The screen then leads to the menu, the next level's information, or the
// same race again. Everything is written to the profile while the screen is
// filled, before any button can be pressed.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/item_type.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpawnPool;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GameEndingScoreControllor : public UIBoxBase {
 public:
  // An amount of an item added to the profile by this screen.
  using PaidItem = std::pair<ItemType, int>;

  // Seconds of the star reveal: a star pops in, shrinks back, and the next follows.
  static constexpr float kStarPopWait = 0.2f;
  static constexpr float kStarShrinkTime = 0.3f;
  static constexpr float kStarWait = 0.5f;
  static constexpr float kStarPopScale = 1.8f;
  // The render layer of the hero model shown on the screen.
  static constexpr int kModelLayer = 15;

  // The result screen while it exists.
  static GameEndingScoreControllor* Instance;

  engine::Ref<engine::GameObject> goLevelModeRestartBtn;
  engine::Ref<engine::GameObject> goNextLevelBtn;
  engine::Ref<engine::GameObject> goClassicModeCloseBtn;
  engine::Ref<engine::GameObject> goClassicModeRestartBtn;
  // The campaign layout's way back to the menu.
  engine::Ref<engine::GameObject> goLevelModeCloseBtn;
  engine::Ref<engine::GameObject> goLevelMode;
  engine::Ref<engine::GameObject> goClassicMode;
  engine::Ref<engine::UILabel> textNextLevelBtn;
  // The star slots, left to right; each has a child "UI_XingXing" with a sparkle.
  std::vector<engine::Ref<engine::GameObject>> transArrStarsFront;
  // The bonus-item slots: node, icon, count text.
  std::vector<engine::Ref<engine::GameObject>> tranArrProps;
  std::vector<engine::Ref<engine::UISprite>> imageArrPropsIcon;
  std::vector<engine::Ref<engine::UILabel>> textPropsCount;
  engine::Ref<engine::GameObject> LeftContent;
  engine::Ref<engine::GameObject> RightContent;
  engine::Ref<engine::GameObject> tranCharacterParent;
  engine::Ref<engine::UILabel> textLevelScoreCount;
  engine::Ref<engine::UILabel> textLevelCoinCount;
  engine::Ref<engine::ParticleSystem> WinPS;
  engine::Ref<engine::UISprite> titleSprite;
  engine::Ref<engine::GameObject> starBGLight;
  engine::Ref<engine::GameObject> starBGGray;
  engine::Ref<engine::GameObject> barLight;
  engine::Ref<engine::GameObject> barGray;
  // The challenge level before this race, the level raced and the last level.
  int iOldChallengeLevel = 0;
  int iCurLevel = 0;
  int iMaxLevel = 40;
  // Stars of this race and the level's best before it.
  int iStarCount = 0;
  int iOldStarCount = 0;
  engine::Ref<engine::GameObject> goLevelColorEgg;
  engine::Ref<engine::UILabel> textLevelColorEggCount;
  // This win unlocked the endless mode: every way out shows the lock tip.
  bool showLockTip = false;
  engine::Ref<engine::UILabel> textClassicJewelCount;
  engine::Ref<engine::UILabel> textClassicCoinCount;
  engine::Ref<engine::UILabel> textClassDistance;
  engine::Ref<engine::GameObject> goClassColorEgg;
  engine::Ref<engine::UILabel> textClassicColorEggCount;
  engine::SpawnPool* modelPool = nullptr;
  engine::Ref<engine::GameObject> model;
  engine::Vector3 FronStarTempScale = engine::Vector3::One();
  engine::Ref<engine::GameObject> tranFronStarTemp;
  engine::Ref<engine::ParticleSystem> FronStarParticle;
  float fGiftPosMinX = -120.0f;
  float fGiftPosMaxX = 120.0f;
  float fGiftPosY = 0.0f;
  // The screen's buttons respond.
  bool isButtonEnable = true;

  // Everything this screen added to the profile, in order (the star rewards
  // of the star-reward screen included); amounts above 0 only.
  std::vector<PaidItem> paid;
  // The action retried after a purchase of the strength offer.
  std::function<void()> onStrengthBought;

  void OnDestroy() override;

  void Init() override;
  // Fills the layout of the game mode: this pays the race out.
  void Show() override;
  void Hide() override;
  // The back key: to the menu.
  void Back() override;

  void SetButtonEnable(bool enable);
  void CloseOnClick();
  void LevelModeRestartOnClick();
  void NextLevelOnClick();
  void ClassicModeRestartOnClick();
  // Takes one strength and restarts, or offers strength again.
  void RestartCall();

  // The coins a race pays: the picked-up coins times the coin multiplier,
  // rounded to the nearest whole number, halves to the even one.
  static int PaidCoins(float addCoinPecent, int curCoin);
  // The lucky digit of an endless run's distance in metres: 1, 6 or 8 when
  // the last digit is one of them, else 0.
  static int LuckyDigit(int distance);

 private:
  void ShowLevelMode();
  void ShowLevelWin(int coins);
  void ShowLevelLose();
  void ShowClassicMode();
  // The score line: the race time in a won LimitTime race and a lost
  // Weedout race, the place otherwise.
  void SetScoreText(bool isWin);
  void SetProps();
  void ShowModel();
  void CheckAchievement();
  void Pay(ItemType type, int amount);
  // Leaves for the menu scene, opening that screen there.
  static void GoToMenu(UISceneModuleType module);
  engine::Sequence IEStarEffect();
  void OpenStrengthOffer();
  // The player car's distance, whole metres.
  static int PlayerDistance();
};

}  // namespace game
