/*
 * Turns a race's star count into stored progress, paid items and a run of gift boxes. SaveData has
 * to run before Show: it fills in the level, the star counts and the number of the first box,
 * which Show and the box steps read, and within this class it alone adds items to the profile. The
 * boxes only replay awards already paid, parsed again from the same level text. A click or the
 * timer leads through NextStar from box to box, and past the last one AfterStarBoxes shows the
 * pass gift or hides the screen.
 */
#include "game/raceflow/game_passed_gfit_controllor.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/cell.h"
#include "game/data/level_data.h"
#include "game/frontend/guide_steps.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ending_score_controllor.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/race_screen_nodes.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

using screen_nodes::OnClick;
using screen_nodes::SetActive;
using screen_nodes::SetText;

// The title, hint and icon tables share this size and are indexed by star minus one, so
// SetStarGiftBox turns away a star outside 1 to 3 before it reads them.
constexpr int kStarBoxes = 3;
constexpr const char* kTitles[kStarBoxes] = {"1 Star reward", "2 Star reward", "3 Star reward"};
constexpr const char* kHints[kStarBoxes] = {"Win with one star to receive, limit once",
                                            "Win with two star to receive, limit once",
                                            "Win with three star to receive, limit once"};
constexpr const char* kBoxIcons[kStarBoxes] = {"giftbox_star1", "giftbox_star2", "giftbox_star3"};

std::vector<GamePassedGfitControllor::AwardEntry> AwardOf(int star, int level) {
  return GamePassedGfitControllor::ParseAward(LevelData::Instance().GetLevelAwardStarStr(star, level));
}

}  // namespace

GamePassedGfitControllor* GamePassedGfitControllor::Instance = nullptr;

void GamePassedGfitControllor::OnDestroy() {
  // Another screen's Init may have taken over Instance by now; destroying this one must not clear
  // that pointer.
  if (Instance == this) Instance = nullptr;
}

void GamePassedGfitControllor::Init() {
  Instance = this;
  OnClick(goGetBtn, [this] { GetOnClick(); });
  OnClick(goCloseBtn, [this] { CloseOnClick(); });
  OnClick(goCancelBtn, [this] { CloseOnClick(); });
  UIBoxBase::Init();
}

std::vector<GamePassedGfitControllor::AwardEntry> GamePassedGfitControllor::ParseAward(
    const std::string& award) {
  std::vector<AwardEntry> entries;
  if (award.empty()) return entries;
  for (std::string_view text : cell::Split(award, '|')) {
    const auto fields = cell::Split(text, '=');
    // With a field count other than four both values stay empty, so no missing field is read. An
    // entry such as "x=y" is logged and skipped, and the entries after it are still parsed.
    const auto type = fields.size() == 4 ? ParseItemType(fields[1]) : std::nullopt;
    const auto amount = fields.size() == 4 ? cell::ParseInt(fields[3]) : std::nullopt;
    if (!type || !amount) {
      engine::Log(
          "GamePassedGfitControllor: the award entry \"{}\" is not name=ItemType=icon=amount; skipped", text);
      continue;
    }
    entries.push_back({std::string(fields[0]), *type, std::string(fields[2]), *amount});
  }
  return entries;
}

void GamePassedGfitControllor::SaveData() {
  PlayerData& profile = PlayerData::Instance();
  iCurLevel = profile.GetSelectedLevel();
  iOldStarCount = profile.GetLevelStarState(iCurLevel);
  // Without race data the count is 0, so no star is new and nothing is stored or paid.
  iStarCount = GameData::Instance ? GameData::Instance->StarCount : 0;
  paid.clear();
  if (iStarCount > iOldStarCount) {
    profile.SetLevelStarState(iCurLevel, iStarCount);
    // Starts above the old best: with a best of 1 and a race of 3, stars 2 and 3 are paid. A
    // replay with 3 stars then finds 3 stored and pays nothing.
    for (int star = iOldStarCount + 1; star <= iStarCount; ++star) {
      for (const AwardEntry& entry : AwardOf(star, iCurLevel)) {
        profile.AddItemNum(entry.type, entry.amount);
        if (entry.amount > 0) paid.emplace_back(entry.type, entry.amount);
      }
    }
  }
  // When no star is new this lies above iStarCount (best 3, race 2: 4 against 2), and Show goes
  // straight on to AfterStarBoxes.
  iCurStarCount = iOldStarCount + 1;
}

void GamePassedGfitControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  if (engine::GameObject* get = goGetBtn.Get()) {
    // AfterStarBoxes switches this button off for the pass gift, so it is switched on again here,
    // before SetStarGiftBox below, which may lead directly to that state.
    get->SetActive(true);
    if (auto* button = get->GetComponent<engine::UIButton>()) button->SetIsEnabled(true);
  }
  IsShowingItems = false;
  hasNormalBag = LevelData::Instance().GetPassGameGiftState(iCurLevel) == 1;
  // A level without a pass gift counts as already shown, which makes AfterStarBoxes hide the
  // screen.
  bHasShowedNormalBag = !hasNormalBag;
  SetStarGiftBox(iCurStarCount);
}

