#include "game/scenes/race_autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/data/prop_type.h"
#include "game/guide/ui_guide_controllor.h"
#include "game/props/banana_behaviour.h"
#include "game/props/create_prop_manager.h"
#include "game/props/mine_behaviour.h"
#include "game/props/missile_behaviour.h"
#include "game/props/prop_control.h"
#include "game/props/turtle_shell_behaviour.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/track/road_path_manager.h"

namespace game {

namespace {

// Offsets kept off the road's edge when passing.
constexpr float kEdgeMargin = 1.0f;
// Pickups closer ahead than this are as good as taken or missed.
constexpr float kPickupNear = 2.0f;
// Gaps along the road within which a prop has a car to work on: a missile
// homes on a car ahead, a shell runs straight ahead in its lane, a mine lands
// 50 units ahead of its user, a peel waits for the car behind, and the rest
// act around the car.
constexpr float kMissileRange = 120.0f;
constexpr float kShellRange = 80.0f;
constexpr float kMineNearest = 35.0f;
constexpr float kMineFarthest = 65.0f;
constexpr float kCloseBehind = 25.0f;
constexpr float kNear = 40.0f;
// A thrown prop this far behind the car is on its way to it.
constexpr float kIncomingReach = 60.0f;
// The road ahead counts as a straight when it turns by less than this
// (cosine of about 10 degrees) over kStraightLength units.
constexpr float kStraightCosine = 0.985f;
constexpr float kStraightLength = 80.0f;
// A prop box this close ahead is about to be driven over.
constexpr float kBoxSoon = 20.0f;

// The expert sees everything, fires at once and never slips; the others see
// less, react later, hoard their props and slip.
constexpr AutopilotSkillTraits kExpert{0.1f, 0.3f};
constexpr AutopilotSkillTraits kAverage{0.4f, 1.2f, 0.15f, 0.8f, 0.8f, 0.75f, 0.5f, 0.05f, 0.6f};
constexpr AutopilotSkillTraits kNovice{0.6f, 1.8f, 0.35f, 0.6f, 0.55f, 0.45f, 0.85f, 0.12f, 0.9f};
constexpr std::string_view kSkillNames[] = {"novice", "average", "expert"};

bool Active(const engine::Component& component) {
  return component.GetGameObject()->ActiveInHierarchy();
}

// The nearest car ahead of `car` within `lookAhead` in its lane, or null.
CarMove* CarInTheWay(const CarManager& manager, const CarMove& car, float lookAhead) {
  CarMove* nearest = nullptr;
  float nearestGap = lookAhead;
  for (const auto& ref : manager.carMoveList) {
    CarMove* other = ref.Get();
    if (!other || other == &car || !Active(*other)) continue;
    const float gap = other->moveLen - car.moveLen;
    if (gap <= 0.0f || gap > nearestGap) continue;
    if (std::fabs(other->xOffset - car.xOffset) >= RaceAutopilot::kLaneWidth) continue;
    nearest = other;
    nearestGap = gap;
  }
  return nearest;
}

// Whether some rival's gap (its distance along the road less the car's) and
// sideways distance pass `wanted`.
template <typename Wanted>
bool AnyRival(const CarManager& manager, const CarMove& car, Wanted wanted) {
  for (const auto& ref : manager.carMoveList) {
    const CarMove* other = ref.Get();
    if (!other || other == &car || !Active(*other)) continue;
    if (wanted(other->moveLen - car.moveLen, std::fabs(other->xOffset - car.xOffset))) return true;
  }
  return false;
}

bool IsBox(const std::string& prefab) {
  return prefab == "RandomProp" || prefab == "CommonProp";
}

bool IsPickup(const std::string& prefab, bool wantsBox) {
  return prefab == "CoinSmall" || prefab == "CoinBig" || (wantsBox && IsBox(prefab));
}

// Where a world position lies from the car, in road terms: units ahead along
// the road and the lateral offset. The road's frame at the car gives the
// distance ahead; the frame there gives both more closely on a bend.
struct RoadSpot {
  float ahead = 0.0f;
  float offset = 0.0f;
};

// Straight-line distance beyond which a hazard cannot lie within kHazardReach
// ahead along the road (the road's width and rise added with room to spare).
constexpr float kHazardSkipDistance = RaceAutopilot::kHazardReach + 60.0f;

RoadSpot SpotOf(const RoadPathManager& road, const CarMove& car, engine::Vector3 position) {
  const auto spotFrom = [&road, position](float len) {
    // The centre and the point one unit to the side from one look-up; the
    // point a unit further on is found from there.
    PathHint hint;
    const PathPoints here = road.GetPointsByLen(len, 1.0f, hint);
    const engine::Vector3 base = here.centre;
    const engine::Vector3 side = here.shifted - base;
    const engine::Vector3 forward = (road.GetPointsByLen(len + 1.0f, 0.0f, hint).centre - base).Normalized();
    const engine::Vector3 rel = position - base;
    return RoadSpot{engine::Vector3::Dot(rel, forward), engine::Vector3::Dot(rel, side)};
  };
  const float roughly = spotFrom(car.moveLen).ahead;
  RoadSpot spot = spotFrom(car.moveLen + roughly);
  spot.ahead += roughly;
  return spot;
}

bool OnAStraight(const RoadPathManager& road, float len) {
  // Every look-up lies a little further on than the one before.
  PathHint hint;
  const auto heading = [&road, &hint](float at) {
    const engine::Vector3 from = road.GetPointsByLen(at, 0.0f, hint).centre;
    engine::Vector3 step = road.GetPointsByLen(at + 1.0f, 0.0f, hint).centre - from;
    step.y = 0.0f;
    return step.Normalized();
  };
  const engine::Vector3 now = heading(len);
  for (float at = len + kStraightLength / 4.0f; at <= len + kStraightLength; at += kStraightLength / 4.0f) {
    if (engine::Vector3::Dot(now, heading(at)) < kStraightCosine) return false;
  }
  return true;
}

// A prop box just ahead in the car's lane: the held prop is better used than
// lost to the box.
bool BoxJustAhead(const CarMove& car) {
  const CreatePropManager* spawner = CreatePropManager::Instance;
  if (!spawner) return false;
  for (const ItemContentStru& entry : spawner->usingItemContentList) {
    if (!IsBox(entry.prefabName)) continue;
    const engine::GameObject* object = entry.selfTrans.Get();
    const float gap = entry.pathZ - car.moveLen;
    if (object && object->ActiveInHierarchy() && gap > 0.0f && gap < kBoxSoon &&
        std::fabs(entry.pos.x - car.xOffset) < RaceAutopilot::kLaneWidth)
      return true;
  }
  return false;
}

// A missile homing on the car, a shell coming up from behind or a mine
// falling near it.
bool PropIncoming(const CarMove& car, const PropControl& props) {
  for (const MissileBehaviour* missile : BehaviourBase::Active<MissileBehaviour>()) {
    if (missile->isFlying && missile->targetCarMove.Get() == &car) return true;
  }
  for (const TurtleShellBehaviour* shell : BehaviourBase::Active<TurtleShellBehaviour>()) {
    if (!shell->isFlying || shell->selfPropControl.Get() == &props) continue;
    const float behind = car.moveLen - shell->moveLen;
    if (behind > 0.0f && behind < kIncomingReach &&
        std::fabs(shell->xOffset - car.xOffset) < RaceAutopilot::kLaneWidth)
      return true;
  }
  for (const MineBehaviour* mine : BehaviourBase::Active<MineBehaviour>()) {
    if (mine->isFlying && !mine->isFlyingUp && mine->selfPropControl.Get() != &props &&
        std::fabs(mine->moveLen - car.moveLen) < RaceAutopilot::kMineGap)
      return true;
  }
  return false;
}

}  // namespace

const AutopilotSkillTraits& TraitsOf(AutopilotSkill skill) {
  switch (skill) {
    case AutopilotSkill::Novice:
      return kNovice;
    case AutopilotSkill::Average:
      return kAverage;
    case AutopilotSkill::Expert:
      break;
  }
  return kExpert;
}

std::string_view AutopilotSkillName(AutopilotSkill skill) {
  return kSkillNames[static_cast<int>(skill)];
}

std::optional<AutopilotSkill> ParseAutopilotSkill(std::string_view name) {
  for (int i = 0; i < 3; ++i) {
    if (kSkillNames[i] == name) return static_cast<AutopilotSkill>(i);
  }
  return std::nullopt;
}

void RaceAutopilot::Start() {
  car_ = GetComponent<CarMove>();
}

void RaceAutopilot::FixedUpdate() {
  CarMove* car = car_.Get();
  if (!car) return;
  stepStart_ = engine::Random::Draws();
  step_ = {};
  gameDraws_ = 0;
  Drive(*car);
  step_.draws = static_cast<uint32_t>(engine::Random::Draws() - stepStart_ - gameDraws_);
  if (onStep) onStep(step_);
}

void RaceAutopilot::Drive(CarMove& car) {
  const GameData* gameData = GameData::Instance;
  const CarManager* manager = CarManager::Instance;
  if ((gameData && gameData->IsPause()) || !manager) {
    Steer(car, false, false);
    // A tutorial step that paused the race is tapped as a player taps it.
    gameDraws_ += TapShownGuideStep();
    return;
  }
  PropControl* props = car.propCon.Get();
  if (props) UseProp(*manager, car, *props);
  targetOffset = Delayed(car, AvoidHazards(car, RouteOffset(*manager, car, props)));
  const float toGo = targetOffset - car.xOffset;
  // Positive offsets lie to the left.
  Steer(car, toGo > kDeadBand, toGo < -kDeadBand);
}

float RaceAutopilot::RouteOffset(const CarManager& manager, const CarMove& car, const PropControl* props) {
  if (CarMove* blocker = CarInTheWay(manager, car, kLookAhead * traits.carSight)) {
    if (blocker != passing_.Get()) {
      passing_ = blocker;
      // The side nearer the middle, unless it runs off the road.
      const float left = blocker->xOffset + kPassGap;
      const float right = blocker->xOffset - kPassGap;
      const bool leftFits = left <= car.maxXOffset - kEdgeMargin;
      const bool rightFits = right >= car.minXOffset + kEdgeMargin;
      const bool preferLeft = std::fabs(left - kRacingLine) < std::fabs(right - kRacingLine);
      passOffset_ = (preferLeft && leftFits) || !rightFits ? left : right;
    }
    return passOffset_;
  }
  passing_.Reset();
  const bool wantsBox = props && props->curHavePropId == 0;
  const engine::GameObject* held = pickup_.Get();
  const bool keep = held && held->ActiveInHierarchy() && pickupLen_ - car.moveLen > kPickupNear;
  if (!keep && !ChoosePickup(car, wantsBox)) return kRacingLine;
  return pickupOffset_;
}

engine::GameObject* RaceAutopilot::ChoosePickup(const CarMove& car, bool wantsBox) {
  pickup_.Reset();
  const CreatePropManager* spawner = CreatePropManager::Instance;
  if (!spawner) return nullptr;
  // The nearest reachable pickups at one distance along the road: a row of
  // boxes is one choice, drawn at random; boxes come before coins.
  struct Candidate {
    engine::GameObject* object;
    float len;
    float offset;
    bool box;
  };
  std::vector<Candidate> nearest;
  float nearestGap = kPickupReach;
  bool nearestIsBox = false;
  // The distance along the road comes first: it rules out nearly every item.
  for (const ItemContentStru& entry : spawner->usingItemContentList) {
    const float gap = entry.pathZ - car.moveLen;
    if (gap <= kPickupNear || gap > kPickupReach) continue;
    if (entry.isCar || !IsPickup(entry.prefabName, wantsBox)) continue;
    engine::GameObject* object = entry.selfTrans.Get();
    if (!object || !object->ActiveInHierarchy()) continue;
    const float offset = entry.pos.x;
    if (std::fabs(offset - car.xOffset) > gap * kReachPerAhead) continue;
    if (offset > car.maxXOffset - kEdgeMargin || offset < car.minXOffset + kEdgeMargin) continue;
    const bool box = IsBox(entry.prefabName);
    const bool better = (box && !nearestIsBox) || (box == nearestIsBox && gap < nearestGap - kPickupNear);
    const bool same = box == nearestIsBox && std::fabs(gap - nearestGap) <= kPickupNear;
    if (better) {
      nearest.clear();
      nearestGap = gap;
      nearestIsBox = box;
    }
    if (better || same) nearest.push_back({object, entry.pathZ, offset, box});
  }
  if (nearest.empty()) return nullptr;
  const Candidate& chosen =
      nearest.size() == 1
          ? nearest.front()
          : nearest[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nearest.size())))];
  const float chance = traits.pickupChance;
  if (chance < 1.0f) {
    // A pickup passed up stays passed up; the next one is weighed afresh.
    if (chosen.object == passedUp_.Get()) return nullptr;
    if (engine::Random::Value() >= chance) {
      passedUp_ = chosen.object;
      return nullptr;
    }
  }
  pickup_ = chosen.object;
  pickupLen_ = chosen.len;
  pickupOffset_ = chosen.offset;
  return chosen.object;
}

