// The in-race display over a recording field of cars: the place, the clock
// and its last-ten-seconds count-down, the coin roll, the stock-item buttons
// with their stock, prices and sweep; the pause screen with the resume
// countdown; and the revive offer's price, free revives and upgrade badge.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_sprite.h"
#include "game/data/buy_skill_data.h"
#include "game/data/model_data.h"
#include "game/data/prop_config_data.h"
#include "game/frontend/event_layer.h"
#include "game/frontend/public_scene_object.h"
#include "game/raceflow/game_pause_controllor.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_reborn_controllor.h"
#include "game/raceflow/game_resume_controllor.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/raceflow/prop_tips.h"
#include "game/raceflow/race_hud_field.h"
#include "game/sceneflow/loading_page.h"
#include "tests/game/scenes/race_screens_fixture.h"

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using M = UISceneModuleType;

// Length of one frame in seconds at the world's default target rate. The prop-tip test uses it as
// its loop step and the resume test as its tolerance, so both follow a change of that rate.
constexpr float kFrame = 1.0f / engine::World::kDefaultTargetFrameRate;

// Paths of the three screens' root nodes. The closing slash is part of each, so a test appends a
// button's bare name and gets a full path for UIPress.
constexpr char kHud[] = "UIRoot/UICanvas/GamePlayerUI/";
constexpr char kPause[] = "UIRoot/FirstCanvas/GamePause/";
constexpr char kRevive[] = "UIRoot/FirstCanvas/GameReborn/";

// The player's car and the race as the display reads them; it keeps what
// the display does to them.
class RecordingHudField : public RaceHudField {
 public:
  // Constructing the field publishes it as the one RaceHudField that the display reaches through
  // Instance. It must therefore exist before the race screens are shown.
  RecordingHudField() { Instance = this; }
  ~RecordingHudField() override {
    // Cleared only while it still points here, so that destroying an old field does not unhook a
    // newer one that has taken its place.
    if (Instance == this) Instance = nullptr;
  }

  bool HasPlayer() const override { return true; }
  float PlayerSpeed() const override { return speed; }
  Lane PlayerLane() const override { return lane; }
  // The two flags are overwritten on each call and tell which way the car is turning now. The
  // moves below are appended instead, so a test can check the order of the leans.
  void SetPlayerTurn(bool left, bool right) override {
    isTurnLeft = left;
    isTurnRight = right;
  }
  void PlayerSteerMove(SteerMove move) override { moves.push_back(move); }
  float PlayerPathPercent() const override { return pathPercent; }
  bool PlayerIsSpeedUp() const override { return isSpeedUp; }
  bool PlayerIsShield() const override { return isShield; }
  // Uses of the held prop are only counted, while uses by type are listed in `fired`. The two ways
  // stay apart, so a stock button that used the held prop by mistake would show.
  void UsePlayerCurProp() override { ++curPropUses; }
  void UsePlayerPropByType(PropType propType) override { fired.push_back(propType); }
  int GetPlayerRank() const override { return rank; }
  RaceTime totalUseTime() const override { return limit; }
  RaceTime playerUseTime() const override { return clock; }
  // The race never reports itself finished, so the display keeps running however far a test moves
  // the clock or the cars.
  bool isFinish() const override { return false; }
  std::vector<float> CarPathPercents() const override { return carPercents; }
  void InsertGruop() override { ++groups; }

  float speed = 0.0f;
  // The car starts in the middle of the road, with 18 units to either side. A test that needs an
  // edge moves xOffset onto one of the limits.
  Lane lane{0.0f, -18.0f, 18.0f};
  bool isTurnLeft = false;
  bool isTurnRight = false;
  std::vector<SteerMove> moves;
  float pathPercent = 0.0f;
  bool isSpeedUp = false;
  bool isShield = false;
  int curPropUses = 0;
  std::vector<PropType> fired;
  int rank = 1;
  RaceTime limit;
  RaceTime clock;
  std::vector<float> carPercents;
  int groups = 0;
};

