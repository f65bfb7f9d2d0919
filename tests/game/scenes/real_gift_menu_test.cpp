// The awards that take the player's phone number, played in the menu scene as
// a player meets them: the dialog asks, refuses a malformed number, stores a
// valid one and lets the award screen finish; closing it finishes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "game/data/table_instance.h"
#include "game/liveops/smash_egg_data.h"
#include "game/platform/exchange_activity_data.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

class RealGifts : public MenuTest {
 protected:
  // Every spin of the wheel lands on the shipped phone-credit sector 3, with
  // no wait between spins.
  void WheelDrawsPhoneCredit() {
    sandbox.UseCopyOfShippedAssets();
    engine::WriteFileAtomic(engine::AssetsRoot() / "Data/TurnplateJsonData.json",
                            R"({"NoMoneyProbability":[0,0,0,1,0,0,0,0],"MoneyProbability":[0,0,0,1,0,0,0,0],)"
                            R"("IntervalTime":"0","TotalTime":"5"})");
    ResetTableInstances();
  }
  // The number typed into the dialog's field and committed.
  void Commit(const std::string& digits) {
    Run("press PhoneNumberInput/PhoneNumInput");
    Run("type " + digits);
    Run("press PhoneNumberInput/CommitButton");
  }
};

TEST_F(RealGifts, TheWheelsPhoneCreditAsksForTheNumberOnceAndKeepsIt) {
  WheelDrawsPhoneCredit();
  StartMenu();
  Run("press MainInterface/Buttons/TurnplateButton");
  Run("press Turnplate/StartTurnplateButton");
  Run("expect module TurnplateAward");
  Run("expect hidden TurnplateAward/CountText");
  Run("press TurnplateAward/GetButton");
  Run("expect module PhoneNumberInput");
  EXPECT_FLOAT_EQ(Profile().GetHuaFeiAmount(), 3.0f);

  // Ten digits: refused, the hint shows for a moment and the dialog waits.
  Commit("1391234567");
  Run("expect module PhoneNumberInput");
  Run("expect shown PhoneNumberInput/NumDisableText");
  Run("wait 1");
  Run("expect hidden PhoneNumberInput/NumDisableText");
  EXPECT_EQ(Profile().GetPhoneNumber(), "");

  // The field keeps its text: one more digit makes eleven.
  Commit("8");
  Run("expect module Turnplate");
  EXPECT_EQ(Profile().GetPhoneNumber(), "13912345678");

  // With a number kept, the next credit prize asks nothing.
  Run("press Turnplate/StartTurnplateButton");
  Run("press TurnplateAward/GetButton");
  Run("expect module Turnplate");
  EXPECT_FLOAT_EQ(Profile().GetHuaFeiAmount(), 6.0f);
  EXPECT_EQ(Profile().GetPhoneNumber(), "13912345678");
}

TEST_F(RealGifts, ClosingTheNumberDialogLeavesTheWheelWithoutANumber) {
  WheelDrawsPhoneCredit();
  StartMenu();
  Run("press MainInterface/Buttons/TurnplateButton");
  Run("press Turnplate/StartTurnplateButton");
  Run("press TurnplateAward/GetButton");
  Run("expect module PhoneNumberInput");
  Run("key Escape");
  Run("expect module Turnplate");
  EXPECT_EQ(Profile().GetPhoneNumber(), "");
  // The credit was paid all the same; the next one asks again.
  Run("press Turnplate/StartTurnplateButton");
  Run("press TurnplateAward/GetButton");
  Run("expect module PhoneNumberInput");
}

TEST_F(RealGifts, ARealGiftTradeCompletesOnceTheNumberIsStored) {
  Profile().SetItemNum(ItemType::ColorEgg, 150);
  StartMenu();
  // The activity's server would open the real gifts; it is never asked, so
  // the test stands in for its answer.
  ExchangeActivityData& store = *ExchangeActivityData::Instance();
  store.bActivityEnabled = true;
  store.iUserState = -1;
  store.iArrServerProbability = std::vector<int>{100, 100, 100, 100};

  Run("press MainInterface/Buttons/ExchangeActivityButton");
  Run("expect text ExchangeActivity/Item3/RestText 50");
  Run("press ExchangeActivity/Item3/GetButton");
  Run("expect module PhoneNumberInput");
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 150) << "nothing is taken before the number";

  // Closed: the trade does not happen.
  Run("key Escape");
  Run("expect module ExchangeActivity");
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 150);

  Run("press ExchangeActivity/Item3/GetButton");
  Commit("1380013800");
  Run("expect module PhoneNumberInput");
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 150);
  Commit("0");
  Run("expect module ExchangeActivity");
  EXPECT_EQ(Profile().GetPhoneNumber(), "13800138000");
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 50);
  // Only the received mark is written back: the shown count is the store's.
  Run("expect text ExchangeActivity/Item3/RestText 50");
  Run("expect text ExchangeActivity/Item3/GrayButton/Text 已领取");
  Run("expect refused ExchangeActivity/Item3/GrayButton");
  EXPECT_NE(store.LastUserReport().find("\"PhoneNum\":\"13800138000\""), std::string::npos)
      << store.LastUserReport();

  // The received mark was saved with the trade.
  engine::World::Instance().Reset();
  EXPECT_TRUE(ExchangeActivityData::Instance()->GetItemList()[2].isGet);
}

TEST_F(RealGifts, ASmashedRealGiftOnlyLogsOnceTheNumberIsCommitted) {
  StartMenu();
  SmashEggData& eggs = *SmashEggData::Instance();
  SmashEggData::AwardItemStruct gift;
  gift.name = "Kart";
  gift.rewardId = 1;
  gift.rewardCount = 1;
  gift.weight = 1;
  gift.isTrueGift = true;
  SmashEggData::AwardItemStruct coins = gift;
  coins.isTrueGift = false;
  eggs.itemList = {gift, coins};
  eggs.probabiliryList = {1.0f, 0.0f};
  const int coinsBefore = Profile().GetItemNum(ItemType::Coin);

  Run("press MainInterface/Buttons/SmashEggButton");
  Run("press SmashEgg/HitButton");
  Run("wait 2");
  Run("expect module AwardItemBox");
  engine::LogCapture log;
  Run("press AwardItemBox/GetButton");
  Run("expect module PhoneNumberInput");
  EXPECT_FALSE(log.Contains("Disable this feature:"));
  Commit("13800138000");
  EXPECT_TRUE(log.Contains("Disable this feature:1"));
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coinsBefore) << "a real gift pays nothing in the game";
}

}  // namespace
}  // namespace game::testing
