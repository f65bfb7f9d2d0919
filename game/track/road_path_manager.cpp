#include "game/track/road_path_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/render/debug_draw.h"
#include "game/data/cell.h"
#include "game/data/game_level_data.h"
#include "game/profile/player_data.h"
#include "game/track/road_authoring.h"
#include "game/track/road_data.h"
#include "game/track/wu_jing_scenepath_data.h"

namespace game {

RoadPathManager* RoadPathManager::Instance = nullptr;

void RoadPathManager::Awake() {
  Instance = this;
  Init();
}

void RoadPathManager::OnEnable() {
  Instance = this;
}

void RoadPathManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RoadPathManager::Update() {
  if (isRefresh) {
    isRefresh = false;
    Instance = this;
    Init();
    engine::Log("refresh road path");
  }
  // An authoring aid: a race shows no debug lines, and drawing thousands of
  // them every frame would only cost it time.
  if (isShowDebugLine && isInAuthoringTool) {
    for (std::size_t i = 1; i < smoothPointList.size(); i += 2) {
      engine::DebugDraw::Line(smoothPointList[i - 1], smoothPointList[i], engine::Color::Red());
    }
  }
}

void RoadPathManager::Init() {
  if (!isTest) {
    if (PlayerData::Instance().IsWuJinGameMode()) {
      const WuJingScenepathData& tracks = WuJingScenepathData::Instance();
      // Any row but the highest, which is kept out of the draw (a table of a
      // single row gives that row).
      wujinPathId = engine::Random::Range(1, tracks.GetDataRow());
      pathModelName = tracks.GetPathModelName(wujinPathId);
      pathId = tracks.GetPathID(wujinPathId);
      sceneName = tracks.GetSceneName(wujinPathId);
    } else {
      curLevel = PlayerData::Instance().GetSelectedLevel();
      const GameLevelData& levels = GameLevelData::Instance();
      pathModelName = levels.GetRoadModelName(curLevel);
      pathId = cell::Reader(levels, "RoadPointID", curLevel).Int();
      sceneName = levels.GetSceneType(curLevel);
    }
  }

  // Built aside first, so a bad row leaves the loop of the race intact.
  std::vector<engine::Vector3> points = CloseLoop(RoadData::Instance().GetPointList(pathId));
  std::vector<engine::Vector3> samples = SampleCatmullRomLoop(points);
  origPointList = std::move(points);
  origPointArray = origPointList;
  smoothPointList = std::move(samples);
  CalPahtLen();

  if (!isInAuthoringTool) {
    LoadPathModel(pathModelName);
    LoadSceneModel(sceneName);
  }
}

void RoadPathManager::CalPahtLen() {
  std::vector<float> lens = BuildLengthTable(smoothPointList);
  if (lens.empty()) {
    engine::Log("no path");
    return;
  }
  pathLen = lens.back();
  pointLenInPath = std::move(lens);
  // Compared so that a NaN counts as a decrease.
  lensNeverDecrease_ = true;
  for (std::size_t i = 1; i < pointLenInPath.size(); ++i) {
    if (!(pointLenInPath[i - 1] <= pointLenInPath[i])) lensNeverDecrease_ = false;
  }
}

engine::Vector3 RoadPathManager::GetPointByPercent(float percent) const {
  return GetPointByLen(std::min(percent, 1.0f) * pathLen, 0.0f);
}

void RoadPathManager::LoadPathModel(const std::string& modelName) {
  // Refreshing the road must not leave the old model (and its walls) behind.
  engine::GameObject::Destroy(roadModel.Get());
  roadModel = engine::Templates::Instantiate("Road/" + modelName, GetGameObject());
  roadTrans = roadModel ? &roadModel->GetTransform() : nullptr;
}

void RoadPathManager::LoadSceneModel(const std::string& sceneModelName) {
  engine::GameObject::Destroy(sceneModel.Get());
  sceneModel = engine::Templates::Instantiate("Environment/" + sceneModelName, GetGameObject());
}

void RoadPathManager::DestoryResource() {
  engine::GameObject::Destroy(roadModel.Get());
  engine::GameObject::Destroy(sceneModel.Get());
  roadModel.Reset();
  roadTrans = nullptr;
  sceneModel.Reset();
}

void RoadPathManager::AddMeshCollider() {
  AddMeshColliders(roadModel.Get(), true);
}

void RoadPathManager::RemoveMeshCollider() {
  RemoveMeshColliders(roadModel.Get());
}

void RoadPathManager::AdjustPointHorizontal() {
  if (smoothPointList.empty()) return;
  // The side at each sample comes from the loop as it was: a neighbour that
  // was just centred would tilt it whenever a shift exceeds the sample spacing.
  engine::Vector3 previous = smoothPointList.front();
  for (std::size_t i = 1; i < smoothPointList.size(); ++i) {
    const engine::Vector3 here = smoothPointList[i];
    if (auto centre = CentreBetweenWalls(here, LeftOf(previous, here))) {
      smoothPointList[i] = *centre;
    } else {
      engine::Log("Point check Error");
    }
    previous = here;
  }
  // Moved samples make the old distances wrong.
  CalPahtLen();
}

}  // namespace game
