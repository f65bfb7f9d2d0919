// The star-reward screen (module GamePassedGfit) over the result screen after
// a won campaign race: SaveData stores the level's new best star count and
// pays the reward of every star newly reached; the screen then shows one gift
// box per new star, opened by the get button or by itself, and finally the
// level's pass gift offer when it has one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/item_type.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GamePassedGfitControllor : public UIBoxBase {
 public:
  enum class GiftType : int { OneStar = 0, TwoStar = 1, ThreeStar = 2, Gift = 3 };

  // One entry of a star's award: "name=ItemType=icon=amount".
  struct AwardEntry {
    std::string name;
    ItemType type = ItemType::Coin;
    std::string icon;
    int amount = 0;
  };

  // Seconds an opened box shows its items before the next star's box.
  static constexpr float kOpenedBoxTime = 1.2f;
  // The larger side of an item icon in the opened box.
  static constexpr float kIconSize = 60.0f;

  // The star-reward screen while it exists.
  static GamePassedGfitControllor* Instance;

  engine::Ref<engine::GameObject> goCloseBtn;
  engine::Ref<engine::GameObject> goGetBtn;
  engine::Ref<engine::GameObject> goCancelBtn;
  engine::Ref<engine::GameObject> goGiftBox;
  engine::Ref<engine::GameObject> goGiftItems;
  std::vector<engine::Ref<engine::GameObject>> tranGifts;
  std::vector<engine::Ref<engine::UISprite>> imageGiftIcons;
  std::vector<engine::Ref<engine::UILabel>> textGiftCounts;
  engine::Ref<engine::UILabel> textTitleText;
  engine::Ref<engine::UILabel> textHint1;
  engine::Ref<engine::UILabel> textHint2;
  engine::Ref<engine::UISprite> imageGiftBoxIcon;
  engine::Ref<engine::ParticleSystem> getParticle;
  bool IsShowingItems = false;
  GiftType curGiftType = GiftType::OneStar;
  // The level has a pass gift offer; it has been shown.
  bool hasNormalBag = false;
  bool bHasShowedNormalBag = false;
  int iOldStarCount = 0;
  int iStarCount = 0;
  // The star whose box is shown.
  int iCurStarCount = 0;
  int iCurLevel = 0;
  float fGiftPosMinX = -140.0f;
  float fGiftPosMaxX = 140.0f;
  float fGiftPosY = 0.0f;

  // The star rewards SaveData added to the profile, in order.
  std::vector<std::pair<ItemType, int>> paid;

  void OnDestroy() override;

  void Init() override;
  // Stores the race's stars when they beat the level's best and pays each
  // newly reached star's reward once.
  void SaveData();
  void Show() override;
  void Hide() override;
  void GetOnClick();
  void CloseOnClick();

  // The entries of an award text; a malformed entry is logged and skipped.
  static std::vector<AwardEntry> ParseAward(const std::string& award);

 private:
  void SetStarGiftBox(int star);
  // After the star boxes: the pass gift offer, or the screen hides.
  void AfterStarBoxes();
  void NextStar();
  engine::Sequence IEOpenBox();
};

}  // namespace game