float RaceAutopilot::AvoidHazards(const CarMove& car, float offset) const {
  const RoadPathManager* road = RoadPathManager::Instance;
  if (!road) return offset;
  struct Hazard {
    float offset;
    float gap;
  };
  std::vector<Hazard> hazards;
  const float reach = kHazardReach * traits.hazardSight;
  const engine::Vector3 carAt = car.GetTransform().Position();
  // A thing lying on the road that the car must not touch.
  const auto lyingAt = [&](const engine::Vector3& at) {
    // One farther away than the reach, however the road bends, is not ahead
    // within it: its spot on the road need not be found.
    if ((at - carAt).SqrMagnitude() > kHazardSkipDistance * kHazardSkipDistance) return;
    const RoadSpot spot = SpotOf(*road, car, at);
    if (spot.ahead > 0.0f && spot.ahead < reach) hazards.push_back({spot.offset, kHazardGap});
  };
  for (const BananaBehaviour* peel : BehaviourBase::Active<BananaBehaviour>())
    lyingAt(peel->GetTransform().Position());
  for (const MineBehaviour* mine : BehaviourBase::Active<MineBehaviour>()) {
    if (mine->isLying) {
      lyingAt(mine->GetTransform().Position());
      continue;
    }
    const float ahead = mine->moveLen - car.moveLen;
    if (mine->isFlying && !mine->isFlyingUp && ahead > 0.0f && ahead < reach)
      hazards.push_back({mine->xOffset, kMineGap});
  }
  const float leftEdge = car.maxXOffset - kEdgeMargin;
  const float rightEdge = car.minXOffset + kEdgeMargin;
  for (const Hazard& hazard : hazards) {
    if (std::fabs(offset - hazard.offset) >= hazard.gap) continue;
    // The side nearer the heading that stays on the road; with neither on
    // the road, the side with more room.
    const float left = hazard.offset + hazard.gap;
    const float right = hazard.offset - hazard.gap;
    const bool leftFits = left <= leftEdge;
    const bool rightFits = right >= rightEdge;
    if (leftFits && rightFits) {
      offset = std::fabs(left - offset) <= std::fabs(right - offset) ? left : right;
    } else if (leftFits || rightFits) {
      offset = leftFits ? left : right;
    } else {
      offset = leftEdge - hazard.offset >= hazard.offset - rightEdge ? leftEdge : rightEdge;
    }
  }
  return offset;
}

