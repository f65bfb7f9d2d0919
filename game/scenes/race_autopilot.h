// Drives the player's car in a headless race the way a decent player would:
// it only holds the left or the right steering, as the HUD's steering buttons
// do, and never touches the speed, and it uses the held prop through the
// slot's use call, as the HUD's prop button does.
//
// Sideways it heads, in order of need: away from a banana peel or a falling
// mine ahead, past a car ahead in its lane, to a prop box ahead while the
// slot is empty, along the coins ahead, and else to the middle of the road,
// where there is room on both sides. It uses its prop when the prop has
// something to do (a car ahead for a missile or a shell, a car close behind
// for a banana peel, one ahead for a mine, a threat for a shield, a straight
// for the speed props, cars near for the rest), after a short reaction, and
// at the latest when it has held the prop a while. Its choices of a reaction
// time and of one among several boxes draw from the engine's seeded random
// source, so one seed gives one race.
//
// Its skill makes it a weaker or a stronger player: how late it steers for a
// new line, how far ahead it sees cars and hazards, how often it goes for the
// coins and boxes it sees, how quickly it fires its props and how often it slips
// (steers the wrong way for a moment). Each of those draws too comes from the
// seeded source.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CarManager;
class CarMove;
class PropControl;

enum class AutopilotSkill { Novice, Average, Expert };

// What a skill does at the wheel.
struct AutopilotSkillTraits {
  // The reaction between a reason to use the prop and its use, in seconds.
  float minReaction = 0.2f;
  float maxReaction = 0.8f;
  // Seconds between a new line to take and the steering towards it.
  float steerDelay = 0.0f;
  // Shares of the full sight ahead within which cars in the way and hazards
  // are seen.
  float carSight = 1.0f;
  float hazardSight = 1.0f;
  // Chance that a coin or a prop box in reach is gone for.
  float pickupChance = 1.0f;
  // Chance that a prop is kept for a moment to come rather than fired once
  // the reaction has passed: weaker players hoard their props.
  float holdChance = 0.0f;
  // Slips per second of racing, and how long one lasts.
  float slipsPerSecond = 0.0f;
  float slipSeconds = 0.0f;
};

const AutopilotSkillTraits& TraitsOf(AutopilotSkill skill);
std::string_view AutopilotSkillName(AutopilotSkill skill);
// "novice", "average" or "expert".
std::optional<AutopilotSkill> ParseAutopilotSkill(std::string_view name);

// What the player's hands did in one fixed step: the steering held and
// whether the held prop was used; and how many raw random draws the
// autopilot's own choices took in that step, which a replay skips.
struct RaceStepInput {
  bool left = false;
  bool right = false;
  bool useProp = false;
  uint32_t draws = 0;
  // Of those draws, the ones taken before the prop's use.
  uint32_t drawsBeforeUse = 0;
  friend bool operator==(const RaceStepInput&, const RaceStepInput&) = default;
};

// Holds the steering as the HUD's steering buttons do.
void HoldSteering(CarMove& car, bool left, bool right);
// Uses the held prop as the HUD's prop button does.
void UseHeldProp(PropControl& props);
// Taps the tutorial step the race is paused on, as a player taps it; the
// number of random draws the game's reply took.
uint64_t TapShownGuideStep();

class RaceAutopilot : public engine::Component {
 public:
  // How far ahead a car counts as in the way, and how close sideways.
  static constexpr float kLookAhead = 35.0f;
  static constexpr float kLaneWidth = 3.5f;
  // How far beside a car in the way to pass it.
  static constexpr float kPassGap = 6.0f;
  // Closer to the target than this, the steering is let go: a released
  // lane change still runs on a little.
  static constexpr float kDeadBand = 0.8f;
  // The middle of the road.
  static constexpr float kRacingLine = 0.0f;
  // How far ahead coins and prop boxes are seen, and how far sideways the
  // car can still reach per unit of road ahead.
  static constexpr float kPickupReach = 60.0f;
  static constexpr float kReachPerAhead = 0.5f;
  // How far ahead hazards are seen, and how far beside one the car passes.
  static constexpr float kHazardReach = 45.0f;
  static constexpr float kHazardGap = 5.0f;
  // A falling mine's blast, sideways.
  static constexpr float kMineGap = 20.0f;
  // The reaction between a reason to use the prop and its use, in seconds,
  // and the longest the car holds a prop unused.
  static constexpr float kMinReaction = 0.2f;
  static constexpr float kMaxReaction = 0.8f;
  static constexpr float kLongestHold = 8.0f;

  // Where the car is heading sideways now.
  float targetOffset = kRacingLine;
  // How it drives: the traits of a skill (TraitsOf), the expert's unless set.
  AutopilotSkillTraits traits = TraitsOf(AutopilotSkill::Expert);
  // Told, at the end of each fixed step, what the autopilot did in it.
  std::function<void(const RaceStepInput&)> onStep;

  void Start() override;
  // After the car's own step: the steering held now acts on the next one.
  void FixedUpdate() override;

 private:
  void Steer(CarMove& car, bool left, bool right);
  // The line taken after the skill's steering delay, or a slip's.
  float Delayed(const CarMove& car, float wanted);
  // FixedUpdate's work, noted in step_.
  void Drive(CarMove& car);
  // The offset to head for, before hazards are looked at.
  float RouteOffset(const CarManager& manager, const CarMove& car, const PropControl* props);
  // The coin or prop box to head for, or null.
  engine::GameObject* ChoosePickup(const CarMove& car, bool wantsBox);
  // Moves offset off the hazards ahead.
  float AvoidHazards(const CarMove& car, float offset) const;
  void UseProp(const CarManager& manager, const CarMove& car, PropControl& props);

  engine::Ref<CarMove> car_;
  // The car being passed and the side chosen for it, so the car does not
  // waver while it passes.
  engine::Ref<CarMove> passing_;
  float passOffset_ = 0.0f;
  // The pickup headed for, its distance along the road and its offset.
  engine::Ref<engine::GameObject> pickup_;
  float pickupLen_ = 0.0f;
  float pickupOffset_ = 0.0f;
  // The prop held, how long it has been held and the reaction drawn for it.
  int heldProp_ = 0;
  float heldSeconds_ = 0.0f;
  float reaction_ = 0.0f;
  // Whether the held prop waits for its moment.
  bool waitsForMoment_ = false;
  // The pickup last passed up, so that it is weighed once.
  engine::Ref<engine::GameObject> passedUp_;
  // The line steered for, the line wanted and how long it has been wanted.
  float steeredOffset_ = kRacingLine;
  float wantedOffset_ = kRacingLine;
  float wantedFor_ = 0.0f;
  // Seconds left of a slip, and its side.
  float slipLeft_ = 0.0f;
  bool slipLeftward_ = false;
  // The step's input as it is being made, and the draws that the game's own
  // reply to it took (using a prop may draw), which are not the autopilot's.
  RaceStepInput step_;
  uint64_t gameDraws_ = 0;
  // The draw count when the step began.
  uint64_t stepStart_ = 0;
};

}  // namespace game