// Fixture for the display, pause and revive tests. The recording field is a member, so it is
// already published when StartRace builds the screens, and it goes away with the test.
class RaceHud : public RaceScreensTest {
 protected:
  // The race set up and running with the HUD on top, every button shown.
  void StartRace(GameLevelModel mode = GameLevelModel::Rank) {
    // Mode and level are set before the screens are built and shown, because Show chooses by them
    // which parts of the display appear. Level 5 lies above both the first level without control
    // buttons and the first two without stock items.
    field.mode = mode;
    PlayerData::Instance().SetCurrentChallengeLevel(5);
    BuildRace();
    screens->ShowModule(M::GamePlayerUI);
    hud = GamePlayerUIControllor::Instance;
    // The sweep of the stock buttons stands still while the race is paused, so the tests begin
    // with it running.
    gameData->SetIsPause(false);
    // Drops the sounds recorded while the screens were set up. From here a test can compare the
    // whole list of played sounds with what its own steps should cause.
    AudioManger::Instance()->ResetForTesting();
  }
  static std::string Text(const engine::Ref<engine::UILabel>& label) { return label->Text(); }
  static bool Shown(const engine::Ref<engine::UILabel>& label) {
    return label->GetGameObject()->ActiveInHierarchy();
  }
  // Calls the subscribed handlers directly and does not look at the receive flag itself. Ignoring
  // the key at the wrong moment is thus left to the handlers, which is what the resume test relies
  // on.
  static void BackKey() {
    for (const auto& handler : PublicSceneObject::Instance()->AndroidBackKeyEvent) handler();
  }
  const std::vector<SoundName>& Sounds() const { return AudioManger::Instance()->playedSounds; }
  // The display works from the limit less the time used, so the clock is set backwards from the
  // limit. With a limit of 75.5 and 10.1 seconds wanted, the clock becomes 65.4. Set the limit
  // first.
  void SetRemaining(float seconds) { hudField.clock = hudField.limit - RaceTime::FromSeconds(seconds); }

  RecordingHudField hudField;
  GamePlayerUIControllor* hud = nullptr;
};

TEST_F(RaceHud, ThePlaceShowsItsNumberAndSuffixAndBecomesTheRacePlace) {
  StartRace();
  // Eleven is in the list because its last digit alone would give "st". The suffix has to come
  // from the whole number.
  const std::pair<int, const char*> cases[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}};
  for (const auto& [rank, suffix] : cases) {
    hudField.rank = rank;
    // The place is refreshed once in a number of frames, not on each one. Waiting one frame more
    // than that interval covers a refresh wherever the counter stood when the rank changed.
    Frames(GamePlayerUIControllor::kRankRefreshFrames + 1);
    EXPECT_EQ(Text(hud->rankText), std::to_string(rank));
    EXPECT_EQ(Text(hud->rankDescText), suffix);
    // The display also writes the place it read into the game data, where the result screen finds
    // it for its score line.
    EXPECT_EQ(gameData->rank(), rank);
  }
}

TEST_F(RaceHud, TheClockGivesWayToTheCountDownBelowTenSecondsAndARevivalBringsItBack) {
  // The clock shows minutes, seconds and hundredths, so 75.5 seconds read as 1:15:50. The limit is
  // set before the race starts so that the first frame already has time left to show.
  hudField.limit = RaceTime::FromSeconds(75.5f);
  StartRace(GameLevelModel::LimitTime);
  Frames(1);
  EXPECT_TRUE(Shown(hud->textTime));
  EXPECT_EQ(Text(hud->textTime), "1:15:50");
  EXPECT_FALSE(Shown(hud->timeDownText));

  // The count-down takes over within two frames of ten seconds.
  SetRemaining(10.1f);
  // 10.1 seconds still lies outside the two-frame margin and keeps the clock, while 10.05 falls
  // inside it and swaps the labels. The two values pin the switch from both sides.
  Frames(1);
  EXPECT_TRUE(Shown(hud->textTime));
  SetRemaining(10.05f);
  Frames(1);
  EXPECT_FALSE(Shown(hud->textTime));
  ASSERT_TRUE(Shown(hud->timeDownText));
  EXPECT_EQ(Text(hud->timeDownText), "10");
  // The first number pops silently; every later whole second ticks once.
  EXPECT_TRUE(Sounds().empty());
  // The number is the remaining time rounded down, and a tick belongs to a change of that number.
  // Going from 9.9 to 9.2 keeps the 9 and stays at one tick; 8.7 shows 8 and makes the second. The
  // counts are running totals, since the sounds are not reset in between.
  for (const auto& [remaining, shown, ticks] :
       {std::tuple{9.9f, "9", 1}, std::tuple{9.2f, "9", 1}, std::tuple{8.7f, "8", 2}}) {
    SetRemaining(remaining);
    Frames(1);
    EXPECT_EQ(Text(hud->timeDownText), shown) << remaining;
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), SoundName::Fuelout), ticks) << remaining;
  }

  // A revive's twenty seconds bring the clock back.
  hudField.limit += RaceTime::FromSeconds(20);
  // The 8.7 seconds left grow to 28.7, far above the switch. This frame swaps the labels back, and
  // the text is compared after one more, reading 0:28:70.
  Frames(1);
  EXPECT_TRUE(Shown(hud->textTime));
  EXPECT_FALSE(Shown(hud->timeDownText));
  EXPECT_TRUE(hud->isShowTime);
  Frames(1);
  EXPECT_EQ(Text(hud->textTime), "0:28:70");
}

