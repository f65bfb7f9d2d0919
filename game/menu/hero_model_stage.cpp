/*
 * Spawns one 3D model per carousel entry and shows, moves, voices and animates them by index.
 * Spawn fills three parallel lists of models, animators and voices in carousel order, and the
 * other methods use the carousel's index on them, so Spawn must run again if the entries change in
 * number or order. Entries without a model stay empty, and the methods pass over them. The two
 * free functions join the stage to the carousel and the page dots for the dialogs.
 */
#include "game/menu/hero_model_stage.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/tween.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/menu/hero_carousel.h"
#include "game/menu/page_point.h"

namespace game {

namespace {

// Local positions of a model's first two children, relative to the model's own root.
struct ChildPlace {
  engine::Vector3 car;
  engine::Vector3 robot;
};

// Where the car (child 0) and the robot (child 1) of each hero type stand.
ChildPlace PlaceOf(int heroType) {
  switch (heroType) {
    case 1:
      return {{-34.0f, 1.0f, -36.0f}, {67.0f, 1.0f, 91.0f}};
    case 2:
      return {{-45.0f, 1.0f, -33.0f}, {37.0f, 1.0f, 77.0f}};
    case 3:
      return {{-20.0f, 7.0f, -74.0f}, {45.0f, 1.0f, 87.0f}};
    case 4:
      return {{-25.0f, 4.0f, -68.0f}, {45.6f, 1.0f, 96.1f}};
    default:
      return {{-20.0f, 1.0f, -74.0f}, {20.0f, 1.0f, 55.0f}};
  }
}

constexpr float kCarScale = 46.0f;
constexpr float kRobotScale = 66.0f;

}  // namespace

void HeroModelStage::Spawn(const HeroCarousel& carousel, int layer, bool active) {
  const size_t count = carousel.modelAllStateIds.size();
  // All three lists get their full length before anything can be skipped, so an index always means
  // the same hero in each of them.
  modelTranArr.assign(count, {});
  modelAnimArr.assign(count, {});
  voices.assign(count, {});
  engine::GameObject* container = modelListContainer.Get();
  if (!container) return;
  engine::SpawnPool& pool = engine::PoolManager::Pools(kPoolName);
  const ModelData& heroes = ModelData::Instance();
  for (size_t i = 0; i < count; ++i) {
    const int id = carousel.modelAllStateIds[i];
    // A hero not owned has level 0, so its level 1 entry is looked up instead: 300 is shown as
    // 301.
    const int shown = id % 100 == 0 ? id + 1 : id;
    // The voice is stored before the checks below, so a hero without a model can still have one.
    voices[i] = heroes.GetValkorSound(shown);
    if (!heroes.GetIsUse(shown)) continue;
    const std::string prefab = heroes.GetShowPrefabName(shown);
    if (!engine::Templates::Has(std::string(kPoolName) + "/" + prefab)) {
      engine::Log("HeroModelStage: there is no hero model \"{}\" to show", prefab);
      continue;
    }
    engine::GameObject* model = pool.Spawn(prefab, container);
    engine::Transform& placed = model->GetTransform();
    placed.SetLocalPosition(engine::Vector3::Zero());
    placed.SetLocalRotation(engine::Quaternion::Identity());
    placed.SetLocalScale(engine::Vector3::One());
    const engine::Transform::ChildList children = placed.Children();
    const ChildPlace place = PlaceOf(id / 100);
    // The children are taken by position: the first is the car, the second the robot. With fewer
    // than two there is no placing and no animator, and Fire does nothing for this entry.
    if (children.size() >= 2) {
      engine::Transform& car = *children[0];
      car.SetLocalPosition(place.car);
      car.SetLocalEulerAngles({6.0f, 315.0f, 0.0f});
      car.SetLocalScale(engine::Vector3::One() * kCarScale);
      engine::Transform& robot = *children[1];
      robot.SetLocalPosition(place.robot);
      robot.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
      robot.SetLocalScale(engine::Vector3::One() * kRobotScale);
      modelAnimArr[i] = robot.GetGameObject().GetComponent<engine::Animator>();
    }
    model->SetActive(true);
    // The car is switched off, which leaves the robot as the form on view.
    if (!children.empty()) children[0]->GetGameObject().SetActive(false);
    model->SetLayerRecursively(layer);
    if (!active) model->SetActive(false);
    modelTranArr[i] = model;
  }
}

engine::GameObject* HeroModelStage::Model(int index) const {
  if (index < 0 || index >= static_cast<int>(modelTranArr.size())) return nullptr;
  return modelTranArr[static_cast<size_t>(index)].Get();
}

void HeroModelStage::StopVoice(int index) {
  if (index < 0 || index >= static_cast<int>(voices.size()) || voices[static_cast<size_t>(index)].empty())
    return;
  AudioManger::Instance()->StopSoundByName(voices[static_cast<size_t>(index)]);
}

// Other models go off, and with `voice` their sounds stop, before the chosen one starts, so two
// heroes never speak over each other. An index outside the list hides them all.
void HeroModelStage::ShowOnly(int index, bool voice) {
  for (int i = 0; i < static_cast<int>(modelTranArr.size()); ++i) {
    if (i == index) continue;
    if (engine::GameObject* model = Model(i)) model->SetActive(false);
    if (voice) StopVoice(i);
  }
  if (engine::GameObject* model = Model(index)) model->SetActive(true);
  if (voice && index >= 0 && index < static_cast<int>(voices.size()) &&
      !voices[static_cast<size_t>(index)].empty()) {
    AudioManger::Instance()->PlaySoundByName(voices[static_cast<size_t>(index)]);
  }
}

void HeroModelStage::Enter(int index, engine::Vector3 from, float seconds) {
  engine::GameObject* model = Model(index);
  if (!model) return;
  // A slide still running from an earlier turn would pull the model away from its new starting
  // point.
  engine::Tween::StopAllOn(*model);
  model->GetTransform().SetLocalPosition(from);
  engine::Tween::MoveLocal(*model, engine::Vector3::Zero(), seconds);
}

void HeroModelStage::Fire(int index, const char* trigger) {
  if (index < 0 || index >= static_cast<int>(modelAnimArr.size())) return;
  if (engine::Animator* anim = modelAnimArr[static_cast<size_t>(index)].Get()) anim->SetTrigger(trigger);
}

void HeroModelStage::PlayModelAnim(int index) {
  // Flips on each call, so repeated calls alternate between the two show animations, even when the
  // index has no animator.
  Fire(index, showFirst ? "ShowTrigger1" : "ShowTrigger2");
  showFirst = !showFirst;
}

void TurnDialogCarousel(HeroCarousel& carousel, HeroModelStage& stage, PagePoint& page, int step) {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  carousel.Turn(step);
  // The index has already moved, so the model is switched on first and then slides to its resting
  // place at zero, from a height of 100 for a left turn or 10 for a right turn.
  stage.ShowOnly(carousel.modelIndex, true);
  stage.Enter(carousel.modelIndex,
              step < 0 ? engine::Vector3{0.0f, 100.0f, 0.0f} : engine::Vector3{0.0f, 10.0f, 0.0f}, 0.3f);
  if (step < 0) {
    page.PrePage();
  } else {
    page.NextPage();
  }
}

// Plays the show animation at once and once more after a random delay of 4 to 7. The delayed call
// keeps a bare pointer to the stage, so the stage must live as long as the owner's pending call.
void ShowDialogModelAnim(engine::Component& owner, const HeroCarousel& carousel, HeroModelStage& stage) {
  stage.Fire(carousel.modelIndex, "ShowTrigger2");
  // Drops the repeat still pending for the hero shown before; quick turns would otherwise pile up
  // calls, each with its own old index.
  owner.CancelInvoke("PlayModelAnim");
  const int index = carousel.modelIndex;
  HeroModelStage* shown = &stage;
  owner.Invoke("PlayModelAnim", engine::Random::Range(4.0f, 7.0f),
               [shown, index] { shown->Fire(index, "ShowTrigger2"); });
}

}  // namespace game
