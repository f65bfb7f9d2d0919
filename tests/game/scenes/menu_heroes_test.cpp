// The heroes in the menu: the main menu's carousel with its name, price and
// button for an owned, a buyable and a maxed hero; buying and upgrading on the
// main menu, in the summon dialog and in the garage, each paying the hero's
// currency or, when short, opening the gift offer and spending nothing.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/data/item_type.h"
#include "game/data/model_data.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

constexpr char kBuy[] = "press MainInterface/Buttons/ZaohuanButton";

class MenuHeroes : public MenuTest {
 protected:
  // Blaze at level 1, Viper at its maximum; Titan, Nova and Raptor not owned.
  void SetUp() override {
    Profile().SetModelState(std::vector<int>{101, 305});
    Profile().SetSelectedModel(101);
  }
  void SetCurrency(int coins, int jewels) {
    Profile().SetItemNum(ItemType::Coin, coins);
    Profile().SetItemNum(ItemType::Jewel, jewels);
  }
  // The main menu's hero at that carousel index.
  static void ShowHero(int index) {
    MainInterfaceControllor::Instance->SetModelIndex(index);
    Frames(1);
  }
  static std::string Text(const std::string& path) {
    engine::GameObject* node = engine::GameObject::Find("UIRoot/UICanvas/MainInterface/" + path);
    return node ? node->GetComponent<engine::UILabel>()->Text() : "<none>";
  }
  static bool Active(const std::string& path) {
    engine::GameObject* node = engine::GameObject::Find("UIRoot/UICanvas/MainInterface/" + path);
    return node && node->ActiveInHierarchy();
  }
  static bool Owns(int heroId) {
    const auto heroes = Profile().GetModelState().value_or(std::vector<int>{});
    return std::find(heroes.begin(), heroes.end(), heroId) != heroes.end();
  }
};

TEST_F(MenuHeroes, TheCarouselShowsThePriceAndButtonOfOwnedBuyableAndMaxedHeroes) {
  StartMenu();
  const ModelData& heroes = ModelData::Instance();
  struct Case {
    int index;
    const char* name;
    bool maxed;
    const char* priceBox;  // the visible price panel
    int price;
    const char* caption;
  };
  const Case cases[] = {
      {0, "Blaze Lvl1", false, "CoinType", heroes.GetUpgradeCost(101), "Up"},
      {1, "Titan", false, "CoinType", heroes.GetUpgradeCost(200), "Buy"},
      {2, "Viper Lvl5", true, nullptr, 0, nullptr},
      {3, "Nova", false, "JewelType", heroes.GetUpgradeCost(400), "Buy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowHero(c.index);
    EXPECT_EQ(Text("HeroArea/NameText"), c.name);
    EXPECT_EQ(Active("Buttons/MaxLevelButton"), c.maxed);
    EXPECT_EQ(Active("Buttons/ZaohuanButton"), !c.maxed);
    if (c.maxed) continue;
    const std::string box = std::string("Buttons/ZaohuanButton/") + c.priceBox;
    EXPECT_TRUE(Active(box));
    EXPECT_FALSE(Active(std::string("Buttons/ZaohuanButton/") +
                        (std::string(c.priceBox) == "CoinType" ? "JewelType" : "CoinType")));
    EXPECT_EQ(Text(box + "/CostCountText"), std::to_string(c.price));
    EXPECT_EQ(Text(box + "/BtnText"), c.caption);
  }
}

TEST_F(MenuHeroes, BuyingOnTheMainMenuPaysTheHerosCurrencyOrOpensTheOffer) {
  const int titanPrice = ModelData::Instance().GetUpgradeCost(200);
  const int novaPrice = ModelData::Instance().GetUpgradeCost(400);
  SetCurrency(titanPrice - 1, novaPrice);
  StartMenu();
  ShowHero(1);
  Run(kBuy);
  EXPECT_EQ(menu->curBoxType, M::GiftPackage);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), titanPrice - 1);
  EXPECT_FALSE(Owns(201));
  Run("key Escape");
  ASSERT_EQ(menu->curBoxType, M::MainInterface);

  // Nova is paid in jewels, which are enough; the coins stay.
  ShowHero(3);
  Run(kBuy);
  EXPECT_EQ(menu->curBoxType, M::MainInterface);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), 0);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), titanPrice - 1);
  EXPECT_TRUE(Owns(401));
  EXPECT_EQ(Text("HeroArea/NameText"), "Nova Lvl1");
  EXPECT_EQ(Text("Buttons/ZaohuanButton/JewelType/BtnText"), "Up");
}

TEST_F(MenuHeroes, AnOwnedHeroIsUpgradedInTheGarageWhichAlsoSelectsIt) {
  const int price = ModelData::Instance().GetUpgradeCost(101);
  SetCurrency(price + 5, 0);
  Profile().SetSelectedModel(305);
  StartMenu();
  ShowHero(0);
  // Upgrading an owned hero goes through the garage.
  Run(kBuy);
  ASSERT_EQ(menu->curBoxType, M::CharacterDetail);
  Run("press CharacterDetail/RightContent/ZaohuanButton");
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), 5);
  EXPECT_TRUE(Owns(102));
  EXPECT_FALSE(Owns(101));
  EXPECT_EQ(Profile().GetSelectedModel(), 102);
  Run("expect text CharacterDetail/LeftContent/TitleText Blaze Lvl.2");
  // The next level costs more than is left: the offer opens, nothing changes.
  Run("press CharacterDetail/RightContent/ZaohuanButton");
  EXPECT_EQ(menu->curBoxType, M::GiftPackage);
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), 5);
  EXPECT_TRUE(Owns(102));
  Run("key Escape");
  Run("key Escape");
  EXPECT_EQ(menu->curBoxType, M::MainInterface);
  EXPECT_EQ(Text("HeroArea/NameText"), "Blaze Lvl2");
}

TEST_F(MenuHeroes, TheCampaignWithAHeroNotOwnedOffersToSummonIt) {
  const int price = ModelData::Instance().GetZhaohuanCost(200);
  SetCurrency(price, 0);
  StartMenu();
  ShowHero(1);
  Run("press MainInterface/Buttons/LevelGameButton");
  ASSERT_EQ(menu->curBoxType, M::ValkorZhaohuan);
  Run("press ValkorZhaohuan/ZhaohuanButton");
  EXPECT_TRUE(Owns(201));
  EXPECT_EQ(Profile().GetItemNum(ItemType::Coin), 0);
  EXPECT_EQ(menu->curBoxType, M::MainInterface);

  // Raptor's jewels are short: the offer opens over the dialog.
  ShowHero(4);
  Run("press MainInterface/Buttons/LevelGameButton");
  ASSERT_EQ(menu->curBoxType, M::ValkorZhaohuan);
  Run("press ValkorZhaohuan/ZhaohuanButton");
  EXPECT_EQ(menu->curBoxType, M::GiftPackage);
  EXPECT_FALSE(Owns(501));
  EXPECT_EQ(Profile().GetItemNum(ItemType::Jewel), 0);
}

}  // namespace
}  // namespace game::testing