TEST_F(RaceHud, OnlyTheTimedRacesShowTheClock) {
  const std::pair<GameLevelModel, bool> cases[] = {{GameLevelModel::Rank, false},
                                                   {GameLevelModel::DualMeet, false},
                                                   {GameLevelModel::Weedout, true},
                                                   {GameLevelModel::LimitTime, true}};
  // The race is built once. Later modes only change the field's mode and call Show again, so the
  // test also proves that Show both hides and brings back the clock instead of keeping the first
  // choice.
  for (const auto& [mode, clock] : cases) {
    SCOPED_TRACE(static_cast<int>(mode));
    field.mode = mode;
    if (!hud) StartRace(mode);
    hud->Show();
    EXPECT_EQ(hud->isShowTime, clock);
    EXPECT_EQ(Shown(hud->textTime), clock);
    // The track-length display goes the other way from the clock in just one mode: Weedout hides
    // it, while LimitTime shows both.
    EXPECT_EQ(hud->pathLenGO->ActiveSelf(), mode != GameLevelModel::Weedout);
  }
}

TEST_F(RaceHud, TheProgressBarFillsAndItsMarkersFollowTheCars) {
  StartRace();
  hudField.pathPercent = 0.5f;
  // The player first; a share past the finish stays at its end.
  hudField.carPercents = {0.5f, 0.25f, 1.2f};
  Frames(1);
  // The bar's clip width is not the share itself: half of the track gives 0.6. Compare against the
  // drawn width when changing the bar, not against the path percent.
  EXPECT_FLOAT_EQ(hud->pathProgressFront->ClipRect().width, 0.6f);
  EXPECT_FLOAT_EQ(hud->imageCarProgerss->GetTransform().LocalPosition().x, 75.0f);
  // Four markers exist whatever the number of cars, so the surplus ones have to be switched off.
  // Positions are compared only for the markers in use, because a hidden one may stand anywhere.
  ASSERT_EQ(hud->carPointList.size(), 4u);
  // With three cars two markers show, following cars 0 and 1.
  const float expected[] = {75.0f, 34.5f};
  for (size_t i = 0; i < hud->carPointList.size(); ++i) {
    engine::GameObject& marker = *hud->carPointList[i];
    EXPECT_EQ(marker.ActiveSelf(), i < 2) << i;
    if (i < 2) {
      EXPECT_FLOAT_EQ(marker.GetTransform().LocalPosition().x, expected[i]) << i;
    }
  }
}

TEST_F(RaceHud, TheOpponentBehindShowsItsIconAndDistanceWhereItIsAcrossTheRoad) {
  StartRace();
  // The distance is cut to whole metres, so 12.7 reads "12 m". The sideways place is the offset
  // times 80: 0.75 gives 60, and the 1.5 of the second call gives 120, moving the tip although it
  // is already open.
  hud->ShowOpponentTips(201, 0.75f, 12.7f);
  EXPECT_TRUE(hud->opponentTipsGO->ActiveSelf());
  EXPECT_EQ(hud->opponentIcon->SpriteName(), ModelData::Instance().GetPlayerIcon(201));
  EXPECT_EQ(Text(hud->opponentDisText), "12 m");
  EXPECT_FLOAT_EQ(hud->opponentTipsGO->GetTransform().LocalPosition().x, 60.0f);
  hud->ShowOpponentTips(201, 1.5f, 3.0f);
  EXPECT_FLOAT_EQ(hud->opponentTipsGO->GetTransform().LocalPosition().x, 120.0f);
  hud->HideOpponentTips();
  EXPECT_FALSE(hud->opponentTipsGO->ActiveSelf());
}

TEST_F(RaceHud, TheCoinCounterRollsOnFromTheNumberOnScreen) {
  StartRace();
  gameData->SetCurCoin(10);
  // Shorter than the roll, so the counter is caught somewhere between the old number and the new
  // one. The exact value depends on the frames and is not checked.
  Seconds(0.4f);
  const int halfway = hud->iCoinCount;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 10);
  // A second change in the middle of a roll must start from the number now on screen. Starting
  // again from zero would make the counter jump back, which the comparison with `halfway` would
  // catch.
  gameData->SetCurCoin(30);
  Frames(1);
  EXPECT_GE(hud->iCoinCount, halfway);
  // A full roll time counted from after the first frame of the new roll, so the counter has
  // certainly reached 30 and not just come near it.
  Seconds(GamePlayerUIControllor::kCoinRollTime);
  EXPECT_EQ(hud->iCoinCount, 30);
  EXPECT_EQ(Text(hud->textCoinCount), "30");
}