void GamePassedGfitControllor::SetStarGiftBox(int star) {
  if (star > iStarCount || star < 1 || star > kStarBoxes) {
    AfterStarBoxes();
    return;
  }
  SetActive(goGiftBox, true);
  SetActive(goGiftItems, false);
  SetActive(goCloseBtn, false);
  const auto index = static_cast<size_t>(star - 1);
  curGiftType = static_cast<GiftType>(star - 1);
  SetText(textTitleText, kTitles[index]);
  SetText(textHint1, kHints[index]);
  std::string contents;
  for (const AwardEntry& entry : AwardOf(star, iCurLevel)) {
    // The escaped bytes are the ideographic comma in UTF-8, put between entries only: amounts 50
    // and 2 with names A and B read "50A、2B".
    contents += fmt::format("{}{}{}", contents.empty() ? "" : "\xE3\x80\x81", entry.amount, entry.name);
  }
  SetText(textHint2, std::move(contents));
  if (engine::UISprite* icon = imageGiftBoxIcon.Get()) icon->SetSpriteName(kBoxIcons[index]);
}

void GamePassedGfitControllor::GetOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (curGiftType == GiftType::Gift) return;
  if (!IsShowingItems) {
    StartSequence("IEOpenBox", IEOpenBox());
    return;
  }
  // A click while the items are showing cuts the wait short. The waiting sequence is stopped
  // first, or it would step to the next star a second time.
  StopSequence("IEOpenBox");
  IsShowingItems = false;
  if (engine::ParticleSystem* effect = getParticle.Get()) effect->Stop();
  NextStar();
}

void GamePassedGfitControllor::NextStar() {
  iCurStarCount += 1;
  if (iCurStarCount > iStarCount) {
    AfterStarBoxes();
    return;
  }
  // Only the first box waits for a click; a following one is set up closed and then opened at once
  // by its own sequence.
  SetStarGiftBox(iCurStarCount);
  StartSequence("IEOpenBox", IEOpenBox());
}

engine::Sequence GamePassedGfitControllor::IEOpenBox() {
  AudioManger::Instance()->PlaySound(SoundName::CoinCollision);
  if (engine::ParticleSystem* effect = getParticle.Get()) {
    effect->Stop(true, true);
    effect->Play();
  }
  IsShowingItems = true;
  const std::vector<AwardEntry> entries = AwardOf(iCurStarCount, iCurLevel);
  const float n = static_cast<float>(entries.size());
  for (size_t i = 0; i < tranGifts.size(); ++i) {
    engine::GameObject* slot = tranGifts[i].Get();
    if (!slot) continue;
    // Spare slots are switched off. Entries beyond the last slot are not drawn, though SaveData
    // has paid them.
    if (i >= entries.size()) {
      slot->SetActive(false);
      continue;
    }
    slot->SetActive(true);
    if (i < imageGiftIcons.size()) {
      if (engine::UISprite* icon = imageGiftIcons[i].Get()) {
        icon->SetSpriteName(entries[i].icon);
        icon->SetSize(kIconSize, kIconSize);
      }
    }
    if (i < textGiftCounts.size()) SetText(textGiftCounts[i], fmt::format("+{}", entries[i].amount));
    // Splits the range into n equal cells and centres slot i in its cell. From -140 to 140 with
    // two entries the half cell is 280 / 4 = 70, giving -140 + 70 = -70 and -140 + 210 = 70. With
    // no entries the loop never gets here, so n is not 0.
    const float x =
        fGiftPosMinX + (fGiftPosMaxX - fGiftPosMinX) / (2.0f * n) * (2.0f * static_cast<float>(i) + 1.0f);
    slot->GetTransform().SetLocalPosition({x, fGiftPosY, 0.0f});
  }
  SetActive(goGiftBox, false);
  SetActive(goGiftItems, true);
  // GetOnClick and Hide can stop the sequence during this wait; GetOnClick then does the steps
  // below itself.
  co_await engine::WaitForSeconds(kOpenedBoxTime);
  IsShowingItems = false;
  if (engine::ParticleSystem* effect = getParticle.Get()) effect->Stop();
  NextStar();
}

void GamePassedGfitControllor::AfterStarBoxes() {
  if (hasNormalBag && !bHasShowedNormalBag) {
    // The level's pass gift: the offer stays until it is closed.
    bHasShowedNormalBag = true;
    // With this type GetOnClick ignores clicks, so the offer is left only through Hide.
    curGiftType = GiftType::Gift;
    SetActive(goGiftBox, false);
    SetActive(goGiftItems, false);
    SetActive(goGetBtn, false);
    SetActive(goCloseBtn, true);
    return;
  }
  Hide();
}

void GamePassedGfitControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void GamePassedGfitControllor::Hide() {
  // A repeated call ends here, so the result screen and the tutorial are not triggered twice.
  if (!GetGameObject()->ActiveSelf()) return;
  // A box still waiting would otherwise go on to NextStar after the screen is gone. Closing midway
  // costs no items, as they were added in SaveData.
  StopSequence("IEOpenBox");
  UIBoxBase::Hide();
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (GameEndingScoreControllor* result = GameEndingScoreControllor::Instance) result->SetButtonEnable(true);
  if (GameUIManager* screens = GameUIManager::Instance)
    screens->HideModule(UISceneModuleType::GamePassedGfit);
  // The tutorial goes on to the result screen's next button after the first
  // level and to its close button after the second and third.
  PlayerData& profile = PlayerData::Instance();
  if (profile.GetUIGuideState(UIGuideType::GameEndingScoreNextGuide) && iCurLevel == 1) {
    GuideSteps::Show(UIGuideType::GameEndingScoreNextGuide, 0);
  } else if (profile.GetUIGuideState(UIGuideType::GameEndingScoreCloseGuide) &&
             (iCurLevel == 2 || iCurLevel == 3)) {
    GuideSteps::Show(UIGuideType::GameEndingScoreCloseGuide, 0);
  }
}

}  // namespace game
