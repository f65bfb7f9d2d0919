// The 3D heroes of a carousel: one display model per hero offered
// (ModelData::GetShowPrefabName of the hero, or of its first level when it is
// not owned), spawned from "CharactersPool" under the stage's container,
// placed by hero type and put on the stage's render layer; one model is shown
// at a time with its voice. Only the robot (child 1) of a model shows; its
// showcase animator is the model's animation driver.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

struct HeroCarousel;
struct PagePoint;

struct HeroModelStage {
  // Render layers of the main menu's stage and of the level info's and the garage's.
  static constexpr int kMainMenuLayer = 15;
  static constexpr int kDialogLayer = 16;
  static constexpr const char* kPoolName = "CharactersPool";

  engine::Ref<engine::GameObject> modelListContainer;
  std::vector<engine::Ref<engine::GameObject>> modelTranArr;
  std::vector<engine::Ref<engine::Animator>> modelAnimArr;
  // The voice of each model (ModelData::GetValkorSound).
  std::vector<std::string> voices;
  // Which showcase animation comes next: "ShowTrigger1" while set.
  bool showFirst = true;

  // One model per entry of the carousel; active (the robot shown) or all inactive.
  void Spawn(const HeroCarousel& carousel, int layer, bool active);
  // Activates the model of index and deactivates the others; with voice, the
  // shown hero's voice plays and the others' stop.
  void ShowOnly(int index, bool voice);
  // The model of index enters from `from` (its local position) to the stage's
  // middle in `seconds`.
  void Enter(int index, engine::Vector3 from, float seconds);
  void StopVoice(int index);
  // Fires the showcase trigger on the robot of index.
  void Fire(int index, const char* trigger);
  // The showcase animations in turn: "ShowTrigger1", then "ShowTrigger2", ...
  void PlayModelAnim(int index);
  engine::GameObject* Model(int index) const;
};

// One step of the level info's or the garage's carousel (-1 left, +1
// right): the click, the new hero shown with its voice, entering from above
// (left) or from just above (right) over 0.3 s, the page marker moved.
void TurnDialogCarousel(HeroCarousel& carousel, HeroModelStage& stage, PagePoint& page, int step);
// The dialogs' showcase: "ShowTrigger2" at once and again after 4 to 7 s
// (the invoke "PlayModelAnim" of owner, replaced by each call).
void ShowDialogModelAnim(engine::Component& owner, const HeroCarousel& carousel, HeroModelStage& stage);

}  // namespace game