TEST_F(RaceHud, TheSteeringButtonsHoldTheTurnWhilePressed) {
  StartRace();
  // Press and release are sent apart, with a frame between them, because the turn is a held state:
  // the field has to see it set while the finger is down and cleared after the release.
  ASSERT_TRUE(engine::UIPress::DownByPath(std::string(kHud) + "LeftBtn"));
  Frames(1);
  EXPECT_TRUE(hudField.isTurnLeft);
  EXPECT_FALSE(hudField.isTurnRight);
  engine::UIPress::UpByPath(std::string(kHud) + "LeftBtn");
  Frames(1);
  EXPECT_FALSE(hudField.isTurnLeft);
  // At the right edge the car turns but does not lean.
  hudField.lane.xOffset = hudField.lane.minXOffset;
  ASSERT_TRUE(engine::UIPress::DownByPath(std::string(kHud) + "RightBtn"));
  Frames(1);
  EXPECT_TRUE(hudField.isTurnRight);
  engine::UIPress::UpByPath(std::string(kHud) + "RightBtn");
  using S = RaceHudField::SteerMove;
  // The right press adds no RightMove because the car already stands at its limit, yet its release
  // still sends RightMoveBack. The lean back is therefore not tied to a lean having been made.
  EXPECT_THAT(hudField.moves, ElementsAre(S::LeftMove, S::LeftMoveBack, S::RightMoveBack));
}

TEST_F(RaceHud, ThePropButtonUsesTheHeldPropUnlessLocked) {
  StartRace();
  const std::string button = std::string(kHud) + "PropBtn";
  hud->SetPropIcon("prop_15");
  EXPECT_TRUE(hud->propIconSprite->GetGameObject()->ActiveSelf());
  EXPECT_EQ(hud->propIconSprite->SpriteName(), "prop_15");
  EXPECT_TRUE(hud->propEffectGO->ActiveSelf());
  hud->SetPropLock(true);
  EXPECT_TRUE(hud->lockGO->ActiveSelf());
  // The press itself succeeds, since the button stays active under the lock. It is the handler
  // that refuses, and it does so before the click sound and before the prop is used.
  ASSERT_TRUE(engine::UIPress::ByPath(button));
  EXPECT_EQ(hudField.curPropUses, 0);
  EXPECT_TRUE(Sounds().empty());
  hud->SetPropLock(false);
  ASSERT_TRUE(engine::UIPress::ByPath(button));
  EXPECT_EQ(hudField.curPropUses, 1);
  EXPECT_THAT(Sounds(), ElementsAre(SoundName::ButtonClick));
  // Using the prop empties the button at once: icon and effect go without waiting for the field to
  // report a new state.
  EXPECT_FALSE(hud->propIconSprite->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(hud->propEffectGO->ActiveSelf());
}

TEST_F(RaceHud, TheGiftButtonStopsTheRaceForTheOfferWhoseRewardIsAFreeFlyBomb) {
  StartRace();
  // A known stock of two, so that the free bomb at the end can be shown to leave it alone.
  PlayerData::Instance().SetItemNum(ItemType::FlyBomb, 2);
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kHud) + "GiftBtn"));
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_THAT(screens->shownModules, Contains(M::LevelGift));
  ASSERT_NE(LevelGiftControllor::Instance, nullptr);
  EXPECT_EQ(LevelGiftControllor::Instance->curGiftType, LevelGiftType::InnerGameGift);
  EXPECT_FALSE(LevelGiftControllor::Instance->isAutoShow);
  // Called directly in place of accepting the gift. It takes the same way as the stock button as
  // far as firing the bomb and starting the sweep, but skips the payment, so the stock stays at
  // two.
  hud->UseFreeFlyBmobProp();
  EXPECT_THAT(hudField.fired, ElementsAre(PropType::FlyBmob));
  EXPECT_TRUE(hud->FlyBombItemData->coolFlag);
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::FlyBomb), 2);
}

