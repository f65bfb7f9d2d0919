/*
 * Keeps the list of heroes on offer and handles the money side of stepping one up. An id is the
 * type times 100 plus the level, so the arithmetic here goes by id / 100 and id % 100, and adding
 * 1 to an id gives the next level. InitData must fill the list before the index means anything.
 * BuyHeroStep builds on PayPrice, and both work on the shared player profile.
 */
#include "game/menu/hero_carousel.h"

#include <algorithm>
#include <cctype>

#include "game/data/item_type.h"
#include "game/data/model_data.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"

namespace game {

void HeroCarousel::InitData() {
  playerModelStateIds = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
  modelCount = ModelData::Instance().GetUseModelDataCount();
  // A negative count becomes an empty list, for which CurrentId returns 0.
  modelAllStateIds.assign(static_cast<size_t>(std::max(modelCount, 0)), 0);
  for (int type = 1; type <= modelCount; ++type) {
    int id = type * 100;
    // The first owned id of the type wins. With 203 owned and three types the list becomes 100,
    // 203, 300.
    for (int owned : playerModelStateIds) {
      if (owned / 100 == type) {
        id = owned;
        break;
      }
    }
    modelAllStateIds[static_cast<size_t>(type - 1)] = id;
  }
  modelIndex = 0;
}

int HeroCarousel::CurrentId() const {
  if (modelIndex < 0 || modelIndex >= static_cast<int>(modelAllStateIds.size())) return 0;
  return modelAllStateIds[static_cast<size_t>(modelIndex)];
}

void HeroCarousel::Turn(int step) {
  if (modelCount <= 0) return;
  // The remainder of a negative number is negative in C++, hence the added count: from index 0 of
  // 5, a step of -1 gives -1, then 4.
  modelIndex = ((modelIndex + step) % modelCount + modelCount) % modelCount;
}

void HeroCarousel::UpgradeModel(int modelId) {
  for (int& id : modelAllStateIds) {
    if (id / 100 == modelId / 100) id = modelId;
  }
}

int HeroCarousel::IndexOfType(int heroType) const {
  for (size_t i = 0; i < modelAllStateIds.size(); ++i) {
    if (modelAllStateIds[i] / 100 == heroType) return static_cast<int>(i);
  }
  return 0;
}

HeroPrice NextStepPrice(int heroId) {
  const ModelData& heroes = ModelData::Instance();
  if (heroId % 100 == 0) return {heroes.GetZhaohuanCostType(heroId), heroes.GetZhaohuanCost(heroId)};
  return {heroes.GetUpgradeCostType(heroId), heroes.GetUpgradeCost(heroId)};
}

bool PayPrice(const HeroPrice& price) {
  PlayerData& profile = PlayerData::Instance();
  const ItemType currency = price.type == "Coin" ? ItemType::Coin : ItemType::Jewel;
  // Any other currency was mapped to Jewel above, so it must leave here before jewels are checked
  // or spent.
  if (price.type != "Coin" && price.type != "Jewel") return true;
  if (profile.GetItemNum(currency) < price.count) {
    ShowModuleInScene(UISceneModuleType::GiftPackage);
    return false;
  }
  profile.ReduceItemNum(currency, price.count);
  return true;
}

bool BuyHeroStep(int heroId, const HeroPrice& price) {
  PlayerData& profile = PlayerData::Instance();
  if (!PayPrice(price)) {
    // PayPrice fails only for "Coin" and "Jewel", so whatever is not "Coin" here is "Jewel".
    const auto event = price.type == "Coin" ? CollectInfoEvent::EventType::Gift_Coin
                                            : CollectInfoEvent::EventType::Gift_Jewel;
    CollectInfoEvent::SendEvent(event,
                                {"State", "自动弹出", "Level", std::to_string(profile.GetSelectedLevel())});
    return false;
  }
  profile.UpdateModelState(heroId + 1);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Player_WakeUp,
                              {"Role call", ModelData::Instance().GetName(heroId + 1)});
  return true;
}

std::string CurrencyIcon(const std::string& type) {
  std::string lower = type;
  // tolower is undefined for negative values, which a plain char may hold, so the character goes
  // in as unsigned char. "Coin" gives "coin_icon".
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower + "_icon";
}

int ToolController::GetTipCounnt(int modelId) {
  const ModelData& heroes = ModelData::Instance();
  PlayerData& profile = PlayerData::Instance();
  if (modelId % 100 == 0) {
    const std::optional<ItemType> currency = ParseItemType(heroes.GetZhaohuanCostType(modelId));
    if (!currency) return 0;
    return profile.GetItemNum(*currency) >= heroes.GetZhaohuanCost(modelId) ? 1 : 0;
  }
  // Works on copies of the balances, so nothing is spent. With 100 coins and steps of 40, 50 and
  // 30, the rest goes to 60, then 10, and the count is 2.
  int coins = profile.GetItemNum(ItemType::Coin);
  int jewels = profile.GetItemNum(ItemType::Jewel);
  int count = 0;
  const int top = (modelId / 100) * 100 + heroes.GetMaxLevel(modelId);
  for (int id = modelId + 1; id <= top; ++id) {
    const std::string type = heroes.GetUpgradeCostType(id);
    const int cost = heroes.GetUpgradeCost(id);
    if (type == "Jewel") {
      // Steps can only be taken in order, so the first one out of reach ends the count, even if a
      // later one could be paid in the other currency.
      if (cost > jewels) break;
      jewels -= cost;
      ++count;
    } else if (type == "Coin") {
      if (cost > coins) break;
      coins -= cost;
      ++count;
    }
  }
  return count;
}

}  // namespace game
