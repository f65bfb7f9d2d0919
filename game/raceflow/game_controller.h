// The race's phases: start from the loading page, camera sweep and countdown,
// running, pause and resume, death and revive, finish with the banner and the
// standings, the result screen and the restart. It keeps no phase of its own:
// the phase is GameData's pause switch and outcome, the car manager's finish
// flag and the module on top.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class GameController : public engine::Component {
 public:
  // Seconds from the death to the revive offer.
  static constexpr float kRebornOfferDelay = 0.7f;
  // Seconds from the result screen to the race world's removal.
  static constexpr float kHide3DObjectDelay = 0.8f;

  // The race scene's controller while it exists.
  static GameController* Instance;

  void Awake() override;
  // The race counters and screens are set up once the whole scene exists.
  void Start() override;
  void OnDestroy() override;

  // The loading page opened the HUD: the camera sweep and then the countdown.
  void StartFromLoading();
  // The countdown is over: the race runs.
  void StartGo();
  void PauseGame();
  void ResumeGame();
  // The player is out of time: the race stops and the revive offer follows.
  // Ignored while the race is paused.
  void Dead();
  // A granted revive: the race goes on with more time.
  void Reborn();
  // The race is decided; the banner, the standings and the result follow.
  void FinishGame(bool isWin);
  // The banner has hidden.
  void AfterWinEffect();
  // Stops the race and opens the result screen.
  void ShowEndGame();
  // Removes the race world (road, cars, managers) from view.
  void Hide3DObject();
  // Loads the race again, or the menu's level selection when its offer is due.
  void RestartGame();

  // Every outcome passed to FinishGame, oldest first, and the deaths that
  // stopped the race.
  std::vector<bool> finishResults;
  int deadCount = 0;

 private:
  engine::Sequence IEShowReborn();
};

}  // namespace game