TEST_F(RaceHud, APropTipPopsUpAloneAndATipAskedMeanwhileIsDropped) {
  StartRace();
  PropTips& tips = *PropTips::Instance;
  tips.ShowHit(PropType::Missile);
  tips.ShowBeHit(PropType::Mine);
  EXPECT_TRUE(tips.isShowing);
  EXPECT_TRUE(tips.typeHit->ActiveSelf());
  EXPECT_FALSE(tips.typeBeHit->ActiveSelf());
  EXPECT_EQ(tips.hitSprite->SpriteName(),
            PropConfigData::Instance().GetIconName(static_cast<int>(PropType::Missile)));
  // It grows past its size, then settles and rests.
  float largest = 0.0f;
  // The scale is sampled on each frame because the peak lies between growing and settling and is
  // passed within a moment. Reading it once at the end would only see the settled size.
  for (float t = 0.0f; t < PropTips::kGrowTime + PropTips::kSettleTime; t += kFrame) {
    Frames(1);
    largest = std::max(largest, tips.typeHit->GetTransform().LocalScale().x);
  }
  EXPECT_NEAR(largest, 2.0f, 0.01f);
  Seconds(0.1f);
  // An exact comparison: the settled tip has to stand at scale 1, not merely close to it. The 0.1
  // seconds before it absorb the frame in which the settling ends.
  EXPECT_EQ(tips.typeHit->GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(tips.isShowing);
  // Part of the rest has already passed in the 0.1 seconds above, so this wait reaches beyond the
  // end of the shrinking. A tip asked for after that is shown again, which proves the earlier one
  // was dropped and not queued.
  Seconds(PropTips::kRestTime + PropTips::kShrinkTime);
  EXPECT_FALSE(tips.isShowing);
  EXPECT_FALSE(tips.typeHit->ActiveSelf());
  tips.ShowBeHit(PropType::Mine);
  EXPECT_TRUE(tips.typeBeHit->ActiveSelf());
}

// ---- stock-item buttons

struct StockCase {
  // Names the case in a failure message through SCOPED_TRACE.
  const char* what;
  const char* button;
  ItemType item;
  // Stock and jewels held before the press. The pair stockAfter and jewelsAfter below gives what
  // must be left, so a case also shows which of the two was spent.
  int stock;
  int jewels;
  // The player's speed-up or shield is already running.
  bool running;
  // Empty when the press must not use a prop, be it for want of payment or because the effect is
  // already running.
  std::optional<PropType> fired;
  int stockAfter;
  int jewelsAfter;
  // The offer opened instead; the race then stops.
  std::optional<M> offer;
};

TEST_F(RaceHud, AStockItemButtonSpendsStockOrJewelsOrOpensAnOffer) {
  StartRace();
  // The price comes from the skill table as text and is turned into a number here. The cases are
  // built around it: 20 jewels leave 20 less the price, and one jewel under the price is refused
  // with none taken.
  const int speedUpPrice = std::stoi(BuySkillData::Instance().GetCost(static_cast<int>(ItemType::SpeedUp)));
  const StockCase cases[] = {
      {"a speed-up from stock", "SpeedUpBtn", ItemType::SpeedUp, 2, 0, false, PropType::SpeedUp, 1, 0, {}},
      {"a speed-up bought with jewels",
       "SpeedUpBtn",
       ItemType::SpeedUp,
       0,
       20,
       false,
       PropType::SpeedUp,
       0,
       20 - speedUpPrice,
       {}},
      {"a speed-up without the jewels",
       "SpeedUpBtn",
       ItemType::SpeedUp,
       0,
       speedUpPrice - 1,
       false,
       {},
       0,
       speedUpPrice - 1,
       M::GiftPackage},
      {"a speed-up during a speed-up", "SpeedUpBtn", ItemType::SpeedUp, 2, 0, true, {}, 2, 0, {}},
      {"a fly bomb from stock", "FlyBombBtn", ItemType::FlyBomb, 1, 0, false, PropType::FlyBmob, 0, 0, {}},
      {"a shield from stock", "ShieldBtn", ItemType::ProtectShield, 1, 9, false, PropType::Shield, 0, 9, {}},
      {"a shield while shielded", "ShieldBtn", ItemType::ProtectShield, 1, 9, true, {}, 1, 9, {}},
      {"a shield out of stock",
       "ShieldBtn",
       ItemType::ProtectShield,
       0,
       99,
       false,
       {},
       0,
       99,
       M::ProtectShield},
  };
  PlayerData& profile = PlayerData::Instance();
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A successful press starts a sweep that would block the same button in the next case.
    // Clearing all three sweeps keeps the cases independent of their order.
    for (UIItemData* button : {&*hud->SpeedUpItemData, &*hud->FlyBombItemData, &*hud->ShieldItemData})
      button->HideClippedEffect();
    // A case that ended in an offer has stopped the race, so it is set running again before the
    // next press.
    gameData->SetIsPause(false);
    profile.SetItemNum(c.item, c.stock);
    profile.SetItemNum(ItemType::Jewel, c.jewels);
    // One switch sets both effects. The speed-up case and the shield case each look at their own
    // flag, so a case need not say which one it means.
    hudField.isSpeedUp = hudField.isShield = c.running;
    hudField.fired.clear();
    hudField.groups = 0;
    screens->shownModules.clear();
    AudioManger::Instance()->ResetForTesting();

    ASSERT_TRUE(engine::UIPress::ByPath(std::string(kHud) + c.button));
    // The click is heard once for a refused press as well, for example during a running shield.
    // Compare the locked prop button, which stays silent.
    EXPECT_THAT(Sounds(), ElementsAre(SoundName::ButtonClick));
    EXPECT_EQ(profile.GetItemNum(c.item), c.stockAfter);
    EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), c.jewelsAfter);
    if (c.fired) {
      EXPECT_THAT(hudField.fired, ElementsAre(*c.fired));
    } else {
      EXPECT_TRUE(hudField.fired.empty());
    }
    // InsertGruop belongs to the speed-up alone and only when it really fired. An empty `fired`
    // compares unequal to SpeedUp, so refused presses expect zero.
    EXPECT_EQ(hudField.groups, c.fired == PropType::SpeedUp ? 1 : 0);
    // The race stops exactly when an offer opens. A press ignored because the effect is running
    // must leave it going.
    EXPECT_EQ(gameData->IsPause(), c.offer.has_value());
    if (c.offer) {
      EXPECT_THAT(screens->shownModules, ElementsAre(*c.offer));
    }
  }
}