void RaceAutopilot::UseProp(const CarManager& manager, const CarMove& car, PropControl& props) {
  if (props.curHavePropId == 0) {
    heldProp_ = 0;
    return;
  }
  if (props.curHavePropId != heldProp_) {
    heldProp_ = props.curHavePropId;
    heldSeconds_ = 0.0f;
    reaction_ = engine::Random::Range(traits.minReaction, traits.maxReaction);
    waitsForMoment_ = traits.holdChance > 0.0f && engine::Random::Value() < traits.holdChance;
  }
  heldSeconds_ += engine::World::Instance().DeltaTime();
  if (heldSeconds_ < reaction_ || props.isShapeShift || !car.isRunning) return;
  const RoadPathManager* road = RoadPathManager::Instance;
  bool use = heldSeconds_ >= kLongestHold || !waitsForMoment_;
  switch (static_cast<PropType>(props.curHavePropId)) {
    case PropType::Missile:
      use = use || AnyRival(manager, car, [](float gap, float) { return gap > 0.0f && gap < kMissileRange; });
      break;
    case PropType::GreenTurtleShell:
    case PropType::RedTurtleShell:
      use = use || AnyRival(manager, car, [](float gap, float side) {
              return gap > 0.0f && gap < kShellRange && side < kLaneWidth;
            });
      break;
    case PropType::Shield:
      use = use || PropIncoming(car, props) ||
            AnyRival(manager, car, [](float gap, float) { return gap < 0.0f && -gap < kCloseBehind; });
      break;
    case PropType::SpeedUp:
    case PropType::SpeedAdd:
    case PropType::Mushroom:
      use = use || (road && OnAStraight(*road, car.moveLen));
      break;
    case PropType::BananaPeel:
      use = use || AnyRival(manager, car, [](float gap, float side) {
              return gap < 0.0f && -gap < kCloseBehind && side < kLaneWidth;
            });
      break;
    case PropType::Mine:
      use = use || AnyRival(manager, car,
                            [](float gap, float) { return gap > kMineNearest && gap < kMineFarthest; });
      break;
    case PropType::FlyBmob:
    case PropType::Lighting:
    case PropType::CuttleFish:
    case PropType::Gloves:
    case PropType::FireBall:
    case PropType::ShapeShift:
      use = use || AnyRival(manager, car, [](float gap, float) { return std::fabs(gap) < kNear; });
      break;
  }
  if (!use && !BoxJustAhead(car)) return;
  const uint64_t drawsBefore = engine::Random::Draws();
  step_.drawsBeforeUse = static_cast<uint32_t>(drawsBefore - stepStart_ - gameDraws_);
  UseHeldProp(props);
  gameDraws_ += engine::Random::Draws() - drawsBefore;
  step_.useProp = true;
}

