// The road items of the "ItemPool" that the item groups name (coins, prop
// boxes, fixed props, colour eggs, speed pads, the gift pack and the traffic
// cars) and the screen drops of the "DropItemPool", built in code. A road item
// "<Name>" is laid out the way the game finds its parts:
//   <Name>           root: the item's component (CoinProp, RandomProp, ...)
//     Model          what is seen (MeshRenderer); a prop box hides it while empty
//     Collider       the contact box, a trigger tagged "Item"
// A traffic car is a race car object of the NormalCar type with a body model,
// NormalCarControl and NormalCarItem.
#pragma once

#include <array>
#include <string_view>

namespace game {

// The prop-table rows whose coins the coins and traffic cars carry.
inline constexpr int kSmallCoinId = 25;
inline constexpr int kBigCoinId = 23;
inline constexpr int kTrafficCarId = 15;
inline constexpr int kTrafficNpcCarId = 23;
// A traffic car's top speed, well below the racers'.
inline constexpr float kTrafficCarSpeed = 12.0f;
inline constexpr char kItemTag[] = "Item";

inline constexpr std::array<std::string_view, 8> kPickupTemplateNames = {
    "CoinSmall", "CoinBig", "RandomProp", "CommonProp", "ColorEgg", "SpeedUpProp", "LiBao", "GuideItem"};
inline constexpr std::array<std::string_view, 9> kTrafficCarTemplateNames = {
    "NormalCar1",    "NormalCar2",    "NormalCar3",    "NormalCar4",   "NormalCar5",
    "NormalNPCCar1", "NormalNPCCar2", "NormalNPCCar3", "NormalNPCCar4"};

// Registers (again, harmlessly) every road item and screen drop template.
void RegisterPickupTemplates();

}  // namespace game