TEST_F(RaceHud, TheStockCountShowsOnTheButtonAndThePriceWhenNoneIsLeft) {
  StartRace();
  PlayerData& profile = PlayerData::Instance();
  UIItemData& speedUp = *hud->SpeedUpItemData;
  UIItemData& shield = *hud->ShieldItemData;
  profile.SetItemNum(ItemType::SpeedUp, 3);
  // No frame runs between the change of stock and this check. The button follows the profile's
  // change directly and does not wait for its next update.
  EXPECT_EQ(Text(speedUp.UINumberText), "X3");
  EXPECT_TRUE(Shown(speedUp.UINumberText));
  profile.SetItemNum(ItemType::SpeedUp, 0);
  EXPECT_FALSE(Shown(speedUp.UINumberText));
  EXPECT_TRUE(speedUp.UIJewelCostObj->ActiveSelf());
  EXPECT_EQ(Text(speedUp.UIJewelCostText),
            BuySkillData::Instance().GetCost(static_cast<int>(ItemType::SpeedUp)));
  // The shield keeps its count and calls for attention instead.
  profile.SetItemNum(ItemType::ProtectShield, 0);
  EXPECT_EQ(Text(shield.UINumberText), "X0");
  EXPECT_FALSE(shield.UIJewelCostObj->ActiveSelf());
  EXPECT_TRUE(shield.ProtectShieldParticle->IsPlaying());
  profile.SetItemNum(ItemType::ProtectShield, 1);
  EXPECT_FALSE(shield.ProtectShieldParticle->IsPlaying());
}

TEST_F(RaceHud, TheSweepBlocksTheButtonForTheEffectTimeOfRunningRace) {
  StartRace();
  PlayerData::Instance().SetItemNum(ItemType::FlyBomb, 5);
  UIItemData& button = *hud->FlyBombItemData;
  const float sweep = PropConfigData::Instance().GetSkillTime(static_cast<int>(PropType::FlyBmob));
  // A sweep of a second or less would leave too little time to look at its middle, so a changed
  // table stops the test here with a clear message.
  ASSERT_GT(sweep, 1.0f);
  EXPECT_EQ(button.skillTime, sweep);
  const std::string path = std::string(kHud) + "FlyBombBtn";
  ASSERT_TRUE(engine::UIPress::ByPath(path));
  EXPECT_TRUE(button.coolFlag);
  EXPECT_TRUE(button.ClippedSprite->GetGameObject()->ActiveSelf());
  Seconds(sweep / 2.0f);
  const float left = button.coolTime;
  // The cover slides with the share of time left: a full sweep gives 0, half gives -0.5, and an
  // ended one would reach -1.
  EXPECT_NEAR(button.ClippedSprite->ClipRect().y, left / sweep - 1.0f, 1e-5f);
  ASSERT_TRUE(engine::UIPress::ByPath(path));
  // One bomb of the five was used by the first press. This second press reached the button during
  // the sweep and changed nothing.
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::FlyBomb), 4);
  // A pause holds the sweep.
  gameData->SetIsPause(true);
  // Waiting a whole sweep would have finished it if paused time counted. The remaining time must
  // be exactly the one noted before.
  Seconds(sweep);
  EXPECT_EQ(button.coolTime, left);
  gameData->SetIsPause(false);
  Seconds(left);
  EXPECT_FALSE(button.coolFlag);
  EXPECT_FALSE(button.ClippedSprite->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(engine::UIPress::ByPath(path));
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::FlyBomb), 3);
  // Three presses, two bombs: the one made during the sweep is missing.
  EXPECT_EQ(hudField.fired.size(), 2u);
}

TEST_F(RaceHud, TheFirstLevelHasNoControlButtonsAndTheFirstTwoNoStockItems) {
  for (const int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    if (!hud) StartRace();
    // Show is called again on the same display for each level, so the nodes are switched on first.
    // Otherwise one hidden at level 1 could still be off at level 2 and hide what Show does there.
    for (const auto* node : {&hud->pauseBtnGO, &hud->leftBtnGO, &hud->pickPropBtnGO, &hud->useShieldBtnGO})
      (*node)->SetActive(true);
    PlayerData::Instance().SetCurrentChallengeLevel(level);
    hud->Show();
    EXPECT_EQ(hud->pauseBtnGO->ActiveSelf(), level > 1);
    EXPECT_EQ(hud->leftBtnGO->ActiveSelf(), level > 1);
    EXPECT_EQ(hud->pickPropBtnGO->ActiveSelf(), level > 1);
    // The stock items come one level later than the controls. Level 1 has neither, level 2 has
    // only the controls and level 3 has both.
    EXPECT_EQ(hud->useShieldBtnGO->ActiveSelf(), level > 2);
  }
}

// ---- pause and resume

