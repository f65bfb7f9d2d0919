/*
 * Drives the conversion screen, where a row trades a fixed amount of one item for one of another.
 * Each test sets item counts in the profile, opens the screen, clicks rows, then checks counts,
 * texts, the badge number and the sounds played. Most tests first replace the conversion table
 * with generated apple rows, which must happen before the screen is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/exchange/convert_center_controllor.h"
#include "game/exchange/convert_item.h"
#include "tests/game/exchange/exchange_screen_fixture.h"

namespace {

using exchange_test::ExchangeScreenTest;
using game::ConvertCenterControllor;
using game::ConvertItem;
using game::ItemType;
using game::SoundName;

class ConvertCenter : public ExchangeScreenTest {
 protected:
  // Rows trading `needed` apples for a fly bomb each.
  void UseAppleRows(int rows, int needed = 10) {
    // The assets are copied once per test. Later calls, as in the scrolling test, only rewrite the
    // table in that copy.
    if (!copied_) sandbox.UseCopyOfShippedAssets();
    copied_ = true;
    std::vector<std::string> lines;
    for (int i = 1; i <= rows; ++i) {
      // The trailing comma leaves Description empty but keeps the row at nine cells, like the
      // header.
      lines.push_back(std::to_string(i) + ",FlyBomb,Apple,Fly Bomb,fly_bomb_icon,Apple,apple_icon," +
                      std::to_string(needed) + ",");
    }
    sandbox.WriteTable("ConvertCenterData",
                       "Id,TargetItemType,ItemType,TargetName,TargetIcon,MaterialName,MaterialIcon,"
                       "MaterialCount,Description",
                       lines);
  }
  bool copied_ = false;

  static ConvertItem& Row(ConvertCenterControllor& center, int i) {
    return *Part(center, "Scroll/ItemContainer/ConvertItem" + std::to_string(i)).GetComponent<ConvertItem>();
  }
  static std::string RowText(ConvertCenterControllor& center, int i, const std::string& part) {
    return TextOf(center, "Scroll/ItemContainer/ConvertItem" + std::to_string(i) + "/" + part);
  }
};

TEST_F(ConvertCenter, ARowShowsItsProgressAndOffersTheButtonOnlyOnceTheMaterialSuffices) {
  UseAppleRows(1);
  // One apple short of the ten needed, hence "9/10" and a bar at 0.9.
  Profile().SetItemNum(ItemType::Apple, 9);
  Profile().SetItemNum(ItemType::FlyBomb, 2);
  auto& center = Open<ConvertCenterControllor>("ConvertCenter");
  ConvertItem& row = Row(center, 1);
  EXPECT_EQ(RowText(center, 1, "FruitCountText"), "9/10");
  EXPECT_EQ(RowText(center, 1, "CountText"), "x2");
  EXPECT_FLOAT_EQ(row.progress.Get()->Value(), 0.9f);
  EXPECT_FALSE(row.convertFlag);
  EXPECT_FALSE(row.goConvertButton.Get()->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(row.TipText.Get()->ActiveSelf());
  EXPECT_EQ(center.convertCount, 0);

  // Calling the handler directly gets past the hidden button. The click is heard, but nothing may
  // be traded.
  row.ConvertOnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Apple), 9);
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), 2);
  EXPECT_EQ(Sounds(), std::vector<SoundName>{SoundName::ButtonClick});

  Profile().SetItemNum(ItemType::Apple, 10);
  // Showing the screen again makes the row take in the tenth apple.
  center.Show();
  EXPECT_TRUE(row.convertFlag);
  EXPECT_TRUE(row.goConvertButton.Get()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(row.TipText.Get()->ActiveSelf());
  EXPECT_EQ(center.convertCount, 1);
}

TEST_F(ConvertCenter, AConversionGivesExactlyOneTargetForTheFullAmount) {
  UseAppleRows(2);
  Profile().SetItemNum(ItemType::Apple, 25);
  Profile().SetItemNum(ItemType::FlyBomb, 0);
  auto& center = Open<ConvertCenterControllor>("ConvertCenter");
  // The badge counts rows that can be converted now, not possible conversions: 25 apples cover the
  // ten of either row.
  EXPECT_EQ(center.convertCount, 2);

  Press(center, "Scroll/ItemContainer/ConvertItem1/ConvertButton");
  EXPECT_EQ(Profile().GetItemNum(ItemType::Apple), 15);
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), 1);
  EXPECT_EQ(Sounds(), (std::vector<SoundName>{SoundName::ButtonClick, SoundName::CashMachine}));
  // Every row and the badge follow the material left.
  EXPECT_EQ(RowText(center, 2, "FruitCountText"), "15/10");
  EXPECT_EQ(RowText(center, 1, "CountText"), "x1");

  // The second trade leaves 15 - 10 = 5 apples, too few for either row, so the badge falls to 0
  // and the third click changes nothing.
  Row(center, 1).ConvertOnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::Apple), 5);
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), 2);
  EXPECT_EQ(RowText(center, 1, "FruitCountText"), "5/10");
  EXPECT_EQ(center.convertCount, 0);
  Row(center, 1).ConvertOnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), 2);
}

TEST_F(ConvertCenter, ARowThatCostsNothingNeverConverts) {
  // With a need of 0 any stock would suffice, so without a rule of its own the row would hand out
  // bombs for free.
  UseAppleRows(1, 0);
  Profile().SetItemNum(ItemType::FlyBomb, 0);
  auto& center = Open<ConvertCenterControllor>("ConvertCenter");
  EXPECT_FALSE(Row(center, 1).convertFlag);
  Row(center, 1).ConvertOnClick();
  EXPECT_EQ(Profile().GetItemNum(ItemType::FlyBomb), 0);
}

TEST_F(ConvertCenter, RowsBeyondTheFirstFourScrollByOneSpacingEach) {
  const struct {
    int rows;
    float reach;
  } cases[] = {{6, 330.0f}, {5, 165.0f}, {4, 0.0f}, {2, 0.0f}};
  // The reach is (rows - 4) * 165, so six rows give 330; four or fewer give 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    UseAppleRows(c.rows);
    auto& center = Open<ConvertCenterControllor>("ConvertCenter");
    EXPECT_EQ(center.itemCount, c.rows);
    EXPECT_FLOAT_EQ(center.scroll.Get()->MaxOffset(), c.reach);
    EXPECT_FLOAT_EQ(Part(center, "Scroll/ItemContainer/ConvertItem2").GetTransform().LocalPosition().x, 0.0f);
    // The old screen is destroyed and a frame stepped before the next case opens its own.
    engine::GameObject::Destroy(center.GetGameObject());
    engine::World::Instance().StepFrame(0.02);
  }
}

TEST_F(ConvertCenter, ClosingPlaysItsSound) {
  auto& center = Open<ConvertCenterControllor>("ConvertCenter");
  // The screen is closed twice, by Back and by its button, with Show in between. Together they
  // must play exactly these two sounds.
  center.Back();
  center.Show();
  Press(center, "CloseButton");
  EXPECT_EQ(Sounds(), (std::vector<SoundName>{SoundName::ButtonClick, SoundName::CloseBtClick}));
}

}  // namespace
