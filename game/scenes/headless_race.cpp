#include "game/scenes/headless_race.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/host/host_messages.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "game/data/game_level_data.h"
#include "game/data/game_level_model.h"
#include "game/data/level_data.h"
#include "game/data/model_data.h"
#include "game/frontend/public_scene_object.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/menu/valkor_zhaohuan_controllor.h"
#include "game/platform/ads_manager.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_rank_controler.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/raceflow/mission_board.h"
#include "game/raceflow/race_field.h"
#include "game/sceneflow/global_const.h"
#include "game/sceneflow/loading_page.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/race_autopilot.h"
#include "game/scenes/race_replay_driver.h"
#include "game/scenes/race_state_hash.h"
#include "game/scenes/ui_scene.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

using M = UISceneModuleType;

// A scene change takes the loading page's 60 frames and 0.2 s, and the scene
// gets ready within a few frames of that; this many means it never will.
constexpr int kReadyFrameLimit = 300;
constexpr char kReviveButton[] = "UIRoot/FirstCanvas/GameReborn/RebornBtn";
constexpr char kGiveUpButton[] = "UIRoot/FirstCanvas/GameReborn/CloseBtn";
constexpr char kGiftTakeButton[] = "UIRoot/FirstCanvas/LevelGift/BuyBtn";
constexpr char kGiftCloseButton[] = "UIRoot/FirstCanvas/LevelGift/CloseBtn";
constexpr char kPauseButton[] = "UIRoot/UICanvas/GamePlayerUI/PauseBtn";
constexpr char kContinueButton[] = "UIRoot/FirstCanvas/GamePause/ContinueBtn";
// The last log lines shown when the scene fails to get ready.
constexpr size_t kLogLinesShown = 5;

float Seconds(RaceTime time) {
  return static_cast<float>(time.Seconds());
}

bool HasRow(const IData& table, int id) {
  return table.Text().LineOf(std::to_string(id)) > 0;
}

void CheckOptions(const HeadlessRaceOptions& options, int level, int hero) {
  const GameLevelData& levels = GameLevelData::Instance();
  if (!HasRow(levels, level) || !HasRow(LevelData::Instance(), level)) {
    throw HeadlessRaceError(
        fmt::format("there is no level {}: the level table has {} levels", level, levels.GetDataRow()));
  }
  if (!HasRow(ModelData::Instance(), hero)) {
    throw HeadlessRaceError(fmt::format("there is no hero {} in the hero table", hero));
  }
  if (!(options.maxSeconds > 0.0f))
    throw HeadlessRaceError("the time cap must be a positive number of seconds");
  if (options.pauseAt && !(*options.pauseAt >= 0.0f))
    throw HeadlessRaceError("the pause time must be a number of seconds, 0 or more");
}

// Where the race began: the request of its scene.
double raceLoadTime = 0.0;
int64_t raceLoadFrame = 0;

// The last log lines, each on a line of its own, to say why a scene did not get ready.
std::string LastLines(const engine::LogCapture& log) {
  std::string why;
  const auto& lines = log.Lines();
  for (size_t i = lines.size() > kLogLinesShown ? lines.size() - kLogLinesShown : 0; i < lines.size(); ++i) {
    why += "\n  " + lines[i];
  }
  return why;
}

// Steps until the loading page has entered its scene and opened the scene's first screens.
bool StepUntilEntered() {
  return engine::World::Instance().StepUntil(
      [] { return !GlobalConst::FirstIn && !LoadingPage::Instance()->IsLoading(); }, kReadyFrameLimit);
}

// The game's start-up: the engine opens the menu scene, whose first entry makes
// the loading page, which shows the menu once it is ready.
void OpenMenuScene() {
  engine::LogCapture log;
  RegisterUIScene();
  RegisterGameScene();
  engine::SceneManager::LoadScene(kUISceneName);
  if (!StepUntilEntered()) throw HeadlessRaceError("the menu scene did not get ready" + LastLines(log));
}

