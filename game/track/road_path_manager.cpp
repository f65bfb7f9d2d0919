#include "game/track/road_path_manager.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/errors.h"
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

namespace {

// The road id in a cell of the level or endless-track table; it must name a
// row of the road table.
template <typename Table>
int RoadIdIn(const Table& table, std::string_view column, int id) {
  const cell::Reader cell(table, column, id);
  const int road = cell.Int();
  if (RoadData::Instance().Text().LineOf(fmt::format("{}", road)) == 0) {
    cell.Fail(fmt::format("the id of a road in {}", RoadData::kFileName));
  }
  return road;
}

}  // namespace

void RoadPathManager::Init() {
  try {
    ChooseAndBuild();
    initError_.clear();
  } catch (const std::exception& error) {
    initError_ = error.what();
    throw;
  }
}

void RoadPathManager::ChooseAndBuild() {
  if (!isTest) {
    if (PlayerData::Instance().IsWuJinGameMode()) {
      const WuJingScenepathData& tracks = WuJingScenepathData::Instance();
      // Any row of the table, the highest included.
      wujinPathId = engine::Random::Range(1, tracks.GetDataRow() + 1);
      pathModelName = tracks.GetPathModelName(wujinPathId);
      pathId = RoadIdIn(tracks, "PathId", wujinPathId);
      sceneName = tracks.GetSceneName(wujinPathId);
    } else {
      curLevel = PlayerData::Instance().GetSelectedLevel();
      const GameLevelData& levels = GameLevelData::Instance();
      pathModelName = levels.GetRoadModelName(curLevel);
      pathId = RoadIdIn(levels, "RoadPointID", curLevel);
      sceneName = levels.GetSceneType(curLevel);
    }
  }

  // Built aside first, so a bad row leaves the loop of the race intact.
  const RoadData& roads = RoadData::Instance();
  const std::vector<engine::Vector3> table = roads.GetPointList(pathId);
  std::vector<engine::Vector3> points = CloseLoop(table);
  std::vector<engine::Vector3> samples = SampledLoop(points);
  std::vector<float> lens = BuildLengthTable(samples);
  // Every car would be over the line at once on a loop of no length.
  if (lens.empty() || !(lens.back() > 0.0f)) {
    const std::string why = table.size() == 1
                                ? std::string("it has a single control point")
                                : fmt::format("its {} control points lie at one spot", table.size());
    throw engine::ParseError(
        fmt::format("{}: the loop has no length: {}, and a road needs two different points at least",
                    Describe(cell::Reader(roads, "Content", pathId).Where()), why));
  }
  origPointList = std::move(points);
  origPointArray = origPointList;
  smoothPointList = std::move(samples);
  SetLengthTable(std::move(lens));

  if (!isInAuthoringTool) {
    LoadPathModel(pathModelName);
    LoadSceneModel(sceneName);
  }
}

void RoadPathManager::CalPahtLen() {
  std::vector<float> lens = BuildLengthTable(smoothPointList);
  if (lens.empty()) {
    engine::Log("no path");
    // The look-ups go on with the old lengths over what samples there are.
    segments_ = BuildSegmentTable(smoothPointList, pointLenInPath);
    return;
  }
  SetLengthTable(std::move(lens));
}

void RoadPathManager::SetLengthTable(std::vector<float> lens) {
  pathLen = lens.back();
  pointLenInPath = std::move(lens);
  // Compared so that a NaN counts as a decrease.
  lensNeverDecrease_ = true;
  for (std::size_t i = 1; i < pointLenInPath.size(); ++i) {
    if (!(pointLenInPath[i - 1] <= pointLenInPath[i])) lensNeverDecrease_ = false;
  }
  segments_ = BuildSegmentTable(smoothPointList, pointLenInPath);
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
