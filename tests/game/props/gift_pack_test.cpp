// The gift pack on the road: shown once per race in a level that offers its
// gift and never in the endless mode; only the player takes it, which pauses
// the race and opens the level gift screen. A granted gift is the player's
// fly-bomb attack, counted as a prop use; a declined one leaves nothing.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "game/props/behaviour_base.h"
#include "game/props/fly_bmob_behaviour.h"
#include "game/props/li_bao_prop.h"
#include "game/props/thrown_prop_templates.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/rewards/daily_mission_check_manager.h"
#include "game/sceneflow/global_const.h"
#include "tests/game/props/pickup_scene_fixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// The shipped levels: 1 offers no gift, 2 its free gift, 4 a gift for sale.
constexpr int kNoGiftLevel = 1;
constexpr int kFreeGiftLevel = 2;
constexpr int kSoldGiftLevel = 4;

// A test calls LoadRace() before Place() or any look at the race: controller, screen and the
// inherited gameData are null until then.
class GiftPack : public PickupScene {
 protected:
  void SetUp() override {
    PickupScene::SetUp();
    GlobalConst::FirstIn = false;
    // A static outlives the test that set it. Left true by an earlier test, it would hide the
    // first pack here. The mission reports are reset for the same reason, as one test compares the
    // whole list.
    LiBaoProp::isShow = false;
    DailyMissionCheckManager::Instance()->ResetForTesting();
  }

  // The field of the level with the race controller and the gift screen, the
  // race running.
  void LoadRace(int level) {
    // Load() registers the road, hero and pickup templates but not the thrown props, so these are
    // added here for the attack that a granted gift fires.
    RegisterThrownPropTemplates();
    Load(level);
    controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    screen = engine::GameObject::Create("LevelGift")->AddComponent<LevelGiftControllor>();
    // The screen is set up while active and closed afterwards, so that an active screen later in a
    // test means that the pack opened it.
    screen->Init();
    screen->GetGameObject()->SetActive(false);
    // Load() creates the GameUIManager, so the screen can be entered there only after it.
    GameUIManager::Instance->hLevelGiftControllor = screen;
    engine::World::Instance().StepFrame();
    gameData->SetIsPause(false);
  }

  // A gift pack placed on the road, as the spawner places it.
  LiBaoProp& Place() {
    // Init() decides whether the pack stays on the road. The reference returned may therefore be
    // to a hidden pack, and callers look at ActiveSelf().
    engine::GameObject* object = engine::PoolManager::Pools("ItemPool").Spawn("LiBao");
    LiBaoProp& pack = object->RequireComponent<LiBaoProp>();
    pack.Init();
    return pack;
  }

  static std::vector<const FlyBmobBehaviour*> Bombs() { return BehaviourBase::Active<FlyBmobBehaviour>(); }

  GameController* controller = nullptr;
  LevelGiftControllor* screen = nullptr;
};

struct ShowCase {
  const char* name;
  int level;
  bool endless;
  bool shown;
};