TEST_F(RaceHud, TheBackKeyPausesAndContinuingCountsThreeTwoOneBeforeTheRaceRuns) {
  StartRace();
  // Turned on by hand so that the flag is known to be set. The checks below then see it go off for
  // the countdown and come back with the race.
  PublicSceneObject::Instance()->SetIsReceiveAndroidBackKeyEvent(true);
  BackKey();
  EXPECT_EQ(screens->curBoxType, M::GamePause);
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_TRUE(AudioManger::Instance()->isMusicPaused);
  EXPECT_TRUE(AudioManger::Instance()->isSoundPaused);
  // The UI camera passes events to the dialog layer alone, so the buttons of the display beneath
  // the pause screen cannot be pressed through it.
  EXPECT_EQ(uiCamera->EventMask(), EventLayerMask(EventLayer::FirstDialog));

  // The back key on the pause screen continues, as its button does.
  BackKey();
  EXPECT_EQ(screens->curBoxType, M::GameResume);
  EXPECT_FALSE(GamePauseControllor::Instance->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
  const GameResumeControllor& resume = *GameResumeControllor::Instance;
  // The first number is already on screen when the countdown opens, before a frame has run. It is
  // noted here, and the loop adds a number only when the text changes.
  std::vector<std::string> numbers = {resume.textCountDown->Text()};
  const float continued = Now();
  float resumed = -1.0f;
  // The limit of 200 frames turns a countdown that never ends into a failed check, with `resumed`
  // still at -1, and not into a test that hangs.
  for (int frame = 0; frame < 200 && resumed < 0.0f; ++frame) {
    // The key is pressed throughout the countdown and must do nothing. Otherwise it would pause
    // again or start the numbers over, and the time measured below would be wrong.
    BackKey();
    Frames(1);
    if (resume.textCountDown->Text() != numbers.back()) numbers.push_back(resume.textCountDown->Text());
    if (!gameData->IsPause()) resumed = Now() - continued;
  }
  EXPECT_THAT(numbers, ElementsAre("3", "2", "1"));
  // The end of the pause is only noticed after a frame, so the measured time may be off by about
  // one. The half frame more allows for rounding.
  EXPECT_NEAR(resumed, 3 * GameResumeControllor::kStepTime, 1.5f * kFrame);
  EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
  EXPECT_TRUE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());
  EXPECT_FALSE(AudioManger::Instance()->isSoundPaused);
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), SoundName::CountDown), 3);
}

TEST_F(RaceHud, RestartCostsOneStrengthAndLeavingGrantsNothing) {
  StartRace();
  PlayerData& profile = PlayerData::Instance();
  LoadingPage& page = *LoadingPage::Instance();
  // The loading page's count is compared with this starting value, so loads from before the press
  // do not matter.
  const int loads = page.loadSceneCount;
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kHud) + "PauseBtn"));
  ASSERT_EQ(screens->curBoxType, M::GamePause);

  profile.SetItemNum(ItemType::Strength, 0);
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kPause) + "RestartBtn"));
  // Without strength no scene is loaded. The strength offer is asked for, but the pause screen
  // stays the current box, so the player can still continue the race.
  EXPECT_EQ(page.loadSceneCount, loads);
  EXPECT_THAT(screens->shownModules, Contains(M::GiftPackage));
  EXPECT_EQ(screens->curBoxType, M::GamePause);

  profile.SetItemNum(ItemType::Strength, 2);
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kPause) + "RestartBtn"));
  EXPECT_EQ(profile.GetItemNum(ItemType::Strength), 1);
  EXPECT_EQ(page.loadSceneCount, loads + 1);
  EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);

  // Coins gathered in the race are paid by the result screen. Leaving from the pause goes around
  // it, so these 40 must not reach the profile.
  gameData->SetCurCoin(40);
  const int coins = profile.GetItemNum(ItemType::Coin);
  ASSERT_TRUE(engine::UIPress::ByPath(std::string(kPause) + "BackMainUIBtn"));
  EXPECT_EQ(page.loadSceneCount, loads + 2);
  EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
  EXPECT_EQ(GlobalConst::ShowModuleType, M::MainInterface);
  EXPECT_EQ(profile.GetItemNum(ItemType::Coin), coins);
}

// ---- the revive offer

struct ReviveCase {
  const char* what;
  const char* mode;
  int level;
  // Counts the free revives already used, not those left. With 0 one is still to be had, and
  // taking it makes the count 1.
  int freeUsed;
  int jewels;
  // `free` is what the offer displays, `granted` whether the press revives. They differ for a paid
  // revive, which costs jewels and is granted when there are enough.
  bool free;
  bool granted;
  int freeUsedAfter;
  int jewelsAfter;
};

