/*
 * Tests the screen that trades colour eggs for offers. Offers 1 and 2 give game items at once,
 * while 3 and 4 are real gifts that go through a phone number dialog first. Tests put prices and
 * awards into the activity store before opening the screen, then press or call a slot and check
 * profile, store, texts and reports. Dialogs that a slot hands over to are opened before the
 * screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_sprite.h"
#include "game/exchange/award_item_box_controllor.h"
#include "game/exchange/exchange_activity_controllor.h"
#include "game/exchange/exchange_activity_item.h"
#include "game/exchange/phone_number_input_controllor.h"
#include "game/platform/exchange_activity_data.h"
#include "game/profile/profile_file.h"
#include "tests/game/exchange/exchange_screen_fixture.h"

namespace {

using exchange_test::ExchangeScreenTest;
using game::ExchangeActivityControllor;
using game::ExchangeActivityData;
using game::ExchangeActivityItem;
using game::ItemType;
using game::ProfileValue;

class ExchangeScreen : public ExchangeScreenTest {
 protected:
  static ExchangeActivityData& Store() { return *ExchangeActivityData::Instance(); }
  static void SetOffer(int item, const std::string& member, ProfileValue value) {
    // Offers are stored under "Item1", "Item2" and so on, so a test can change one member of one
    // offer.
    Store().SetProperty("Item" + std::to_string(item), member, std::move(value));
  }
  static ExchangeActivityItem& Slot(ExchangeActivityControllor& screen, int item) {
    // Offers are numbered from 1, the array from 0.
    return *screen.itemArray[static_cast<size_t>(item - 1)].Get();
  }
  static std::string SlotText(ExchangeActivityControllor& screen, int item, const std::string& part) {
    return TextOf(screen, "Item" + std::to_string(item) + "/" + part);
  }
  static bool CanGet(ExchangeActivityControllor& screen, int item) {
    // Besides returning the state, this asserts that exactly one of the two buttons is visible.
    const bool get = Shown(screen, "Item" + std::to_string(item) + "/GetButton");
    EXPECT_NE(get, Shown(screen, "Item" + std::to_string(item) + "/GrayButton")) << item;
    return get;
  }
};

TEST_F(ExchangeScreen, TheBadgeCountsOffersTheEggsMoreThanPayFor) {
  // Ten eggs pay for both offers, but the badge wants more eggs than the price: 10 > 9 counts, 10
  // > 10 does not. The eleventh egg brings in the other.
  Profile().SetItemNum(ItemType::ColorEgg, 10);
  SetOffer(1, "Price", 10);
  SetOffer(2, "Price", 9);
  auto& screen = Open<ExchangeActivityControllor>("ExchangeActivity");
  EXPECT_TRUE(CanGet(screen, 1));
  EXPECT_TRUE(CanGet(screen, 2));
  EXPECT_EQ(screen.tipsCount, 1);
  EXPECT_EQ(TextOf(screen, "EggCountText"), "10");
  EXPECT_EQ(TextOf(screen, "DataTimeText"), Store().GetTimeString());
  EXPECT_EQ(SlotText(screen, 2, "PriceText"), "9");

  // The screen follows the egg count while it is open.
  Profile().AddItemNum(ItemType::ColorEgg, 1);
  EXPECT_EQ(TextOf(screen, "EggCountText"), "11");
  EXPECT_EQ(screen.tipsCount, 2);
  // Eight eggs are below both prices, 10 and 9, so both buttons turn grey.
  Profile().SetItemNum(ItemType::ColorEgg, 8);
  screen.InitData();
  EXPECT_FALSE(CanGet(screen, 1));
  EXPECT_FALSE(CanGet(screen, 2));
}

TEST_F(ExchangeScreen, RealGiftsAreGreyedWithNoneLeftSinceTheServerIsNeverAsked) {
  // So many eggs rule out the price as the reason for a grey button. The two texts tell the cases
  // apart: offer 3 cannot be claimed, offer 4 has been claimed already. That leaves offers 1 and 2
  // for the badge.
  Profile().SetItemNum(ItemType::ColorEgg, 100000);
  SetOffer(4, "IsGet", true);
  engine::LogCapture log;
  auto& screen = Open<ExchangeActivityControllor>("ExchangeActivity");
  EXPECT_TRUE(log.Contains("Disable InitFromServer"));
  EXPECT_FALSE(CanGet(screen, 3));
  EXPECT_EQ(SlotText(screen, 3, "RestText"), "0");
  EXPECT_EQ(SlotText(screen, 3, "GrayButton/Text"), "未能领取");
  EXPECT_FALSE(CanGet(screen, 4));
  EXPECT_EQ(SlotText(screen, 4, "GrayButton/Text"), "已领取");
  EXPECT_EQ(screen.tipsCount, 2);
}

TEST_F(ExchangeScreen, AGameItemOfferPaysEachTimeTheEggsSuffice) {
  Profile().SetItemNum(ItemType::ColorEgg, 25);
  Profile().SetItemNum(ItemType::Coin, 0);
  // The award reads item type * count, here 500 coins. Two presses give 1000 coins and cost 20 of
  // the 25 eggs, while the box shows the latest award, not the sum.
  SetOffer(1, "Award", "1*500");
  SetOffer(1, "Price", 10);
  auto& award = Open<game::AwardItemBoxControllor>("AwardItemBox");
  auto& screen = Open<ExchangeActivityControllor>("ExchangeActivity");
  const std::string rest = SlotText(screen, 1, "RestText");

  Press(screen, "Item1/GetButton");
  Press(screen, "Item1/GetButton");
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), 1000);
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 5);
  // A game item offer is not used up, so the remaining number stays as it was.
  EXPECT_EQ(SlotText(screen, 1, "RestText"), rest);
  EXPECT_EQ(TextOf(award, "CountText"), "X500");
  EXPECT_EQ(award.imageIcon.Get()->SpriteName(), "coin_icon");
  EXPECT_FALSE(CanGet(screen, 1));

  // This call bypasses the greyed button, so the slot itself must refuse when 5 eggs face a price
  // of 10.
  Slot(screen, 1).OnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), 1000);
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 5);
}

TEST_F(ExchangeScreen, AMalformedAwardChangesNothing) {
  Profile().SetItemNum(ItemType::ColorEgg, 50);
  const int coins = Profile().GetItemNum(ItemType::Coin);
  // No separator, no count, a type that is not a number, and one part too many. Parsing has to
  // come before payment, or eggs would be lost when it throws.
  for (const char* award : {"500", "1*", "a*5", "1*5*2"}) {
    SCOPED_TRACE(award);
    SetOffer(1, "Award", award);
    auto& screen = Open<ExchangeActivityControllor>("ExchangeActivity");
    EXPECT_THROW(Slot(screen, 1).OnClick(), engine::ParseError);
    EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 50);
    EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), coins);
  }
}

TEST_F(ExchangeScreen, ARealGiftTakesThePhoneNumberThenIsMarkedSavedPaidForAndReportedOnce) {
  Profile().SetItemNum(ItemType::ColorEgg, 150);
  auto& phone = Open<game::PhoneNumberInputControllor>("PhoneNumberInput");
  auto& screen = Open<ExchangeActivityControllor>("ExchangeActivity");
  const int price = Slot(screen, 3).data.price;

  // Only the greyed button keeps a real gift from being taken; a press reaching
  // the slot asks for the number.
  Slot(screen, 3).OnClick();
  // Only the request for a number is pending; eggs are not taken until it is confirmed.
  EXPECT_EQ(game::PhoneNumberInputControllor::CommitPhoneNumCallBack.size(), 1u);
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 150);

  // Capturing starts after the screen is open, so the server message found below comes from the
  // confirmation. The same capture shows that the phone number stays out of the log, although the
  // user report contains it.
  engine::LogCapture log;
  phone.PhoneNumInput.Get()->SetValue("13912345678");
  phone.ConfirmPhoneNumber();
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 150 - price);
  // Index 2 is offer 3.
  EXPECT_TRUE(Store().GetItemList()[2].isGet);
  EXPECT_TRUE(log.Contains("Disable InitFromServer"));
  EXPECT_FALSE(log.Contains("13912345678"));
  EXPECT_EQ(SlotText(screen, 3, "GrayButton/Text"), "已领取");
  EXPECT_NE(Store().LastUserReport().find("\"PhoneNum\":\"13912345678\""), std::string::npos)
      << Store().LastUserReport();
  EXPECT_NE(Store().LastAwardReport().find("\"AwardID\":3"), std::string::npos) << Store().LastAwardReport();
  EXPECT_FALSE(Store().bAwardInfoSaved);
  EXPECT_FALSE(Store().bUserInfoSaved);

  // The mark is on disk: a restart reads it back.
  engine::World::Instance().Reset();
  EXPECT_TRUE(ExchangeActivityData::Instance()->GetItemList()[2].isGet);
}

TEST_F(ExchangeScreen, ClosingThePhoneDialogLeavesTheRealGiftUntaken) {
  Profile().SetItemNum(ItemType::ColorEgg, 150);
  auto& phone = Open<game::PhoneNumberInputControllor>("PhoneNumberInput");
  auto& screen = Open<ExchangeActivityControllor>("ExchangeActivity");
  Slot(screen, 3).OnClick();
  // Closing the dialog must drop the pending request. The number entered afterwards is the one
  // accepted in the test above, so the gift stays untaken because of the closing, not because of
  // the number.
  phone.Back();
  phone.PhoneNumInput.Get()->SetValue("13912345678");
  phone.ConfirmPhoneNumber();
  EXPECT_EQ(Profile().GetItemNum(ItemType::ColorEgg), 150);
  EXPECT_FALSE(Store().GetItemList()[2].isGet);
}

}  // namespace
