#include "game/scenes/race_screen_templates.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_rank_controler.h"
#include "game/raceflow/game_rank_item.h"
#include "game/raceflow/game_reborn_controllor.h"
#include "game/raceflow/game_skill_control.h"
#include "game/raceflow/hint_in_game_controllor.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/raceflow/prop_tips.h"
#include "game/raceflow/ui_item_data.h"

namespace game {

namespace {

constexpr char kPool[] = "UIModulesPool/";

// Panels that cover others draw above them.
enum PanelDepth : int { kHudDepth = 0, kCountdownDepth = 10, kBannerDepth = 20, kDialogDepth = 30 };

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, bool active = true) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  child->SetActive(active);
  return child;
}

void MakePanel(engine::GameObject& root, int depth) {
  root.AddComponent<engine::UIPanel>()->SetDepth(depth);
}

engine::UISprite* Sprite(engine::GameObject& parent, const std::string& name, float width, float height,
                         bool active = true) {
  auto* sprite = Child(parent, name, active)->AddComponent<engine::UISprite>();
  sprite->SetSize(width, height);
  return sprite;
}

engine::UILabel* Label(engine::GameObject& parent, const std::string& name, float x) {
  engine::GameObject* object = Child(parent, name);
  object->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  return object->AddComponent<engine::UILabel>();
}

engine::UIButton* Button(engine::GameObject& parent, const std::string& name, float x, float y) {
  engine::UISprite* sprite = Sprite(parent, name, 220.0f, 80.0f);
  engine::GameObject& object = *sprite->GetGameObject();
  object.GetTransform().SetLocalPosition({x, y, 0.0f});
  object.AddComponent<engine::UIBoxCollider>();
  return object.AddComponent<engine::UIButton>();
}

engine::ParticleSystem* Effect(engine::GameObject& parent, const std::string& name, bool looping) {
  engine::ParticleSystem::Settings settings;
  settings.looping = looping;
  settings.duration = 2.0f;
  settings.startLifetime = 1.0f;
  settings.playOnAwake = false;
  return Child(parent, name)->AddComponent<engine::ParticleSystem>(settings);
}

void BuildMask(engine::GameObject& root) {
  root.AddComponent<TranslucentUIMaskManager>();
  Sprite(root, "blackBg", 1280.0f, 720.0f, false);
  Sprite(root, "imgBG", 1280.0f, 720.0f, false);
}

void BuildHud(engine::GameObject& root) {
  MakePanel(root, kHudDepth);
  auto* hud = root.AddComponent<GamePlayerUIControllor>();
  hud->opponentTipsGO = Child(root, "OpponentTips", false);
  hud->SpeedUpItemData = Child(root, "SpeedUpBtn")->AddComponent<UIItemData>();
  hud->FlyBombItemData = Child(root, "FlyBombBtn")->AddComponent<UIItemData>();
  hud->ShieldItemData = Child(root, "ShieldBtn")->AddComponent<UIItemData>();
  hud->lockGO = Child(root, "lockGO", false);
  hud->inkSprite = Sprite(root, "inkSprite", 1280.0f, 720.0f, false)->GetGameObject();
  Child(root, "PropTips")->AddComponent<PropTips>();
  root.SetLayerRecursively(kRaceUILayer);
}

void BuildCountdown(engine::GameObject& root) {
  MakePanel(root, kCountdownDepth);
  auto* countdown = root.AddComponent<GameSkillControl>();
  countdown->CountDownSprite = Sprite(root, "CountDownSprite", 256.0f, 256.0f, false);
  root.SetLayerRecursively(kRaceUILayer);
}

void BuildBanner(engine::GameObject& root) {
  MakePanel(root, kBannerDepth);
  auto* banner = root.AddComponent<HintInGameControllor>();
  banner->psHint = Effect(root, "psHint", true);
  banner->psWin = Effect(root, "psWin", true);
  banner->psLihua = Effect(root, "psLihua", false);
  banner->failGO = Sprite(root, "failGO", 600.0f, 200.0f, false)->GetGameObject();
  root.SetLayerRecursively(kRaceUILayer);
}

void BuildStandings(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* standings = root.AddComponent<GameRankControler>();
  for (int i = 0; i < kRankRowCount; ++i) {
    engine::GameObject* row = Child(root, fmt::format("Item{}", i));
    row->GetTransform().SetLocalPosition({0.0f, 120.0f - 60.0f * static_cast<float>(i), 0.0f});
    auto* item = row->AddComponent<GameRankItem>();
    item->rankIndexText = Label(*row, "RankIndex", -260.0f);
    item->iconSprite = Sprite(*row, "Icon", 48.0f, 48.0f);
    item->nameText = Label(*row, "Name", -120.0f);
    item->timeText = Label(*row, "Time", 160.0f);
    item->unFinishText = Label(*row, "UnFinish", 160.0f);
    item->particleGO = Child(*row, "Particle", false);
    standings->itemList.emplace_back(item);
  }
  root.SetLayerRecursively(kRaceDialogLayer);
}

void BuildReviveOffer(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* offer = root.AddComponent<GameRebornControllor>();
  offer->goRebornBtn = Button(root, "RebornBtn", 140.0f, -120.0f);
  offer->goCloseBtn = Button(root, "CloseBtn", -140.0f, -120.0f);
  root.SetLayerRecursively(kRaceDialogLayer);
}

void BuildLevelGift(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* gift = root.AddComponent<LevelGiftControllor>();
  Sprite(root, "GiftBg", 640.0f, 420.0f);
  engine::UILabel* title = Label(root, "TitleText", 0.0f);
  title->GetTransform().SetLocalPosition({0.0f, 150.0f, 0.0f});
  gift->titleText = title;
  gift->descText = Label(root, "DescText", 0.0f);
  engine::UIButton* take = Button(root, "BuyBtn", 140.0f, -120.0f);
  gift->goBuyBtn = take;
  gift->buyBtnText = Label(*take->GetGameObject(), "BuyBtnText", 0.0f);
  gift->goCloseBtn = Button(root, "CloseBtn", -140.0f, -120.0f);
  root.SetLayerRecursively(kRaceDialogLayer);
}

void BuildResult(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  root.AddComponent<GameEndingScoreControllor>();
  root.SetLayerRecursively(kRaceDialogLayer);
}

}  // namespace

void RegisterRaceScreenTemplates() {
  const auto add = [](const char* name, engine::TemplateFactory factory) {
    engine::Templates::Register(std::string(kPool) + name, std::move(factory));
  };
  add("TranslucentUIMask", BuildMask);
  add("GamePlayerUI", BuildHud);
  add("GameSkill", BuildCountdown);
  add("HintInGame", BuildBanner);
  add("GameRank", BuildStandings);
  add("GameReborn", BuildReviveOffer);
  add("GameEndingScore", BuildResult);
  add("LevelGift", BuildLevelGift);
}

}  // namespace game