// What the level selection does to start the race: the loading page loads the
// race scene and, once it is ready, opens the HUD and starts the race.
void EnterRaceScene() {
  engine::LogCapture log;
  engine::World& world = engine::World::Instance();
  raceLoadTime = world.TimeAsDouble();
  raceLoadFrame = world.FrameCount();
  GlobalConst::SceneName = SceneType::GameScene;
  LoadingPage::Instance()->LoadScene();
  world.StepUntil([] { return engine::SceneManager::ActiveSceneName() == kGameSceneName; }, kReadyFrameLimit);
  // The engine logs what the road's set-up threw and goes on building, but
  // a race cannot run without its road.
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) throw HeadlessRaceError("the race scene has no road" + LastLines(log));
  if (!road->InitError().empty()) {
    throw HeadlessRaceError(fmt::format("the road could not be built: {}", road->InitError()));
  }
  const bool ready = StepUntilEntered() && GameController::Instance && GameUIManager::Instance &&
                     CarManager::Instance && CarManager::Instance->isStart;
  if (!ready) throw HeadlessRaceError("the race scene did not get ready" + LastLines(log));
}

std::vector<HeadlessStanding> TakeStandings() {
  std::vector<HeadlessStanding> standings;
  const RaceField* field = RaceField::Instance;
  if (!field) return standings;
  const GameLevelModel mode = field->gameLevelModel();
  std::vector<RaceField::Car> cars = field->GetCarMoveSortList();
  if (mode == GameLevelModel::WuJing) {
    // No finish line: by distance, leader first.
    std::reverse(cars.begin(), cars.end());
  } else {
    cars = GameRankControler::Standings(mode, std::move(cars), field->playerUseTime());
  }
  const ModelData& heroes = ModelData::Instance();
  for (const RaceField::Car& car : cars) {
    const bool timed = mode != GameLevelModel::WuJing && car.isFinish;
    standings.push_back({static_cast<int>(standings.size()) + 1, car.carId, heroes.GetName(car.carId),
                         timed ? Seconds(car.runningTime) : -1.0f, car.moveLen, car.isPlayer});
  }
  return standings;
}

bool HasLapCount(GameLevelModel mode) {
  return mode == GameLevelModel::Rank || mode == GameLevelModel::DualMeet ||
         mode == GameLevelModel::LimitTime;
}

