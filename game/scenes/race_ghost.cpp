/*
 * Records the player's car as timed poses, scores the run when the race is over, and later moves a
 * pale copy of the car along those poses. The recorder and the copy read the same clock,
 * CarManager's playerUseTime, so a pose taken at one reading is shown again at that reading. The
 * poses must stay in rising time order, because the lookup between them is a binary search.
 * CreateGhostCar needs the player's car to be in the scene already, since it copies the car's
 * parts once, at the moment of the call.
 */
#include "game/scenes/race_ghost.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ui_manager.h"

namespace game {
namespace {

// The child that holds the ghost's parts: shown and hidden as one.
constexpr char kLookName[] = "Look";

// Nullopt means that there is no race manager. The recorder then takes no pose and the ghost
// hides.
std::optional<int64_t> RaceClock() {
  const CarManager* manager = CarManager::Instance;
  if (!manager) return std::nullopt;
  return manager->playerUseTime.Microseconds();
}

// A copy of one visible part of the car, placed as it sits on the car.
void CopyPart(engine::GameObject& look, const engine::Transform& car, const engine::GameObject& part,
              const engine::Mesh& mesh, const engine::Renderer& renderer) {
  engine::GameObject* copy = engine::GameObject::Create(part.Name() + "Ghost", &look);
  copy->SetLayer(part.Layer());
  engine::Transform& placed = copy->GetTransform();
  const engine::Transform& from = part.GetTransform();
  // The part's world place is turned into the car's own frame. The copy hangs under the ghost,
  // which later takes the car's recorded position and rotation, so each part keeps its offset from
  // the car.
  const engine::Quaternion back = car.Rotation().Inverse();
  placed.SetLocalPosition(back * (from.Position() - car.Position()));
  placed.SetLocalRotation(back * from.Rotation());
  // The world scale is used because the copy sits directly under the look object and loses the
  // scales of the part's former parents.
  placed.SetLocalScale(from.LossyScale());
  const std::shared_ptr<engine::Material> material = renderer.SharedMaterial();
  engine::Color color = material && material->HasColor(engine::Material::kMainColor)
                            ? material->MainColor()
                            : engine::Color(0.8f, 0.8f, 0.8f);
  // Paler than the car it copies, so that it shows over that car too.
  color = engine::Color::Lerp(color, engine::Color::White(), RaceGhostCar::kPaleness);
  // Set after the blend, which would otherwise mix white's alpha into the opacity.
  color.a = RaceGhostCar::kOpacity;
  auto ghostly = engine::Material::Create((material ? material->Name() : std::string("Part")) + " (Ghost)");
  ghostly->SetMainColor(color);
  copy->AddComponent<engine::MeshRenderer>(mesh, std::move(ghostly));
}

}  // namespace

std::optional<GhostMeasure> GhostMeasureOf(GameLevelModel mode) {
  if (mode == GameLevelModel::LimitTime) return GhostMeasure::RaceTime;
  if (mode == GameLevelModel::WuJing) return GhostMeasure::Distance;
  return std::nullopt;
}

// Both comparisons are strict, so a run that only equals the best doesn't replace it.
bool GhostBeats(GhostMeasure measure, float score, float best) {
  return measure == GhostMeasure::RaceTime ? score < best : score > best;
}

std::optional<GhostPose> GhostPoseAt(const std::vector<GhostPose>& poses, int64_t microseconds) {
  // Both ends are inclusive. Past this check some pose is at or after the asked time, so the
  // search below can't return end().
  if (poses.empty() || microseconds < poses.front().microseconds || microseconds > poses.back().microseconds)
    return std::nullopt;
  const auto after = std::lower_bound(poses.begin(), poses.end(), microseconds,
                                      [](const GhostPose& pose, int64_t t) { return pose.microseconds < t; });
  if (after->microseconds == microseconds || after == poses.begin()) return *after;
  const GhostPose& before = *(after - 1);
  // The differences are taken as integers, and only the small results become floats. With poses at
  // 40'000 and 80'000, a reading of 50'000 gives t = 0.25.
  const float t = static_cast<float>(microseconds - before.microseconds) /
                  static_cast<float>(after->microseconds - before.microseconds);
  return GhostPose{microseconds, engine::Vector3::Lerp(before.position, after->position, t),
                   engine::Quaternion::Slerp(before.rotation, after->rotation, t)};
}

// Clears the old result first, so an early return leaves the run unscored. The measure is set
// last, together with a score.
void ScoreGhostRun(RaceGhostRun& run) {
  run.measure.reset();
  run.score.reset();
  const CarManager* manager = CarManager::Instance;
  const GameController* controller = GameController::Instance;
  const GameUIManager* screens = GameUIManager::Instance;
  if (!manager || !controller || !screens) return;
  const CarMove* player = manager->playerCarMove.Get();
  const std::optional<GhostMeasure> measure = GhostMeasureOf(manager->gameLevelModel);
  if (!player || !measure || run.poses.empty()) return;
  if (*measure == GhostMeasure::RaceTime) {
    // The last finish result decides, and the empty check must come before back().
    const bool won = screens->curBoxType == UISceneModuleType::GameEndingScore &&
                     !controller->finishResults.empty() && controller->finishResults.back();
    if (!won || !player->isFinish) return;
    run.score = static_cast<float>(player->runningTime.Seconds());
  } else {
    run.score = player->moveLen;
  }
  run.measure = measure;
}

void RaceGhostRecorder::Start() {
  if (const PlayerCarControl* player = GetGameObject()->GetComponent<PlayerCarControl>())
    car_ = player->carMove.Get();
}

void RaceGhostRecorder::FixedUpdate() {
  const CarMove* car = car_.Get();
  const std::optional<int64_t> now = RaceClock();
  if (!run || !car || !now || car->isFinish) return;
  // The first pose is taken at once. After a pose at 100'000, a reading of 130'000 is skipped and
  // one of 140'000 is kept.
  if (!run->poses.empty() && *now - run->poses.back().microseconds < kGhostInterval) return;
  const engine::Transform& at = car->GetTransform();
  run->poses.push_back({*now, at.Position(), at.Rotation()});
}

void RaceGhostCar::LateUpdate() {
  Place();
}

bool RaceGhostCar::Shown() const {
  return shown_;
}

void RaceGhostCar::Place() {
  const std::optional<int64_t> now = RaceClock();
  const std::optional<GhostPose> pose = now ? GhostPoseAt(poses, *now) : std::nullopt;
  shown_ = pose.has_value();
  if (pose) GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
  // Only the look child is switched off. The ghost object stays active, so LateUpdate goes on
  // running and can show it again.
  if (engine::Transform* look = GetTransform().Find(kLookName)) look->GetGameObject().SetActive(shown_);
}

engine::GameObject* CreateGhostCar(std::vector<GhostPose> poses) {
  const PlayerCarControl* player = PlayerCarControl::Instance;
  const CarMove* car = player ? player->carMove.Get() : nullptr;
  if (!car) return nullptr;
  engine::GameObject* ghost = engine::GameObject::Create("GhostCar");
  engine::GameObject* look = engine::GameObject::Create(kLookName, ghost);
  const engine::Transform& carAt = car->GetTransform();
  const engine::GameObject& carObject = *car->GetGameObject();
  for (const engine::MeshRenderer* part : carObject.GetComponentsInChildren<engine::MeshRenderer>())
    if (part->Visible()) CopyPart(*look, carAt, *part->GetGameObject(), part->GetMesh(), *part);
  for (const engine::SkinnedMeshRenderer* part :
       carObject.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
    if (part->Visible()) CopyPart(*look, carAt, *part->GetGameObject(), part->SharedMesh(), *part);
  RaceGhostCar* follower = ghost->AddComponent<RaceGhostCar>();
  follower->poses = std::move(poses);
  // Placed at once, so that the ghost is right before its first LateUpdate.
  follower->Place();
  return ghost;
}

}  // namespace game