void RaceAutopilot::Steer(CarMove& car, bool left, bool right) {
  HoldSteering(car, left, right);
  step_.left = left;
  step_.right = right;
}

uint64_t TapShownGuideStep() {
  const GameUIManager* screens = GameUIManager::Instance;
  if (!screens || screens->curBoxType != UISceneModuleType::UIGuide) return 0;
  UIGuideControllor* guide = UIGuideControllor::Instance;
  // The revive step is the revive offer's answer, which the race's driver gives.
  if (!guide || guide->guideType == UIGuideType::GameRebornGuide) return 0;
  const uint64_t drawsBefore = engine::Random::Draws();
  guide->PressShownStep();
  return engine::Random::Draws() - drawsBefore;
}

void UseHeldProp(PropControl& props) {
  props.UseCurProp();
  // The slot is empty on the HUD as after a press of its prop button.
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->SetPropIcon("");
}

float RaceAutopilot::Delayed(const CarMove& car, float wanted) {
  const float step = engine::World::Instance().DeltaTime();
  if (traits.slipsPerSecond > 0.0f) {
    if (slipLeft_ > 0.0f) {
      slipLeft_ -= step;
      return slipLeftward_ ? car.maxXOffset : car.minXOffset;
    }
    if (car.isRunning && engine::Random::Value() < traits.slipsPerSecond * step) {
      slipLeft_ = traits.slipSeconds;
      slipLeftward_ = engine::Random::Value() < 0.5f;
    }
  }
  if (traits.steerDelay <= 0.0f) return wanted;
  if (std::fabs(wanted - wantedOffset_) > kDeadBand) {
    wantedOffset_ = wanted;
    wantedFor_ = 0.0f;
  }
  wantedFor_ += step;
  if (wantedFor_ >= traits.steerDelay) steeredOffset_ = wantedOffset_;
  return steeredOffset_;
}

void HoldSteering(CarMove& car, bool left, bool right) {
  // Held on the HUD's buttons, which pass the steering on every frame; the
  // car takes it at once too, since its next step may come before that.
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) {
    hud->isLeft = left;
    hud->isRight = right;
  }
  car.isTurnLeft = left;
  car.isTurnRight = right;
}

}  // namespace game
