// The road of the running race: the closed loop of control points sampled
// into a dense polyline, its length table, and the (distance, lateral offset)
// to world position look-up that every car, prop and pickup goes through. It
// also picks the race's road and environment and loads their models.
//
// Configure the fields before the object becomes active: the road is chosen
// and built in Awake.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/track/road_sampling.h"

namespace game {

class RoadPathManager : public engine::Component {
 public:
  // The manager of the running race; null when there is none.
  static RoadPathManager* Instance;

  // When set, pathId, pathModelName and sceneName are used as configured and
  // no table is read; the race scene clears it.
  bool isTest = true;
  int curLevel = 0;
  // The road table's control points with the first repeated at the end.
  std::vector<engine::Vector3> origPointList;
  std::vector<engine::Vector3> origPointArray;
  // The sampled loop and the distance along it at each sample.
  std::vector<engine::Vector3> smoothPointList;
  std::vector<float> pointLenInPath;
  float pathLen = 0.0f;
  int pathId = 0;
  int wujinPathId = 1;
  std::string pathModelName;
  std::string sceneName;
  engine::Ref<engine::GameObject> roadModel;
  // The road model's transform; only valid while roadModel is.
  engine::Transform* roadTrans = nullptr;
  engine::Ref<engine::GameObject> sceneModel;
  // Draw every other segment of the loop in red (in the authoring tool only).
  bool isShowDebugLine = true;
  // Set to rebuild the loop on the next frame.
  bool isRefresh = false;
  // Set by the authoring tool, which builds its own road model: Init then
  // loads none, and only then are the debug lines drawn.
  bool isInAuthoringTool = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

  // Chooses the road (from the profile and the tables unless isTest), builds
  // the sampled loop and its length table, and loads the models. Throws when
  // a table does not load, a road id names no road, a cell does not parse or
  // the loop has no length (its points all lie at one spot); the loop built
  // before then stays.
  void Init();
  // Why the last Init failed, or "" when it built the loop. The engine logs
  // an exception thrown in Awake and goes on, so whoever sets a race up asks
  // here whether there is a road to race on.
  const std::string& InitError() const { return initError_; }
  // Rebuilds pointLenInPath and pathLen from smoothPointList; with fewer than
  // two samples it logs "no path" and leaves both as they were.
  void CalPahtLen();

  // The point at distance len along the loop (wrapping past the end; negative
  // distances stay at the start), moved offset sideways: positive offsets lie
  // to the left of the direction of travel. The look-ups read the samples as
  // they were at the last CalPahtLen (which Init runs).
  engine::Vector3 GetPointByLen(float len, float offset) const {
    return PointsOnSegments(segments_.data(), pointLenInPath.data(), SegmentCount(), pathLen, len, offset)
        .shifted;
  }
  // GetPointByLen(len, 0) and GetPointByLen(len, offset), exactly, from one
  // look-up that starts where the hint says; for a mover that keeps its own
  // hint from step to step it takes a few comparisons instead of a bisection.
  PathPoints GetPointsByLen(float len, float offset, PathHint& hint) const {
    if (!lensNeverDecrease_) {
      return PointsOnSegments(segments_.data(), pointLenInPath.data(), SegmentCount(), pathLen, len, offset);
    }
    return PointsOnSegmentsNear(segments_.data(), pointLenInPath.data(), SegmentCount(), pathLen, len, offset,
                                hint);
  }
  // The centre point at that fraction of the loop (fractions above 1 count as 1).
  engine::Vector3 GetPointByPercent(float percent) const;

  // Creates "Road/<modelName>" (or "Environment/<sceneModelName>") under this
  // object, replacing the one loaded before.
  void LoadPathModel(const std::string& modelName);
  void LoadSceneModel(const std::string& sceneModelName);
  // Destroys the road and environment models; the race flow calls it when the
  // race's 3D content is torn down.
  void DestoryResource();

  // Authoring aids. Give every mesh of the road model a convex mesh collider,
  // or take them all away again; both log "No Road Model" without a model.
  void AddMeshCollider();
  void RemoveMeshCollider();
  // Centres every sample after the first between the road's side walls by two
  // side rays, logging "Point check Error" where one finds nothing; the length
  // table is rebuilt afterwards.
  void AdjustPointHorizontal();

 private:
  void ChooseAndBuild();
  // Takes lens (not empty) as the length table of smoothPointList.
  void SetLengthTable(std::vector<float> lens);
  std::size_t SegmentCount() const {
    return segments_.size() < pointLenInPath.size() ? segments_.size() : pointLenInPath.size();
  }

  // A hinted look-up finds what the bisection finds only on a table that
  // never decreases; one with a NaN (from a broken sample) always bisects.
  bool lensNeverDecrease_ = true;
  // The segments of smoothPointList over pointLenInPath, rebuilt with it.
  std::vector<PathSegment> segments_;
  std::string initError_;
};

}  // namespace game