// Everything the scene can tell about the race now; `decided` when the race
// was left with its result before the result screen.
void Describe(HeadlessRaceResult& result, const HeadlessRaceOptions& options, bool decided = false) {
  const CarManager& manager = *CarManager::Instance;
  const GameController& controller = *GameController::Instance;
  const GameData& gameData = *GameData::Instance;
  const bool ended = decided || GameUIManager::Instance->curBoxType == M::GameEndingScore;
  const bool finished = !controller.finishResults.empty();
  result.level = options.endless ? 0 : PlayerData::Instance().GetSelectedLevel();
  result.mode = std::string(GameLevelModelName(manager.gameLevelModel));
  result.laps = HasLapCount(manager.gameLevelModel) ? manager.circleCount : 0;
  result.hero = PlayerData::Instance().GetSelectedModel();
  result.seed = options.seed;
  result.outcome = !ended     ? "unfinished"
                   : finished ? (controller.finishResults.back() ? "won" : "lost")
                              : "out-of-time";
  result.finalPlace = finished ? gameData.rank() : manager.GetPlayerRank();
  // A player over the line has a time of its own; the race clock runs on
  // until the last car is in.
  const CarMove* player = manager.playerCarMove.Get();
  const bool crossed = HasLapCount(manager.gameLevelModel) && player && player->isFinish;
  result.raceTime = Seconds(crossed ? player->runningTime : manager.playerUseTime);
  result.coins = gameData.curCoin();
  result.crashCount = gameData.crashCount();
  result.crashCarCount = gameData.crashCarCount();
  result.itemUseCount = gameData.itemUseCount();
  result.beHitCount = gameData.beHitCount();
  result.speeedUpCount = gameData.speeedUpCount();
  result.starCount = gameData.StarCount;
  result.eggCount = gameData.curEggCount;
  result.missions.clear();
  if (const MissionBoard* board = MissionBoard::Instance; board && !options.endless) {
    for (const MissionBoard::MissionStruct& mission : board->missionList) {
      result.missions.push_back({mission.id, std::string(MissionTypeName(mission.type)),
                                 static_cast<int>(mission.maxNum), mission.curNum, mission.isComplete});
    }
  }
  result.paid.clear();
  if (const GameEndingScoreControllor* screen = GameEndingScoreControllor::Instance; screen && ended) {
    for (const auto& [item, count] : screen->paid)
      result.paid.push_back({std::string(ItemTypeName(item)), count});
  }
  const ModelData& heroes = ModelData::Instance();
  result.cars.clear();
  for (const auto& ref : manager.carMoveList) {
    const CarMove& car = *ref;
    const PropControl* props = car.propCon.Get();
    result.cars.push_back({car.carId, heroes.GetName(car.carId), car.moveLen, car.isFinish,
                           Seconds(car.runningTime), car.isPlayer, props ? props->stats : CarRaceStats{}});
  }
  const AdsManager* ads = AdsManager::Instance();
  result.advert = ads && ads->lastShown.placement == "ShowAdds" ? ads->lastShown.network : "";
  const engine::AudioSystem& audio = engine::AudioSystem::Instance();
  result.soundsPlayed.clear();
  result.musicPlayed.clear();
  for (const auto& [item, count] : audio.StartCounts()) {
    const engine::AudioItem* played = audio.ItemNamed(item);
    (played && played->category == "Music" ? result.musicPlayed : result.soundsPlayed)[item] = count;
  }
  const engine::World& world = engine::World::Instance();
  result.simulatedSeconds = world.TimeAsDouble() - raceLoadTime;
  result.frames = world.FrameCount() - raceLoadFrame;
}

// Pauses the race as a player would, on the HUD's pause button or, where the
// HUD has none, with the back key; then continues on the pause screen.
void PauseAndContinue() {
  if (!engine::UIPress::ByPath(kPauseButton)) {
    for (const auto& handler : PublicSceneObject::Instance()->AndroidBackKeyEvent) handler();
  }
  if (GameUIManager::Instance->curBoxType != M::GamePause) throw HeadlessRaceError("the race did not pause");
  if (!engine::UIPress::ByPath(kContinueButton)) {
    throw HeadlessRaceError("the pause screen did not take the press of its continue button");
  }
}

}  // namespace

void OpenMenuAtStart(uint64_t seed) {
  engine::World& world = engine::World::Instance();
  // The host's messages posted before the race (the command line's) are for the new world.
  engine::HostMessages& messages = engine::HostMessages::Instance();
  auto pending = messages.TakePending();
  world.Reset();
  engine::Random::Seed(seed);
  for (auto& [method, argument] : pending) messages.Post(std::move(method), std::move(argument));
  GlobalConst::Reset();
  OpenMenuScene();
}

