// The smash-egg screen (module SmashEgg): a limited number of smashes per
// calendar day with a waiting time between two; each smash draws one award
// by weight, pays it into the profile and shows it in the award box.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/frontend/ui_box_base.h"
#include "game/liveops/smash_egg_data.h"

namespace engine {
class Animator;
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class SmashEggControllor : public UIBoxBase {
 public:
  static SmashEggControllor* Instance;

  static constexpr const char* kCountdown = "UpdateTimeRecorver";
  static constexpr const char* kReadyText = "Smash Egg";
  static constexpr const char* kExhaustedText = "Come back tomorrow";

  engine::Ref<engine::UILabel> titleText;
  engine::Ref<engine::UILabel> desText;
  engine::Ref<engine::UILabel> timeText;
  engine::Ref<engine::UIButton> hitButtonGO;
  engine::Ref<engine::GameObject> grayHitButtonGO;
  engine::Ref<engine::UIButton> closeButton;
  engine::Ref<engine::GameObject> fullEggGO;
  engine::Ref<engine::GameObject> halfEggGO;
  engine::Ref<engine::GameObject> hammerGO;
  engine::Ref<engine::GameObject> effectPartGO;

  int leftSecond = 0;
  bool isCanSmash = false;
  std::vector<float> probabiliryList;
  std::vector<SmashEggData::AwardItemStruct> itemList;
  int rewardIndex = 0;
  bool isSmashing = false;
  bool isInit = false;
  int intervalSecond = 0;
  int TotalTime = 0;
  int leftUseTime = 0;

  void OnDestroy() override;
  // Coming back to the application refreshes the day's state once initialised.
  void OnApplicationPause(bool paused) override;

  void Init() override;
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseOnClick();
  void SmashEggOnCick();

  // The texts, the day's reset, and whether a smash is ready or how long to wait.
  void RefreshState();
  void UpdateTimeRecorver();
  // Draws the award and pays it; returns the index drawn.
  int DrawAndPayAward();

 private:
  void SetCanSmash(bool can);
  void SetBadge(bool on);
  void SetTimeText(const std::string& text);
  engine::Sequence HitSequence();
};

}  // namespace game
