// The hero carousel of the main menu, the level info and the garage: one entry
// per hero type offered, holding the owned id of that type or type x 100 (not
// owned), the index shown, and what a step up costs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

struct HeroCarousel {
  std::vector<int> playerModelStateIds;
  std::vector<int> modelAllStateIds;
  int modelCount = 0;
  int modelIndex = 0;

  // From the profile's owned heroes and the hero table.
  void InitData();
  int CurrentId() const;
  int Level() const { return CurrentId() % 100; }
  int Type() const { return CurrentId() / 100; }
  // One step with wrap-around: -1 left, +1 right.
  void Turn(int step);
  // The entry of the same hero type becomes modelId.
  void UpgradeModel(int modelId);
  // The index of a hero's type (0 when it is not offered).
  int IndexOfType(int heroType) const;
};

// A price in a currency named as the tables name it ("Coin", "Jewel", ...).
struct HeroPrice {
  std::string type;
  int count = 0;
};

// The price of buying the hero (level 0) or of its next level.
HeroPrice NextStepPrice(int heroId);

// Pays a price: "Coin" and "Jewel" are spent when the player holds enough;
// when short, nothing is spent, the gift offer of that currency opens in the
// current scene and false comes back. Any other currency costs nothing.
bool PayPrice(const HeroPrice& price);

// Buys the hero (level 0) or its next level at that price: when paid, the
// hero's next id goes into the profile and "Role call" with the hero's name
// is reported; when short, Gift_Coin or Gift_Jewel is reported with the
// selected level (the offer opens as PayPrice says) and false comes back.
bool BuyHeroStep(int heroId, const HeroPrice& price);

// The sprite of a currency: the lower-cased name followed by "_icon".
std::string CurrencyIcon(const std::string& type);

class ToolController {
 public:
  // How many steps of the hero the player can afford now, each paid from what
  // the earlier ones left (1 or 0 for buying a hero not owned).
  static int GetTipCounnt(int modelId);
};

}  // namespace game