TEST_F(RaceHud, AReviveIsFreeOnTheFirstLevelsInTheTutorialAndWhileFreeRevivesLastElseItCosts) {
  StartRace(GameLevelModel::LimitTime);
  const int price = GameRebornControllor::Offer.price;
  // The first two cases are free although the free revives are used up, and they leave the used
  // count alone: 1 stays 1 and 4 stays 4. Only the case with a free revive left raises it, from 0
  // to 1. Jewels pay last, so price + 3 leaves 3.
  const ReviveCase cases[] = {
      // The fresh profile still has the revive tutorial due.
      {"the tutorial's revive", "Level", 5, 1, 0, true, true, 1, 0},
      {"level 2 of the campaign", "Level", 2, 4, 0, true, true, 4, 0},
      {"level 2 of the endless mode", "WuJin", 2, 1, 0, false, false, 1, 0},
      {"a free revive left", "Level", 5, 0, 0, true, true, 1, 0},
      {"a paid revive", "Level", 5, 1, price + 3, false, true, 1, 3},
      {"a revive without the price", "Level", 5, 1, price - 1, false, false, 1, price - 1},
  };
  PlayerData& profile = PlayerData::Instance();
  bool first = true;
  for (const ReviveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The tutorial makes a revive free whatever the mode and level. It is switched off after the
    // first case, or it would hide the rule that each later case is about.
    if (!first) profile.SetUIGuideToFalse(UIGuideType::GameRebornGuide);
    first = false;
    profile.SetGameMode(c.mode);
    profile.SetSelectedLevel(c.level);
    profile.SetFreeRebornTimes(c.freeUsed);
    profile.SetItemNum(ItemType::Jewel, c.jewels);
    field.calls.clear();
    screens->shownModules.clear();
    // The offer opens over a stopped race. Setting the pause by hand lets the end of the case show
    // whether the revive started the race again.
    gameData->SetIsPause(true);
    screens->ShowModule(M::GameReborn);
    GameRebornControllor& offer = *GameRebornControllor::Instance;
    EXPECT_EQ(offer.bIsFreeReborn, c.free);
    EXPECT_EQ(offer.textPayBt->Text(), c.free ? "Free" : std::to_string(price));
    EXPECT_EQ(offer.imageCostType->GetGameObject()->ActiveSelf(), !c.free);

    ASSERT_TRUE(engine::UIPress::ByPath(std::string(kRevive) + "RebornBtn"));
    EXPECT_EQ(profile.GetFreeRebornTimes(), c.freeUsedAfter);
    EXPECT_EQ(profile.GetItemNum(ItemType::Jewel), c.jewelsAfter);
    if (c.granted) {
      EXPECT_THAT(field.calls, ElementsAre("Reborn"));
      EXPECT_FALSE(gameData->IsPause());
      EXPECT_EQ(screens->curBoxType, M::GamePlayerUI);
    } else {
      EXPECT_TRUE(field.calls.empty());
      EXPECT_TRUE(gameData->IsPause());
      EXPECT_EQ(screens->curBoxType, M::GameReborn);
      if (!c.free) {
        EXPECT_THAT(screens->shownModules, Contains(M::GiftPackage));
      }
      // A refused revive leaves the offer open, so it is closed here before the next case shows
      // it. A granted one has already gone back to the display.
      offer.Hide();
    }
  }
}

TEST_F(RaceHud, TheUpgradeBadgeCountsTheUpgradesTheCoinsPayForInARow) {
  StartRace(GameLevelModel::LimitTime);
  PlayerData& profile = PlayerData::Instance();
  const ModelData& models = ModelData::Instance();
  // Model ids in this series are 100 plus the level, so the highest id follows from the maximum
  // level. At least 103 is needed, because the cases climb from 101 by way of 102.
  const int top = 100 + models.GetMaxLevel(101);
  ASSERT_GE(top, 103);
  const int twoUpgrades = models.GetUpgradeCost(101) + models.GetUpgradeCost(102);
  struct Case {
    int model;
    int coins;
    int badge;
  };
  // One coin short of both prices pays for one upgrade, the exact sum for two. At the top level
  // even a huge purse gives 0, since nothing is left to buy.
  for (const Case c :
       {Case{101, twoUpgrades - 1, 1}, Case{101, twoUpgrades, 2}, Case{101, 0, 0}, Case{top, 1 << 30, 0}}) {
    SCOPED_TRACE(c.model * 1000 + c.badge);
    profile.SetSelectedModel(c.model);
    profile.SetItemNum(ItemType::Coin, c.coins);
    screens->ShowModule(M::GameReborn);
    const GameRebornControllor& offer = *GameRebornControllor::Instance;
    EXPECT_EQ(offer.goTips->ActiveSelf(), c.badge > 0);
    EXPECT_EQ(offer.textTipsNum->Text(), std::to_string(c.badge));
    // At the top level the upgrade button gives its place to goManjiDesc. The number's text is
    // still written as 0 there, though its badge is hidden.
    EXPECT_EQ(offer.goUpgradeBtn->GetGameObject()->ActiveSelf(), c.model != top);
    EXPECT_EQ(offer.goManjiDesc->ActiveSelf(), c.model == top);
    GameRebornControllor::Instance->Hide();
  }
}

}  // namespace
}  // namespace game::testing