class GiftPackShown : public GiftPack, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(GiftPackShown, OnlyInALevelThatOffersItsGiftAndNeverInTheEndlessMode) {
  const ShowCase& c = GetParam();
  // Load(0) switches to the endless mode and leaves the selected level alone. With {4, true} level
  // 4 stays selected while level 0 is loaded, so it is the mode that hides the pack.
  PlayerData::Instance().SetSelectedLevel(c.level);
  LoadRace(c.endless ? 0 : c.level);
  EXPECT_EQ(Place().GetGameObject()->ActiveSelf(), c.shown);
  // A pack that stays hidden must not use up the one showing of the race.
  EXPECT_EQ(LiBaoProp::isShow, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, GiftPackShown,
                         ::testing::Values(ShowCase{"NoGift", kNoGiftLevel, false, false},
                                           ShowCase{"FreeGift", kFreeGiftLevel, false, true},
                                           ShowCase{"GiftForSale", kSoldGiftLevel, false, true},
                                           ShowCase{"EndlessInAGiftLevel", kSoldGiftLevel, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftPack, IsShownOncePerRaceUntilTheRaceStartsAgain) {
  LoadRace(kSoldGiftLevel);
  EXPECT_TRUE(Place().GetGameObject()->ActiveSelf());
  // The first pack still stands there untaken; isShow, set when it was shown, is what hides the
  // second.
  EXPECT_FALSE(Place().GetGameObject()->ActiveSelf()) << "a second pack in the same race";
  LiBaoProp::isShow = false;  // what the race start does
  EXPECT_TRUE(Place().GetGameObject()->ActiveSelf());
}

TEST_F(GiftPack, AnOpponentDrivesThroughItAndNothingHappens) {
  LoadRace(kSoldGiftLevel);
  LiBaoProp& pack = Place();
  pack.GetItem(OpponentProps());
  EXPECT_TRUE(pack.GetGameObject()->ActiveSelf());
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

TEST_F(GiftPack, ThePlayerTakesItTheRacePausesAndTheScreenOffersTheGiftForSale) {
  LoadRace(kSoldGiftLevel);
  LiBaoProp& pack = Place();
  // The capture has to be open before GetItem(), because the offer is logged while the pack is
  // being taken.
  engine::LogCapture log;
  pack.GetItem(PlayerProps());
  EXPECT_FALSE(pack.GetGameObject()->ActiveSelf());
  EXPECT_TRUE(gameData->IsPause());
  EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(GameUIManager::Instance->curBoxType, UISceneModuleType::LevelGift);
  EXPECT_EQ(screen->curGiftType, LevelGiftType::YizeGift);
  EXPECT_FALSE(screen->isFree);
  EXPECT_TRUE(screen->isAutoShow);
  EXPECT_TRUE(log.Contains("Disable SendEvent")) << "the offer is reported";
}

TEST_F(GiftPack, TakingTheFreeGiftResumesTheRaceAndFiresTheFlyBombAttackCountedAsAUse) {
  LoadRace(kFreeGiftLevel);
  Place().GetItem(PlayerProps());
  // Without a pause at this point, the later check that the button ended it would pass for
  // nothing.
  ASSERT_TRUE(gameData->IsPause());
  EXPECT_EQ(screen->curGiftType, LevelGiftType::FreeYizeGift);
  EXPECT_TRUE(Bombs().empty());
  const int usesBefore = gameData->itemUseCount();

  screen->BuyBtnOnClick();
  EXPECT_EQ(screen->lastResult, "granted");
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_EQ(GameUIManager::Instance->curBoxType, UISceneModuleType::GamePlayerUI);
  // The loop below checks nothing on an empty list, so the test stops here if no bomb flies.
  ASSERT_FALSE(Bombs().empty());
  for (const FlyBmobBehaviour* bomb : Bombs()) EXPECT_EQ(bomb->selfPropControl.Get(), &PlayerProps());
  EXPECT_EQ(gameData->itemUseCount(), usesBefore + 1);
  // One report with the amount 1, however many bombs the attack launches.
  EXPECT_THAT(DailyMissionCheckManager::Instance()->reports,
              ElementsAre(DailyMissionCheckManager::Report{DailyMissionType::UseProp, 1}));
}

TEST_F(GiftPack, DecliningResumesTheRaceWithNothingGiven) {
  LoadRace(kFreeGiftLevel);
  Place().GetItem(PlayerProps());
  const int usesBefore = gameData->itemUseCount();
  screen->CloseBtnOnClick();
  EXPECT_EQ(screen->lastResult, "declined");
  EXPECT_FALSE(gameData->IsPause());
  EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Bombs().empty());
  EXPECT_EQ(gameData->itemUseCount(), usesBefore);
  EXPECT_TRUE(DailyMissionCheckManager::Instance()->reports.empty());
}

TEST_F(GiftPack, WithoutAGiftScreenTheRaceIsNotPaused) {
  LoadRace(kSoldGiftLevel);
  // The screen pointer must not be used after this; the rest of the test works on the pack and the
  // race only.
  engine::GameObject::Destroy(screen->GetGameObject());
  engine::World::Instance().StepFrame();
  ASSERT_EQ(LevelGiftControllor::Instance, nullptr);
  LiBaoProp& pack = Place();
  pack.GetItem(PlayerProps());
  // The pack is used up all the same. Only the pause is left out, since in the other tests it is
  // the screen's buttons that end it.
  EXPECT_FALSE(pack.GetGameObject()->ActiveSelf());
  EXPECT_FALSE(gameData->IsPause());
}

}  // namespace
}  // namespace game::testing