UISceneModuleType OpenMenuScreen(UISceneModuleType module) {
  UIManager* menu = UIManager::Instance;
  MainInterfaceControllor* main = MainInterfaceControllor::Instance;
  if (!menu || !main) throw HeadlessRaceError("the menu is not open");
  engine::World& world = engine::World::Instance();
  const auto settle = [&world] { world.StepFrames(30); };
  // A tutorial step on the main screen is put away first: the screen asked
  // for shows as it does once the player is past that step.
  if (UIGuideControllor* guide = UIGuideControllor::Instance; guide && menu->curBoxType == M::UIGuide) {
    guide->Hide(guide->guideType);
    settle();
  }
  switch (module) {
    case M::MainInterface:
      break;
    case M::LevelSelect:
      main->LevelGameOnClick();
      settle();
      // A new player's map opens the next level's info at once; the map is under it.
      if (menu->curBoxType == M::LevelInfo) LevelInfoControllor::Instance->Hide();
      break;
    case M::LevelInfo: {
      main->LevelGameOnClick();
      settle();
      if (menu->curBoxType != M::LevelInfo) {
        if (LevelInfoControllor* info = LevelInfoControllor::Instance) {
          info->InitData(PlayerData::Instance().GetCurrentChallengeLevel());
          menu->ShowModule(M::LevelInfo);
        }
      }
      break;
    }
    case M::CharacterDetail:
      main->MaxLevelOnClick();
      break;
    case M::ValkorZhaohuan: {
      ValkorZhaohuanControllor* summon = ValkorZhaohuanControllor::Instance;
      const std::vector<int>& heroes = main->carousel.modelAllStateIds;
      const auto notOwned = std::find_if(heroes.begin(), heroes.end(), [](int id) { return id % 100 == 0; });
      if (summon && notOwned != heroes.end()) {
        summon->InitData(*notOwned);
        menu->ShowModule(M::ValkorZhaohuan);
      }
      break;
    }
    default:
      menu->ShowModule(module);
  }
  settle();
  return menu->curBoxType;
}

void StartHeadlessRace(const HeadlessRaceOptions& options) {
  PlayerData& profile = PlayerData::Instance();
  const int level = options.level.value_or(
      std::min(profile.GetCurrentChallengeLevel(), GameLevelData::Instance().GetDataRow()));
  const int hero = options.hero.value_or(profile.GetSelectedModel());
  CheckOptions(options, level, hero);

  OpenMenuAtStart(options.seed);
  profile.SetGameMode(options.endless ? "WuJin" : "Level");
  profile.SetSelectedLevel(level);
  profile.SetSelectedModel(hero);
  // A player who selects a level has reached it.
  if (!options.endless && profile.GetCurrentChallengeLevel() < level) profile.SetCurrentChallengeLevel(level);
  // The race's draws start from the seed, whatever the menu drew while it
  // showed its heroes.
  engine::Random::Seed(options.seed);
  EnterRaceScene();

  if (!PlayerCarControl::Instance) throw HeadlessRaceError("the race scene has no player's car");
  engine::GameObject* player = PlayerCarControl::Instance->GetGameObject();
  if (options.replay) {
    player->AddComponent<RaceReplayDriver>()->steps = options.replay;
  } else if (options.autopilot) {
    RaceAutopilot* pilot = player->AddComponent<RaceAutopilot>();
    pilot->traits = TraitsOf(options.skill);
    pilot->onStep = options.recordStep;
  }
  if (options.ghost) player->AddComponent<RaceGhostRecorder>()->run = options.ghost;
}

void ReturnToMenu(bool waitForMenu) {
  engine::LogCapture log;
  GlobalConst::ShowModuleType = M::MainInterface;
  GlobalConst::SceneName = SceneType::UIScene;
  LoadingPage& page = *LoadingPage::Instance();
  page.LoadScene();
  if (!page.lastSaveError.empty()) {
    throw HeadlessRaceError(fmt::format("the profile could not be saved: {}", page.lastSaveError));
  }
  if (waitForMenu && !StepUntilEntered())
    throw HeadlessRaceError("the menu scene did not get ready" + LastLines(log));
}

