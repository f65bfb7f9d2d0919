// The achievement screen of the menu (module Achievement): one row per slot,
// claimable rows first, finished kinds last.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"
#include "game/profile/player_data.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIScrollView;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

namespace game {

enum class GetState : int { NowGet = 1, BeforeGet = 2, AfterGet = 3 };

// The profile's progress of every achievement slot, read once for all the rows.
struct AchievementProgress {
  PlayerData::FloatList currentNum;
  PlayerData::IntList alreadyIsGet;

  static AchievementProgress Read();
};

class AchievementItem : public engine::Component {
 public:
  engine::Ref<engine::UIButton> goGetButton;
  engine::Ref<engine::UISprite> IconImage;
  engine::Ref<engine::UIProgressBar> progress;
  engine::Ref<engine::UILabel> DescText;
  engine::Ref<engine::UILabel> ProgressText;
  engine::Ref<engine::UILabel> CoinCountText;
  engine::Ref<engine::UILabel> JewelCountText;
  engine::Ref<engine::UILabel> TitleText;
  engine::Ref<engine::GameObject> BeforeGet;
  engine::Ref<engine::GameObject> NowGet;
  engine::Ref<engine::GameObject> AfterGet;
  engine::Ref<engine::GameObject> ContentGO;
  engine::Ref<engine::ParticleSystem> Particle1;
  engine::Ref<engine::ParticleSystem> Particle2;
  engine::Ref<engine::ParticleSystem> OnClickParticle;

  int achievementId = 0;
  int achievementIndex = 0;
  int achievementLevel = 1;
  int curNum = 0;
  int targetNum = 0;
  bool isCumulative = false;
  GetState getState = GetState::BeforeGet;

  // Reads the slot's level from the table and its progress.
  void InitData(const AchievementProgress& slots);
  void SetGetState(GetState state);
  void GetOnClick();
  // The claim's effects end with the row.
  void OnDisable() override;
};

class AchievementControllor : public UIBoxBase {
 public:
  static AchievementControllor* Instance;

  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::GameObject> ItemContainer;
  // The vertical scroll area over ItemContainer.
  engine::Ref<engine::UIScrollView> scroll;
  float ItemLength = 115.0f;
  std::vector<engine::Ref<AchievementItem>> AchievementItemList;
  int itemCount = 0;

  void Awake() override;
  void OnDestroy() override;

  void Init() override;
  void InitData();
  void RefreshData();
  // Claimable rows first, then in progress, then finished; by level and id within each.
  static bool CompareAchievementItem(const AchievementItem& x, const AchievementItem& y);
  void SortAchievementItem();
  // After a claim: the claimed row slides out to the right, then every row
  // moves to its new place in the order, one after another from the top.
  void MoveItemPosAfterGet(AchievementItem& claimed);
  // Scrolls the list so that the row of the focused button shows (the first
  // row without one); a button outside the rows changes nothing.
  void SetCenterPosition(engine::UIButton* item);
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseOnClick();

 private:
  void SetBadge(int count);
};

}  // namespace game
