// The in-race activity (module GamePlayingActivity): a score that grows by the
// whole metres of every endless run and four stages with score thresholds,
// whose rewards are collected one after another. With the host's switch off
// the screen is not set up.
#pragma once

#include <array>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GamePlayingActivity : public UIBoxBase {
 public:
  static GamePlayingActivity* Instance;
  static constexpr int awardStageCount = 4;
  static constexpr float startY = -267.0f;

  engine::Ref<engine::UISprite> progress;
  engine::Ref<engine::GameObject> iconTran;
  std::array<engine::Ref<engine::UISprite>, awardStageCount> awardTypeSprite;
  std::array<engine::Ref<engine::UILabel>, awardStageCount> awardCountText;
  std::array<engine::Ref<engine::UILabel>, awardStageCount> scoreText;
  std::array<engine::Ref<engine::ParticleSystem>, awardStageCount> uiJiangLiPs;
  std::array<int, awardStageCount> awardTypeId{};
  std::array<int, awardStageCount> awardCount{};
  std::array<int, awardStageCount> score{};
  engine::Ref<engine::UIButton> lightBtn;
  engine::Ref<engine::GameObject> grayBtn;
  engine::Ref<engine::UIButton> closeButton;
  bool isCanClickGet = false;
  int hasScore = 0;

  void OnDestroy() override;
  void Init() override;
  void Hide() override;
  void Back() override;
  void Close();
  // The collect button by the stage being worked on.
  void SetGetBtn();
  // Collects the current stage's reward.
  void GetBtn();

 private:
  void SetStageEffect(int stageIndex, bool active);
};

bool GamePlayingActivityIsOpen();

}  // namespace game