HeadlessRaceResult RunHeadlessRace(const HeadlessRaceOptions& options, const HeadlessRaceEvents& events) {
  StartHeadlessRace(options);
  engine::World& world = engine::World::Instance();
  CarManager& manager = *CarManager::Instance;
  GameController& controller = *GameController::Instance;
  GameUIManager& screens = *GameUIManager::Instance;
  GameData& gameData = *GameData::Instance;

  HeadlessRaceResult result;
  Describe(result, options);
  if (events.onStart) events.onStart(result);
  const int64_t frameLimit =
      world.FrameCount() +
      static_cast<int64_t>(std::ceil(options.maxSeconds * static_cast<float>(world.TargetFrameRate())));
  int lapsSeen = 0;
  int lapsRaced = 0;
  bool standingsTaken = false;
  RaceStateHash stateHash;
  bool decided = false;
  while (screens.curBoxType != M::GameEndingScore && world.FrameCount() < frameLimit) {
    if (options.stopAtResult && !controller.finishResults.empty()) {
      decided = true;
      break;
    }
    // A tutorial step over the race is tapped as a player taps it; the race
    // goes on.
    if (screens.curBoxType == M::UIGuide) {
      if (UIGuideControllor* guide = UIGuideControllor::Instance) {
        // The tutorial's revive step is taken as the revive offer is: only
        // when a revive is asked for; otherwise the step closes and the offer
        // below it is declined.
        if (guide->guideType != UIGuideType::GameRebornGuide) {
          guide->PressShownStep();
        } else if (options.revive && result.revives == 0) {
          guide->PressShownStep();
          ++result.revives;
        } else {
          guide->Hide(UIGuideType::GameRebornGuide);
        }
      }
      if (screens.curBoxType == M::UIGuide) throw HeadlessRaceError("the tutorial box did not close");
      continue;
    }
    if (screens.curBoxType == M::GameReborn) {
      const bool takeIt = options.revive && result.revives == 0;
      if (!takeIt && options.stopAtResult) {
        decided = true;
        break;
      }
      if (!engine::UIPress::ByPath(takeIt ? kReviveButton : kGiveUpButton)) {
        throw HeadlessRaceError("the revive offer did not take the press");
      }
      if (takeIt) ++result.revives;
      continue;
    }
    if (screens.curBoxType == M::LevelGift) {
      const bool takeIt = options.gift == HeadlessGiftAnswer::Take;
      if (!engine::UIPress::ByPath(takeIt ? kGiftTakeButton : kGiftCloseButton)) {
        throw HeadlessRaceError("the gift screen did not take the press");
      }
      if (const LevelGiftControllor* gift = LevelGiftControllor::Instance)
        result.gifts.push_back(gift->lastResult);
      continue;
    }
    // Laps count while the race runs; those driven behind the banner do not.
    const bool running = !gameData.IsPause() && controller.finishResults.empty();
    // Running again after the pause: the resume countdown has ended.
    if (running && result.pausedAt >= 0.0f) result.resumed = true;
    if (running && options.pauseAt && result.pausedAt < 0.0f &&
        Seconds(manager.playerUseTime) >= *options.pauseAt) {
      result.pausedAt = Seconds(manager.playerUseTime);
      PauseAndContinue();
    }
    world.StepFrame();
    if (options.hashState) stateHash.Add(manager);
    const CarMove* player = manager.playerCarMove.Get();
    const int lapsDone = player ? player->circleCount - 1 : 0;
    for (; lapsSeen < lapsDone; ++lapsSeen) {
      if (!running) continue;
      lapsRaced = lapsSeen + 1;
      if (events.onLap) events.onLap({lapsRaced, manager.GetPlayerRank(), Seconds(manager.playerUseTime)});
    }
    if (!standingsTaken && screens.curBoxType == M::GameRank) {
      result.standings = TakeStandings();
      standingsTaken = true;
    }
  }

  Describe(result, options, decided);
  if (options.hashState) result.stateHash = stateHash.Text();
  result.lapsDriven = lapsRaced;
  if (!standingsTaken) result.standings = TakeStandings();
  if (options.ghost) ScoreGhostRun(*options.ghost);
  if (!decided) ReturnToMenu(options.menuAfterRace);
  return result;
}

}  // namespace game
